// TMenuBar, the top row with the names of the menus; F10, a click, or Alt
// plus a menu's hot letter opens it. It owns its menu tree. On a screen too
// narrow for all names the bar scrolls to the menu in use, with arrows at
// the ends that have more.
#pragma once

#include "tv/views/menu_view.h"

namespace tv {

class TMenuBar : public TMenuView {
 public:
  TMenuBar(const TRect& bounds, std::unique_ptr<TMenu> aMenu);
  explicit TMenuBar(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  TRect GetItemRect(const TMenuItem* item) const override;

 private:
  std::unique_ptr<TMenu> ownMenu_;
  // Columns scrolled past on the left.
  int scroll_ = 0;
  // The item's cells as if the bar were wide enough.
  TRect Unscrolled(const TMenuItem* item) const;
  void ScrollToCurrent();
};
using PMenuBar = TMenuBar*;

}  // namespace tv
