// kobalin-conv tokenize and detokenize.
#include <fcntl.h>

#include "runconv.h"

namespace {

using conv::test::ConvTest;

using ConvLines = ConvTest;

// A stored line is the number with its high byte first, a length that counts the 0D, then the
// text. Keywords are found inside names as well: TOTAL becomes D0 for TO, followed by TAL.
TEST_F(ConvLines, TokenizePrintsOneLinePerText) {
  auto r = Run({"tokenize", "10 a=total", "60 on x goto 100,200,300"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out,
            "00 0A 07 41 3D D0 54 41 4C 0D\n"
            "00 3C 0F D3 58 C6 31 30 30 2C 32 30 30 2C 33 30 30 0D\n");
  EXPECT_EQ(r.Err, "");
}

// Each text gets its own row, so a refusal does not stop the ones after it, but one is enough for
// status 1. The long line would take 2 + 1 + 1 + 251 + 1 = 256 bytes, one too many.
TEST_F(ConvLines, TokenizeRefusesBadNumbersAndLongLines) {
  auto r = Run({"tokenize", "0 a", "10 a", "10 \"" + std::string(251, 'x'), "print"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "refused\n00 0A 02 41 0D\nrefused\nrefused\n");
  EXPECT_NE(r.Err.find("too long"), std::string::npos);
  EXPECT_NE(r.Err.find("line number"), std::string::npos);
}

TEST_F(ConvLines, Utf8TextsMapThroughCodePage437) {
  // The spade is 06 in code page 437 but is stored as F5; the detokenize runs below turn F5 back
  // into either form.
  auto r = Run({"tokenize", "--utf8", "10 print \"\xE2\x99\xA0\""});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, "00 0A 05 DE 22 F5 22 0D\n");
  // A letter the pocket computer has no code for is refused, not stored as
  // the keyword code of its byte.
  r = Run({"tokenize", "--utf8", "10 print \"\xC3\xBC\""});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "refused\n");
  // Code bytes read back as keywords and signs, also inside quotes.
  r = Run({"detokenize", "00 0A 05 DE 22 81 22 0D"});
  EXPECT_EQ(r.Out, "10:PRINT \"REC\"\n");
  r = Run({"detokenize", "--utf8", "00 0A 03 28 F5 0D"});
  EXPECT_EQ(r.Out, "10:(\xE2\x99\xA0\n");
  r = Run({"detokenize", "00 0A 03 28 F5 0D"});
  EXPECT_EQ(r.Out, "10:(\x06\n");
  r = Run({"tokenize", "--utf8", "10 \xFF"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "refused\n");
}

// The length 08 covers DE up to and including 0D, and the number 0032 hex is 50.
TEST_F(ConvLines, DetokenizeAcceptsBytesWithOrWithoutBlanks) {
  auto r = Run({"detokenize", "00 32 08 DE 58 3A E0 32 30 30 0D", "000A02410D"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, "50:PRINT X:GOSUB 200\n10:A\n");
}

// The cases are an odd digit count, a character that is not hex and a line cut short. Unlike
// tokenize, one bad argument suppresses the output of the good one before it.
TEST_F(ConvLines, DetokenizeRefusesWhatIsNoStoredLine) {
  for (const char* bad : {"0", "00 0G", "0A", "00 0A 0"}) {
    auto r = Run({"detokenize", "00 0A 02 41 0D", bad});
    EXPECT_EQ(r.Status, 1) << bad;
    EXPECT_EQ(r.Out, "") << bad;
  }
}

}  // namespace
