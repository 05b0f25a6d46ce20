// TScroller, a view onto a larger area: Delta is the top-left cell shown,
// Limit the area's size; ScrollTo and SetLimit keep both scroll bars (if
// any) in step, and the bars' changes move the view.
#pragma once

#include "tv/views/scroll_bar.h"
#include "tv/views/view.h"

namespace tv {

class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);
  explicit TScroller(TStream& s);
  void Store(TStream& s) const override;

  TScrollBar* HScrollBar = nullptr;  // siblings, not owned
  TScrollBar* VScrollBar = nullptr;
  TPoint Delta;
  TPoint Limit;

  void ChangeBounds(const TRect& bounds) override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  virtual void ScrollDraw();
  void ScrollTo(int x, int y);
  void SetLimit(int x, int y);
  void SetState(std::uint16_t aState, bool enable) override;

 protected:
  int DrawLock = 0;
  bool DrawFlag = false;
  void CheckDraw();

 private:
  void ShowSBar(TScrollBar* bar);
  // Takes d as the new offset, the cursor moving with the contents; false
  // when it is the offset already.
  bool MoveDelta(TPoint d);
  int MaxDelta(int limit, int size) const { return limit > size ? limit - size : 0; }
};
using PScroller = TScroller*;

}  // namespace tv
