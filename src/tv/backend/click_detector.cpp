// Double-click detection.
#include "tv/backend/click_detector.h"

namespace tv {

// Compares a press with the remembered one and, unless the two make a double click, remembers the
// new one in its place.
bool TClickDetector::Press(std::uint8_t button, int x, int y, std::int64_t nowMs) {
  // A time before the remembered one is refused, since its negative difference would pass the
  // limit.
  const bool isDouble =
      havePrev_ && button == button_ && x == x_ && y == y_ && nowMs >= time_ && nowMs - time_ <= kDoubleClickMs;
  if (isDouble) {
    havePrev_ = false;
  } else {
    havePrev_ = true;
    button_ = button;
    x_ = x;
    y_ = y;
    time_ = nowMs;
  }
  return isDouble;
}

}  // namespace tv
