// Tells a double click from two clicks by button, cell and time alone, so
// it is tested without a clock.
#pragma once

#include <cstdint>

namespace tv {

class TClickDetector {
 public:
  static constexpr std::int64_t kDoubleClickMs = 500;

  // A button press at a cell; true when it completes a double click (same
  // button and cell as the previous press, within kDoubleClickMs). The
  // press after a double click starts afresh, so a triple click is a double
  // and a single.
  bool Press(std::uint8_t button, int x, int y, std::int64_t nowMs);
  void Reset() { havePrev_ = false; }

 private:
  bool havePrev_ = false;
  std::uint8_t button_ = 0;
  int x_ = 0, y_ = 0;
  std::int64_t time_ = 0;
};

}  // namespace tv
