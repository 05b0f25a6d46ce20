// TMenuBox, a framed drop-down list of menu items with their short-cut
// texts, opened from the menu bar or from another box.
#pragma once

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

 private:
  std::unique_ptr<TMenu> ownMenu_;
};
using PMenuBox = TMenuBox*;

}  // namespace tv
