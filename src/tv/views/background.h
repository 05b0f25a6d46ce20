// TBackground, the desktop's pattern behind all windows.
#pragma once

#include "tv/views/view.h"

namespace tv {

class TBackground : public TView {
 public:
  TBackground(const TRect& bounds, std::uint8_t aPattern);
  explicit TBackground(TStream& s);
  void Store(TStream& s) const override;

  std::uint8_t Pattern;

  void Draw() override;
  TPalette GetPalette() const override;
};
using PBackground = TBackground*;

}  // namespace tv
