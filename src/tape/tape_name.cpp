// Names of recordings.
#include "tape/tape_name.h"

#include "sys/cp437.h"
#include "sys/paths.h"
#include "tape/tape_text.h"

namespace tape {

namespace {

// Turns names into the form a recording carries and back. CheckTapeName raises and filters the
// characters, EncodeNameField stores them reversed and with swapped nibbles in front of the end
// byte, and DecodeNameField undoes that for a field read from tape. DefaultTapeName starts from a
// file path instead and puts blanks where CheckTapeName would refuse a character.
std::uint8_t SwapNibbles(std::uint8_t b) { return static_cast<std::uint8_t>((b << 4) | (b >> 4)); }

std::uint8_t Raised(std::uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<std::uint8_t>(c - 'a' + 'A') : c; }

std::string Trimmed(std::string s) {
  const auto first = s.find_first_not_of(' ');
  // An empty or all-blank string has to leave here, because substr throws when it is given npos as
  // its start.
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

bool IsTapeNameChar(std::uint8_t c) { return (c >= 0x20 && c <= 0x5A && c != '"'); }

std::optional<std::string> CheckTapeName(std::string_view name, std::string* why) {
  std::string out;
  for (const char ch : name) {
    const std::uint8_t c = Raised(static_cast<std::uint8_t>(ch));
    if (!IsTapeNameChar(c)) {
      if (why) *why = "a tape name holds only capital letters, digits, blanks and the signs !#$%&'()*+,-./:;<=>?@";
      return std::nullopt;
    }
    out += static_cast<char>(c);
  }
  if (out.size() > MaxTapeNameLength) {
    if (why) *why = "a tape name has at most 7 characters";
    return std::nullopt;
  }
  return out;
}

TNameField EncodeNameField(std::string_view name) {
  // Cells no character reaches stay 0, which DecodeNameField takes as padding. For "AB" the cell
  // before the end byte gets 0x14 (from 0x41) and the one before that 0x24 (from 0x42).
  TNameField field{};
  field[NameFieldLength - 1] = NameFieldEnd;
  // Right-aligned and reversed: the first character sits just before 0x5F.
  for (std::size_t i = 0; i < name.size() && i < MaxTapeNameLength; ++i)
    field[NameFieldLength - 2 - i] = SwapNibbles(static_cast<std::uint8_t>(name[i]));
  return field;
}

std::optional<std::string> DecodeNameField(const TNameField& field, std::string* why) {
  if (field[NameFieldLength - 1] != NameFieldEnd) {
    if (why) *why = "name field ends with " + HexByte(field[NameFieldLength - 1]) + ", expected 5F";
    return std::nullopt;
  }
  std::string name;
  // Walking from the end byte towards the front gives the characters in reading order; a field
  // without padding stops at i == 0.
  std::size_t i = NameFieldLength - 1;
  while (i > 0 && field[i - 1] != 0) name += static_cast<char>(SwapNibbles(field[--i]));
  // What stands before the padding must be padding too.
  while (i > 0)
    if (field[--i] != 0) {
      if (why) *why = "name field holds a gap";
      return std::nullopt;
    }
  return name;
}

std::string DefaultTapeName(std::string_view path) {
  const std::string base = sys::FSplit(path).Name;
  std::string out;
  std::size_t pos = 0;
  while (pos < base.size()) {
    // A character of several UTF-8 bytes is replaced once.
    const std::optional<char32_t> c = sys::DecodeUtf8(base, pos);
    // The range is tested before the cast to a byte, which would otherwise turn U+0141 into 0x41,
    // a plain 'A'.
    const bool plain = c && *c < 0x80 && IsTapeNameChar(Raised(static_cast<std::uint8_t>(*c)));
    out += plain ? static_cast<char>(Raised(static_cast<std::uint8_t>(*c))) : ' ';
  }
  // The inner trim keeps leading blanks from using up the seven characters, the outer one removes
  // a blank left by the cut: "ABCDEF GH" is cut to "ABCDEF " and gives "ABCDEF".
  return Trimmed(Trimmed(out).substr(0, MaxTapeNameLength));
}

}  // namespace tape
