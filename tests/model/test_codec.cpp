// Tokenizer, detokenizer, keyword tables and labels.
#include <gtest/gtest.h>

#include "model/keywords.h"
#include "support/program_builders.h"

using namespace model;
using model::test::Bytes;
using model::test::Hex;
using model::test::Stored;

namespace {

// Checks the conversion of typed BASIC lines into stored bytes and back into text, with the
// keyword tables behind it, the labels and the line object that holds the bytes. A stored line is
// the number with its high byte first, a length byte counting what follows it, the body and a
// final 0x0D. Typed text goes through Tokenize, directly or by way of SetFullData, and Detokenize
// or GetFullStr lists the result. Expected bytes are written as hex text so that a failure can be
// read.
struct TCodecCase {
  const char* typed;
  const char* stored;
  // The listing, which need not equal the typed text: p.x comes back as PRINT X.
  const char* text;
};

class CodecExamples : public ::testing::TestWithParam<TCodecCase> {};

TEST_P(CodecExamples, TokenizeAndDetokenize) {
  const auto& c = GetParam();
  TBasicLine line;
  ASSERT_EQ(line.SetFullData(c.typed), fdOk);
  EXPECT_EQ(Hex(line.Data()), c.stored);
  EXPECT_EQ(line.GetFullStr(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Table, CodecExamples,
    ::testing::Values(
        TCodecCase{"10 for i=1 to 10:print i:next i", "00 0A 0E D5 49 3D 31 D0 31 30 3A DE 49 3A D9 49 0D",
                   "10:FOR I=1 TO 10:PRINT I:NEXT I"},
        TCodecCase{"60 on x goto 100,200,300", "00 3C 0F D3 58 C6 31 30 30 2C 32 30 30 2C 33 30 30 0D",
                   "60:ON X GOTO 100,200,300"},
        TCodecCase{"70 a$=mid$(b$,1,2)", "00 46 0D 41 24 3D AA 28 42 24 2C 31 2C 32 29 0D", "70:A$=MID$ (B$,1,2)"},
        TCodecCase{"40 rem this is it", "00 28 0A D7 54 48 49 53 49 53 49 54 0D", "40:REM THISISIT"},
        TCodecCase{"50 p.x:gos.200", "00 32 08 DE 58 3A E0 32 30 30 0D", "50:PRINT X:GOSUB 200"},
        TCodecCase{"10 a=total", "00 0A 07 41 3D D0 54 41 4C 0D", "10:A=TO TAL"},
        TCodecCase{"100", "00 64 01 0D", "100:"}, TCodecCase{"10 5", "00 69 01 0D", "105:"},
        TCodecCase{"10:20", "00 0A 03 32 30 0D", "10:20"}, TCodecCase{"1 a", "00 01 02 41 0D", "1:A"},
        TCodecCase{"65279 a", "FE FF 02 41 0D", "65279:A"},
        TCodecCase{"10 print \"a  b\"", "00 0A 08 DE 22 61 20 20 62 22 0D", "10:PRINT \"a  b\""},
        TCodecCase{"10 \"ab c", "00 0A 06 22 61 62 20 63 0D", "10:\"ab c"},
        TCodecCase{"10 prin", "00 0A 05 50 52 49 4E 0D", "10:PRIN"},
        TCodecCase{"10 right$", "00 0A 02 AC 0D", "10:RIGHT$ "},
        TCodecCase{"10 rigth$", "00 0A 02 AC 0D", "10:RIGHT$ "},
        TCodecCase{"10 data print", "00 0A 03 DC DE 0D", "10:DATA PRINT "},
        TCodecCase{"0010 a", "00 0A 02 41 0D", "10:A"}));

struct TAbbrev {
  const char* typed;
  std::uint8_t code;
};

class Abbreviations : public ::testing::TestWithParam<TAbbrev> {};

TEST_P(Abbreviations, GiveTheFirstKeywordOfTheGroup) {
  const std::string s = Stored(std::string("10 ") + GetParam().typed);
  // Five bytes are the number, the length, one code and 0x0D, so the whole abbreviation, its dot
  // included, became a single code at index 3.
  ASSERT_EQ(s.size(), 5u) << Hex(s);
  EXPECT_EQ(static_cast<std::uint8_t>(s[3]), GetParam().code);
}

// The dot matters: DEG is a keyword of its own with code 0x9B, while DEG. is short for DEGREE,
// 0xC1.
INSTANTIATE_TEST_SUITE_P(Table, Abbreviations,
                         ::testing::Values(TAbbrev{"P.", 0xDE}, TAbbrev{"GOS.", 0xE0}, TAbbrev{"DEG.", 0xC1},
                                           TAbbrev{"A.", 0xE1}, TAbbrev{"I.", 0xDF}, TAbbrev{"R.", 0xB0},
                                           TAbbrev{"RE.", 0xE3}, TAbbrev{"DEG", 0x9B}, TAbbrev{"DEGREE", 0xC1}));

TEST(Tokenizer, RefusesBadLineNumbersAndKeepsPreviousData) {
  // Valid numbers run from 1 to 65279. 65536 would wrap to 0 in 16 bits, and 99999999999 does not
  // even fit in 32, so the range has to be checked before the value is narrowed.
  for (const char* bad : {"", "print", "0 a", "65280 a", "65536 a", "99999999999 a", " : a"}) {
    TBasicLine fresh;
    EXPECT_EQ(fresh.SetFullData(bad), fdNoLineNumber) << bad;
    EXPECT_FALSE(fresh.HasData());
    // A line that already holds data must survive a failed entry unchanged.
    TBasicLine line(Stored("5 a"));
    EXPECT_EQ(line.SetFullData(bad), fdNoLineNumber);
    EXPECT_EQ(line.GetFullStr(), "5:A");
  }
}

TEST(Tokenizer, RefusesAStoredFormPast255BytesAndKeepsPreviousData) {
  // 10 + colon-free body: 251 body bytes is the most a line can carry.
  const std::string fits = "10 \"" + std::string(250, 'x');
  std::string out;
  ASSERT_EQ(Tokenize(fits, out), fdOk);
  // The body is the quote and 250 letters, 251 bytes. With 0x0D the length byte is 252, and the
  // three leading bytes make 255; one more letter is refused below.
  EXPECT_EQ(out.size(), 255u);
  EXPECT_EQ(static_cast<std::uint8_t>(out[2]), 252);
  EXPECT_EQ(static_cast<std::uint8_t>(out.back()), 0x0D);
  TBasicLine line(Stored("5 a"));
  EXPECT_EQ(line.SetFullData(fits + "x"), fdTooLong);
  EXPECT_EQ(line.GetFullStr(), "5:A");
  EXPECT_NE(FullDataMessage(fdTooLong), FullDataMessage(fdNoLineNumber));
}

TEST(Tokenizer, AKeywordCodeIsReachedByItsKeywordNotByItsByte) {
  std::string out;
  // The literal is split because the digit 1 would otherwise be read as part of the hex escape.
  EXPECT_EQ(Tokenize("10 \xDE"
                     "1",
                     out),
            fdNoCode);
  EXPECT_EQ(Hex(Stored("10 print 1")), "00 0A 03 DE 31 0D");
  // A stored code byte, as read from the pocket computer, shows its keyword.
  EXPECT_EQ(model::Detokenize(Bytes("00 0A 03 DE 31 0D")), "10:PRINT 1");
}

TEST(Detokenizer, BlanksAroundSignCodes) {
  struct {
    const char* body;
    const char* text;
  } cases[] = {
      {"41 B9 42", "1:A ~ B"},      // a code without keyword between letters
      {"41 EF", "1:A ~"},           // 0xEF: no trailing blank
      {"41 F5", "1:A \x06"},        // a sign after a letter gets a blank
      {"28 F5 F6", "1:(\x06\x03"},  // after a no-blank character none
      {"F0 41", "1:A"},             // empty display text
      {"DE DE", "1:PRINT PRINT "},
  };
  for (const auto& c : cases) {
    const std::string body = Bytes(c.body);
    // The explicit size 2 keeps the leading zero byte, which would otherwise end the string. The
    // length byte is the body plus one for 0x0D.
    std::string d = std::string("\x00\x01", 2) + static_cast<char>(body.size() + 1) + body + "\x0D";
    EXPECT_EQ(Detokenize(d), c.text) << c.body;
  }
}

TEST(Detokenizer, KeepsTheWholeTextOfALongLine) {
  std::string body(200, static_cast<char>(0xAD));  // INKEY$ and a blank each
  std::string d = std::string("\x00\x01", 2) + static_cast<char>(201) + body + "\x0D";
  // Two characters for the number and colon, then 200 times INKEY$ with its blank, 1402 in all.
  // The text form is thus not bound by the 255 bytes of the stored form, and TextLength has to
  // agree with it.
  EXPECT_EQ(Detokenize(d).size(), 2u + 200u * 7u);
  EXPECT_EQ(TextLength(d), 2u + 200u * 7u);
}

// The length byte announces 5 bytes but just one follows, so reading must stop at the real end of
// the string.
TEST(Detokenizer, StopsAtTheEndOfAShortString) { EXPECT_EQ(Detokenize(std::string("\x00\x07\x05\x41", 4)), "7:A"); }

// The kind of each character of a text form, one letter each: N line
// number, K keyword, S string, R remark, L label, . anything else.
std::string KindsOf(const char* typed) {
  std::vector<TTextKind> kinds;
  const std::string text = TBasicLine(Stored(typed)).GetFullStr(kinds);
  EXPECT_EQ(kinds.size(), text.size()) << typed;
  std::string out;
  // The letter is picked by the numeric value of the kind, so this string must follow the order of
  // the enumerators in TTextKind.
  for (TTextKind k : kinds) out += ".NKSRL"[static_cast<int>(k)];
  return text + "|" + out;
}

TEST(Detokenizer, KindOfEveryCharacter) {
  // Quoted text counts as a label at the start of a line or after GOTO and GOSUB, and as a string
  // elsewhere or when it is empty. The colon after the line number belongs to the number, and the
  // blank after a keyword is not part of the keyword. A line number after THEN gets no kind of its
  // own.
  struct {
    const char* typed;
    const char* shown;
  } cases[] = {
      {"10 print \"hi\";a", "10:PRINT \"hi\";A|NNNKKKKK.SSSS.."},
      {"20 \"LAB\" goto \"LAB\"", "20:\"LAB\" GOTO \"LAB\"|NNNLLLLL.KKKK.LLLLL"},
      {"30 rem goto 10", "30:REM GOTO10|NNNKKKRRRRRRR"},
      {"40 if a then 100:a$=\"then\"", "40:IF A THEN 100:A$=\"then\"|NNNKK...KKKK........SSSSSS"},
      {"50 \"\"a=1", "50:\"\"A=1|NNNSS..."},
      {"60 a=\"x\":gosub \"SUB\"", "60:A=\"x\":GOSUB \"SUB\"|NNN..SSS.KKKKK.LLLLL"},
  };
  for (const auto& c : cases) EXPECT_EQ(KindsOf(c.typed), c.shown) << c.typed;
}

TEST(Detokenizer, KindsFollowTheCutAt255Characters) {
  std::string typed = "1 rem";
  typed.append(260, 'x');
  std::vector<TTextKind> kinds;
  TBasicLine l;
  ASSERT_EQ(l.SetFullData(typed.substr(0, 250)), fdOk);
  const std::string text = l.GetFullStr(kinds);
  EXPECT_EQ(kinds.size(), text.size());
  EXPECT_EQ(kinds.back(), TTextKind::Remark);
}

TEST(Keywords, TablesHaveTheirFixedLayout) {
  // Start of the keywords of each first letter in TokArr, from A to W, with 560 as the end of the
  // table. A letter without keywords shares the start of the next one: J and K stand at 241, where
  // L begins.
  const std::uint16_t expected[24] = {1,   53,  59,  122, 157, 167, 178, 197, 217, 241, 241, 241,
                                      294, 317, 333, 347, 388, 388, 465, 509, 542, 549, 554, 560};
  for (int k = 0; k < 24; ++k) EXPECT_EQ(BuchStrt()[static_cast<std::size_t>(k)], expected[k]) << k;
  // Last entry: WAIT and its code close the table at 559.
  EXPECT_EQ(TokArr()[554], 4);
  EXPECT_EQ(TokArr()[559], 0xC5);
  EXPECT_EQ(Token(0xAC), "RIGHT$");
  EXPECT_EQ(Token(0xB9), "~");
  EXPECT_EQ(Token(0xFC), "\xFB");
  // Each sign is read back from the byte it shows.
  for (int c = FirstSignCode; c <= LastSignCode; ++c)
    EXPECT_EQ(SignOfDisplayByte(static_cast<std::uint8_t>(Token(static_cast<std::uint8_t>(c))[0])), c);
  // The codes the program compares by name.
  EXPECT_EQ(Token(kwGOTO), "GOTO");
  EXPECT_EQ(Token(kwGOSUB), "GOSUB");
  EXPECT_EQ(Token(kwTHEN), "THEN");
  EXPECT_EQ(Token(kwRESTORE), "RESTORE");
  EXPECT_EQ(Token(kwREM), "REM");
}

TEST(Keywords, RoundTripOfEveryKeyword) {
  int count = 0;
  // An entry is a length byte, the letters and the code, hence the step of length plus 2. For WAIT
  // that is 554 + 4 + 2 = 560, which ends the loop.
  for (std::size_t e = 1; e < 560; e += TokArr()[e] + 2u, ++count) {
    const std::string kw(reinterpret_cast<const char*>(&TokArr()[e + 1]), TokArr()[e]);
    const std::string s = Stored("10 " + kw);
    ASSERT_EQ(s.size(), 5u) << kw;
    // The code follows the letters: for WAIT at 554 + 4 + 1 = 559.
    EXPECT_EQ(static_cast<std::uint8_t>(s[3]), TokArr()[e + TokArr()[e] + 1]) << kw;
    EXPECT_EQ(Token(static_cast<std::uint8_t>(s[3])), kw);
  }
  EXPECT_EQ(count, 97);
}

TEST(Labels, FirstQuotedTextUpToTenCharacters) {
  // A label has to be the first thing after the number and needs its closing quote. Eleven
  // characters are cut to ten, but twelve give no label at all.
  struct {
    const char* typed;
    const char* label;
  } cases[] = {
      {"10 \"ABCDEFGHIJ\"print", "ABCDEFGHIJ"},
      {"10 \"ABCDEFGHIJK\"print", "ABCDEFGHIJ"},
      {"10 \"ABCDEFGHIJKL\"print", ""},
      {"10 print \"A\"", ""},
      {"10 \"abc", ""},
      {"10 \"lower\"", "lower"},
      {"10 \"\"", ""},
      // A sign reads as the character the screen shows, as typed.
      {"10 \"\xE3R\xFB\"", "\xE3R\xFB"},
      {"10 \"[SPADE]\"", "\x06"},
  };
  for (const auto& c : cases) EXPECT_EQ(TBasicLine(Stored(c.typed)).GetLabel(), c.label) << c.typed;
}

TEST(Lines, NumberAccessAndStreamForm) {
  TBasicLine line(Stored("10 a"));
  line.ChgNummer(0x1234);
  EXPECT_EQ(line.GetNummer(), 0x1234);
  EXPECT_EQ(line.GetSize(), 5);
  EXPECT_EQ(Hex(line.Data()), "12 34 02 41 0D");
  tv::TMemoryStream s;
  // An empty line is written as a lone zero byte. The next one gets its size, 05, in front, so a
  // reader knows where each record ends.
  TBasicLine().Store(s);
  line.Store(s);
  EXPECT_EQ(Hex(s.Data()), "00 05 12 34 02 41 0D");
  // The two constructors below read the records in the order they were written, each moving the
  // stream on by one.
  s.Seek(0);
  EXPECT_FALSE(TBasicLine(s).HasData());
  EXPECT_EQ(TBasicLine(s).Data(), line.Data());
}

// A line keeps a short stored form in place and a long one on the heap:
// every change between the two, a copy and a part of its own bytes give
// the bytes asked for.
TEST(Lines, StoredFormsOfAnyLengthSurviveChangesAndCopies) {
  // These are raw bytes, not a real line: the length byte and the end are just fill, so the test
  // relies on SetData taking them as they are.
  auto form = [](std::size_t n, char fill) {
    std::string f(n, fill);
    f[0] = 0x01;
    return f;
  };
  // Each size is changed into each other and into itself, 25 pairs, so growing, shrinking and
  // equal lengths are covered.
  const std::size_t sizes[] = {4, 46, 47, 120, 255};
  for (const std::size_t from : sizes)
    for (const std::size_t to : sizes) {
      TBasicLine line(form(from, 'a'));
      line.SetData(form(to, 'b'));
      EXPECT_EQ(line.Data(), form(to, 'b')) << from << " to " << to;
      const TBasicLine copy(line);
      TBasicLine assigned(form(from, 'c'));
      assigned = line;
      EXPECT_TRUE(copy.HasData());
      EXPECT_EQ(copy.Data(), line.Data());
      EXPECT_EQ(assigned.Data(), line.Data());
      // A copy taken first, because the next call passes SetData a view into the bytes it is about
      // to replace. The cut always leaves it shorter than the line: from 255 to 46 it is 45 bytes.
      const std::string prefix(line.Data().substr(0, from < to ? from : to - 1));
      line.SetData(line.Data().substr(0, prefix.size()));
      EXPECT_EQ(line.Data(), prefix) << from << " to " << to;
    }
}

TEST(Lines, TypedTextRoundTripsThroughItsTextForm) {
  for (const char* typed : {"10 for i=1 to 10 step 2:next i", "20 if a>b then 100", "30 \"LAB\" input \"x\";a$",
                            "40 a=sin(pi/4)*deg(1)", "50 on x gosub 100,200:return", "60 lprint using \"##\";a"}) {
    const std::string s = Stored(typed);
    // Compares stored bytes and not texts, since the listing changes case and blanks but must lead
    // back to the same codes.
    EXPECT_EQ(Stored(Detokenize(s)), s) << typed;
  }
}

}  // namespace

namespace {

// Whatever is typed, a stored form is either refused or well formed.
TEST(Tokenizer, RandomTextsGiveWellFormedLinesOrARefusal) {
  // The fixed seed and the wrapping unsigned arithmetic give the same texts on each run, so a
  // failure can be repeated.
  std::uint32_t seed = 99;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  const std::string alphabet = "0123456789 :\".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz$(),+-*/=\x81\xDE";
  for (int round = 0; round < 5000; ++round) {
    // Reaches past 65279 and may be 0, so numbers out of range occur as well.
    std::string text = std::to_string(next() % 70000);
    const std::size_t n = next() % 300;
    for (std::size_t i = 0; i < n; ++i) text += alphabet[next() % alphabet.size()];
    std::string out;
    const TFullDataResult r = Tokenize(text, out);
    // Any refusal is acceptable here; the checks below apply to accepted lines.
    if (r != fdOk) continue;
    ASSERT_LE(out.size(), 255u);
    EXPECT_EQ(static_cast<std::uint8_t>(out[2]), out.size() - 3);
    EXPECT_EQ(out.back(), '\x0D');
    TBasicLine line(out);
    EXPECT_EQ(line.GetFullStr().size(), TextLength(out));
    // The result does not matter; the call just has to cope with whatever body the random text
    // produced.
    line.GetLabel();
  }
}

}  // namespace
