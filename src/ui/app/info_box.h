// An information box from the resource file, shown on the desktop (not
// modal) for as long as this object lives: the only sign of progress while
// a transfer blocks the event loop.
#pragma once

#include <string_view>

#include "tv/views/window.h"

namespace ui {

class TInfoBoxShown {
 public:
  // Without the key, or without a desktop, nothing is shown.
  explicit TInfoBoxShown(std::string_view key);
  ~TInfoBoxShown();
  TInfoBoxShown(const TInfoBoxShown&) = delete;
  TInfoBoxShown& operator=(const TInfoBoxShown&) = delete;

  bool Shown() const { return box_ != nullptr; }

 private:
  tv::TWindow* box_ = nullptr;
};

}  // namespace ui
