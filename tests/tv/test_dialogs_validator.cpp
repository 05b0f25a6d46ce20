// The base validator and the record helpers its subclasses rely on.
#include <gtest/gtest.h>

#include <cstring>

#include "tv/validator.h"

namespace tv {
namespace {

// Refuses everything and counts the complaints.
struct TNever : TValidator {
  int errors = 0;
  bool IsValid(const std::string&) override { return false; }
  void Error() override { ++errors; }
};

TEST(ValidatorTest, BaseAcceptsAllAndConvertsNothing) {
  TValidator v;
  // The byte above 127 checks that text beyond ASCII is also accepted and left unchanged.
  std::string s = "abc 123 \x81";
  EXPECT_TRUE(v.IsValidInput(s, false));
  EXPECT_EQ(s, "abc 123 \x81");
  EXPECT_TRUE(v.Valid(s));
  std::uint8_t buf[4] = {1, 2, 3, 4};
  // A result of 0 means no record bytes were used, whichever direction was asked for, and buf
  // keeps its contents.
  EXPECT_EQ(v.Transfer(s, buf, vtDataSize), 0);
  EXPECT_EQ(v.Transfer(s, buf, vtGetData), 0);
  EXPECT_EQ(buf[0], 1);
  EXPECT_EQ(v.Status, vsOk);
}

TEST(ValidatorTest, RefusalCallsError) {
  TNever v;
  // Valid and Validate each report one refusal through Error, which makes the count 2.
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
  // The length is given because the high byte of the options word is zero and would end a plain C
  // string after one byte.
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
  // The long starts at offset 2, straight after the word, so it is written without any alignment
  // padding.
  PutRecLong(rec + 2, 0xA1B2C3D4u);
  const std::uint8_t want[6] = {0x34, 0x12, 0xD4, 0xC3, 0xB2, 0xA1};
  EXPECT_EQ(0, std::memcmp(rec, want, 6));
  EXPECT_EQ(GetRecWord(rec), 0x1234);
  EXPECT_EQ(GetRecLong(rec + 2), 0xA1B2C3D4u);
}

}  // namespace
}  // namespace tv
