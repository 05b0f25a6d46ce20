// TFrame, the border of a window: title, number, close and zoom icons, the
// resize corner; the mouse on it moves, resizes, zooms and closes the window.
#pragma once

#include "tv/views/view.h"

namespace tv {

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);
  explicit TFrame(TStream& s) : TView(s) {}

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t aState, bool enable) override;

 private:
  // Waits for the release and tells whether it happened over the icon.
  bool TrackIcon(TEvent& event, int x0, int x1);
};
using PFrame = TFrame*;

// Frame glyphs (code page 437).
inline constexpr std::uint8_t chCloseIcon = 0xFE;
inline constexpr std::uint8_t chZoomIcon = 0x18;
inline constexpr std::uint8_t chUnZoomIcon = 0x12;

}  // namespace tv
