// A dialog: a movable, closable window in the gray dialog colours. Run
// modally, Esc and the close icon end it with cmCancel, Enter presses the
// default button, and OK, Cancel, Yes and No end it with their command.
//
// A dialog keeps the size and layout it was made with whatever the screen
// does: where its owner is too small, it is placed so that its focused
// control, its default button and its title are seen (as far as they fit
// together), the focus brings a control into sight, and Ctrl-F5 moves it;
// when the owner grows back, it returns to its designed place.
#pragma once

#include <string>

#include "tv/views/window.h"

namespace tv {

class TDialog : public TWindow {
 public:
  TDialog(const TRect& bounds, const std::string& aTitle);
  // Stream form: the window's. The stored current control is selected
  // again, so the dialog runs as it did when it was written.
  explicit TDialog(TStream& s);

  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void PlaceInOwner() override;
  void CalcBounds(TRect& bounds, TPoint delta) override;
  // Its size is its design: moving never changes it.
  void SizeLimits(TPoint& min, TPoint& max) override;
  // Where the dialog goes in an owner of this size.
  TPoint PlaceIn(TPoint room) const;
  // Cancel always succeeds; everything else asks the controls.
  bool Valid(std::uint16_t command) override;

 private:
  // Where it was made to go (in its owner's coordinates).
  TPoint designOrigin_;
  // Shifts a dialog larger than its owner so that view is seen.
  void BringIntoSight(const TView& view);
};
using PDialog = TDialog*;

}  // namespace tv
