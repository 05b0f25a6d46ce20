// Static and parameter text.
#include "tv/dialogs/static_text.h"

#include "tv/dialogs/dialog_commands.h"
#include "tv/objects/data_record.h"
#include "tv/objects/stream_text.h"
#include "tv/views/hot_text.h"
#include "tv/views/palettes.h"

namespace tv {

// Draws wrapped text in a view, with parameters filled in on the way for TParamText. Draw asks the
// virtual GetText on each call and lays the result out to the view's width. TParamText keeps raw
// slots in ParamList; ParamKinds reads the format to tell how wide a slot is in the data record,
// and DataSize, GetData and SetData all rely on it so that their layouts agree.
TStaticText::TStaticText(const TRect& bounds, std::string aText) : TView(bounds), Text(std::move(aText)) {}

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
    // The whole row is blanked first, so short rows and those below the text leave nothing old
    // behind.
    b.MoveChar(0, ' ', color, Size.X);
    if (y < static_cast<int>(rows.size())) {
      const auto& r = rows[static_cast<std::size_t>(y)];
      const int len = static_cast<int>(r.Text.size());
      // A centred row of 7 in a width of 20 starts at column (20 - 7) / 2 = 6.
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
  if (ParamCount > 64) {
    s.Error(stReadError, 0);
    ParamCount = 0;
  }
  // Values are not part of the stream. Until SetData runs, the zero slots show as 0 for %d and as
  // nothing for %s.
  ParamList.assign(static_cast<std::size_t>(ParamCount), 0);
}

void TParamText::Store(TStream& s) const {
  TStaticText::Store(s);
  s.WriteWord(static_cast<std::uint16_t>(ParamCount));
}

namespace {

// The conversion letter after a '%' at text[i] (s, d or % itself), or 0
// when none starts there; the other bytes are shown as they are.
char ConversionAt(const std::string& text, std::size_t i) {
  if (text[i] != '%' || i + 1 >= text.size()) return 0;
  const char f = text[i + 1];
  return f == 's' || f == 'd' || f == '%' ? f : 0;
}

}  // namespace

std::vector<TParamText::TParamKind> TParamText::ParamKinds() const {
  std::vector<TParamKind> kinds;
  for (std::size_t i = 0; i < Text.size() && kinds.size() < ParamList.size(); ++i) {
    const char f = ConversionAt(Text, i);
    if (!f) continue;
    // Skips the conversion letter, so that in "%%d" the second % does not start a %d.
    ++i;
    if (f != '%') kinds.push_back(f == 'd' ? pkNumber : pkText);
  }
  kinds.resize(ParamList.size(), pkText);
  return kinds;
}

std::string TParamText::GetText() const {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < Text.size(); ++i) {
    const char f = ConversionAt(Text, i);
    if (f == '%') {
      out += '%';
      ++i;
    } else if (f && next < ParamList.size()) {
      const std::uintptr_t p = ParamList[next++];
      if (f == 's') {
        if (p) out += *reinterpret_cast<const std::string*>(p);
      } else {
        // The low 32 bits are read as signed, so 0xFFFFFFFF shows as -1.
        out += std::to_string(static_cast<std::int32_t>(static_cast<std::uint32_t>(p)));
      }
      ++i;
    } else {
      // A conversion beyond the last parameter lands here too: its % is copied, then its letter on
      // the next pass, so it shows unchanged.
      out += Text[i];
    }
  }
  return out;
}

// With 8-byte pointers, "%s: %d" and two parameters need 8 + 4 = 12 bytes.
std::size_t TParamText::DataSize() {
  std::size_t n = 0;
  for (TParamKind k : ParamKinds()) n += SlotSize(k);
  return n;
}

void TParamText::GetData(void* rec) {
  auto* b = static_cast<std::uint8_t*>(rec);
  const std::vector<TParamKind> kinds = ParamKinds();
  // b must advance before i does, since the step is the width of the slot just handled.
  for (std::size_t i = 0; i < kinds.size(); b += SlotSize(kinds[i]), ++i) {
    if (kinds[i] == pkNumber)
      PutRecLong(b, static_cast<std::uint32_t>(ParamList[i]));
    else
      PutRecPtr(b, reinterpret_cast<const void*>(ParamList[i]));
  }
}

// For %s the slot keeps the string's address, not a copy. The string must outlive its use here,
// because GetText reads it again at each drawing.
void TParamText::SetData(const void* rec) {
  const auto* b = static_cast<const std::uint8_t*>(rec);
  const std::vector<TParamKind> kinds = ParamKinds();
  for (std::size_t i = 0; i < kinds.size(); b += SlotSize(kinds[i]), ++i) {
    if (kinds[i] == pkNumber)
      ParamList[i] = GetRecLong(b);
    else
      ParamList[i] = reinterpret_cast<std::uintptr_t>(GetRecPtr(b));
  }
  DrawView();
}

}  // namespace tv
