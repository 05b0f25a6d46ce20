// The keyword tables shared by every line: the display text of each code
// byte and the input keyword list grouped by initial letter.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace model {

inline constexpr int MaxLableLen = 10;

// The keyword codes the program itself looks for: the jump keywords whose
// line numbers a renumbering rewrites, and REM, after which nothing is a
// keyword.
inline constexpr std::uint8_t kwGOTO = 0xC6;
inline constexpr std::uint8_t kwTHEN = 0xD2;
inline constexpr std::uint8_t kwREM = 0xD7;
inline constexpr std::uint8_t kwGOSUB = 0xE0;
inline constexpr std::uint8_t kwRESTORE = 0xE4;
inline constexpr int TokArrSize = 559;
// The codes shown as one sign each (spade, heart, diamond, club, block,
// angle, pi, square root).
inline constexpr std::uint8_t FirstSignCode = 0xF5;
inline constexpr std::uint8_t LastSignCode = 0xFC;

// Display text of code byte 0x80 + i ("~" for codes without a keyword).
std::string_view Token(std::uint8_t code);

// The input keyword list, 1-based: length byte, characters, code byte per
// entry. Index 0 is unused.
const std::array<std::uint8_t, TokArrSize + 1>& TokArr();

// For letter 'A' + k (k = 0..23) the TokArr index of its group's first
// entry; entry 23 closes the group of W.
const std::array<std::uint16_t, 24>& BuchStrt();

// A spelling of a code.
struct TKeywordSpelling {
  std::string_view Text;
  std::uint8_t Code;
};

// Input spellings outside the keyword list, tried after a letter's group
// as if they stood at its end: the old spelling RIGTH$ of 0xAC.
inline constexpr TKeywordSpelling Aliases[] = {{"RIGTH$", 0xAC}};

// For each byte the sign code it shows (0x06 for 0xF5 ... 0xFB for 0xFC),
// else 0; the same bytes as the signs' display texts in Token.
inline constexpr std::array<std::uint8_t, 256> SignOfDisplay = [] {
  std::array<std::uint8_t, 256> t{};
  const std::uint8_t display[] = {0x06, 0x03, 0x04, 0x05, 0xDB, 0x1C, 0xE3, 0xFB};
  for (int i = 0; i < 8; ++i) t[display[i]] = static_cast<std::uint8_t>(FirstSignCode + i);
  return t;
}();
inline std::uint8_t SignOfDisplayByte(std::uint8_t b) { return SignOfDisplay[b]; }

// A bracket spelling of a sign that text starts with ([PI], [SQR], [SPADE],
// [HEART], [DIAMOND], [CLUB], [BLOCK], [ANGLE], in any case); its code and
// length, or 0.
std::uint8_t MatchBracketSign(std::string_view text, std::size_t& consumed);

// The characters after which the detokenizer puts no blank: the display
// bytes of the signs, the blank, brackets, the operators * + - /, the colon
// and =.
inline constexpr std::array<bool, 256> NoBlankSet = [] {
  std::array<bool, 256> t{};
  for (const int c :
       {0x03, 0x04, 0x05, 0x06, 0x1C, 0x20, 0x28, 0x29, 0x2A, 0x2B, 0x2D, 0x2F, 0x3A, 0x3D, 0xDB, 0xE3, 0xFB})
    t[static_cast<std::size_t>(c)] = true;
  return t;
}();
inline bool InNoBlankSet(std::uint8_t c) { return NoBlankSet[c]; }

}  // namespace model
