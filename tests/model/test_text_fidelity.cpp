// What the text form shows is what the program holds: the signs in every
// way text comes in, the round trip of export and import over random
// programs, long lines, the edit limit, and RIGHT$.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/edit_limit.h"
#include "model/keywords.h"
#include "model/program_file.h"
#include "model/text_import.h"
#include "support/program_builders.h"

namespace {

using namespace model;
using model::test::Hex;
using model::test::Stored;

// Runs typed and imported lines through the tokenizer, compares the stored bytes, then turns
// stored lines back into text and demands that this text gives the same bytes again. Expected
// values are spelled in the stored layout: the line number in two bytes, high byte first, a length
// byte, the body and the end mark 0D. The sign table drives the first tests and a seeded line
// generator the round trips. The later tests probe the length limit, the edit limit and the choice
// of encoding at their borders.
struct TSign {
  std::uint8_t code;
  const char* display;  // the code page 437 byte the screen shows
  const char* utf8;     // the same character in UTF-8
  const char* bracket;  // the spelling of other listings
};

// The two byte columns overlap: FB is the stored code of pi but the display byte of the root,
// whose code is FC. Mixing up the columns would therefore still give a valid sign, only the wrong
// one. The bracket spellings vary in case, which must not matter.
const TSign kSigns[] = {
    {0xF5, "\x06", "\xE2\x99\xA0", "[SPADE]"},   {0xF6, "\x03", "\xE2\x99\xA5", "[heart]"},
    {0xF7, "\x04", "\xE2\x99\xA6", "[Diamond]"}, {0xF8, "\x05", "\xE2\x99\xA3", "[CLUB]"},
    {0xF9, "\xDB", "\xE2\x96\x88", "[block]"},   {0xFA, "\x1C", "\xE2\x88\x9F", "[ANGLE]"},
    {0xFB, "\xE3", "\xCF\x80", "[PI]"},          {0xFC, "\xFB", "\xE2\x88\x9A", "[sqr]"},
};

// The body of line 10 typed as A=<sign> and A$="<sign>".
std::string Outside(std::uint8_t code) { return std::string("\x41\x3D", 2) + static_cast<char>(code); }
std::string Inside(std::uint8_t code) { return std::string("\x41\x24\x3D\x22", 4) + static_cast<char>(code) + "\""; }
// Cuts off the three header bytes and the end mark, so 00 0A 04 41 3D FB 0D gives 41 3D FB. The
// line needs at least these four bytes, because the unsigned size() - 4 would wrap. The result is
// a copy and may outlive the line.
std::string Body(std::string_view stored) { return std::string(stored.substr(3, stored.size() - 4)); }

TEST(Signs, EveryInputPathStoresTheSignsCode) {
  for (const TSign& s : kSigns) {
    for (const char* spelling : {s.display, s.bracket}) {
      const std::string sp(spelling);
      EXPECT_EQ(Body(Stored("10 a=" + sp)), Outside(s.code)) << Hex(sp);
      EXPECT_EQ(Body(Stored("10 a$=\"" + sp + "\"")), Inside(s.code)) << Hex(sp);
      // REM becomes the single byte D7 and the blank after it is not stored, but a sign in the
      // remark still becomes its code.
      EXPECT_EQ(Body(Stored("10 rem " + sp)), std::string("\xD7") + static_cast<char>(s.code)) << Hex(sp);
    }
    // The text import, read as code page 437 and as detected UTF-8.
    const std::string texts[] = {std::string("10 A=") + s.display + "\r\n20 A$=\"" + s.display + "\"\r\n",
                                 std::string("10 A=") + s.utf8 + "\r\n20 A$=\"" + s.utf8 + "\"\r\n"};
    // Detect has to choose differently for the two texts. For pi the first holds a lone E3 before
    // the line end, which is no valid UTF-8 and so is read as code page 437, while the second
    // holds the complete sequence CF 80.
    for (const std::string& text : texts) {
      TImportResult r = ImportText(text, TImportEncoding::Detect);
      ASSERT_TRUE(r.Prg) << Hex(text);
      EXPECT_EQ(Body(r.Prg->Area(0)->LineAt(0)->Data()), Outside(s.code)) << Hex(text);
      EXPECT_EQ(Body(r.Prg->Area(0)->LineAt(1)->Data()), Inside(s.code)) << Hex(text);
    }
  }
}

TEST(Signs, TextFormShowsTheDisplayByteWithoutBlanksInsideQuotes) {
  EXPECT_EQ(Detokenize(Stored("10 a=\xE3*2")), "10:A=\xE3*2");
  EXPECT_EQ(Detokenize(Stored("10 a=b\xE3")), "10:A=B \xE3");
  EXPECT_EQ(Detokenize(Stored("10 a$=\"x\x06y\"")), "10:A$=\"x\x06y\"");
  // A keyword code inside quotes (read from the pocket computer) shows its
  // keyword without the blanks, which would become part of the string.
  EXPECT_EQ(Detokenize(model::test::Bytes("00 0A 05 DE 22 81 22 0D")), "10:PRINT \"REC\"");
}

TEST(Signs, TheWrongCodesOfEarlierVersionsAreGone) {
  // Typing pi stored RETURN, the root stored pi.
  EXPECT_EQ(Hex(Stored("10 a=\xE3*2")), "00 0A 06 41 3D FB 2A 32 0D");
  // The literal is split because a hex escape takes in every hex digit after it: \xFB2 would be
  // one oversized escape, not the byte FB and the digit 2.
  EXPECT_EQ(Hex(Stored("10 a=\xFB"
                       "2")),
            "00 0A 05 41 3D FC 32 0D");
  EXPECT_EQ(Hex(Stored("10 a=[pi]*[SQR]2")), "00 0A 07 41 3D FB 2A FC 32 0D");
  EXPECT_EQ(Hex(Stored("10 a=[sq.]")), "00 0A 04 41 3D FC 0D");
  // Not a sign: no such spelling, or a blank inside the quotes.
  EXPECT_EQ(Hex(Stored("10 \"[P I]\"")), "00 0A 08 22 5B 50 20 49 5D 22 0D");
  EXPECT_EQ(Hex(Stored("10 [star]")), "00 0A 07 5B 53 54 41 52 5D 0D");
}

TEST(Tokenizer, ABytesWithoutCharacterIsRefused) {
  for (const char* bad : {"10 a=\x81",
                          "10 \"gr\x81\xE1"
                          "e\"",
                          "10 rem \xDE",
                          "10 a\x0A"
                          "b"}) {
    std::string out = "unchanged";
    EXPECT_EQ(Tokenize(std::string(bad, std::char_traits<char>::length(bad)), out), fdNoCode) << Hex(bad);
    EXPECT_EQ(out, "unchanged");
  }
  std::string out;
  // The explicit length 6 keeps the zero byte. Built from the pointer alone, the string would end
  // after the equals sign and the zero would never be tested.
  EXPECT_EQ(Tokenize(std::string("10 a=\0", 6), out), fdNoCode);
  EXPECT_NE(FullDataMessage(fdNoCode), FullDataMessage(fdEndMark));
}

// ---- RIGHT$ ------------------------------------------------------------------

TEST(Keywords, RightDollarIsCodeAC) {
  // Abbreviations of both spellings are taken: RI. and rig. fit either one, rigt. fits only the
  // old RIGTH$. Without its dot, rigt$ matches neither and stays as its five characters.
  struct {
    const char* typed;
    const char* stored;
  } cases[] = {
      {"10 a$=right$(b$,2)", "00 0A 0B 41 24 3D AC 28 42 24 2C 32 29 0D"},
      {"10 A$=RIGHT$(B$,2)", "00 0A 0B 41 24 3D AC 28 42 24 2C 32 29 0D"},
      {"10 a$=rigth$(b$,2)", "00 0A 0B 41 24 3D AC 28 42 24 2C 32 29 0D"},  // the old spelling
      {"10 RI.", "00 0A 02 AC 0D"},
      {"10 rig.", "00 0A 02 AC 0D"},
      {"10 rigt.", "00 0A 02 AC 0D"},
      {"10 \"right$\"", "00 0A 09 22 72 69 67 68 74 24 22 0D"},  // inside quotes: letters
      {"10 rem right$", "00 0A 08 D7 52 49 47 48 54 24 0D"},     // after REM: letters
      {"10 rigt$", "00 0A 06 52 49 47 54 24 0D"},
  };
  for (const auto& c : cases) EXPECT_EQ(Hex(Stored(c.typed)), c.stored) << c.typed;
  EXPECT_EQ(Token(0xAC), "RIGHT$");
  EXPECT_EQ(Detokenize(Stored("10 a$=right$(b$,2)")), "10:A$=RIGHT$ (B$,2)");
}

TEST(Keywords, AnExportWithTheOldSpellingImportsToTheSameProgram) {
  const std::string oldExport = "10:A$=RIGTH$ (B$,2)\r\n20:PRINT RIGTH$ (A$,1)\r\n\r\n";
  TImportResult old = ImportText(oldExport);
  TImportResult now = ImportText("10:A$=RIGHT$ (B$,2)\r\n20:PRINT RIGHT$ (A$,1)\r\n\r\n");
  ASSERT_TRUE(old.Prg && now.Prg);
  // Equal file bytes show that the stored lines agree, which equal text alone would not prove.
  EXPECT_EQ(ProgramFileBytes(*old.Prg), ProgramFileBytes(*now.Prg));
  EXPECT_EQ(ExportText(*old.Prg), "10:A$=RIGHT$ (B$,2)\r\n20:PRINT RIGHT$ (A$,1)\r\n\r\n");
}

// ---- the round trip ----------------------------------------------------------

// Random typed lines: every byte value, keywords, abbreviations, quotes,
// REM, signs in every spelling, long and short.
class TLineMaker {
 public:
  explicit TLineMaker(std::uint32_t seed) : seed_(seed) {}
  std::uint32_t Next() { return seed_ = seed_ * 1664525u + 1013904223u; }
  std::string Line() {
    std::string t = std::to_string(1 + Next() % 65279) + (Next() % 2 ? " " : ":");
    // A line usually has up to 19 pieces, now and then up to 119, which brings lines past the
    // length limit into play. With no pieces it is a bare line number.
    const std::size_t pieces = Next() % (Next() % 8 == 0 ? 120 : 20);
    for (std::size_t i = 0; i < pieces; ++i) t += Piece();
    return t;
  }

 private:
  std::string Piece() {
    // Near misses stand beside real spellings: [DIAMO.D] goes on after its dot and [S QR] has a
    // blank inside. A single quote or a rem changes how the pieces after it are read.
    static const char* const kPieces[] = {
        "print ", "P.", "goto 100", "gos.", "\"", "rem ", "[pi]",   "[SQ.]",  "[DIAMO.D]", "[S QR]", "[",  "]",   " ",
        "a",      "1",  ":",        ".",    ",",  "$",    "right$", "rigth$", "ri.",       "then",   "to", "sqr", "on"};
    // The byte comes from the top eight bits of the draw, since the low eight bits of this
    // recurrence repeat after at most 256 draws.
    if (Next() % 3 == 0) return std::string(1, static_cast<char>(Next() >> 24));  // any byte at all
    return kPieces[Next() % (sizeof kPieces / sizeof kPieces[0])];
  }
  std::uint32_t seed_;
};

TEST(RoundTrip, EveryTypedLineReadsBackFromItsTextForm) {
  TLineMaker maker(2024);
  int stored = 0;
  for (int round = 0; round < 20000; ++round) {
    const std::string typed = maker.Line();
    std::string s;
    if (Tokenize(typed, s) != fdOk) continue;
    ++stored;
    std::string again;
    ASSERT_EQ(Tokenize(Detokenize(s), again), fdOk) << Hex(typed);
    // Stored bytes are compared, not texts, because the typed line may differ from its text form
    // in case, blanks and abbreviations.
    ASSERT_EQ(Hex(again), Hex(s)) << Hex(typed) << "\n" << Hex(Detokenize(s));
  }
  // Without this bound the test would also pass if nearly every random line were refused.
  EXPECT_GT(stored, 4000);
}

// Programs of random typed lines in up to three merge areas.
std::unique_ptr<TBasicProgram> RandomProgram(TLineMaker& maker) {
  auto prg = std::make_unique<TBasicProgram>();
  const int areas = 1 + static_cast<int>(maker.Next() % 3);
  for (int m = 0; m < areas; ++m) {
    if (m > 0) prg->Insert(new TLineCollection());
    const int lines = static_cast<int>(maker.Next() % 30);
    for (int i = 0; i < lines; ++i) {
      auto line = std::make_unique<TBasicLine>();
      // release() hands an accepted line to the area, while a refused one is freed with the
      // unique_ptr. A repeated number replaces the earlier line, so an area may end up with fewer
      // lines than were accepted.
      if (line->SetFullData(maker.Line()) == fdOk) prg->Area(m)->InsLine(line.release());
    }
  }
  return prg;
}

TEST(RoundTrip, ExportThenImportGivesTheSameProgramInBothEncodings) {
  RegisterBasic();
  TLineMaker maker(77);
  for (int round = 0; round < 300; ++round) {
    auto prg = RandomProgram(maker);
    const std::string bytes = ProgramFileBytes(*prg);
    for (TTextEncoding enc : {TTextEncoding::Cp437, TTextEncoding::Utf8}) {
      const std::string text = ExportText(*prg, enc);
      // A UTF-8 export without any multi-byte character is detected as code page 437. That does no
      // harm, as such a text is plain ASCII and reads the same either way.
      TImportResult back = ImportText(text, TImportEncoding::Detect);
      ASSERT_TRUE(back.Prg) << (back.Refused.empty() ? "" : ImportRefusalMessage(back.Refused[0])) << "\n" << Hex(text);
      // The import starts from a new program: the base address is the default.
      back.Prg->SetBasisAdr(prg->BasisAdr);
      ASSERT_EQ(Hex(ProgramFileBytes(*back.Prg)), Hex(bytes)) << Hex(text);
    }
  }
}

// ---- long lines --------------------------------------------------------------

TEST(LongLines, ExportAndImportKeepTheWholeText) {
  std::string typed = "100 ";
  // Each piece is stored in three bytes (PRINT, digit, colon) but shown as eight characters. The
  // line takes 3 + 120 + 1 = 124 bytes, its text 4 + 320 = 324 characters, more than a one-byte
  // length could count.
  for (int i = 0; i < 40; ++i) typed += "P." + std::to_string(i % 10) + ":";
  const std::string s = Stored(typed);
  ASSERT_EQ(s.size(), 3u + 40 * 3 + 1);
  const std::string text = Detokenize(s);
  ASSERT_GT(text.size(), 255u);
  EXPECT_EQ(text.size(), TextLength(s));
  EXPECT_EQ(text.substr(text.size() - 8), "PRINT 9:");
  EXPECT_EQ(text.substr(0, 14), "100:PRINT 0:PR");
  auto prg = std::make_unique<TBasicProgram>();
  prg->Area(0)->InsLine(new TBasicLine(s));
  const std::string exported = ExportText(*prg);
  EXPECT_EQ(exported, text + "\r\n\r\n");
  TImportResult back = ImportText(exported);
  ASSERT_TRUE(back.Prg);
  EXPECT_EQ(back.Prg->Area(0)->LineAt(0)->Data(), s);
}

TEST(LongLines, BlanksOutsideQuotesDoNotCountAgainstTheLength) {
  EXPECT_EQ(Hex(Stored("10 " + std::string(3000, ' ') + "a")), "00 0A 02 41 0D");
  // The two blanks between the quotes are kept and counted, the 3000 behind them dropped: 22 20 20
  // 22 41 0D makes the length 06.
  EXPECT_EQ(Hex(Stored("10 \"" + std::string(2, ' ') + "\"" + std::string(3000, ' ') + "a")),
            "00 0A 06 22 20 20 22 41 0D");
  std::string out;
  EXPECT_EQ(Tokenize("10 \"" + std::string(3000, ' '), out), fdTooLong);
  EXPECT_EQ(Tokenize("10 " + std::string(3000, 'a'), out), fdTooLong);
}

// ---- the edit limit ------------------------------------------------------------

TEST(EditLimit, EightyMinusTheDigitsOfTheLineNumber) {
  struct {
    std::uint16_t nr;
    int limit;
  } cases[] = {{1, 79}, {9, 79}, {10, 78}, {120, 77}, {999, 77}, {1000, 76}, {10000, 75}, {65279, 75}};
  for (const auto& c : cases) {
    EXPECT_EQ(EditLimit(c.nr), c.limit) << c.nr;
    // A body of L - 1 bytes and the end mark: at the limit and one over.
    const std::string at =
        Stored(std::to_string(c.nr) + " \"" + std::string(static_cast<std::size_t>(c.limit - 2), 'x'));
    const std::string over =
        Stored(std::to_string(c.nr) + " \"" + std::string(static_cast<std::size_t>(c.limit - 1), 'x'));
    EXPECT_EQ(static_cast<int>(static_cast<std::uint8_t>(at[2])), c.limit);
    EXPECT_TRUE(IsEditable(at)) << c.nr;
    EXPECT_FALSE(IsEditable(over)) << c.nr;
    EXPECT_EQ(NotEditableMessage(over), "line " + std::to_string(c.nr) + " has " + std::to_string(c.limit + 1) +
                                            " bytes; the pocket computer can edit at most " + std::to_string(c.limit));
  }
}

TEST(EditLimit, TheImportListsTheLinesItCannotEditAndStillImportsThem) {
  const std::string text = "10 A=1\n120 \"" + std::string(83, 'x') + "\n130 \"" + std::string(75, 'x') + "\n";
  TImportResult r = ImportText(text);
  ASSERT_TRUE(r.Prg);
  EXPECT_EQ(r.Prg->Area(0)->Count(), 3);
  ASSERT_EQ(r.NotEditable.size(), 1u);
  EXPECT_EQ(r.NotEditable[0].TextLine, 2);
  EXPECT_EQ(NotEditableMessage(r.NotEditable[0].Stored),
            "line 120 has 85 bytes; the pocket computer can edit at most 77");
  EXPECT_EQ(CountNotEditable(*r.Prg), 1);
}

// ---- encodings -----------------------------------------------------------------

TEST(Encodings, Utf8IsDetectedOnlyWhenValidWithAMultiByteSequence) {
  // A byte-order mark is a three-byte sequence itself but does not count as one. In the fourth
  // text 81 is a continuation byte without a lead byte, and in the last a single FF overrules the
  // valid CF 80.
  struct {
    const char* text;
    TTextEncoding enc;
  } cases[] = {
      {"10 A=1\n", TTextEncoding::Cp437},
      {"10 A$=\"Gr\xC3\xBC\xC3\x9F"
       "e\"\n",
       TTextEncoding::Utf8},
      {"\xEF\xBB\xBF"
       "10 A=1\n",
       TTextEncoding::Cp437},
      {"10 A$=\"Gr\x81\xE1"
       "e\"\n",
       TTextEncoding::Cp437},                        // code page 437
      {"10 \xCF\x80 \xFF\n", TTextEncoding::Cp437},  // not valid UTF-8
  };
  for (const auto& c : cases) EXPECT_EQ(DetectEncoding(c.text), c.enc) << Hex(c.text);
  // The byte-order mark is skipped in either case.
  TImportResult r = ImportText(
      "\xEF\xBB\xBF"
      "10 A=\xCF\x80\n",
      TImportEncoding::Detect);
  ASSERT_TRUE(r.Prg);
  EXPECT_EQ(Hex(r.Prg->Area(0)->LineAt(0)->Data()), "00 0A 04 41 3D FB 0D");
  EXPECT_EQ(EncodingFromName("utf8"), TTextEncoding::Utf8);
  EXPECT_EQ(EncodingFromName("cp437"), TTextEncoding::Cp437);
  EXPECT_FALSE(EncodingFromName("latin1"));
}

TEST(Encodings, TheUtf8ExportKeepsItsLineEnds) {
  auto prg = model::test::MakePrg({{"10 a=\xE3", "20 \"\x06\""}, {"5 b"}});
  // The separator row stands between the areas, not after the last one, and the export writes no
  // byte-order mark.
  EXPECT_EQ(ExportText(*prg, TTextEncoding::Utf8),
            "10:A=\xCF\x80\r\n20:\"\xE2\x99\xA0\"\r\n" + std::string(MergeLine) + "\r\n5:B\r\n\r\n");
}

}  // namespace
