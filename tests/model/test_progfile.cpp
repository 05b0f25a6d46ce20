// Program files byte for byte, unreadable files, safe saves, text export.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "helpers.h"
#include "model/labels.h"
#include "model/progfile.h"
#include "sys/sysutil.h"

using namespace model;
using model::test::Bytes;
using model::test::Hex;
using model::test::MakePrg;
using model::test::Texts;

namespace {

// Fixes the program file format byte by byte and checks what loading, saving and text export do at
// the edges. A program is turned into bytes by ProgramFileBytes and back by ProgramFromBytes,
// which gives null for input it cannot accept. SaveProgramFile and LoadProgramFile add the disk,
// where a failed save must leave the old file alone and a failed load still yields a usable
// program. Tests that touch the disk work inside a TTempDir.
const char* kEmpty = "E9 03 01 00 05 00 0A 00 EA 03 00 00 E8 03 FC 3F 00 00 82";

// Type E9 03, then count, limit and step of the program; type EA 03 with the same three fields and
// a flag byte for its one empty area; last the basis address 00 82: 8 + 9 + 2 bytes.
TEST(ProgramFile, NewEmptyProgramIsNineteenBytes) {
  EXPECT_EQ(Hex(ProgramFileBytes(TBasicProgram())), kEmpty);
}

TEST(ProgramFile, LinesAndAreasByteForByte) {
  auto prg = MakePrg({{"10 a"}, {}});
  prg->BasisAdr = 0x1234;
  // A line is type E8 03, a size byte 05 and the five record bytes. Words of the file are stored
  // low byte first, but the line number inside the record has its high byte first.
  EXPECT_EQ(Hex(ProgramFileBytes(*prg)),
            "E9 03 02 00 05 00 0A 00 "
            "EA 03 01 00 E8 03 FC 3F E8 03 05 00 0A 02 41 0D 00 "
            "EA 03 00 00 E8 03 FC 3F 00 "
            "34 12");
}

TEST(ProgramFile, RoundTrip) {
  auto prg = MakePrg({{"10 a", "20 b"}, {"10 c"}});
  prg->BasisAdr = 0xC000;
  auto back = ProgramFromBytes(ProgramFileBytes(*prg));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Count(), 2);
  EXPECT_EQ(back->BasisAdr, 0xC000);
  EXPECT_EQ(Texts(*back, 0), Texts(*prg, 0));
  EXPECT_EQ(Texts(*back, 1), Texts(*prg, 1));
  EXPECT_EQ(ProgramFileBytes(*back), ProgramFileBytes(*prg));
}

TEST(ProgramFile, MalformedFilesReadAsUnreadable) {
  const std::string good = ProgramFileBytes(*MakePrg({{"10 a", "20 b"}}));
  std::vector<std::pair<const char*, std::string>> bad = {
      {"empty", ""},
      {"unknown type", Bytes("39 30 00 00")},
      {"a line, not a program", Bytes("E8 03 05 00 0A 02 41 0D")},
      {"no merge area", Bytes("E9 03 00 00 05 00 0A 00 00 82")},
      {"merge area is a line", Bytes("E9 03 01 00 05 00 0A 00 E8 03 05 00 0A 02 41 0D 00 82")},
      {"nil merge area", Bytes("E9 03 01 00 05 00 0A 00 00 00 00 82")},
      {"length byte wrong", Bytes("E9 03 01 00 05 00 0A 00 EA 03 01 00 E8 03 FC 3F E8 03 05 00 0A 07 41 0D 00 00 82")},
      {"line numbers out of order",
       Bytes("E9 03 01 00 05 00 0A 00 EA 03 02 00 E8 03 FC 3F E8 03 05 00 14 02 41 0D E8 03 05 00 0A 02 41 0D 00 00 82")},
      {"count above limit", Bytes("E9 03 07 00 05 00 0A 00")},
  };
  // The good file has 35 bytes, so the cuts run 1, 4 and so on up to 34, where a single byte of
  // the basis address is missing.
  for (std::size_t cut = 1; cut < good.size(); cut += 3) bad.emplace_back("cut short", good.substr(0, cut));
  for (const auto& [what, bytes] : bad) EXPECT_EQ(ProgramFromBytes(bytes), nullptr) << what;
}

TEST(ProgramFile, ALabelCollectionIsNotAProgram) {
  RegisterBasic();
  TLabelCollection col(1, 1);
  tv::TMemoryStream s;
  // Put writes the type number in front of the object, so the bytes are well formed and the type
  // is what must be refused.
  s.Put(&col);
  EXPECT_EQ(ProgramFromBytes(s.Data()), nullptr);
}

TEST(ProgramFile, RegisterBasicTwiceIsHarmless) {
  RegisterBasic();
  RegisterBasic();
  EXPECT_NE(tv::FindStreamRec(1003), nullptr);
}

struct TTempDir {
  std::filesystem::path path;
  TTempDir() {
    // mkdtemp writes the final name into this buffer, so it has to be a writable array and not a
    // string literal.
    char tmpl[] = "/tmp/kobalin-model-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TTempDir() {
    // A directory without write permission cannot be emptied, so the owner's rights are restored
    // before the removal.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(path);
  }
};

TEST(ProgramFile, SaveAndLoadFiles) {
  TTempDir dir;
  const std::string file = (dir.path / "P.SBS").string();
  auto prg = MakePrg({{"10 a"}});
  std::string error;
  ASSERT_TRUE(SaveProgramFile(*prg, file, &error)) << error;
  bool ok = false;
  auto back = LoadProgramFile(file, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(Texts(*back, 0), Texts(*prg, 0));

  back = LoadProgramFile((dir.path / "missing.SBS").string(), &ok);
  EXPECT_FALSE(ok);
  // Failure is told by ok alone; the caller still gets a new empty program and need not test for
  // null.
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Hex(ProgramFileBytes(*back)), kEmpty);
}

TEST(ProgramFile, FailedSaveKeepsThePreviousContents) {
  if (geteuid() == 0) GTEST_SKIP() << "root ignores directory permissions";
  TTempDir dir;
  const std::string file = (dir.path / "P.SBS").string();
  ASSERT_TRUE(SaveProgramFile(*MakePrg({{"10 a"}}), file));
  const std::string before = *sys::ReadWholeFile(file);
  // Without write permission on the directory no file can be created or renamed in it, while P.SBS
  // itself stays writable. Overwriting it in place would succeed and fail this test.
  chmod(dir.path.c_str(), 0500);
  std::string error;
  EXPECT_FALSE(SaveProgramFile(*MakePrg({{"20 b"}}), file, &error));
  EXPECT_FALSE(error.empty());
  chmod(dir.path.c_str(), 0700);
  EXPECT_EQ(*sys::ReadWholeFile(file), before);
}

TEST(ProgramFile, SaveIntoAMissingDirectoryFails) {
  TTempDir dir;
  std::string error;
  EXPECT_FALSE(SaveProgramFile(TBasicProgram(), (dir.path / "no" / "P.SBS").string(), &error));
  EXPECT_FALSE(error.empty());
}

TEST(TextExport, RowsThenOneEmptyLine) {
  TBasicProgram empty;
  // An empty area gives no row, which leaves just the closing empty line.
  EXPECT_EQ(ExportText(empty), "\r\n");
  auto prg = MakePrg({{"10 a"}, {"20 b", "30 c"}});
  EXPECT_EQ(ExportText(*prg), "10:A\r\n" + std::string(MergeLine) + "\r\n20:B\r\n30:C\r\n\r\n");
}

}  // namespace
