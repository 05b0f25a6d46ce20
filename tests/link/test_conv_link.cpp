// kobalin-conv upload and download, run as the real program on real files
// against a simulated pocket computer whose memory is a file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>

#include "link/sim_sharp.h"
#include "model/basic_program.h"
#include "model/memory_image.h"
#include "model/program_file.h"
#include "support/child_env.h"
#include "support/temp_dir.h"
#include "sys/files.h"
#include "sys/paths.h"

namespace {

// The tests run the kobalin-conv executable as a child process in a temporary directory and judge
// it by exit status, captured text and the files it leaves behind. Rec and MakeProgram build
// programs straight from record bytes, without the tokenizer, and Dump turns a loaded program back
// into the same nested lists, so both ends of a transfer compare with ==. Whatever passes from an
// upload to a later download goes through the memory file named after --sim.
struct RunResult {
  int Status = -1;
  std::string Out, Err;
};

// Runs kobalin-conv with args, without a shell, in a UTF-8 locale,
// capturing both outputs.
RunResult Conv(const lnktest::TTempDir& dir, std::vector<std::string> args) {
  // The program path goes in front to become argv[0]. This has to come before CStrings, because
  // argv holds bare pointers and a later change to args could leave them dangling.
  args.insert(args.begin(), KOBALIN_CONV);
  std::vector<char*> argv = testsupport::CStrings(args);
  std::vector<std::string> env = testsupport::EnvironmentWithLocale("C.UTF-8");
  const std::string out = dir.File(".out"), err = dir.File(".err");
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The child alone changes directory, so plain names such as IN.SBS resolve in the temporary
  // directory and error texts can be compared with the short name.
  posix_spawn_file_actions_addchdir_np(&fa, dir.Path().c_str());
  RunResult r;
  pid_t pid = 0;
  // posix_spawn returns an error number directly, so 0 means started. If it fails, Status keeps
  // its -1, which matches none of the statuses the tests expect.
  if (posix_spawn(&pid, argv[0], &fa, nullptr, argv.data(), testsupport::CStrings(env).data()) == 0) {
    int st = 0;
    ::waitpid(pid, &st, 0);
    // A child ended by a signal has no exit status and is reported as -1, so a crash cannot pass
    // for an expected refusal with status 1.
    r.Status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  }
  posix_spawn_file_actions_destroy(&fa);
  r.Out = sys::ReadWholeFile(out).value_or("");
  r.Err = sys::ReadWholeFile(err).value_or("");
  return r;
}

// Builds one stored line: number high byte first, then a length that counts the body and the
// closing 0x0D. Rec(20, "\xD8") gives 00 14 02 D8 0D. The length is one byte, so a body may have
// at most 254 bytes.
std::string Rec(std::uint16_t nr, const std::string& body) {
  return std::string{static_cast<char>(nr >> 8), static_cast<char>(nr & 0xFF), static_cast<char>(body.size() + 1)} +
         body + "\x0D";
}

using Areas = std::vector<std::vector<std::string>>;

std::unique_ptr<model::TBasicProgram> MakeProgram(const Areas& areas, std::uint16_t base) {
  auto prg = std::make_unique<model::TBasicProgram>();
  for (std::size_t m = 0; m < areas.size(); ++m) {
    // A new program already has its first merge area, so only the later ones are added. Adding one
    // for m = 0 as well would leave an extra empty area at the end.
    if (m > 0) prg->Insert(new model::TLineCollection());
    for (const auto& r : areas[m]) prg->Area(static_cast<int>(m))->Insert(new model::TBasicLine(r));
  }
  prg->SetBasisAdr(base);
  return prg;
}

Areas Dump(const model::TBasicProgram& prg) {
  Areas out;
  for (int m = 0; m < prg.Count(); ++m) {
    // The list is opened before any line is looked at, so an empty merge area shows up as an empty
    // list instead of vanishing from the comparison.
    out.emplace_back();
    for (int i = 0; i < prg.Area(m)->Count(); ++i) out.back().emplace_back(prg.Area(m)->LineAt(i)->Data());
  }
  return out;
}

class ConvLink : public ::testing::Test {
 protected:
  // The model's types must be registered before a test saves or loads a program in its own
  // process; the child does not share that registration.
  void SetUp() override { model::RegisterBasic(); }
  lnktest::TTempDir dir;
};

TEST_F(ConvLink, UploadThenDownloadGivesBackTheProgram) {
  // The empty middle area checks that two neighbouring separators survive the trip, and the base
  // 0x9000 differs from the 0x8200 used in other tests.
  const Areas areas = {{Rec(10, "\xDE\x22HI\x22"), Rec(20, "\xD8")}, {}, {Rec(5, "A=1"), Rec(7, "\xD7 x")}};
  auto prg = MakeProgram(areas, 0x9000);
  ASSERT_TRUE(model::SaveProgramFile(*prg, dir.File("IN.SBS")));

  auto up = Conv(dir, {"upload", "IN.SBS", "--sim", "sharp.mem"});
  ASSERT_EQ(up.Status, 0) << up.Err;
  EXPECT_NE(up.Out.find("at 9000.."), std::string::npos) << up.Out;

  const auto mem = *sys::ReadWholeFile(dir.File("sharp.mem"));
  ASSERT_EQ(mem.size(), 65536u);
  const model::TMemoryImage image = model::BuildMemoryImage(*prg);
  // The file is indexed by machine address, so the image must sit at offset 0x9000, the program's
  // base, and the six pointer bytes at 0xFF01.
  EXPECT_EQ(mem.substr(0x9000, image.Bytes.size()), std::string(image.Bytes.begin(), image.Bytes.end()));
  const auto ptr = image.PointerBytes();
  EXPECT_EQ(mem.substr(0xFF01, 6), std::string(ptr.begin(), ptr.end()));

  auto down = Conv(dir, {"download", "OUT.SBS", "--sim", "sharp.mem", "--timeout", "3"});
  ASSERT_EQ(down.Status, 0) << down.Err;
  bool ok = false;
  auto back = model::LoadProgramFile(dir.File("OUT.SBS"), &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(Dump(*back), areas);
  // Dump leaves the base address out, so it needs a check of its own.
  EXPECT_EQ(back->BasisAdr, 0x9000);
  EXPECT_EQ(*sys::ReadWholeFile(dir.File("sharp.mem")), mem);  // a download changes nothing
}

TEST_F(ConvLink, DownloadFromAMachineWithoutAProgramWritesAnEmptyOne) {
  std::string error;
  ASSERT_TRUE(lnk::TSimSharp().SaveMemoryFile(dir.File("fresh.mem"), &error)) << error;
  const std::string mem = *sys::ReadWholeFile(dir.File("fresh.mem"));
  auto r = Conv(dir, {"download", "OUT.SBS", "--sim", "fresh.mem"});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_NE(r.Out.find("holds no program"), std::string::npos) << r.Out;
  bool ok = false;
  auto prg = model::LoadProgramFile(dir.File("OUT.SBS"), &ok);
  ASSERT_TRUE(ok);
  // An empty program still has one merge area, hence one empty list and not an empty outer list.
  EXPECT_EQ(Dump(*prg), (Areas{{}}));
  EXPECT_EQ(*sys::ReadWholeFile(dir.File("fresh.mem")), mem);
}

TEST_F(ConvLink, DownloadRefusesAMissingMemoryFileWhileUploadCreatesOne) {
  auto r = Conv(dir, {"download", "OUT.SBS", "--sim", "nosuch.mem"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(r.Err, "kobalin-conv: nosuch.mem: no such memory file (upload --sim FILE makes one)\n");
  EXPECT_FALSE(sys::FileExists(dir.File("OUT.SBS")));
  EXPECT_FALSE(sys::FileExists(dir.File("nosuch.mem")));
  ASSERT_TRUE(model::SaveProgramFile(*MakeProgram({{Rec(1, "A")}}, 0x8200), dir.File("IN.SBS")));
  ASSERT_EQ(Conv(dir, {"upload", "IN.SBS", "--sim", "nosuch.mem"}).Status, 0);
  EXPECT_EQ(sys::ReadWholeFile(dir.File("nosuch.mem"))->size(), 65536u);
  // The same download that was refused above now succeeds; the upload in between is what made the
  // memory file.
  ASSERT_EQ(Conv(dir, {"download", "OUT.SBS", "--sim", "nosuch.mem"}).Status, 0);
  EXPECT_TRUE(sys::FileExists(dir.File("OUT.SBS")));
}

TEST_F(ConvLink, LinkFailurePrintsTheErrorAndWritesNothing) {
  // A pointer block whose end lies before its start.
  std::string mem(65536, '\0');
  // The length 6 is needed because the block contains zero bytes, which would end a plain literal
  // at once. Words are low byte first: start 0x8200, end 0x8100.
  mem.replace(0xFF01, 6, std::string("\x00\x82\x00\x81\x00\x82", 6));
  { std::ofstream(dir.File("bad.mem"), std::ios::binary) << mem; }
  auto r = Conv(dir, {"download", "OUT.SBS", "--sim", "bad.mem"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("Ein Fehler ist bei der \xC3\x9C"
                       "bertragung aufgetreten !"),
            std::string::npos)
      << r.Err;
  EXPECT_NE(r.Err.find("Bitte Verbindung kontrollieren"), std::string::npos);
  EXPECT_FALSE(sys::FileExists(dir.File("OUT.SBS")));
}

TEST_F(ConvLink, MemoryFileOfAWrongSizeIsRefusedAndKept) {
  { std::ofstream(dir.File("odd.mem")) << "12345"; }
  ASSERT_TRUE(model::SaveProgramFile(*MakeProgram({{Rec(1, "A")}}, 0x8200), dir.File("IN.SBS")));
  auto r = Conv(dir, {"upload", "IN.SBS", "--sim", "odd.mem"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("65536"), std::string::npos) << r.Err;
  // The refusal must come before any write: the five bytes are still there, neither padded to full
  // size nor replaced.
  EXPECT_EQ(*sys::ReadWholeFile(dir.File("odd.mem")), "12345");
}

TEST_F(ConvLink, UnreadableProgramIsNotUploadedAsAnEmptyOne) {
  auto r = Conv(dir, {"upload", "MISSING.SBS", "--sim", "sharp.mem"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("MISSING.SBS"), std::string::npos) << r.Err;
  EXPECT_FALSE(sys::FileExists(dir.File("sharp.mem")));
}

TEST_F(ConvLink, TooLargeProgramIsRefusedWithTheExcess) {
  std::vector<std::string> recs;
  for (std::uint16_t nr = 1; nr <= 122; ++nr) recs.push_back(Rec(nr, std::string(251, 'A')));  // 255 bytes each
  // Each record is 3 + 251 + 1 = 255 bytes. An excess of 136 puts the limit at 31112 - 136 = 30976
  // bytes, so 121 such records, 30857 bytes with the two marks, would still fit.
  ASSERT_TRUE(model::SaveProgramFile(*MakeProgram({recs}, 0x8200), dir.File("BIG.SBS")));
  auto r = Conv(dir, {"upload", "BIG.SBS", "--sim", "sharp.mem"});
  EXPECT_EQ(r.Status, 1);
  // 2 + 122 x 255 = 31112 bytes, 136 more than fit.
  EXPECT_NE(r.Err.find("um 136 Bytes zu gro\xC3\x9F"), std::string::npos) << r.Err;
  EXPECT_FALSE(sys::FileExists(dir.File("sharp.mem")));
}

// One command line, the exit status it must give and a piece of text its error output must
// contain.
struct UsageCase {
  std::vector<std::string> args;
  int status;
  const char* says;
};

// ConvLink already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class ConvUsage : public ConvLink, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(ConvUsage, RefusesBadWordsWithTheirStatus) {
  auto r = Conv(dir, GetParam().args);
  EXPECT_EQ(r.Status, GetParam().status) << r.Err;
  EXPECT_NE(r.Err.find(GetParam().says), std::string::npos) << r.Err;
  EXPECT_FALSE(sys::FileExists(dir.File("OUT.SBS")));
}

// Status 2 is for words that are wrong in themselves, such as the timeout 65536, one above the
// largest 16-bit value. The last row is well formed and fails only at the port, hence status 1.
INSTANTIATE_TEST_SUITE_P(Words, ConvUsage,
                         ::testing::Values(UsageCase{{"download"}, 2, "OUT.SBS"},
                                           UsageCase{{"download", "OUT.SBS", "--port", "1", "--sim", "m"}, 2, "--sim"},
                                           UsageCase{{"download", "OUT.SBS", "--timeout", "65536"}, 2, "--timeout"},
                                           UsageCase{{"download", "OUT.SBS", "--port", "x"}, 2, "--port"},
                                           UsageCase{{"download", "OUT.SBS", "--fast"}, 2, "--fast"},
                                           UsageCase{{"upload", "A.SBS", "B.SBS"}, 2, "exactly one IN.SBS"},
                                           UsageCase{{"download", "OUT.SBS", "--port", "4"}, 1, "LPT4"}));

}  // namespace
