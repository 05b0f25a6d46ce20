// The cell grid a tree of views draws into; the program hands it to the
// screen driver once per pass of its event loop.
#pragma once

#include <vector>

#include "tv/backend/driver.h"

namespace tv {

struct TScreenBuffer {
  int Width = 0, Height = 0;
  std::vector<TCell> Cells;

  TScreenBuffer() = default;
  TScreenBuffer(int w, int h) { Resize(w, h); }
  void Resize(int w, int h) {
    Width = w < 0 ? 0 : w;
    Height = h < 0 ? 0 : h;
    Cells.assign(static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height), TCell{});
  }
  TCell& At(int x, int y) {
    return Cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
  }
  const TCell& At(int x, int y) const {
    return Cells[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width) + static_cast<std::size_t>(x)];
  }
};

}  // namespace tv
