// Static and parameter text.
#include "tv/static_text.h"

#include "tv/data_record.h"
#include "tv/dialog_commands.h"
#include "tv/hot_text.h"
#include "tv/palettes.h"
#include "tv/stream_text.h"

namespace tv {

// Shows fixed text, or text with parameters, in a view. Draw lays out what GetText returns; for
// parameter text GetText fills the % places from ParamList, which SetData loads from a data
// record. Loading reads the fields in the order Store writes them: base part, text, then the
// parameter count. The parameter values are not stored and are 0 until SetData runs.
TStaticText::TStaticText(const TRect& bounds, std::string aText)
    : TView(bounds), Text(std::move(aText)) {}

TStaticText::TStaticText(TStream& s) : TView(s), Text(ReadLongStr(s)) {}

void TStaticText::Store(TStream& s) const {
  TView::Store(s);
  WriteLongStr(s, Text);
}

TPalette TStaticText::GetPalette() const { return CStaticText(); }

void TStaticText::Draw() {
  const std::uint8_t color = GetColor(static_cast<std::uint8_t>(1));
  const auto rows = LayoutStaticText(GetText(), Size.X);
  TDrawBuffer b;
  for (int y = 0; y < Size.Y; ++y) {
    // Blanks the full width first, so short rows and rows below the text leave nothing old on
    // screen.
    b.MoveChar(0, ' ', color, Size.X);
    if (y < static_cast<int>(rows.size())) {
      const auto& r = rows[static_cast<std::size_t>(y)];
      const int len = static_cast<int>(r.Text.size());
      // A centred row of 5 characters in a width of 20 starts at column 7.
      b.MoveStr(r.Centred ? (Size.X - len) / 2 : 0, r.Text, color);
    }
    WriteLine(0, y, Size.X, 1, b);
  }
}

TParamText::TParamText(const TRect& bounds, std::string aText, int aParamCount)
    : TStaticText(bounds, std::move(aText)),
      ParamCount(aParamCount < 0 ? 0 : aParamCount),
      ParamList(static_cast<std::size_t>(ParamCount), 0) {}

TParamText::TParamText(TStream& s) : TStaticText(s), ParamCount(s.ReadWord()) {
  // Checked before the list is sized; 64 parameters are accepted, 65 mark the stream as malformed.
  if (ParamCount > 64) {
    s.Error(stReadError, 0);
    ParamCount = 0;
  }
  ParamList.assign(static_cast<std::size_t>(ParamCount), 0);
}

void TParamText::Store(TStream& s) const {
  TStaticText::Store(s);
  s.WriteWord(static_cast<std::uint16_t>(ParamCount));
}

std::string TParamText::GetText() const {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char c = Text[i];
    if (c != '%' || i + 1 >= Text.size()) {
      out += c;
      continue;
    }
    const char f = Text[++i];
    if (f == '%') {
      out += '%';
    } else if ((f == 's' || f == 'd') && next < ParamList.size()) {
      // Values are used in order: "%d of %s" with 3 and a pointer to "ten" gives "3 of ten". The
      // string is read at each call, so it must outlive its use here.
      const std::uintptr_t p = ParamList[next++];
      if (f == 's') {
        if (p) out += *reinterpret_cast<const std::string*>(p);
      } else {
        out += std::to_string(static_cast<std::intptr_t>(p));
      }
    } else {
      // An unknown letter, or a place with no value left, stays as written.
      out += c;
      out += f;
    }
  }
  return out;
}

std::size_t TParamText::DataSize() { return static_cast<std::size_t>(ParamCount) * RecPtrSize; }

void TParamText::GetData(void* rec) {
  auto* b = static_cast<std::uint8_t*>(rec);
  for (std::size_t i = 0; i < ParamList.size(); ++i)
    PutRecPtr(b + i * RecPtrSize, reinterpret_cast<const void*>(ParamList[i]));
}

void TParamText::SetData(const void* rec) {
  const auto* b = static_cast<const std::uint8_t*>(rec);
  for (std::size_t i = 0; i < ParamList.size(); ++i)
    ParamList[i] = reinterpret_cast<std::uintptr_t>(GetRecPtr(b + i * RecPtrSize));
  DrawView();
}

}  // namespace tv
