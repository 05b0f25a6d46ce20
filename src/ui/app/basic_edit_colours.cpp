// The colours of a row of the program view: each character in the colour
// of its kind (line number, keyword, string, remark, label), a marked row
// all in the selection colour.
#include <array>
#include <vector>

#include "ui/app/basic_edit.h"
#include "ui/app/edit_palette.h"

namespace ui {

tv::TPalette TBasicEdit::GetPalette() const { return ProgramViewPalette(); }

TBasicEdit::TKindColours TBasicEdit::KindColours() const {
  // Plain text is the normal text; the kinds follow the selected text.
  TKindColours c{};
  c[0] = GetColor(static_cast<std::uint8_t>(1));
  for (std::size_t k = 1; k < c.size(); ++k) c[k] = GetColor(static_cast<std::uint8_t>(k + 2));
  return c;
}

void TBasicEdit::PutRowText(tv::TDrawBuffer& b, int row, const std::string& s, std::uint8_t marked,
                            const TKindColours& kinds) const {
  const std::string_view shown = std::string_view(s).substr(static_cast<std::size_t>(Delta.X));
  b.MoveStr(0, shown, marked ? marked : kinds[0]);
  if (marked) return;
  int rel = 0;
  const int m = Prg->CalcMerge(row, rel);
  if (m < 0 || rel >= Prg->Area(m)->Count()) return;  // a separator row
  std::vector<model::TTextKind> of;
  const std::string text = Prg->Area(m)->LineAt(rel)->GetFullStr(of);
  // Only a row that shows the line's text form as it is gets its kinds.
  if (text.compare(0, s.size(), s) != 0) return;
  const std::size_t end = std::min(s.size(), static_cast<std::size_t>(Delta.X + Size.X));
  for (std::size_t i = static_cast<std::size_t>(Delta.X); i < end; ++i)
    b.PutAttribute(static_cast<int>(i) - Delta.X, kinds[static_cast<std::size_t>(of[i])]);
}

}  // namespace ui
