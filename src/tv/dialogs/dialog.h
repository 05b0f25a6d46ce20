// A dialog: a movable, closable window in the gray dialog colours. Run
// modally, Esc and the close icon end it with cmCancel, Enter presses the
// default button, and OK, Cancel, Yes and No end it with their command.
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
  // Cancel always succeeds; everything else asks the controls.
  bool Valid(std::uint16_t command) override;
};
using PDialog = TDialog*;

}  // namespace tv
