// The desktop's background with a short hint in its middle while no window
// is open ("F3 öffnet ein Programm, Alt-S die Verbindung, ...").
#pragma once

#include <functional>
#include <string>

#include "tv/views/background.h"

namespace ui {

class TStartHintBackground : public tv::TBackground {
 public:
  // hint: the text, asked for at each drawing, so it follows the keys.
  TStartHintBackground(const tv::TRect& bounds, std::uint8_t pattern, std::function<std::string()> hint);
  void Draw() override;
  // Whether the hint is shown now: nothing else on the desktop.
  bool HintShown() const;

 private:
  std::function<std::string()> hint_;
};

}  // namespace ui
