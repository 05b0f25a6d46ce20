// The settings file: what it keeps, and that a damaged value falls back to
// its default while the others stay.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>

#include "ui/app/kom_config.h"

namespace {

using namespace ui;

std::string TempPath(const char* name) {
  return ::testing::TempDir() + "/" + name + std::to_string(::testing::UnitTest::GetInstance()->random_seed());
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(KomConfig, SavedSettingsReadBack) {
  const std::string p = TempPath("kcf1");
  for (TKomConfig c : {TKomConfig{1, 10}, TKomConfig{3, 65535}, TKomConfig{KomSimPort, 1}}) {
    ASSERT_TRUE(SaveKomConfig(p, c));
    EXPECT_EQ(ReadKomConfig(p), c);
  }
  std::remove(p.c_str());
}

TEST(KomConfig, MissingFileGivesPortOneFactorTen) {
  EXPECT_EQ(ReadKomConfig(TempPath("does-not-exist")), (TKomConfig{1, 10}));
}

// A named pipe of that name must not hang the start-up; a file larger than
// any settings file is not read at all.
TEST(KomConfig, PipesDevicesAndLargeFilesGiveTheDefaults) {
  const std::string fifo = TempPath("kcf-fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string big = TempPath("kcf-big");
  WriteText(big, "port=2\ntimeout=20\n" + std::string(64 * 1024, '#'));
  for (const std::string& p : {fifo, std::string("/dev/zero"), big})
    EXPECT_EQ(ReadKomConfig(p), (TKomConfig{1, 10})) << p;
  WriteText(big, "port=2\ntimeout=20\n" + std::string(1000, '\n'));
  EXPECT_EQ(ReadKomConfig(big), (TKomConfig{2, 20}));
  std::remove(fifo.c_str());
  std::remove(big.c_str());
}

TEST(KomConfig, AReadOnlyFileIsNotOverwritten) {
  const std::string p = TempPath("kcf-ro");
  ASSERT_TRUE(SaveKomConfig(p, TKomConfig{2, 20}));
  ::chmod(p.c_str(), 0444);
  std::string why;
  EXPECT_FALSE(SaveKomConfig(p, TKomConfig{3, 30}, &why));
  EXPECT_EQ(why, "the file is read-only");
  EXPECT_EQ(ReadKomConfig(p), (TKomConfig{2, 20}));
  std::remove(p.c_str());
}

struct TDamaged {
  const char* Text;
  TKomConfig Want;
};

// gtest shows a case by its text, not by the bytes of its settings.
void PrintTo(const TDamaged& d, std::ostream* os) { *os << ::testing::PrintToString(std::string(d.Text)); }

TKomConfig WithAudio(TKomConfig c, const char* audio) {
  c.Audio = audio;
  return c;
}

class DamagedConfig : public ::testing::TestWithParam<TDamaged> {};

TEST_P(DamagedConfig, EachDamagedValueIsItsDefault) {
  // A file of its own: ctest runs the cases side by side.
  std::string p = TempPath("kcf2-") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  std::replace(p.begin() + static_cast<std::ptrdiff_t>(::testing::TempDir().size()), p.end(), '/', '-');
  WriteText(p, GetParam().Text);
  EXPECT_EQ(ReadKomConfig(p), GetParam().Want) << GetParam().Text;
  std::remove(p.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, DamagedConfig,
    ::testing::Values(TDamaged{"", {1, 10}}, TDamaged{"port=2\n", {2, 10}}, TDamaged{"port=0\ntimeout=5\n", {1, 5}},
                      TDamaged{"port=4\ntimeout=5\n", {1, 5}}, TDamaged{"port=2\ntimeout=0\n", {2, 10}},
                      TDamaged{"port=2\ntimeout=65536\n", {2, 10}}, TDamaged{"port=2\ntimeout=5x\n", {2, 10}},
                      TDamaged{"port=2\ntimeout=5\naudio=\n", {2, 5}},
                      TDamaged{"port=2\ntimeout=5\naudio=a\naudio=b\n", WithAudio({2, 5}, "a")},
                      TDamaged{"port=2\ntimeout=5\n=red\n", {2, 5}}, TDamaged{"port=2\nport=3\ntimeout=5\n", {2, 5}},
                      TDamaged{"\x01\x02\x03garbage", {1, 10}}, TDamaged{"port 2\ntimeout 5\n", {1, 10}},
                      TDamaged{"port=3\ntimeout=7\nprinttimeout=soon\nprint=\n", {3, 7}}),
    // Named by their place: the settings hold strings, whose bytes would
    // make the names differ from run to run.
    [](const ::testing::TestParamInfo<TDamaged>& p) { return "Text" + std::to_string(p.index); });

// The printing settings beside the link's: read, kept, written back.
TEST(KomConfig, PrintCommandAndTimeOutReadBack) {
  TKomConfig c;
  ASSERT_TRUE(ParseKomConfig("port=1\ntimeout=10\n", c));
  EXPECT_EQ(c.Print, "lp");
  EXPECT_EQ(c.PrintTimeOut, 60u);
  ASSERT_TRUE(ParseKomConfig("port=1\ntimeout=10\nprint = lpr -P kueche \nprinttimeout=5\n", c));
  EXPECT_EQ(c.Print, "lpr -P kueche");
  EXPECT_EQ(c.PrintTimeOut, 5u);
  const std::string p = TempPath("kcf4");
  ASSERT_TRUE(SaveKomConfig(p, c));
  EXPECT_EQ(ReadKomConfig(p), c);
  std::remove(p.c_str());
  ParseKomConfig("printtimeout=86401\n", c);
  EXPECT_EQ(c.PrintTimeOut, 60u);
}

TEST(KomConfig, CommentsBlanksAndCrLfAreAccepted) {
  TKomConfig c;
  ASSERT_TRUE(ParseKomConfig("# link\r\n\r\n port = sim \r\ntimeout=250\r\n", c));
  EXPECT_EQ(c, (TKomConfig{KomSimPort, 250}));
}

TEST(KomConfig, AudioDeviceDefaultsAndReadsBack) {
  TKomConfig c;
  ASSERT_TRUE(ParseKomConfig("port=1\ntimeout=10\n", c));
  EXPECT_EQ(c.Audio, "default");
  ASSERT_TRUE(ParseKomConfig("port=1\ntimeout=10\naudio = plughw:1,0 \n", c));
  EXPECT_EQ(c.Audio, "plughw:1,0");
  EXPECT_EQ(FormatKomConfig(c), "# Kobalin link settings\nport=1\ntimeout=10\naudio=plughw:1,0\n");
}

// Keys of a later version or another tool survive a save of the settings.
TEST(KomConfig, UnknownKeysAreKeptAndWrittenBack) {
  const std::string p = TempPath("kcf3");
  WriteText(p, "colour=red\nport=2\ntimeout=5\nmonitor = yes please\n");
  TKomConfig c = ReadKomConfig(p);
  EXPECT_EQ(c.Port, 2);
  EXPECT_EQ(c.TimeOut, 5);
  ASSERT_EQ(c.Other.size(), 2u);
  EXPECT_EQ(c.Other[1], (std::pair<std::string, std::string>{"monitor", "yes please"}));
  c.TimeOut = 7;
  ASSERT_TRUE(SaveKomConfig(p, c));
  const TKomConfig back = ReadKomConfig(p);
  EXPECT_EQ(back, c);
  std::remove(p.c_str());
}

TEST(KomConfig, DialogRecordIsButtonIndexThenFactor) {
  std::uint8_t rec[KomConfRecSize] = {};
  EncodeKomConfRec(TKomConfig{KomSimPort, 0x1234}, rec);
  EXPECT_EQ(rec[0], 3);
  EXPECT_EQ(rec[1], 0);
  EXPECT_EQ(rec[2], 0x34);
  EXPECT_EQ(rec[3], 0x12);
  TKomConfig c;
  ASSERT_TRUE(DecodeKomConfRec(rec, c));
  EXPECT_EQ(c, (TKomConfig{KomSimPort, 0x1234}));
  const std::uint8_t zero[KomConfRecSize] = {1, 0, 0, 0};
  EXPECT_FALSE(DecodeKomConfRec(zero, c));  // factor 0 would time out at once
  EXPECT_EQ(c, (TKomConfig{KomSimPort, 0x1234}));
}

}  // namespace
