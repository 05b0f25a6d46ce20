#include "tv/views/menu.h"

#include "sys/cp437_case.h"
#include "tv/objects/streams.h"
#include "tv/views/event.h"

namespace tv {

TMenu& TMenu::Add(std::unique_ptr<TMenuItem> item) {
  if (item) {
    if (!Default && !item->IsLine()) Default = item.get();
    Items.push_back(std::move(item));
  }
  return *this;
}

int TMenu::IndexOf(const TMenuItem* item) const {
  for (std::size_t i = 0; i < Items.size(); ++i)
    if (Items[i].get() == item) return static_cast<int>(i);
  return -1;
}

std::unique_ptr<TMenuItem> NewItem(std::string name, std::string param, std::uint16_t keyCode, std::uint16_t command,
                                   std::uint16_t helpCtx) {
  auto i = std::make_unique<TMenuItem>();
  i->Name = std::move(name);
  i->Param = std::move(param);
  i->KeyCode = keyCode;
  i->Command = command;
  i->HelpCtx = helpCtx;
  return i;
}

std::unique_ptr<TMenuItem> NewSubMenu(std::string name, std::uint16_t helpCtx, std::unique_ptr<TMenu> subMenu) {
  auto i = std::make_unique<TMenuItem>();
  i->Name = std::move(name);
  i->HelpCtx = helpCtx;
  i->SubMenu = subMenu ? std::move(subMenu) : std::make_unique<TMenu>();
  return i;
}

std::unique_ptr<TMenuItem> NewLine() { return std::make_unique<TMenuItem>(); }

namespace {
constexpr int maxMenuDepth = 16;

void StoreItems(TStream& s, const TMenu& menu) {
  s.WriteWord(static_cast<std::uint16_t>(menu.Items.size()));
  s.WriteWord(static_cast<std::uint16_t>(menu.Default ? menu.IndexOf(menu.Default) + 1 : 0));
  for (const auto& it : menu.Items) {
    s.WriteStr(it->Name);
    s.WriteWord(it->Command);
    s.WriteByte(it->Disabled ? 1 : 0);
    s.WriteWord(it->KeyCode);
    s.WriteWord(it->HelpCtx);
    s.WriteByte(it->SubMenu ? 1 : 0);
    if (it->SubMenu)
      StoreItems(s, *it->SubMenu);
    else
      s.WriteStr(it->Param);
  }
}

std::unique_ptr<TMenu> LoadItems(TStream& s, int depth) {
  auto m = std::make_unique<TMenu>();
  int n = s.ReadWord();
  int def = s.ReadWord();
  if (depth > maxMenuDepth) {
    s.Error(stReadError, 0);
    return m;
  }
  for (int i = 0; i < n && s.Ok(); ++i) {
    auto it = std::make_unique<TMenuItem>();
    it->Name = s.ReadStr();
    it->Command = s.ReadWord();
    it->Disabled = s.ReadByte() != 0;
    it->KeyCode = s.ReadWord();
    it->HelpCtx = s.ReadWord();
    if (s.ReadByte())
      it->SubMenu = LoadItems(s, depth + 1);
    else
      it->Param = s.ReadStr();
    m->Items.push_back(std::move(it));
  }
  m->Default = def > 0 && def <= m->Count() ? m->At(def - 1) : nullptr;
  return m;
}
}  // namespace

void StoreMenu(TStream& s, const TMenu& menu) { StoreItems(s, menu); }
std::unique_ptr<TMenu> LoadMenu(TStream& s) { return LoadItems(s, 0); }

char HotLetter(const std::string& name) {
  auto p = name.find('~');
  if (p == std::string::npos || p + 1 >= name.size()) return 0;
  return static_cast<char>(Cp437UpCase(static_cast<std::uint8_t>(name[p + 1])));
}

}  // namespace tv
