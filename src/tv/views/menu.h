// Menu data: a menu is a list of items; an item issues a command (with an
// optional short-cut key shown beside it), opens a sub-menu, or is a
// separator line. Build them with NewItem, NewSubMenu and NewLine:
//   auto m = MakeMenu(NewSubMenu("~F~ile", hcNoContext, MakeMenu(
//       NewItem("~N~ew", "", kbNoKey, cmNew), NewLine(),
//       NewItem("E~x~it", "Alt-X", kbAltX, cmQuit))));
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tv {

class TStream;
struct TMenu;

struct TMenuItem {
  std::string Name;  // with ~hot~ letter; empty for a separator
  std::uint16_t Command = 0;
  bool Disabled = false;
  std::uint16_t KeyCode = 0;  // short-cut key
  std::uint16_t HelpCtx = 0;
  std::string Param;  // short-cut text shown at the right
  std::unique_ptr<TMenu> SubMenu;

  bool IsLine() const { return Name.empty(); }
  bool IsSubMenu() const { return SubMenu != nullptr; }
};
using PMenuItem = TMenuItem*;

struct TMenu {
  std::vector<std::unique_ptr<TMenuItem>> Items;
  TMenuItem* Default = nullptr;  // the item selected when the menu opens

  TMenu& Add(std::unique_ptr<TMenuItem> item);
  int Count() const { return static_cast<int>(Items.size()); }
  TMenuItem* At(int i) const { return Items[static_cast<std::size_t>(i)].get(); }
  int IndexOf(const TMenuItem* item) const;
};
using PMenu = TMenu*;

std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, std::uint16_t keyCode, std::uint16_t command,
                                   std::uint16_t helpCtx = 0);
std::unique_ptr<TMenuItem> NewSubMenu(std::string name, std::uint16_t helpCtx, std::unique_ptr<TMenu> subMenu);
std::unique_ptr<TMenuItem> NewLine();

template <class... TItems>
std::unique_ptr<TMenu> MakeMenu(TItems&&... items) {
  auto m = std::make_unique<TMenu>();
  (m->Add(std::forward<TItems>(items)), ...);
  return m;
}

// Stored form of a menu tree (used by the menu bar's stream form).
void StoreMenu(TStream& s, const TMenu& menu);
std::unique_ptr<TMenu> LoadMenu(TStream& s);

// The hot letter of a ~marked~ name, upper case (code page 437), or 0.
char HotLetter(const std::string& name);

}  // namespace tv
