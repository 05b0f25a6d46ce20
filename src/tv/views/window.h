// TWindow, a movable, resizable, zoomable and closable group with a frame,
// a title and an optional number 1..9 (Alt-digit selects it), drawn in the
// blue, cyan or gray window colours.
#pragma once

#include <string>

#include "tv/views/frame.h"
#include "tv/views/group.h"

namespace tv {

class TScrollBar;

// Window flags.
enum : std::uint8_t {
  wfMove = 0x01,
  wfGrow = 0x02,
  wfClose = 0x04,
  wfZoom = 0x08,
};

// Window palettes.
enum : int { wpBlueWindow = 0, wpCyanWindow = 1, wpGrayWindow = 2 };

// A window without number.
inline constexpr int wnNoNumber = 0;

// The smallest a window can be made.
inline constexpr TPoint minWinSize{16, 6};

// Options of StandardScrollBar.
enum : std::uint16_t {
  sbHorizontal = 0x0000,
  sbVertical = 0x0001,
  sbHandleKeyboard = 0x0002,
};

class TWindow : public TGroup {
 public:
  TWindow(const TRect& bounds, const std::string& title, int number);
  explicit TWindow(TStream& s);
  void Store(TStream& s) const override;
  ~TWindow() override;

  std::uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
  TRect ZoomRect;
  int Number = wnNoNumber;
  int Palette = wpBlueWindow;
  TFrame* Frame = nullptr;
  std::string Title;

  // Closes an inserted window if Valid(cmClose) agrees: it is destroyed.
  virtual void Close();
  virtual std::string GetTitle(int maxSize) const;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t aState, bool enable) override;
  void SizeLimits(TPoint& min, TPoint& max) override;
  // Toggles between the owner's full size and the size before.
  virtual void Zoom();
  // A scroll bar on the right or bottom edge of the frame, inserted here.
  TScrollBar* StandardScrollBar(std::uint16_t options);
  static TFrame* InitFrame(const TRect& bounds);
};
using PWindow = TWindow*;

}  // namespace tv
