/*
 * Fills the view with one repeated character: Draw builds a single row, and WriteLine gets it with
 * the full height.
 */
#include "tv/views/background.h"

#include "tv/objects/streams.h"
#include "tv/views/palettes.h"

namespace tv {

TBackground::TBackground(const TRect& bounds, std::uint8_t aPattern) : TView(bounds), Pattern(aPattern) {
  GrowMode = gfGrowHiX | gfGrowHiY;
}

// The base part is read first, then the pattern byte, the order in which Store writes them.
TBackground::TBackground(TStream& s) : TView(s), Pattern(s.ReadByte()) {}

void TBackground::Store(TStream& s) const {
  TView::Store(s);
  s.WriteByte(Pattern);
}

TPalette TBackground::GetPalette() const { return CBackground(); }

void TBackground::Draw() {
  TDrawBuffer b;
  b.MoveChar(0, Pattern, GetColor(std::uint8_t{1}), Size.X);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

}  // namespace tv
