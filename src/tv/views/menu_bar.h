// TMenuBar, the top row with the names of the menus; F10, a click, or Alt
// plus a menu's hot letter opens it. It owns its menu tree.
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
};
using PMenuBar = TMenuBar*;

}  // namespace tv
