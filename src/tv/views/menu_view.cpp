/*
 * Runs menus as nested modal loops, one for each open menu view, and turns short-cut keys into
 * commands outside those loops. Execute repeats draw, open, fetch and dispatch; the key and mouse
 * handlers set Current and note in TMenuLoop what comes next. A request to open makes RunSubMenu
 * run a child box in the host group and turn the box's ExitHow into a step, a result or an end of
 * its own loop. Choices, cancels and handed-back events travel up from box to box this way.
 */
#include "tv/views/menu_view.h"

#include <algorithm>

#include "sys/cp437_case.h"
#include "tv/views/group.h"
#include "tv/views/menu_box.h"
#include "tv/views/palettes.h"

namespace tv {

TMenuView::TMenuView(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu)
    : TView(bounds), Menu(aMenu), ParentMenu(aParentMenu) {
  EventMask |= evBroadcast;
}

TPalette TMenuView::GetPalette() const { return CMenuView(); }

bool TMenuView::UpdateMenu(TMenu* menu) {
  if (!menu) return false;
  bool changed = false;
  for (auto& it : menu->Items) {
    if (it->IsLine()) continue;
    if (it->SubMenu) {
      // The recursive call stands first: with changed on the left, || would skip the remaining
      // sub-menus once one change was found.
      changed = UpdateMenu(it->SubMenu.get()) || changed;
    } else if (it->Command) {
      bool disabled = !CommandEnabled(it->Command);
      if (disabled != it->Disabled) {
        it->Disabled = disabled;
        changed = true;
      }
    }
  }
  return changed;
}

TMenuItem* TMenuView::FindItem(char ch) const {
  if (!Menu || !ch) return nullptr;
  ch = static_cast<char>(Cp437UpCase(static_cast<std::uint8_t>(ch)));
  for (auto& it : Menu->Items)
    if (!it->IsLine() && HotLetter(it->Name) == ch) return it.get();
  return nullptr;
}

namespace {
TMenuItem* FindHotKey(const TMenu* menu, std::uint16_t keyCode) {
  // Key code 0 is refused, or it would match items whose KeyCode is 0.
  if (!menu || !keyCode) return nullptr;
  for (auto& it : menu->Items) {
    if (it->SubMenu) {
      if (TMenuItem* p = FindHotKey(it->SubMenu.get(), keyCode)) return p;
    } else if (!it->IsLine() && it->KeyCode == keyCode && !it->Disabled) {
      return it.get();
    }
  }
  return nullptr;
}
}  // namespace

TMenuItem* TMenuView::HotKey(std::uint16_t keyCode) const {
  // Starting from the topmost menu lets an open box answer the short-cuts of items in other menus.
  const TMenuView* top = this;
  while (top->ParentMenu) top = top->ParentMenu;
  return FindHotKey(top->Menu, keyCode);
}

TMenuItem* TMenuView::ItemAt(TPoint local) const {
  if (!Menu) return nullptr;
  for (auto& it : Menu->Items)
    if (!it->IsLine() && GetItemRect(it.get()).Contains(local)) return it.get();
  return nullptr;
}

TMenuItem* TMenuView::Step(TMenuItem* from, int dir) const {
  int n = Menu ? Menu->Count() : 0;
  if (n == 0) return nullptr;
  // With no starting item, i begins just outside the list, so the first step lands on item 0 or n
  // - 1. Adding n keeps the dividend from going negative: with 4 items, up from 0 gives (0 - 1 +
  // 4) % 4 = 3. Separators are passed over; if there is nothing else, from comes back, which may
  // be null.
  int i = from ? Menu->IndexOf(from) : (dir > 0 ? -1 : n);
  for (int k = 0; k < n; ++k) {
    i = (i + dir + n) % n;
    if (!Menu->At(i)->IsLine()) return Menu->At(i);
  }
  return from;
}

std::uint16_t TMenuView::GetHelpCtx() {
  for (TMenuView* v = this; v; v = v->ParentMenu)
    if (v->Current && v->Current->HelpCtx) return v->Current->HelpCtx;
  return HelpCtx;
}

TView* TMenuView::Host() {
  TMenuView* top = this;
  while (top->ParentMenu) top = top->ParentMenu;
  return top->Owner ? static_cast<TView*>(top->Owner) : nullptr;
}

std::unique_ptr<TMenuBox> TMenuView::NewSubView(const TMenuItem* item, TView* host) {
  TRect r = GetItemRect(item);
  // Below the item in a bar; in a box beside it, overlapping its last two columns.
  TPoint at = horizontal_ ? TPoint{r.A.X, r.B.Y} : TPoint{r.B.X - 2, r.A.Y};
  at = host->MakeLocal(MakeGlobal(at));
  auto box = std::make_unique<TMenuBox>(TRect(at, at), item->SubMenu.get(), this);
  // Keep the box on the screen: no larger than it, shifted left and up if
  // need be (a box taller than the screen then scrolls).
  box->FitInto(host->Size);
  TRect b(at, at + box->Size);
  // With a host 80 wide and a box from column 70 to 90, max(80 - 90, -70) = -10 moves the box to
  // column 60. The -A.X limit stops the shift at column 0.
  if (b.B.X > host->Size.X) b.Move(std::max(host->Size.X - b.B.X, -b.A.X), 0);
  if (b.B.Y > host->Size.Y) b.Move(0, std::max(host->Size.Y - b.B.Y, -b.A.Y));
  box->Origin = b.A;
  return box;
}

std::uint16_t TMenuView::Execute() {
  ExitHow = meCancel;
  active_ = true;
  // Current may be unset or belong to another menu; a Default that is no separator is preferred to
  // the first item.
  if (!Current || (Menu && Menu->IndexOf(Current) < 0)) {
    Current = Menu && Menu->Default && !Menu->Default->IsLine() ? Menu->Default : Step(nullptr, 1);
  }
  TMenuLoop loop;
  loop.Open = openOnStart_;
  openOnStart_ = false;
  while (!loop.Done) {
    DrawView();
    // Open stays set while Current has no sub-menu, so moving on to an item that has one opens it.
    if (loop.Open && Current && Current->SubMenu) {
      loop.Open = false;
      RunSubMenu(loop);
      // Only an event the sub-menu handed back is acted on at once.
      if (loop.Done || !loop.Pending) continue;
    }
    TEvent e;
    if (loop.Pending) {
      e = *loop.Pending;
      loop.Pending.reset();
    } else if (!NextMenuEvent(e, loop)) {
      continue;
    }
    if (e.What == evKeyDown) {
      HandleMenuKey(e, loop);
    } else if (e.What == evCommand) {
      // A key the status line turned into a command: the menu closes and
      // the command acts. F10 (cmMenu) only closes it.
      if (e.Message.Command != cmMenu) PutEvent(e);
      EndLoop(meCancel, loop);
    } else if (e.What & (evMouseDown | evMouseUp | evMouseMove)) {
      HandleMenuMouse(e, loop);
    }
  }
  // Cleared before the last redraw, so that Active() is already false when the view is drawn.
  active_ = false;
  DrawView();
  return ExitHow == meCommand ? loop.Result : 0;
}

void TMenuView::EndLoop(TMenuExit how, TMenuLoop& loop) {
  ExitHow = how;
  loop.Done = true;
}

void TMenuView::ChooseCommand(std::uint16_t command, TMenuLoop& loop) {
  loop.Result = command;
  EndLoop(meCommand, loop);
}

void TMenuView::ChooseItem(TMenuItem* item, TMenuLoop& loop) {
  Current = item;
  if (item->SubMenu)
    loop.Open = true;
  else if (!item->Disabled)
    ChooseCommand(item->Command, loop);
}

bool TMenuView::NextMenuEvent(TEvent& e, TMenuLoop& loop) {
  GetEvent(e);
  if (e.What != evNothing) return true;
  // Without this end, Execute would go on asking for events that can no longer come.
  if (InputExhausted()) EndLoop(meCancel, loop);
  return false;
}

void TMenuView::RunSubMenu(TMenuLoop& loop) {
  TView* host = Host();
  auto* hostGroup = dynamic_cast<TGroup*>(host);
  if (!hostGroup) {
    EndLoop(meCancel, loop);
    return;
  }
  std::unique_ptr<TMenuBox> box = NewSubView(Current, host);
  const std::uint16_t r = hostGroup->ExecView(box.get());
  // The results are copied out before the box that holds them is destroyed.
  const TMenuExit how = box->ExitHow;
  const TEvent back = box->ReturnEvent;
  box.reset();
  switch (how) {
    case meCommand:
      ChooseCommand(r, loop);
      break;
    case meCancel:
      EndLoop(meCancel, loop);
      break;
    case meLeft:
    case meRight:
      // Right pressed two boxes deep ends both boxes with meRight, one after the other, until the
      // bar steps on and opens its next menu.
      if (horizontal_) {
        Current = Step(Current, how == meLeft ? -1 : 1);
        loop.Open = true;
      } else if (how == meRight && ParentMenu) {
        EndLoop(meRight, loop);
      }
      // A nested box closed with Left: stay here.
      break;
    case meEvent:
      loop.Pending = back;
      break;
    case meEscape:
      break;  // back to this menu
  }
}

void TMenuView::HandleMenuKey(const TEvent& e, TMenuLoop& loop) {
  const std::uint16_t key = e.KeyDown.KeyCode;
  switch (key) {
    case kbUp:
    case kbDown:
      if (!horizontal_)
        Current = Step(Current, key == kbUp ? -1 : 1);
      else if (key == kbDown)
        loop.Open = true;
      break;
    case kbLeft:
    case kbRight:
      if (horizontal_) {
        Current = Step(Current, key == kbLeft ? -1 : 1);
      } else if (key == kbRight && Current && Current->SubMenu) {
        loop.Open = true;
      } else if (ParentMenu) {
        // Left in a nested box closes only that box.
        EndLoop(key == kbLeft ? (ParentMenu->horizontal_ ? meLeft : meEscape) : meRight, loop);
      }
      break;
    case kbHome:
      Current = Step(nullptr, 1);
      break;
    case kbEnd:
      Current = Step(nullptr, -1);
      break;
    case kbEnter:
      if (Current) ChooseItem(Current, loop);
      break;
    case kbEsc:
      EndLoop(meEscape, loop);
      break;
    case kbF10:
      EndLoop(meCancel, loop);
      break;
    default:
      HandleMenuLetter(e, loop);
      break;
  }
}

void TMenuView::HandleMenuLetter(const TEvent& e, TMenuLoop& loop) {
  const std::uint16_t key = e.KeyDown.KeyCode;
  const char alt = GetAltChar(key);
  // The event goes up level by level, each parent taking it from Pending, until the bar looks up
  // the letter. A pop-up without a parent searches its own items instead.
  if (alt && !horizontal_ && ParentMenu) {
    // Alt with a letter belongs to the menu bar.
    ReturnEvent = e;
    EndLoop(meEvent, loop);
  } else if (TMenuItem* p = FindItem(alt ? alt : static_cast<char>(e.KeyDown.CharCode))) {
    ChooseItem(p, loop);
  } else if (TMenuItem* h = HotKey(key)) {
    ChooseCommand(h->Command, loop);
  }
}

void TMenuView::HandleMenuMouse(const TEvent& e, TMenuLoop& loop) {
  if (!MouseInView(e.Mouse.Where)) {
    bool inParent = false;
    for (TMenuView* v = ParentMenu; v; v = v->ParentMenu) inParent = inParent || v->MouseInView(e.Mouse.Where);
    // After a press on a bar item has opened its box, the release over the bar goes back this way
    // and ChooseItem opens the box again. Movement without a button is not handed up, so passing
    // over the bar leaves the box open.
    if (inParent && (e.What != evMouseMove || e.Mouse.Buttons)) {
      ReturnEvent = e;
      EndLoop(meEvent, loop);
    } else if (e.What == evMouseDown) {
      EndLoop(meCancel, loop);
    }
    return;
  }
  TMenuItem* p = ItemAt(MakeLocal(e.Mouse.Where));
  if (!p) return;
  if (e.What == evMouseDown || (e.What == evMouseMove && e.Mouse.Buttons)) {
    // Pressing or dragging selects; a press, or a drag along the bar, opens.
    Current = p;
    if (p->SubMenu && (e.What == evMouseDown || horizontal_)) loop.Open = true;
  } else if (e.What == evMouseUp && (p->SubMenu || !p->Disabled)) {
    ChooseItem(p, loop);
  }
}

void TMenuView::DoSelect(TEvent& event) {
  // The event is cleared below even when nothing was chosen, so the one that opened the menu is
  // used up.
  std::uint16_t cmd = Execute();
  if (cmd && CommandEnabled(cmd)) PutEvent(TEvent::Command(cmd));
  ClearEvent(event);
}

void TMenuView::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmCommandSetChanged) {
    if (UpdateMenu(Menu)) DrawView();
  } else if (event.What == evKeyDown && !ParentMenu) {
    if (TMenuItem* h = HotKey(event.KeyDown.KeyCode)) {
      // Disabled holds the state of the last UpdateMenu, so the command set is asked as well; if
      // the command is off, the key is not cleared.
      if (CommandEnabled(h->Command)) {
        event = TEvent::Command(h->Command);
        PutEvent(event);
        ClearEvent(event);
      }
    }
  }
}

}  // namespace tv
