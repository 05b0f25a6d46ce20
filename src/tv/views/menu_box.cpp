#include "tv/views/menu_box.h"

#include <algorithm>

#include "tv/objects/streams.h"

namespace tv {

namespace {
// Box glyphs.
constexpr std::uint8_t chH = 0xC4, chV = 0xB3, chTL = 0xDA, chTR = 0xBF, chBL = 0xC0, chBR = 0xD9, chLeftT = 0xC3,
                       chRightT = 0xB4, chSubMenu = 0x10;

int ContentWidth(const TMenu* menu) {
  int w = 10;
  if (!menu) return w;
  for (auto& it : menu->Items) {
    if (it->IsLine()) continue;
    int l = CStrLen(it->Name) + 2;
    if (it->SubMenu)
      l += 3;
    else if (!it->Param.empty())
      l += CStrLen(it->Param) + 2;
    w = std::max(w, l + 2);
  }
  return w;
}
}  // namespace

TPoint TMenuBox::NeededSize(const TMenu* menu) { return {ContentWidth(menu) + 2, (menu ? menu->Count() : 0) + 2}; }

TMenuBox::TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu) : TMenuView(bounds, aMenu, aParentMenu) {
  State |= sfShadow;
  Options |= ofPreProcess;
  // The items decide the size; bounds gives the place.
  Size = NeededSize(aMenu);
  UpdateMenu(Menu);
}

TMenuBox::TMenuBox(const TRect& bounds, std::unique_ptr<TMenu> aMenu) : TMenuBox(bounds, aMenu.get(), nullptr) {
  ownMenu_ = std::move(aMenu);
}

TMenuBox::TMenuBox(TStream& s) : TMenuView(s) {
  ownMenu_ = LoadMenu(s);
  Menu = ownMenu_.get();
  UpdateMenu(Menu);
}

void TMenuBox::Store(TStream& s) const {
  TView::Store(s);
  static const TMenu empty;
  StoreMenu(s, Menu ? *Menu : empty);
}

void TMenuBox::FitInto(TPoint room) {
  Size.X = std::min(Size.X, std::max(room.X, 6));
  Size.Y = std::min(Size.Y, std::max(room.Y, 3));
}

void TMenuBox::ScrollToCurrent() {
  const int n = Menu ? Menu->Count() : 0;
  const int rows = Rows();
  const int i = Current && Menu ? Menu->IndexOf(Current) : -1;
  if (i >= 0 && i < top_) top_ = i;
  if (i >= 0 && rows > 0 && i >= top_ + rows) top_ = i - rows + 1;
  top_ = std::clamp(top_, 0, std::max(n - rows, 0));
}

TRect TMenuBox::GetItemRect(const TMenuItem* item) const {
  const int i = Menu ? Menu->IndexOf(item) : -1;
  const int row = i - top_ + 1;
  // An item scrolled out of the box has no cells.
  if (i < 0 || row < 1 || row > Rows()) return TRect(0, 0, 0, 0);
  return TRect(2, row, Size.X - 2, row + 1);
}

void TMenuBox::Draw() {
  ScrollToCurrent();
  TAttrPair normal = GetColor(std::uint16_t{0x0301});
  TAttrPair selected = GetColor(std::uint16_t{0x0604});
  TAttrPair disabled = GetColor(std::uint16_t{0x0202});
  TAttrPair selDisabled = GetColor(std::uint16_t{0x0505});
  std::uint8_t frame = static_cast<std::uint8_t>(normal & 0xFF);
  const int w = Size.X;
  const int n = Menu ? Menu->Count() : 0;
  const int rows = Rows();
  auto edge = [&](std::uint8_t left, std::uint8_t right, bool more, std::uint8_t arrow) {
    TDrawBuffer e;
    e.MoveChar(0, chH, frame, w);
    e.PutChar(0, left);
    e.PutChar(w - 1, right);
    if (more && w > 4) e.PutChar(w - 3, arrow);  // more items this way
    return e;
  };
  WriteLine(0, 0, w, 1, edge(chTL, chTR, top_ > 0, 0x1E));
  for (int y = 1; y <= rows; ++y) {
    const int i = top_ + y - 1;
    TDrawBuffer r;
    if (i >= n) {
      r.MoveChar(0, chV, frame, 1);
      r.MoveChar(1, ' ', frame, w - 2);
      r.MoveChar(w - 1, chV, frame, 1);
    } else if (const TMenuItem* it = Menu->At(i); it->IsLine()) {
      r.MoveChar(0, chH, frame, w);
      r.PutChar(0, chLeftT);
      r.PutChar(w - 1, chRightT);
    } else {
      DrawItem(r, *it,
               active_ && it == Current ? (it->Disabled ? selDisabled : selected) : (it->Disabled ? disabled : normal));
      r.MoveChar(0, chV, frame, 1);
      r.MoveChar(w - 1, chV, frame, 1);
    }
    WriteLine(0, y, w, 1, r);
  }
  WriteLine(0, rows + 1, w, 1, edge(chBL, chBR, top_ + rows < n, 0x1F));
}

void TMenuBox::DrawItem(TDrawBuffer& r, const TMenuItem& it, TAttrPair c) const {
  const int w = Size.X;
  const std::uint8_t base = static_cast<std::uint8_t>(c & 0xFF);
  r.MoveChar(1, ' ', base, w - 2);
  // Inside the frame and its margins: the name, then the short-cut text
  // or the sub-menu mark if there is room for them after it.
  const int room = std::max(w - 4, 0);
  const int nameLen = CStrLen(it.Name);
  r.MoveCStr(3, it.Name, c);
  if (it.SubMenu) {
    if (nameLen + 4 <= room) r.MoveChar(w - 4, chSubMenu, base, 1);
  } else if (!it.Param.empty()) {
    const int l = CStrLen(it.Param);
    if (nameLen + l + 3 <= room) r.MoveStr(w - 3 - l, it.Param, base);
  }
  // A name wider than the box is cut at its right margin.
  if (w >= 2) r.MoveChar(w - 2, ' ', base, 1);
}

}  // namespace tv
