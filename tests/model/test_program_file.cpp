// Program files byte for byte, unreadable files, safe saves, text export.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "model/labels.h"
#include "model/program_file.h"
#include "support/program_builders.h"
#include "sys/files.h"

using namespace model;
using model::test::Bytes;
using model::test::Hex;
using model::test::MakePrg;
using model::test::Texts;

namespace {

// Checks that program files have one exact byte form, that damaged input is refused or yields a
// usable program, and that saving replaces a file completely or not at all. The direct writer
// behind ProgramFileBytes is compared with the stream writer SaveBasicPrg, so the two have to
// change together. Reading is tried with hand-made faults, deep nesting and random damage. The
// disk tests use a TTempDir, and one of them forks a child to make a write fail part-way.
const char* kEmpty = "E9 03 01 00 05 00 0A 00 EA 03 00 00 E8 03 FC 3F 00 00 82";

TEST(ProgramFile, NewEmptyProgramIsNineteenBytes) { EXPECT_EQ(Hex(ProgramFileBytes(TBasicProgram())), kEmpty); }

TEST(ProgramFile, LinesAndAreasByteForByte) {
  auto prg = MakePrg({{"10 a"}, {}});
  prg->BasisAdr = 0x1234;
  // Each area closes with its flag byte 00 before the next type number, and the basis 0x1234 comes
  // after the last area as 34 12.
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
  // Comparing the bytes again also covers what the texts do not show, such as limits, steps and
  // flags.
  EXPECT_EQ(ProgramFileBytes(*back), ProgramFileBytes(*prg));
}

// The file bytes are written straight into a buffer; they are exactly what
// the stream writes object by object.
TEST(ProgramFile, TheFileBytesAreTheStreamFormOfTheProgram) {
  RegisterBasic();
  for (int areas = 1; areas <= 3; ++areas) {
    auto prg = std::make_unique<TBasicProgram>();
    for (int m = 0; m < areas; ++m) {
      // Later areas get small limits and steps of their own, 7 and 1, then 14 and 2, so their 20
      // and 40 lines make them grow and the stored values differ from those of a new area.
      TLineCollection* area = m == 0 ? prg->Area(0) : new TLineCollection(m * 7, m);
      if (m > 0) prg->Insert(area);
      for (int i = 1; i <= 20 * m; ++i)
        area->InsLine(model::test::NewLine(std::to_string(i) + " a=" + std::to_string(i)));
    }
    // Sets the flag for the two-area program alone, so both values of the flag byte are compared.
    prg->Area(areas - 1)->Duplicates = areas == 2;
    prg->SetBasisAdr(static_cast<std::uint16_t>(0x9000 + areas));
    tv::TMemoryStream s;
    SaveBasicPrg(s, *prg);
    EXPECT_EQ(Hex(ProgramFileBytes(*prg)), Hex(s.Data())) << areas;
  }
  // A program larger than one piece of the writer: the same bytes, also in
  // the file written.
  auto big = std::make_unique<TBasicProgram>();
  for (int i = 1; i <= 8000; ++i)
    big->Area(0)->InsLine(model::test::NewLine(std::to_string(i) + " PRINT \"" + std::to_string(i * 7) + "\""));
  tv::TMemoryStream s;
  SaveBasicPrg(s, *big);
  // Makes sure the program really passes 100 KiB; a smaller one might never reach the writer's
  // second piece.
  ASSERT_GT(s.Data().size(), 100u << 10);
  EXPECT_EQ(ProgramFileBytes(*big), s.Data());
  const std::string path = ::testing::TempDir() + "/bigprogram.SBS";
  ASSERT_TRUE(WriteProgramFile(*big, path).Ok());
  EXPECT_EQ(sys::ReadWholeFile(path), s.Data());
}

TEST(ProgramFile, MalformedFilesReadAsUnreadable) {
  const std::string good = ProgramFileBytes(*MakePrg({{"10 a", "20 b"}}));
  // Most entries break one rule of an otherwise plausible file: the wrong length byte says 07
  // where two body bytes follow, and the misordered lines are 20 (00 14) before 10 (00 0A).
  std::vector<std::pair<const char*, std::string>> bad = {
      {"empty", ""},
      {"unknown type", Bytes("39 30 00 00")},
      {"a line, not a program", Bytes("E8 03 05 00 0A 02 41 0D")},
      {"no merge area", Bytes("E9 03 00 00 05 00 0A 00 00 82")},
      {"merge area is a line", Bytes("E9 03 01 00 05 00 0A 00 E8 03 05 00 0A 02 41 0D 00 82")},
      {"nil merge area", Bytes("E9 03 01 00 05 00 0A 00 00 00 00 82")},
      {"length byte wrong", Bytes("E9 03 01 00 05 00 0A 00 EA 03 01 00 E8 03 FC 3F E8 03 05 00 0A 07 41 0D 00 00 82")},
      {"line numbers out of order",
       Bytes(
           "E9 03 01 00 05 00 0A 00 EA 03 02 00 E8 03 FC 3F E8 03 05 00 14 02 41 0D E8 03 05 00 0A 02 41 0D 00 00 82")},
      {"count above limit", Bytes("E9 03 07 00 05 00 0A 00")},
  };
  for (std::size_t cut = 1; cut < good.size(); cut += 3) bad.emplace_back("cut short", good.substr(0, cut));
  for (const auto& [what, bytes] : bad) EXPECT_EQ(ProgramFromBytes(bytes), nullptr) << what;
}

TEST(ProgramFile, NestedProgramsAreRefusedWithoutDeepRecursion) {
  std::string bytes;
  // Each eight-byte header announces one element, and the next header supplies it as another
  // program. A reader descending once per level would need 200000 nested calls.
  for (int i = 0; i < 200000; ++i) bytes += Bytes("E9 03 01 00 05 00 0A 00");
  EXPECT_EQ(ProgramFromBytes(bytes), nullptr);
}

TEST(ProgramFile, DamagedFilesNeverCrash) {
  const std::string good = ProgramFileBytes(*MakePrg({{"10 a", "20 \"L\" goto 10"}, {}, {"5 b"}}));
  // The seed is fixed, so a round that fails comes back with the same damage on the next run.
  std::uint32_t seed = 12345;
  auto next = [&] { return seed = seed * 1103515245u + 12345u; };
  int readable = 0;
  for (int round = 0; round < 3000; ++round) {
    std::string bytes = good;
    // One to four bytes are overwritten. A new value may equal the old one, so a round can leave
    // the file intact.
    const int flips = 1 + static_cast<int>(next() % 4);
    for (int f = 0; f < flips; ++f) bytes[next() % bytes.size()] = static_cast<char>(next() >> 16);
    if (auto prg = ProgramFromBytes(bytes)) {
      ++readable;
      // Whatever reads back is a program the rest of the model can use.
      EXPECT_GE(prg->Count(), 1);
      // The results are dropped on purpose; what counts is that both calls get through a program
      // read from damaged bytes.
      ExportText(*prg);
      ProgramFileBytes(*prg);
    }
  }
  // At least one damaged file has to be refused, or the reader is not checking its input.
  EXPECT_LT(readable, 3000);
}

TEST(ProgramFile, ALabelCollectionIsNotAProgram) {
  RegisterBasic();
  TLabelCollection col(1, 1);
  tv::TMemoryStream s;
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
    // The six X are replaced in place by mkdtemp, which needs a writable array.
    char tmpl[] = "/tmp/kobalin-model-XXXXXX";
    path = mkdtemp(tmpl);
  }
  ~TTempDir() { std::filesystem::remove_all(path); }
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
  // The same ok variable was true after the first load, so this also shows that a failure resets
  // it.
  EXPECT_FALSE(ok);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(Hex(ProgramFileBytes(*back)), kEmpty);
}

// A write that fails part-way (the file size limit stops it) leaves the old
// file as it was; run in a child so the limit does not reach the tests.
TEST(ProgramFile, SaveStoppedPartWayKeepsThePreviousContents) {
  TTempDir dir;
  const std::string file = (dir.path / "P.SBS").string();
  ASSERT_TRUE(SaveProgramFile(*MakePrg({{"10 a"}}), file));
  const std::string before = *sys::ReadWholeFile(file);
  std::vector<std::string> many;
  // 2000 lines of this length come to far more than the 4096 bytes allowed below, so the limit
  // strikes in the middle of the write.
  for (int i = 1; i <= 2000; ++i) many.push_back(std::to_string(i) + " print \"a long line of text\"");
  auto big = std::make_unique<TBasicProgram>();
  for (const auto& l : many) big->Area(0)->InsLine(model::test::NewLine(l));
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // By default this signal would kill the child. Ignored, it lets the write return an error that
    // the save has to handle.
    signal(SIGXFSZ, SIG_IGN);
    rlimit lim{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &lim);
    // The result is turned round: status 0 means the save failed as expected. _exit ends the child
    // on the spot, so it neither runs the destructor of dir, which would delete the parent's
    // directory, nor goes on with other tests.
    _exit(SaveProgramFile(*big, file) ? 1 : 0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed by a signal has no exit status to look at, so this comes first.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save should have failed";
  EXPECT_EQ(*sys::ReadWholeFile(file), before);
  int files = 0;
  // Adds 1 for each regular file; P.SBS must be the one left.
  for (const auto& e : std::filesystem::directory_iterator(dir.path)) files += e.is_regular_file();
  EXPECT_EQ(files, 1) << "the temporary file should be gone";
}

TEST(ProgramFile, SaveIntoAMissingDirectoryFails) {
  TTempDir dir;
  std::string error;
  // The parent directory "no" is not created by the save; the caller gets false and a message.
  EXPECT_FALSE(SaveProgramFile(TBasicProgram(), (dir.path / "no" / "P.SBS").string(), &error));
  EXPECT_FALSE(error.empty());
}

TEST(TextExport, RowsThenOneEmptyLine) {
  TBasicProgram empty;
  EXPECT_EQ(ExportText(empty), "\r\n");
  auto prg = MakePrg({{"10 a"}, {"20 b", "30 c"}});
  // MergeLine stands between two areas as a row of its own, not in front of the first, and one
  // empty line closes the text.
  EXPECT_EQ(ExportText(*prg), "10:A\r\n" + std::string(MergeLine) + "\r\n20:B\r\n30:C\r\n\r\n");
}

}  // namespace
