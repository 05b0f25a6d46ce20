// TMenuView, what the menu bar and the menu boxes share: the menu they
// show, the item under the cursor, the modal menu loop (keys, hot letters,
// mouse, sub-menus), short-cut keys, and dimming of disabled commands.
#pragma once

#include <memory>
#include <optional>

#include "tv/views/menu.h"
#include "tv/views/view.h"

namespace tv {

class TMenuBox;

// How a menu view's loop ended.
enum class TMenuExit : std::uint8_t {
  meCancel,   // closed without choice, all open menus close
  meCommand,  // an item was chosen
  meEscape,   // this menu closes, the one it came from stays open
  meLeft,     // move to the menu left of this one in the bar
  meRight,    // move to the menu right of this one
  meEvent,    // an event for the parent menu (ReturnEvent)
};
using enum TMenuExit;

class TMenuView : public TView {
 public:
  TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);
  explicit TMenuView(TStream& s) : TView(s) {}

  TMenu* Menu = nullptr;
  TMenuView* ParentMenu = nullptr;
  TMenuItem* Current = nullptr;
  TMenuExit ExitHow = meCancel;
  TEvent ReturnEvent;

  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // Runs the menu; returns the chosen command or 0.
  std::uint16_t Execute() override;
  std::uint16_t GetHelpCtx() override;
  // The item's cells in local coordinates.
  virtual TRect GetItemRect(const TMenuItem* item) const = 0;
  // A box for item's sub-menu, placed in the coordinates of host.
  virtual std::unique_ptr<TMenuBox> NewSubView(const TMenuItem* item, TView* host);
  TMenuItem* FindItem(char ch) const;
  // The enabled item, anywhere in the tree, whose short-cut is keyCode.
  TMenuItem* HotKey(std::uint16_t keyCode) const;
  // Sets Disabled from the command set; true if anything changed.
  static bool UpdateMenu(TMenu* menu);
  bool Horizontal() const { return horizontal_; }
  bool Active() const { return active_; }
  // Makes the next Execute open the current item's sub-menu at once.
  void OpenOnStart(bool open) { openOnStart_ = open; }

 protected:
  bool horizontal_ = false;
  bool active_ = false;
  bool openOnStart_ = false;
  // Runs Execute and posts the chosen command.
  void DoSelect(TEvent& event);
  TMenuItem* ItemAt(TPoint local) const;

 private:
  // The state of one run of Execute's loop.
  struct TMenuLoop {
    bool Open = false;              // open the current item's sub-menu next
    bool Done = false;              // ExitHow says how the loop ended
    std::uint16_t Result = 0;       // the chosen command
    std::optional<TEvent> Pending;  // an event a closed sub-menu handed back
  };

  TMenuItem* Step(TMenuItem* from, int dir) const;
  TView* Host();
  void EndLoop(TMenuExit how, TMenuLoop& loop);
  void ChooseCommand(std::uint16_t command, TMenuLoop& loop);
  // An item picked by Enter, its letter or the mouse: its sub-menu opens, or
  // an enabled command is chosen.
  void ChooseItem(TMenuItem* item, TMenuLoop& loop);
  bool NextMenuEvent(TEvent& e, TMenuLoop& loop);
  void RunSubMenu(TMenuLoop& loop);
  void HandleMenuKey(const TEvent& e, TMenuLoop& loop);
  void HandleMenuLetter(const TEvent& e, TMenuLoop& loop);
  void HandleMenuMouse(const TEvent& e, TMenuLoop& loop);
};
using PMenuView = TMenuView*;

}  // namespace tv
