// Every input kept in the corpus, crash regressions included, run through
// its target in the ordinary build, so each CI build repeats them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_targets.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> CorpusFiles(std::string_view target) {
  std::vector<fs::path> files;
  const fs::path dir = fs::path(KOBALIN_FUZZ_CORPUS) / target;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

class CorpusReplay : public ::testing::TestWithParam<fuzz::TFuzzTargetInfo> {};

TEST_P(CorpusReplay, EveryKeptInputPasses) {
  const auto files = CorpusFiles(GetParam().Name);
  ASSERT_FALSE(files.empty()) << "no corpus for " << GetParam().Name;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    ASSERT_TRUE(in) << f;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A broken property aborts; the file it came from is then on record.
    std::fprintf(stderr, "%s\n", f.filename().c_str());
    EXPECT_EQ(GetParam().Run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0) << f;
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, CorpusReplay, ::testing::ValuesIn(fuzz::FuzzTargets),
                         [](const auto& target) { return std::string(target.param.Name); });

}  // namespace

namespace {

// Found by hand after the fuzzer's short inputs could not reach it: a
// program file of programs nested 200000 deep ran the reader's stack out.
TEST(CorpusReplay, DeeplyNestedObjectsAreRefusedInsteadOfExhaustingTheStack) {
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes += std::string("\xE9\x03\x01\x00\x01\x00\x00\x00", 8);
  EXPECT_EQ(fuzz::FuzzProgramFile(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), 0);
}

}  // namespace
