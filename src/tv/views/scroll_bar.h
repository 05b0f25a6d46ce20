// TScrollBar, a horizontal or vertical bar (by its shape) with arrows, a
// page area and a thumb; it keeps a value between Min and Max and tells its
// owner when the value changes (broadcast cmScrollBarChanged).
#pragma once

#include <array>
#include <optional>

#include "tv/views/view.h"

namespace tv {

// Parts of a scroll bar a click can hit.
enum : int {
  sbLeftArrow = 0,
  sbRightArrow = 1,
  sbPageLeft = 2,
  sbPageRight = 3,
  sbUpArrow = 4,
  sbDownArrow = 5,
  sbPageUp = 6,
  sbPageDown = 7,
  sbIndicator = 8
};

class TScrollBar : public TView {
 public:
  explicit TScrollBar(const TRect& bounds);
  explicit TScrollBar(TStream& s);
  void Store(TStream& s) const override;

  int Value = 0, Min = 0, Max = 0, PgStep = 1, ArStep = 1;
  // Arrow before, arrow after, page area, thumb.
  std::array<std::uint8_t, 4> Chars{};

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  virtual void ScrollDraw();
  // The value a click on part asks for.
  virtual int ScrollStep(int part);
  void SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
  void SetRange(int aMin, int aMax) { SetParams(Value, aMin, aMax, PgStep, ArStep); }
  void SetStep(int aPgStep, int aArStep) { SetParams(Value, Min, Max, aPgStep, aArStep); }
  void SetValue(int aValue) { SetParams(aValue, Min, Max, PgStep, ArStep); }
  bool Vertical() const { return Size.X == 1; }
  // Thumb position along the bar (1 .. length - 2).
  int GetPos() const;
  int GetSize() const;

 private:
  int PartAt(TPoint local) const;
  // A press: the thumb dragged, or an arrow or page area held.
  void TrackMouse(TEvent& event);
  // The value a key asks for, if it is a key of this bar.
  std::optional<int> KeyValue(std::uint16_t keyCode) const;
};
using PScrollBar = TScrollBar*;

}  // namespace tv
