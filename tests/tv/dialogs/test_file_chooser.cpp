// The file dialog's behaviour: listing, navigating, wildcards, completing
// the extension and refusing what cannot be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "tv/dialogs/file_chooser.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using TAction = TFileChooser::TAction;

// Each test builds a TFileChooser on a scratch directory filled by SetUp, then checks the action
// that Choose or Accept returns together with the Dir, Path, WildCard or Message it leaves behind.
// Names reduces the listing to its names for comparison, and IndexOf turns a name into the index
// that Choose takes. Entering a directory or typing a wildcard replaces the listing, so an index
// has to be looked up again afterwards.
class FileChooserTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test cases run as parallel processes: each needs a directory of its own.
    root_ = fs::path(::testing::TempDir()) / ("kobalin_chooser_" + std::to_string(::getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The listings are compared exactly, so entries left by an aborted run with the same process
    // id would fail them.
    fs::remove_all(root_);
    fs::create_directories(root_ / "sub");
    std::ofstream(root_ / "a.SBS") << "x";
    std::ofstream(root_ / "b.txt") << "x";
    std::ofstream(root_ / "sub" / "x.sbs") << "x";
    // A lone 0xFE byte is not valid UTF-8: the entry is listed as "?.SBS" and choosing it is
    // refused.
    std::ofstream(root_ / "\xFE.SBS") << "x";
  }
  void TearDown() override { fs::remove_all(root_); }
  std::string Root() const { return root_.string() + "/"; }
  static std::vector<std::string> Names(const TFileChooser& c) {
    std::vector<std::string> v;
    for (const auto& r : c.Items()) v.push_back(r.Name);
    return v;
  }
  // Gives -1 for a name that is not listed; callers pass the result straight to Choose.
  static int IndexOf(const TFileChooser& c, const std::string& name) {
    for (std::size_t i = 0; i < c.Items().size(); ++i)
      if (c.Items()[i].Name == name) return static_cast<int>(i);
    return -1;
  }

  fs::path root_;
};

TEST_F(FileChooserTest, NavigatesIntoAndOutOfDirectories) {
  TFileChooser c(Root() + "*.SBS");
  using V = std::vector<std::string>;
  // The wildcard filters files only: b.txt is left out, while sub stays.
  EXPECT_EQ(Names(c), (V{"?.SBS", "a.SBS", "sub", ".."}));
  EXPECT_EQ(c.Choose(IndexOf(c, "sub")), TAction::ChangedDir);
  EXPECT_EQ(c.Dir(), Root() + "sub/");
  EXPECT_EQ(Names(c), (V{"x.sbs", ".."}));
  EXPECT_EQ(c.Choose(IndexOf(c, "..")), TAction::ChangedDir);
  EXPECT_EQ(c.Dir(), Root());
  EXPECT_EQ(c.Accept("sub"), TAction::ChangedDir);
  EXPECT_EQ(c.Dir(), Root() + "sub/");
}

TEST_F(FileChooserTest, ChoosingAFileGivesItsFullPath) {
  TFileChooser c(Root() + "*.SBS");
  EXPECT_EQ(c.Choose(IndexOf(c, "a.SBS")), TAction::Chosen);
  EXPECT_EQ(c.Path, Root() + "a.SBS");
  EXPECT_EQ(c.Choose(IndexOf(c, "?.SBS")), TAction::Refused);
  EXPECT_FALSE(c.Message.empty());
  EXPECT_EQ(c.Choose(99), TAction::Refused);
}

TEST_F(FileChooserTest, TypedNamesAreCompleted) {
  TFileChooser c(Root() + "*.SBS");
  struct Case {
    std::string typed;
    TAction action;
    std::string path;
  } cases[] = {
      {"neu", TAction::Chosen, Root() + "neu.SBS"},
      {" neu.asc ", TAction::Chosen, Root() + "neu.asc"},
      {"sub/../p", TAction::Chosen, Root() + "p.SBS"},
      {"nodir/p", TAction::Refused, ""},
      {"", TAction::Refused, ""},
      {std::string(80, 'n'), TAction::Refused, ""},
  };
  for (const auto& k : cases) {
    // A refused name is expected to leave Path empty, so the path of the case before must not
    // linger.
    c.Path.clear();
    EXPECT_EQ(c.Accept(k.typed), k.action) << k.typed;
    EXPECT_EQ(c.Path, k.path) << k.typed;
  }
}

TEST_F(FileChooserTest, TypedWildcardRelists) {
  TFileChooser c(Root() + "*.SBS");
  EXPECT_EQ(c.Accept("*.TXT"), TAction::NewWildcard);
  EXPECT_EQ(c.WildCard(), "*.TXT");
  EXPECT_EQ(Names(c), (std::vector<std::string>{"b.txt", "sub", ".."}));
  EXPECT_EQ(c.Accept("sub/*.*"), TAction::NewWildcard);
  EXPECT_EQ(c.Dir(), Root() + "sub/");
  // A wildcard is accepted in the last part of the path only, not in its directory part.
  EXPECT_EQ(c.Accept("*/x"), TAction::Refused);
}

TEST_F(FileChooserTest, PlainWildcardUsesTheCurrentDirectory) {
  const fs::path old = fs::current_path();
  fs::current_path(root_);
  TFileChooser c("*.SBS");
  // Restored before the checks, so Dir has to have been fixed when the chooser was built.
  fs::current_path(old);
  EXPECT_EQ(c.Dir(), Root());
  EXPECT_EQ(c.WildCard(), "*.SBS");
}

}  // namespace
}  // namespace tv
