// The file dialog run headless on a real directory: listing, navigating by
// keys and mouse, completing the extension and handing back the full path.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "dialogs_test_register.h"
#include "dialogs_test_root.h"
#include "tv/dialogs/file_dialog.h"
#include "tv/views/commands.h"

namespace tv {
namespace {

namespace fs = std::filesystem;
using testing::TTestRoot;

class FileDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Test cases run as parallel processes: each needs a directory of its own.
    dir_ = fs::path(::testing::TempDir()) / ("kobalin_fdlg_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "sub");
    for (const char* n : {"alpha.SBS", "beta.SBS", "notes.txt"}) std::ofstream(dir_ / n) << "x";
    std::ofstream(dir_ / "sub" / "inner.SBS") << "x";
    std::ofstream(dir_ /
                  "\xFF"
                  "bad.SBS")
        << "x";
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Dir() const { return dir_.string() + "/"; }

  // Runs the dialog; Path is the caller's 80-byte record.
  std::uint16_t Run(TFileDialog& d, const std::string& initial = "*.SBS") {
    std::uint8_t rec[80] = {};
    rec[0] = static_cast<std::uint8_t>(initial.size());
    std::memcpy(rec + 1, initial.data(), initial.size());
    d.SetData(rec);
    const std::uint16_t r = root_.ExecView(&d);
    if (r != cmCancel) {
      d.GetData(rec);
      Path.assign(reinterpret_cast<char*>(rec + 1), rec[0]);
    }
    return r;
  }
  std::vector<std::string> Listed(TFileDialog& d) {
    std::vector<std::string> v;
    for (int i = 0; i < d.FileList->Range; ++i) v.push_back(d.FileList->GetText(i, 40));
    return v;
  }

  fs::path dir_;
  TTestRoot root_;
  std::string Path;
};

TEST_F(FileDialogTest, ListsFilesThenDirectories) {
  TFileDialog d(Dir() + "*.SBS", "Open", "~N~ame", fdOpenButton, 0);
  EXPECT_EQ(Listed(d), (std::vector<std::string>{"?bad.SBS", "alpha.SBS", "beta.SBS", "sub/", "../"}));
  EXPECT_EQ(d.DataSize(), 80u);
}

TEST_F(FileDialogTest, TypedNameGetsTheExtensionAndFullPath) {
  TFileDialog d(Dir() + "*.SBS", "Save program as", "~N~ame", fdOkButton, 0);
  root_.Key(kbCtrlY);
  root_.Type("neu");
  root_.Key(kbEnter);
  EXPECT_EQ(Run(d), cmOK);
  EXPECT_EQ(Path, Dir() + "neu.SBS");
  EXPECT_EQ(d.FileName(), Path);
}

TEST_F(FileDialogTest, OpenButtonEndsWithFileOpen) {
  TFileDialog d(Dir() + "*.SBS", "Append program", "~N~ame", fdOpenButton, 0);
  root_.Type("beta.SBS");
  root_.Alt('o');
  EXPECT_EQ(Run(d), cmFileOpen);
  EXPECT_EQ(Path, Dir() + "beta.SBS");
}

TEST_F(FileDialogTest, KeysInTheListChooseAFile) {
  TFileDialog d(Dir() + "*.SBS", "Open", "~N~ame", fdOpenButton, 0);
  root_.Alt('f');     // to the list: the first entry is focused
  root_.Key(kbDown);  // alpha.SBS shows in the name field
  root_.Key(kbEnter);
  EXPECT_EQ(Run(d), cmFileOpen);
  EXPECT_EQ(Path, Dir() + "alpha.SBS");
}

// Tab into the list shows its focused entry in the name field at once, so
// the first Enter opens that entry instead of only filling in its name.
TEST_F(FileDialogTest, TabToTheListThenEnterOpensTheFocusedFile) {
  fs::remove(dir_ /
             "\xFF"
             "bad.SBS");
  TFileDialog d(Dir() + "*.SBS", "Open", "~N~ame", fdOpenButton, 0);
  ASSERT_EQ(Listed(d).at(0), "alpha.SBS");
  root_.Key(kbTab);
  root_.Key(kbEnter);
  EXPECT_EQ(Run(d), cmFileOpen);
  EXPECT_EQ(Path, Dir() + "alpha.SBS");
}

TEST_F(FileDialogTest, DoubleClickOnADirectoryEntersIt) {
  TFileDialog d(Dir() + "*.SBS", "Open", "~N~ame", fdOpenButton, 0);
  // The list starts at (3,6) inside the dialog; find where the dialog went.
  root_.Insert(&d);
  const TPoint at = d.FileList->MakeGlobal({1, 3});  // fourth entry: sub/
  root_.Delete(&d).release();
  root_.DoubleClick(at.X, at.Y);
  Run(d);
  EXPECT_EQ(d.Chooser().Dir(), Dir() + "sub/");
  EXPECT_EQ(Listed(d), (std::vector<std::string>{"inner.SBS", "../"}));
  // Then the file inside, by double click as well.
  const TPoint first = d.FileList->MakeGlobal({1, 0});
  root_.DoubleClick(first.X, first.Y);
  EXPECT_EQ(Run(d), cmFileOpen);
  EXPECT_EQ(Path, Dir() + "sub/inner.SBS");
}

TEST_F(FileDialogTest, TypedDirectoryAndWildcardRelist) {
  TFileDialog d(Dir() + "*.SBS", "Open", "~N~ame", fdOpenButton, 0);
  root_.Key(kbCtrlY);
  root_.Type("sub");
  root_.Key(kbEnter);
  EXPECT_EQ(Run(d), cmCancel);  // still open when the input ran out
  EXPECT_EQ(d.Chooser().Dir(), Dir() + "sub/");
  root_.Key(kbCtrlY);
  root_.Type("../*.txt");
  root_.Key(kbEnter);
  Run(d, "");
  EXPECT_EQ(d.Chooser().Dir(), Dir());
  EXPECT_EQ(Listed(d), (std::vector<std::string>{"notes.txt", "sub/", "../"}));
}

TEST_F(FileDialogTest, UnusableNamesAndBadPathsAreRefused) {
  TFileDialog d(Dir() + "*.SBS", "Open", "~N~ame", fdOpenButton, 0);
  root_.Alt('f');
  root_.Type(" ");  // chooses the first entry, ?bad.SBS
  EXPECT_EQ(Run(d), cmCancel);
  EXPECT_FALSE(d.InfoPane->Message.empty());
  root_.Key(kbCtrlY);
  root_.Type("nodir/x");
  root_.Key(kbEnter);
  EXPECT_EQ(Run(d), cmCancel);
  EXPECT_EQ(d.InfoPane->Message, "Invalid directory");
  root_.Key(kbCtrlY);
  root_.Type(std::string(79, 'n'));
  root_.Key(kbEnter);
  EXPECT_EQ(Run(d), cmCancel);
  EXPECT_EQ(d.InfoPane->Message, "File name too long");
}

TEST_F(FileDialogTest, CancelLeavesThePathAlone) {
  TFileDialog d(Dir() + "*.SBS", "Open", "~N~ame", fdOpenButton, 0);
  root_.Type("alpha");
  root_.Key(kbEsc);
  Path = "unchanged";
  EXPECT_EQ(Run(d), cmCancel);
  EXPECT_EQ(Path, "unchanged");
}

TEST_F(FileDialogTest, StoredDialogListsAfreshAndWorks) {
  testing::RegisterAllOnce();
  TFileDialog d(Dir() + "*.SBS", "Save program as", "~N~ame", fdOkButton, 0);
  TMemoryStream ms;
  ms.Put(&d);
  ASSERT_TRUE(ms.Ok());
  std::ofstream(dir_ / "gamma.SBS") << "x";  // appears after the store
  ms.Seek(0);
  std::unique_ptr<TFileDialog> back(dynamic_cast<TFileDialog*>(ms.Get()));
  ASSERT_TRUE(back);
  EXPECT_EQ(Listed(*back), (std::vector<std::string>{"?bad.SBS", "alpha.SBS", "beta.SBS", "gamma.SBS", "sub/", "../"}));
  root_.Key(kbCtrlY);
  root_.Type("neu");
  root_.Key(kbEnter);
  EXPECT_EQ(Run(*back), cmOK);
  EXPECT_EQ(Path, Dir() + "neu.SBS");
  // A stored form without its parts is refused.
  TDialog plain(TRect(0, 0, 20, 6), "");
  TMemoryStream bad;
  bad.WriteWord(idFileDialog);
  plain.Store(bad);
  bad.WriteStr("*.*");
  bad.WriteWord(cmOK);
  bad.Seek(0);
  EXPECT_EQ(bad.Get(), nullptr);
}

}  // namespace
}  // namespace tv
