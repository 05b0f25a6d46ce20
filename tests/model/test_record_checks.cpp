// Line records read from a file or the pocket computer: the end mark is
// checked, a refusal names the line and its offset; and a merge area read
// from a file grows far enough for any run of lines put into it.
#include <gtest/gtest.h>

#include <vector>

#include "model/memory_image.h"
#include "model/program_file.h"
#include "support/program_builders.h"

namespace {

using namespace model;
using model::test::Bytes;

// A program file of one merge area with one line record (given in hex).
std::string FileWith(const std::string& recordHex) {
  const std::string record = Bytes(recordHex);
  return Bytes("E9 03 01 00 05 00 0A 00 EA 03 01 00 FC 3F E8 03 E8 03") + static_cast<char>(record.size()) + record +
         Bytes("00 00 82");
}

struct TBadRecord {
  const char* record;
  const char* problem;
};

const TBadRecord kBadRecords[] = {
    {"00 0A 02 41 42", "line 10 at offset 19 does not end with the end mark $0D (its last byte is $42)"},
    {"00 0A 03 0D 41 0D", "line 10 at offset 19 holds the end mark $0D inside its body, at byte 4 of 6"},
    {"01 2C 04 41 0D 42 0D", "line 300 at offset 19 holds the end mark $0D inside its body, at byte 5 of 7"},
};

TEST(RecordChecks, TheReaderRefusesAMisplacedEndMarkAndNamesTheLine) {
  RegisterBasic();
  ASSERT_NE(ProgramFromBytes(FileWith("00 0A 02 41 0D")), nullptr);
  for (const TBadRecord& c : kBadRecords) {
    std::string problem;
    EXPECT_EQ(ProgramFromBytes(FileWith(c.record), &problem), nullptr) << c.record;
    EXPECT_EQ(problem, c.problem);
  }
}

TEST(RecordChecks, TheSplitRefusesTheWholeImageAndNamesTheLine) {
  for (const TBadRecord& c : kBadRecords) {
    // The bad record behind a good one, in the second merge area.
    const std::string img = Bytes("FF 00 05 02 41 0D FF") + Bytes(c.record) + Bytes("FF");
    TBasicProgram prg;
    std::string why;
    EXPECT_FALSE(SplitMemoryImage(prg, reinterpret_cast<const std::uint8_t*>(img.data()), img.size(), 0x8200, &why));
    std::string expected = c.problem;
    expected.replace(expected.find("offset 19"), 9, "offset 7");
    EXPECT_EQ(why, expected);
    EXPECT_EQ(prg.Count(), 1);
    EXPECT_EQ(prg.Area(0)->Count(), 0);
  }
}

// A merge area stored with Count = Limit = 2 and the given Delta.
std::unique_ptr<TBasicProgram> FullAreaWithDelta(std::uint16_t delta) {
  std::string bytes = Bytes("E9 03 01 00 05 00 0A 00 EA 03 02 00 02 00");
  bytes += static_cast<char>(delta & 0xFF);
  bytes += static_cast<char>(delta >> 8);
  bytes += Bytes("E8 03 05 00 01 02 41 0D E8 03 05 00 02 02 42 0D 00 00 82");
  return ProgramFromBytes(bytes);
}

TEST(RecordChecks, AnAreaWithASmallStoredDeltaGrowsForTheWholeRun) {
  RegisterBasic();
  for (const std::uint16_t delta : {std::uint16_t{0}, std::uint16_t{1}, std::uint16_t{10}}) {
    for (int run : {1, 5, 40}) {
      auto prg = FullAreaWithDelta(delta);
      ASSERT_NE(prg, nullptr) << delta;
      std::vector<TBasicLine*> lines;
      for (int i = 0; i < run; ++i) lines.push_back(model::test::NewLine(std::to_string(100 + i) + " c"));
      prg->Area(0)->InsertRun(2, lines);
      EXPECT_GE(prg->Area(0)->Limit(), 2 + run) << delta << " " << run;
      prg->Area(0)->InsLine(model::test::NewLine("50 d"));  // one more, in the middle
      auto back = ProgramFromBytes(ProgramFileBytes(*prg));
      ASSERT_NE(back, nullptr) << delta << " " << run;
      EXPECT_EQ(back->Area(0)->Count(), 3 + run);
    }
  }
}

TEST(RecordChecks, ALongRunGrowsTheLimitToWhatItNeedsInOneStep) {
  RegisterBasic();
  auto prg = FullAreaWithDelta(1);
  std::vector<TBasicLine*> lines;
  for (int i = 0; i < 16000; ++i) {
    const int nr = 3 + i;
    lines.push_back(new TBasicLine(std::string{static_cast<char>(nr >> 8), static_cast<char>(nr & 0xFF), 2, 'C', 13}));
  }
  prg->Area(0)->InsertRun(2, lines);
  EXPECT_EQ(prg->Area(0)->Limit(), 16002);
  auto back = ProgramFromBytes(ProgramFileBytes(*prg));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Area(0)->Limit(), 16002);
}

}  // namespace
