// The colours of a row of the program view: each character in the colour
// of its kind (line number, keyword, string, remark, label), a marked row
// all in the selection colour.
#include <array>
#include <vector>

#include "ui/app/basic_edit.h"
#include "ui/app/edit_palette.h"

namespace ui {

tv::TPalette TBasicEdit::GetPalette() const { return ProgramViewPalette(); }

void TBasicEdit::PutRowText(tv::TDrawBuffer& b, int row, const std::string& s, bool marked) const {
  const std::string_view shown = std::string_view(s).substr(static_cast<std::size_t>(Delta.X));
  b.MoveStr(0, shown, GetColor(static_cast<std::uint8_t>(marked ? 2 : 1)));
  if (marked) return;
  int rel = 0;
  const int m = Prg->CalcMerge(row, rel);
  if (m < 0 || rel >= Prg->Area(m)->Count()) return;  // a separator row
  std::vector<model::TTextKind> kinds;
  const std::string text = Prg->Area(m)->LineAt(rel)->GetFullStr(kinds);
  // Only a row that shows the line's text form as it is gets its kinds.
  if (text.compare(0, s.size(), s) != 0) return;
  // In the order of TTextKind: plain, line number, keyword, string, remark,
  // label.
  std::array<std::uint8_t, 6> colour{};
  colour[0] = GetColor(static_cast<std::uint8_t>(1));
  for (int k = 1; k < 6; ++k) colour[static_cast<std::size_t>(k)] = GetColor(static_cast<std::uint8_t>(k + 2));
  const std::size_t end = std::min(s.size(), static_cast<std::size_t>(Delta.X + Size.X));
  for (std::size_t i = static_cast<std::size_t>(Delta.X); i < end; ++i)
    b.PutAttribute(static_cast<int>(i) - Delta.X, colour[static_cast<std::size_t>(kinds[i])]);
}

}  // namespace ui
