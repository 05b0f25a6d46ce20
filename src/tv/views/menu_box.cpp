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

TRect TMenuBox::GetItemRect(const TMenuItem* item) const {
  int i = Menu ? Menu->IndexOf(item) : -1;
  if (i < 0) return TRect(0, 0, 0, 0);
  return TRect(2, i + 1, Size.X - 2, i + 2);
}

void TMenuBox::Draw() {
  TAttrPair normal = GetColor(std::uint16_t{0x0301});
  TAttrPair selected = GetColor(std::uint16_t{0x0604});
  TAttrPair disabled = GetColor(std::uint16_t{0x0202});
  TAttrPair selDisabled = GetColor(std::uint16_t{0x0505});
  std::uint8_t frame = static_cast<std::uint8_t>(normal & 0xFF);
  int w = Size.X;
  TDrawBuffer b;
  b.MoveChar(0, chH, frame, w);
  b.PutChar(0, chTL);
  b.PutChar(w - 1, chTR);
  WriteLine(0, 0, w, 1, b);
  int y = 1;
  if (Menu) {
    for (auto& it : Menu->Items) {
      TDrawBuffer r;
      if (it->IsLine()) {
        r.MoveChar(0, chH, frame, w);
        r.PutChar(0, chLeftT);
        r.PutChar(w - 1, chRightT);
      } else {
        bool cur = active_ && it.get() == Current;
        TAttrPair c = it->Disabled ? (cur ? selDisabled : disabled) : (cur ? selected : normal);
        std::uint8_t base = static_cast<std::uint8_t>(c & 0xFF);
        r.MoveChar(0, chV, frame, 1);
        r.MoveChar(1, ' ', base, w - 2);
        r.MoveCStr(3, it->Name, c);
        if (it->SubMenu) {
          r.MoveChar(w - 4, chSubMenu, base, 1);
        } else if (!it->Param.empty()) {
          int l = CStrLen(it->Param);
          r.MoveStr(w - 3 - l, it->Param, base);
        }
        r.MoveChar(w - 1, chV, frame, 1);
      }
      WriteLine(0, y++, w, 1, r);
    }
  }
  TDrawBuffer e;
  e.MoveChar(0, chH, frame, w);
  e.PutChar(0, chBL);
  e.PutChar(w - 1, chBR);
  WriteLine(0, y, w, 1, e);
}

}  // namespace tv
