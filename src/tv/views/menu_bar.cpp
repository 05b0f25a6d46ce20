#include "tv/views/menu_bar.h"

#include "tv/objects/streams.h"

namespace tv {

TMenuBar::TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> aMenu)
    : TMenuView(bounds, aMenu.get(), nullptr), ownMenu_(std::move(aMenu)) {
  horizontal_ = true;
  GrowMode = gfGrowHiX;
  Options |= ofPreProcess;
  UpdateMenu(Menu);
}

TMenuBar::TMenuBar(TStream& s) : TMenuView(s) {
  ownMenu_ = LoadMenu(s);
  Menu = ownMenu_.get();
  horizontal_ = true;
  UpdateMenu(Menu);
}

void TMenuBar::Store(TStream& s) const {
  TView::Store(s);
  static const TMenu empty;
  StoreMenu(s, Menu ? *Menu : empty);
}

TRect TMenuBar::GetItemRect(const TMenuItem* item) const {
  TRect r = Unscrolled(item);
  if (r.Empty()) return r;
  r.Move(-scroll_, 0);
  // A name cut off by either end cannot be clicked.
  return r.A.X >= 0 && r.B.X <= Size.X ? r : TRect(0, 0, 0, 0);
}

void TMenuBar::ScrollToCurrent() {
  if (!active_ || !Current) {
    scroll_ = 0;
    return;
  }
  const TRect r = Unscrolled(Current);
  if (r.A.X < scroll_) scroll_ = r.A.X;
  if (r.B.X > scroll_ + Size.X) scroll_ = r.B.X - Size.X;
  if (scroll_ < 0) scroll_ = 0;
}

TRect TMenuBar::Unscrolled(const TMenuItem* item) const {
  int x = 1;
  if (Menu) {
    for (auto& it : Menu->Items) {
      if (it->IsLine()) continue;
      int l = CStrLen(it->Name);
      if (it.get() == item) return TRect(x - 1, 0, x + l + 1, 1);
      x += l + 2;
    }
  }
  return TRect(0, 0, 0, 0);
}

void TMenuBar::Draw() {
  TAttrPair normal = GetColor(std::uint16_t{0x0301});
  TAttrPair selected = GetColor(std::uint16_t{0x0604});
  TAttrPair disabled = GetColor(std::uint16_t{0x0202});
  TAttrPair selDisabled = GetColor(std::uint16_t{0x0505});
  ScrollToCurrent();
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<std::uint8_t>(normal & 0xFF), Size.X);
  bool moreRight = false;
  if (Menu) {
    for (auto& it : Menu->Items) {
      if (it->IsLine()) continue;
      TRect r = GetItemRect(it.get());
      if (r.Empty()) {
        moreRight = moreRight || Unscrolled(it.get()).B.X > scroll_ + Size.X;
        continue;
      }
      bool cur = active_ && it.get() == Current;
      TAttrPair c = it->Disabled ? (cur ? selDisabled : disabled) : (cur ? selected : normal);
      b.MoveChar(r.A.X, ' ', static_cast<std::uint8_t>(c & 0xFF), 1);
      b.MoveCStr(r.A.X + 1, it->Name, c);
      b.MoveChar(r.B.X - 1, ' ', static_cast<std::uint8_t>(c & 0xFF), 1);
    }
  }
  // Arrows where names are out of sight.
  if (scroll_ > 0 && Size.X > 0) b.MoveChar(0, 0x11, static_cast<std::uint8_t>(normal & 0xFF), 1);
  if (moreRight && Size.X > 0) b.MoveChar(Size.X - 1, 0x10, static_cast<std::uint8_t>(normal & 0xFF), 1);
  WriteLine(0, 0, Size.X, 1, b);
}

void TMenuBar::HandleEvent(TEvent& event) {
  TMenuView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown:
      if (MouseInView(event.Mouse.Where)) {
        if (TMenuItem* p = ItemAt(MakeLocal(event.Mouse.Where))) {
          Current = p;
          OpenOnStart(p->SubMenu != nullptr);
          if (!p->SubMenu) {
            // A command right on the bar acts on release over it.
            TEvent up;
            while (MouseEvent(up, evMouseMove)) {
            }
            if (ItemAt(MakeLocal(up.Mouse.Where)) == p && !p->Disabled && CommandEnabled(p->Command))
              PutEvent(TEvent::Command(p->Command));
            ClearEvent(event);
            return;
          }
          DoSelect(event);
        }
        ClearEvent(event);  // the bar between the menus takes the click
      }
      break;
    case evKeyDown:
      if (event.KeyDown.KeyCode == kbF10) {
        Current = nullptr;
        DoSelect(event);
      } else if (char c = GetAltChar(event.KeyDown.KeyCode)) {
        if (TMenuItem* p = FindItem(c)) {
          Current = p;
          OpenOnStart(p->SubMenu != nullptr);
          if (p->SubMenu) {
            DoSelect(event);
          } else {
            if (!p->Disabled && CommandEnabled(p->Command)) PutEvent(TEvent::Command(p->Command));
            ClearEvent(event);
          }
        }
      }
      break;
    case evCommand:
      if (event.Message.Command == cmMenu) {
        Current = nullptr;
        DoSelect(event);
      }
      break;
    default:
      break;
  }
}

}  // namespace tv
