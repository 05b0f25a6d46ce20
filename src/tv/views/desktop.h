// TDeskTop, the group of windows between the menu bar and the status line:
// a background at the back, the windows in front; it cycles the windows
// (cmNext, cmPrev) and arranges the tileable ones (Tile, Cascade).
#pragma once

#include "tv/views/background.h"
#include "tv/views/group.h"

namespace tv {

// The desktop's default pattern (light shade).
inline constexpr std::uint8_t defaultBkgrnd = 0xB0;

class TDeskTop : public TGroup {
 public:
  explicit TDeskTop(const TRect& bounds);
  explicit TDeskTop(TStream& s);
  void Store(TStream& s) const override;

  TBackground* Background = nullptr;
  bool TileColumnsFirst = false;

  static TBackground* InitBackground(const TRect& bounds);
  void HandleEvent(TEvent& event) override;
  // Arranges the visible tileable windows in r.
  void Cascade(const TRect& r);
  void Tile(const TRect& r);
  // Called when the windows do not fit; does nothing by default.
  virtual void TileError() {}
  // The area Tile and Cascade use: the whole desktop.
  virtual TRect GetTileRect() const { return GetExtent(); }

 private:
  std::vector<TView*> Tileable() const;
};
using PDeskTop = TDeskTop*;

}  // namespace tv
