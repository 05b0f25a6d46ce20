// Usage errors, --help and the shared argument helpers.
#include <fcntl.h>

#include "conv/common.h"
#include "runconv.h"

namespace {

using conv::test::ConvTest;
using ConvArgs = ConvTest;

// The upload and download rows are compared with all their options, so a change to either syntax
// must be made here too.
TEST_F(ConvArgs, HelpListsEveryCommand) {
  auto r = Run({"--help"});
  EXPECT_EQ(r.Status, 0);
  for (const char* word : {"tokenize", "detokenize", "import", "export", "image", "split", "renum", "labels", "info",
                           "upload IN.SBS [--port N | --sim FILE] [--timeout F]",
                           "download OUT.SBS [--port N | --sim FILE] [--timeout F]", "--utf8", "--copy"})
    EXPECT_NE(r.Out.find(word), std::string::npos) << word;
}

// Status 2 is kept apart from 1, which a missing or refused file gives. The files named here do
// not exist, so the arguments must be judged before any file is opened.
TEST_F(ConvArgs, UsageErrorsExitWithTwo) {
  // Some cases sit just past a limit: hex 10000 is 65536, one above FFFF, and step 256 is one
  // above a byte. In the last case "--" ends the options, which makes "--utf8" a third file name.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frobnicate"},
      {"tokenize"},
      {"tokenize", "--bogus", "10 a"},
      {"export", "only-one"},
      {"split", "x.bin", "XYZ", "o.sbs"},
      {"split", "x.bin", "10000", "o.sbs"},
      {"renum", "a", "b", "--mode", "sideways"},
      {"renum", "a", "b", "--step", "256"},
      {"renum", "a", "b", "--from"},
      {"info"},
      {"-x"},
      {"--frobnicate"},
      {"tokenize", "--cp437", "--utf8", "10 a"},
      {"upload", "a.sbs", "--sim", "-"},
      {"export", "a.sbs", "-", "--", "--utf8"},
  };
  for (const auto& args : cases) {
    auto r = Run(args);
    EXPECT_EQ(r.Status, 2) << (args.empty() ? "" : args[0]);
    EXPECT_NE(r.Err, "");
    EXPECT_EQ(r.Out, "");
  }
}

// The second argument is the base, the third the largest value allowed. Signs, empty text and
// digits outside the base give nullopt.
TEST(ConvHelpers, ParseNumber) {
  EXPECT_EQ(conv::ParseNumber("8200", 16, 0xFFFF), 0x8200u);
  EXPECT_EQ(conv::ParseNumber("ffff", 16, 0xFFFF), 0xFFFFu);
  EXPECT_EQ(conv::ParseNumber("10000", 16, 0xFFFF), std::nullopt);
  EXPECT_EQ(conv::ParseNumber("65535", 10, 65535), 65535u);
  EXPECT_EQ(conv::ParseNumber("1a", 10, 65535), std::nullopt);
  EXPECT_EQ(conv::ParseNumber("", 10, 65535), std::nullopt);
  EXPECT_EQ(conv::ParseNumber("-1", 10, 65535), std::nullopt);
}

TEST(ConvHelpers, ParseArgs) {
  conv::TParsedArgs a;
  std::string error;
  // The bool tells whether an option takes a value, given as the next argument or after "=". A
  // lone "-" is positional, and so is everything after "--", even "--x".
  ASSERT_TRUE(conv::ParseArgs({"in", "--step", "5", "--copy", "--end=7", "-", "--", "--x"},
                              {{"--step", true}, {"--end", true}, {"--copy", false}}, a, &error));
  EXPECT_EQ(a.Positional, (std::vector<std::string>{"in", "-", "--x"}));
  EXPECT_EQ(a.Values.at("--step"), "5");
  EXPECT_EQ(a.Values.at("--end"), "7");
  EXPECT_TRUE(a.Has("--copy"));
  conv::TParsedArgs b;
  // A flag without a value refuses "=1" instead of ignoring it.
  EXPECT_FALSE(conv::ParseArgs({"--copy=1"}, {{"--copy", false}}, b, &error));
}

}  // namespace
