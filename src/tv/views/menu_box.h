// TMenuBox, a framed drop-down list of menu items with their short-cut
// texts, opened from the menu bar or from another box. A box taller than
// the screen shows what fits and scrolls to the item in use, with arrows
// in its frame; one wider than the screen drops the short-cut texts first,
// then cuts the names.
#pragma once

#include <algorithm>

#include "tv/views/menu_view.h"

namespace tv {

class TMenuBox : public TMenuView {
 public:
  // bounds: where the box may go; it takes the size its items need.
  TMenuBox(const TRect& bounds, TMenu* aMenu, TMenuView* aParentMenu);
  // A stand-alone box that owns its menu (a pop-up menu).
  TMenuBox(const TRect& bounds, std::unique_ptr<TMenu> aMenu);
  explicit TMenuBox(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  TRect GetItemRect(const TMenuItem* item) const override;
  // The size a box needs for menu.
  static TPoint NeededSize(const TMenu* menu);
  // Makes the box no larger than room (it keeps at least one item).
  void FitInto(TPoint room);

 private:
  std::unique_ptr<TMenu> ownMenu_;
  // The first item shown.
  int top_ = 0;
  int Rows() const { return std::max(Size.Y - 2, 0); }
  void ScrollToCurrent();
  void DrawItem(TDrawBuffer& r, const TMenuItem& it, TAttrPair c) const;
};
using PMenuBox = TMenuBox*;

}  // namespace tv
