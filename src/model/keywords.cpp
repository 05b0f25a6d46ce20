// Keyword tables, built once from the readable lists below.
#include "model/keywords.h"

#include <string>
#include <vector>

namespace model {
namespace {

// Holds the keyword texts in two readable lists and derives the packed search table from them.
// kTokens gives the display text of a code by position, while kGroups fixes the order in which
// input keywords are searched. On first use, Tables flattens the groups into one byte array with a
// start index per letter and takes the codes from kTokens through CodeOf, so a keyword must be
// spelled alike in both lists.
constexpr std::string_view kTokens[128] = {
    "MDF",   "REC",   "POL",    "ROT",    "DECI",    "HEX",    "TEN",    "RCP",   "SQU",    "CUR",    "HSN",   "HCS",
    "HTN",   "AHS",   "AHC",    "AHT",    "FACT",    "LN",     "LOG",    "EXP",   "SQR",    "SIN",    "COS",   "TAN",
    "INT",   "ABS",   "SGN",    "DEG",    "DMS",     "ASN",    "ACS",    "ATN",   "RND",    "AND",    "OR",    "NOT",
    "ASC",   "VAL",   "LEN",    "PEEK",   "CHR$",    "STR$",   "MID$",   "LEFT$", "RIGHT$", "INKEY$", "PI",    "MEM",
    "RUN",   "NEW",   "CONT",   "PASS",   "LIST",    "LLIST",  "CSAVE",  "CLOAD", "MERGE",  "~",      "~",     "OPEN",
    "CLOSE", "SAVE",  "LOAD",   "~",      "RANDOM",  "DEGREE", "RADIAN", "GRAD",  "BEEP",   "WAIT",   "GOTO",  "TRON",
    "TROFF", "CLEAR", "USING",  "DIM",    "CALL",    "POKE",   "~",      "~",     "TO",     "STEP",   "THEN",  "ON",
    "IF",    "FOR",   "LET",    "REM",    "END",     "NEXT",   "STOP",   "READ",  "DATA",   "PAUSE",  "PRINT", "INPUT",
    "GOSUB", "AREAD", "LPRINT", "RETURN", "RESTORE", "CHAIN",  "~",      "~",     "~",      "~",      "~",     "~",
    "~",     "~",     "~",      "~",      "",        "",       "",       "",      "",       "\x06",   "\x03",  "\x04",
    "\x05",  "\xDB",  "\x1C",   "\xE3",   "\xFB",    "",       "",       ""};

// Search order inside each letter's group decides abbreviations.
const std::vector<std::vector<std::string_view>> kGroups = {
    {"AREAD", "ABS", "ACS", "AHS", "AHC", "AHT", "AND", "ASN", "ASC", "ATN"},
    {"BEEP"},
    {"CONT", "CALL", "CHR$", "CHAIN", "CLEAR", "CLOAD", "CLOSE", "COS", "CSAVE", "CUR"},
    {"DIM", "DATA", "DEGREE", "DECI", "DEG", "DMS"},
    {"END", "EXP"},
    {"FOR", "FACT"},
    {"GOTO", "GOSUB", "GRAD"},
    {"HEX", "HCS", "HSN", "HTN"},
    {"INPUT", "IF", "INKEY$", "INT"},
    {},
    {},
    {"LIST", "LET", "LEFT$", "LEN", "LLIST", "LN", "LOG", "LOAD", "LPRINT"},
    {"MEM", "MDF", "MERGE", "MID$"},
    {"NEXT", "NEW", "NOT"},
    {"ON", "OPEN", "OR"},
    {"PRINT", "PASS", "PAUSE", "PEEK", "PI", "POL", "POKE"},
    {},
    {"RUN", "RANDOM", "RADIAN", "RCP", "RETURN", "READ", "REC", "REM", "RESTORE", "RIGHT$", "RND", "ROT"},
    {"STOP", "SAVE", "SGN", "SIN", "SQR", "SQU", "STEP", "STR$"},
    {"THEN", "TAN", "TEN", "TO", "TRON", "TROFF"},
    {"USING"},
    {"VAL"},
    {"WAIT"},
};

// Spellings read as a keyword besides the keyword itself. Earlier lists
// showed 0xAC as RIGTH$; their texts keep reading back to the same code.
// Tried after the letter's group, so every abbreviation of the group still
// means what it did.
using TAlias = TKeywordSpelling;

// The bracket spellings of the signs in other listings of these programs.
constexpr TAlias kBracketSigns[] = {{"[PI]", 0xFB},      {"[SQR]", 0xFC},  {"[SPADE]", 0xF5}, {"[HEART]", 0xF6},
                                    {"[DIAMOND]", 0xF7}, {"[CLUB]", 0xF8}, {"[BLOCK]", 0xF9}, {"[ANGLE]", 0xFA}};

// A spelling that is not found gives 0, which cannot be mistaken for a keyword because their codes
// start at 0x80. BEEP stands at position 68, so its code is 0xC4.
std::uint8_t CodeOf(std::string_view keyword) {
  for (int i = 0; i < 0x66; ++i)  // every input keyword lies in 0x80..0xE5
    if (kTokens[i] == keyword) return static_cast<std::uint8_t>(0x80 + i);
  return 0;
}

struct TTables {
  std::array<std::uint8_t, TokArrSize + 1> tokArr{};
  std::array<std::uint16_t, 24> buchStrt{};
  TTables() {
    std::size_t pos = 1;
    for (std::size_t k = 0; k < kGroups.size(); ++k) {
      // An empty group, such as that of J, gets the same start as the group after it, so its range
      // holds no entries.
      buchStrt[k] = static_cast<std::uint16_t>(pos);
      for (std::string_view kw : kGroups[k]) {
        // An entry takes its letters plus two bytes: BEEP is stored at 53 to 58 as 4, its four
        // letters and 0xC4. The entries fill TokArrSize exactly, so adding a keyword of n letters
        // means raising that constant by n + 2.
        tokArr[pos++] = static_cast<std::uint8_t>(kw.size());
        for (char c : kw) tokArr[pos++] = static_cast<std::uint8_t>(c);
        tokArr[pos++] = CodeOf(kw);
      }
    }
    // pos is now 560, one past the last byte written, which ends the range of W.
    buchStrt[23] = static_cast<std::uint16_t>(pos);
  }
};

// The constructor reads kGroups, so the first call has to come after that list's own run-time
// initialisation.
const TTables& Tables() {
  static const TTables t;
  return t;
}

}  // namespace

// Code 0xC6 is entry 70, GOTO. A byte below 0x80 gives an empty text instead of a negative index.
std::string_view Token(std::uint8_t code) { return code >= 0x80 ? kTokens[code - 0x80] : std::string_view(); }

const std::array<std::uint8_t, TokArrSize + 1>& TokArr() { return Tables().tokArr; }
const std::array<std::uint16_t, 24>& BuchStrt() { return Tables().buchStrt; }

// consumed is written only on a match, so a caller must test the result before using it. The text
// "[pi]+1" gives 0xFB and a length of 4.
std::uint8_t MatchBracketSign(std::string_view text, std::size_t& consumed) {
  if (text.empty() || text[0] != '[') return 0;
  for (const TAlias& a : kBracketSigns) {
    // Skipping spellings longer than the text keeps text[i] below within range.
    if (text.size() < a.Text.size()) continue;
    bool same = true;
    for (std::size_t i = 1; i < a.Text.size() && same; ++i) {
      const char c = text[i];
      // Only the input is raised to upper case, so the spellings in kBracketSigns must be written
      // in capitals.
      same = (c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c) == a.Text[i];
    }
    if (same) {
      consumed = a.Text.size();
      return a.Code;
    }
  }
  return 0;
}

}  // namespace model
