// TBasicLine: data, number, stream form.
#include "model/basic_line.h"

#include <algorithm>

#include "model/constants.h"
#include "model/keywords.h"

namespace model {

std::string_view FullDataMessage(TFullDataResult r) {
  switch (r) {
    case fdOk:
      return "";
    case fdNoLineNumber:
      return "no valid line number (1 to 65279)";
    case fdTooLong:
      return "line too long (more than 255 bytes stored)";
    case fdEndMark:
      return "line holds a carriage return (byte $0D), which would end it early";
    case fdNoCode:
      return "line holds a character the pocket computer cannot store (a byte from $80 up that is no sign, "
             "$00 or $0A)";
  }
  return "";
}

TBasicLine::TBasicLine(tv::TStream& s) {
  std::string str = s.ReadStr();
  if (!s.Ok() || str.empty()) return;
  line_ = std::move(str);  // ReadStr never gives more than 255 bytes
  hasData_ = true;
}

void TBasicLine::Store(tv::TStream& s) const { s.WriteStr(hasData_ ? line_ : std::string()); }

const std::string& TBasicLine::Data() const {
  if (!hasData_) tv::RunError(tv::reNoData, "BASIC line without data");
  return line_;
}

std::uint8_t TBasicLine::GetSize() const { return static_cast<std::uint8_t>(Data().size()); }

void TBasicLine::SetData(std::string_view s) {
  if (s.size() > MaxStoredLen) tv::RunError(tv::reNoData, "stored BASIC line longer than 255 bytes");
  line_.assign(s);
  hasData_ = true;
}

TFullDataResult TBasicLine::SetFullData(std::string_view s) {
  std::string out;
  const TFullDataResult r = Tokenize(s, out);
  if (r == fdOk) {
    line_ = std::move(out);
    hasData_ = true;
  }
  return r;
}

std::uint16_t TBasicLine::GetNummer() const {
  const std::string& d = Data();
  if (d.size() < 2) tv::RunError(tv::reNoData, "BASIC line without a number");
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(d[0]) << 8 | static_cast<std::uint8_t>(d[1]));
}

void TBasicLine::ChgNummer(std::uint16_t neu) {
  if (!hasData_ || line_.size() < 2) tv::RunError(tv::reNoData, "BASIC line without a number");
  line_[0] = static_cast<char>(neu >> 8);
  line_[1] = static_cast<char>(neu & 0xFF);
}

std::string TBasicLine::GetFullStr() const { return Detokenize(Data()); }

std::string TBasicLine::GetFullStr(std::vector<TTextKind>& kinds) const {
  kinds.clear();
  return Detokenize(Data(), &kinds);
}

std::size_t LabelEnd(std::string_view d) {
  // Body runs from index 3 up to the length byte's end; never past the string.
  const std::size_t bodyEnd =
      d.size() >= 3 ? std::min(d.size(), std::size_t{3} + static_cast<std::uint8_t>(d[2]) - 1) : 0;
  if (bodyEnd <= 3 || d[3] != '"') return 0;
  // The closing quote must stand at index 15 at the latest.
  for (std::size_t i = 4; i < bodyEnd && i <= 15; ++i)
    if (d[i] == '"') return i > 4 ? i : 0;  // "" names no label
  return 0;
}

std::string TBasicLine::GetLabel() const {
  const std::string& d = Data();
  const std::size_t end = LabelEnd(d);
  if (end == 0) return {};
  // A sign code reads as the character the screen shows for it (one for
  // one, so the label keeps its length).
  std::string lab = d.substr(4, std::min<std::size_t>(end - 4, 10));
  for (char& c : lab) {
    const auto b = static_cast<std::uint8_t>(c);
    if (b >= FirstSignCode && b <= LastSignCode) c = Token(b)[0];
  }
  return lab;
}

}  // namespace model
