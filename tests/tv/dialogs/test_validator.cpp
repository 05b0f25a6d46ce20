// The base validator and the record helpers its subclasses rely on.
#include <gtest/gtest.h>

#include <cstring>

#include "tv/dialogs/range_validator.h"
#include "tv/dialogs/validator.h"

namespace tv {
namespace {

// Refuses everything and counts the complaints.
struct TNever : TValidator {
  int errors = 0;
  // Valid and Validate both rest on this override, so each of them ends in a call to Error.
  bool IsValid(const std::string&) override { return false; }
  void Error() override { ++errors; }
};

TEST(ValidatorTest, BaseAcceptsAllAndConvertsNothing) {
  TValidator v;
  std::string s = "abc 123 \x81";
  // The text is passed by reference because a validator may alter it; the next check shows that
  // the base leaves it alone.
  EXPECT_TRUE(v.IsValidInput(s, false));
  EXPECT_EQ(s, "abc 123 \x81");
  EXPECT_TRUE(v.Valid(s));
  std::uint8_t buf[4] = {1, 2, 3, 4};
  // A result of 0 means that the validator converts nothing and claims no bytes of the record.
  EXPECT_EQ(v.Transfer(s, buf, vtDataSize), 0);
  EXPECT_EQ(v.Transfer(s, buf, vtGetData), 0);
  EXPECT_EQ(buf[0], 1);
  EXPECT_EQ(v.Status, vsOk);
}

TEST(ValidatorTest, RefusalCallsError) {
  TNever v;
  EXPECT_FALSE(v.Valid("x"));
  EXPECT_FALSE(v.Validate("y"));
  EXPECT_EQ(v.errors, 2);
}

TEST(ValidatorTest, StreamFormIsTheOptionsWord) {
  TValidator v;
  v.Options = voFill | voTransfer;
  v.Status = vsSyntax;  // status is not stored
  TMemoryStream ms;
  v.Store(ms);
  // The two options combine to 3, stored low byte first. The explicit length 2 is needed because
  // the literal contains a zero byte.
  EXPECT_EQ(ms.Data(), std::string("\x03\x00", 2));
  ms.Seek(0);
  TValidator back(ms);
  EXPECT_TRUE(ms.Ok());
  EXPECT_EQ(back.Options, voFill | voTransfer);
  EXPECT_EQ(back.Status, vsOk);
}

TEST(ValidatorTest, RecordHelpersAreLowByteFirst) {
  std::uint8_t rec[6] = {};
  PutRecWord(rec, 0x1234);
  // The word fills bytes 0 and 1, so the long starts at 2 and ends the six-byte record. The
  // expected bytes are the same on any host byte order.
  PutRecLong(rec + 2, 0xA1B2C3D4u);
  const std::uint8_t want[6] = {0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1};
  EXPECT_EQ(0, std::memcmp(rec, want, 6));
  EXPECT_EQ(GetRecWord(rec), 0x1234);
  EXPECT_EQ(GetRecLong(rec + 2), 0xA1B2C3D4u);
}

// Typing is judged more loosely than the finished text: 301 and -6 pass as input because their
// characters are allowed, and fail only as values. The twenty-digit number does not fit in 64 bits
// and must be refused, not wrapped into the range.
TEST(RangeValidatorTest, RangeAndTyping) {
  TRangeValidator v(-5, 300);
  struct Case {
    const char* text;
    bool input, valid;
  } cases[] = {
      {"0", true, true},   {"300", true, true},  {"301", true, false},
      {"-5", true, true},  {"-6", true, false},  {"+7", true, true},
      {"", true, false},   {"1x", false, false}, {"99999999999999999999", true, false},
      {"1-", true, false},
  };
  for (const auto& c : cases) {
    std::string s = c.text;
    EXPECT_EQ(v.IsValidInput(s, false), c.input) << c.text;
    EXPECT_EQ(v.IsValid(c.text), c.valid) << c.text;
  }
  // With a minimum of 0 the minus sign is no allowed character, so it is refused while typing.
  TRangeValidator positive(0, 9);
  std::string minus = "-1";
  EXPECT_FALSE(positive.IsValidInput(minus, false));
}

TEST(RangeValidatorTest, TransfersOnlyWhenAsked) {
  TRangeValidator v(-100, 100);
  std::string s = "-42";
  std::uint8_t rec[4] = {};
  EXPECT_EQ(v.Transfer(s, rec, vtDataSize), 0);
  v.Options |= voTransfer;
  EXPECT_EQ(v.Transfer(s, rec, vtGetData), 4);
  // Negative numbers are stored in two's complement: -42 becomes 0xFFFFFFD6.
  EXPECT_EQ(GetRecLong(rec), static_cast<std::uint32_t>(-42));
  PutRecLong(rec, 17);
  EXPECT_EQ(v.Transfer(s, rec, vtSetData), 4);
  EXPECT_EQ(s, "17");
}

TEST(RangeValidatorTest, StreamRoundTrip) {
  TRangeValidator v(-3, 70000);
  v.Options = voTransfer;
  TMemoryStream ms;
  v.Store(ms);
  // Two bytes of options, a 32-byte set with one bit for each of 256 characters, and two four-byte
  // bounds. The maximum 70000 would not survive a 16-bit field.
  EXPECT_EQ(ms.Data().size(), 2u + 32u + 8u);
  ms.Seek(0);
  TRangeValidator back(ms);
  ASSERT_TRUE(ms.Ok());
  EXPECT_EQ(back.Min, -3);
  EXPECT_EQ(back.Max, 70000);
  EXPECT_EQ(back.Options, voTransfer);
  EXPECT_EQ(back.ValidChars, v.ValidChars);
}

}  // namespace
}  // namespace tv
