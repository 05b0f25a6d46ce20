// What the file dialog lists and completes, tested on real directories.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <filesystem>
#include <fstream>

#include "tv/dialogs/file_list.h"

namespace tv {
namespace {

namespace fs = std::filesystem;

// The tables and directories here pin down how names are matched, listed, normalised and
// completed. The wildcard and path tests run a table through one loop, while the directory tests
// read a real tree that the fixture rebuilds before each of them. Names on disk are UTF-8 but are
// listed in code page 437, so one letter appears here as different bytes on each side.
TEST(WildcardTest, MatchesLikeDos) {
  // "*.*" also takes a name without a dot, "?" stands for exactly one character, and the pattern
  // has to reach the end of the name. Case is ignored beyond ASCII too: 0x81 and 0x9A are the
  // small and capital u umlaut of code page 437.
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.SBS", "prog.sbs", true},
      {"*.SBS", "PROG.SBS", true},
      {"*.SBS", "prog.sbsx", false},
      {"*.SBS", "prog", false},
      {"*.*", "prog", true},
      {"*.*", "a.b.c", true},
      {"A?C.*", "abc.txt", true},
      {"A?C.*", "ac.txt", false},
      {"*", "anything", true},
      {"\x81*.SBS",
       "\x9A"
       "ber.sbs",
       true},
      {"*.ASC", "x.asc.bak", false},
      {"p*g*.sbs", "programming.SBS", true},
  };
  for (const auto& c : cases) EXPECT_EQ(WildcardMatch(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

class DirectoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) /
           ("kobalin_dir_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "zdir");
    fs::create_directories(dir_ / "Adir");
    fs::create_directories(dir_ / ".hidden");
    // ".h.SBS" fits the wildcard but is hidden, and c.txt does not fit it. 0xC3 0xBC is the UTF-8
    // form of 0x81, while 0xFF cannot be converted.
    for (const char* n : {"b.SBS", "A.sbs", "c.txt", ".h.SBS", "\xC3\xBC.SBS", "\xFF.SBS"})
      std::ofstream(dir_ / n) << "x";
    ::mkfifo((dir_ / "pipe.SBS").c_str(), 0600);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Dir() const { return dir_.string() + "/"; }

  fs::path dir_;
};

TEST_F(DirectoryTest, FilesThenDirectoriesThenUp) {
  std::string err;
  auto list = ReadDirectory(Dir(), "*.SBS", &err);
  ASSERT_TRUE(list) << err;
  std::vector<std::string> names;
  for (const auto& r : *list) names.push_back(r.Name);
  // Hidden entries and the pipe are missing, and directories are listed whatever the wildcard.
  const std::vector<std::string> want = {"?.SBS", "A.sbs", "b.SBS", "\x81.SBS", "Adir", "zdir", ".."};
  EXPECT_EQ(names, want);
  EXPECT_FALSE((*list)[0].Choosable);
  // The shown name has lost the byte, so OsName keeps the name exactly as the disk has it.
  EXPECT_EQ((*list)[0].OsName, "\xFF.SBS");
  EXPECT_TRUE((*list)[3].Choosable);
  EXPECT_EQ((*list)[3].OsName, "\xC3\xBC.SBS");
  EXPECT_FALSE((*list)[1].Directory);
  EXPECT_TRUE((*list)[4].Directory);
  EXPECT_TRUE((*list)[6].Directory);
}

TEST_F(DirectoryTest, RootHasNoUpAndMissingDirectoryFails) {
  auto root = ReadDirectory("/", "*.*");
  ASSERT_TRUE(root);
  for (const auto& r : *root) EXPECT_NE(r.Name, "..");
  std::string err;
  EXPECT_FALSE(ReadDirectory(Dir() + "nothere/", "*.*", &err));
  EXPECT_FALSE(err.empty());
}

// Only the text is worked on. ".." stops at the root, but a relative path keeps what it cannot
// cancel: in "a/../../b" the first ".." removes "a" and the second stays.
TEST(PathTest, Normalize) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"/a/b/../c", "/a/c"}, {"/a//b/./c/", "/a/b/c/"}, {"/a/..", "/"},  {"/..", "/"},
      {"/a/b/..", "/a/"},    {"a/../../b", "../b"},     {"/a/.", "/a/"},
  };
  for (const auto& c : cases) EXPECT_EQ(NormalizePath(c.in), c.out) << c.in;
}

// The result may have at most 79 characters: "/" with 74 letters and ".SBS" makes exactly 79, and
// one letter more is refused.
TEST(PathTest, CompleteAddsTheWildcardExtension) {
  struct Case {
    const char* dir;
    std::string typed;
    const char* wildcard;
    std::optional<std::string> want;
  } cases[] = {
      {"/home/u/", "prog", "*.SBS", "/home/u/prog.SBS"},
      {"/home/u/", "prog.txt", "*.SBS", "/home/u/prog.txt"},
      {"/home/u/", "prog", "*.*", "/home/u/prog"},
      {"/home/u/", "../x/prog", "*.SBS", "/home/x/prog.SBS"},
      {"/home/u/", "/tmp/p.sbs", "*.SBS", "/tmp/p.sbs"},
      {"/home/u", "p", "*.ASC", "/home/u/p.ASC"},
      {"/home/u/", "", "*.SBS", std::nullopt},
      {"/", std::string(74, 'n'), "*.SBS", "/" + std::string(74, 'n') + ".SBS"},
      {"/", std::string(75, 'n'), "*.SBS", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(CompleteFileName(c.dir, c.typed, c.wildcard), c.want) << c.typed;
}

// A dot counts only in the last part of the path, and not as its first character.
TEST(PathTest, Extension) {
  EXPECT_EQ(ExtensionOf("/a.b/c"), "");
  EXPECT_EQ(ExtensionOf("/a/c.SBS"), ".SBS");
  EXPECT_EQ(ExtensionOf(".profile"), "");
  EXPECT_EQ(ExtensionOf("*.SBS"), ".SBS");
}

}  // namespace
}  // namespace tv
