// A push button: a click, its hot letter, Space while focused, or Enter as
// the default button issues its command (or, for OK and Cancel in a modal
// dialog, ends the dialog through it).
#pragma once

#include <cstdint>
#include <string>

#include "tv/views/view.h"

namespace tv {

// Button flags.
enum : std::uint8_t {
  bfNormal = 0x00,
  bfDefault = 0x01,    // Enter presses it
  bfLeftJust = 0x02,   // title at the left instead of centred
  bfBroadcast = 0x04,  // the command goes to the owner as a broadcast
  bfGrabFocus = 0x08,  // a click focuses it
};

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string aTitle, std::uint16_t aCommand, std::uint8_t aFlags);
  // Stream form: the view, the title, the command word, the flags byte and
  // the default byte.
  explicit TButton(TStream& s);
  void Store(TStream& s) const override;

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t aState, bool enable) override;
  // Its title, with a cell either side: what must be seen to use it.
  TRect EssentialBounds() const override;
  // Takes Enter over while focused (a non-default button), or gives it back.
  void MakeDefault(bool enable);
  virtual void Press();

  std::string Title;
  std::uint16_t Command = 0;
  std::uint8_t Flags = 0;
  bool AmDefault = false;

 private:
  void DrawState(bool down);
};
using PButton = TButton*;

}  // namespace tv
