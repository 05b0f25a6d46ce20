// Faults met through the real application, headless: a pocket computer that
// falls silent part way through a download or an upload, a save that the
// file-size limit cuts short, an export that cannot be written and a print
// command that fails. Each is told in one box and the application goes on.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

#include "fault_link.h"
#include "link/kommun.h"
#include "link/sim_link.h"
#include "link/sim_port.h"
#include "link/transfer.h"
#include "model/program_file.h"
#include "res/resources.h"
#include "support/app_programs.h"
#include "tv/views/desktop.h"
#include "ui/app/globals.h"
#include "ui/app/kom_config.h"
#include "ui/controls/app_commands.h"

namespace {

using uictl::Fill;
using uictl::Rows;

const std::vector<std::string> SampleRows = {"10 PRINT \"HALLO WELT\"", "20 FOR I=1 TO 10:PRINT I:NEXT I", "30 GOTO 10",
                                             std::string(model::MergeLine), "5 END"};

class AppFaults : public uitest::AppTest {
 protected:
  std::unique_ptr<uitest::TScriptedHost> Host;
  lnk::TSimProbe Probe;

  void SetUp() override {
    AppTest::SetUp();
    Start();
    Host = std::make_unique<uitest::TScriptedHost>(app.get());
    ui::SetDialogHost(Host.get());
    app->KomLPT = ui::KomSimPort;
    app->KomTOut = 1;
  }
  void TearDown() override {
    ui::SetDialogHost(app.get());
    AppTest::TearDown();
    Host.reset();
  }
  // Opens the link on the simulated machine, with the cable on a port whose
  // polls are counted.
  void Open(std::int64_t stopAfter) {
    app->InitSharp();
    ASSERT_TRUE(app->PSharp);
    app->PSharp->BellHook = [] {};
    app->PSharp->AutoTerm = false;
    app->PSharp->Trans =
        std::make_unique<lnk::TSharpT>(std::make_unique<lnk::TSteppedSimPort>(Peer(), 1, &Probe), app->KomTOut);
    Peer().Faults.StopAfterEdges = stopAfter;
  }
  lnk::TSimSharp& Peer() { return dynamic_cast<lnk::TSimSharpK&>(*app->PSharp).Peer(); }
  // The machine's memory file holding the sample program.
  void MachineHoldsSample() {
    lnk::TSimSharp m;
    m.Memory() = faulttest::MemoryHolding(*faulttest::TypedProgram(SampleRows));
    std::string why;
    ASSERT_TRUE(m.SaveMemoryFile(std::string(ui::SimMemFile), &why)) << why;
  }
  void FillSample(ui::TBasicEdit& e) {
    Fill(e, {{"10 PRINT \"HALLO WELT\"", "20 FOR I=1 TO 10:PRINT I:NEXT I", "30 GOTO 10"}, {"5 END"}});
  }
};

// A wait for a level that does not come ends after 65536 polls per unit of
// the time-out factor; a few more polls pass in the last partial exchange.
constexpr std::uint64_t WaitBound = 65536 + 8;

// Edges and polls of the transfer when nothing goes wrong.
struct TClean {
  std::int64_t Edges;
  std::uint64_t Reads;
};

// n spread over 0 .. edges-1, both ends included.
std::vector<std::int64_t> Spread(std::int64_t edges, int count) {
  std::vector<std::int64_t> r;
  for (int i = 0; i < count; ++i) r.push_back(edges * i / count);
  r.push_back(edges - 1);
  return r;
}

TEST_F(AppFaults, DownloadCutShortShowsOneReadErrorAndLeavesAnEmptyWindow) {
  MachineHoldsSample();
  Open(-1);
  tv::Message(app.get(), tv::evCommand, ui::cmSharpBASICLoad, nullptr);
  ASSERT_TRUE(Host->Boxes.empty());
  const TClean clean{Peer().Edges(), Probe.Reads};
  const std::size_t imageBytes = Peer().Sent().size() - 6;
  ASSERT_GT(clean.Edges, 100);
  app->PSharp->AutoTerm = false;
  app->DoneSharp();

  int readErrors = 0, writeErrors = 0;
  std::uint64_t mostReads = 0;
  for (std::int64_t n : Spread(clean.Edges, 40)) {
    SCOPED_TRACE("stop after " + std::to_string(n) + " edges");
    Host->Boxes.clear();
    Host->BoxRects.clear();
    Probe.Reads = 0;
    Open(n);
    const int before = app->DeskTop->SubViewCount();
    tv::Message(app.get(), tv::evCommand, ui::cmSharpBASICLoad, nullptr);
    ASSERT_EQ(Host->Boxes.size(), 1u);
    ASSERT_EQ(Host->BoxRects.size(), 1u);
    EXPECT_EQ(Host->BoxRects[0], tv::TRect(17, 6, 62, 17));
    const std::string& box = Host->Boxes[0];
    const bool read = box == lnk::FormatLinkError(lnk::ksReciveError);
    const bool write = box == lnk::FormatLinkError(lnk::ksSendError);
    EXPECT_TRUE(read || write) << box;
    readErrors += read;
    writeErrors += write;
    // Mid-command the PC was writing; mid-block it was reading. On a byte's
    // border either side may have been the one left waiting.
    const std::size_t got = Peer().Received().size(), sent = Peer().Sent().size();
    if (got % 5 != 0) {
      EXPECT_TRUE(write) << box;
    }
    if ((sent > 0 && sent < 6) || (sent > 6 && sent < 6 + imageBytes)) {
      EXPECT_TRUE(read) << box;
    }
    EXPECT_LE(Probe.Reads, clean.Reads + WaitBound);
    mostReads = std::max(mostReads, Probe.Reads);
    EXPECT_EQ(app->DeskTop->SubViewCount(), before + 1);
    ui::TBasicWindow* w = ActiveWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Editor->Prg->GetAnzLine(), 0);
    EXPECT_FALSE(w->Editor->Modified);
    delete w;
    app->DoneSharp();
  }
  EXPECT_GT(readErrors, 0);
  RecordProperty("read_errors", readErrors);
  RecordProperty("write_errors", writeErrors);
  RecordProperty("clean_reads", std::to_string(clean.Reads));
  RecordProperty("most_reads", std::to_string(mostReads));
}

TEST_F(AppFaults, UploadCutShortShowsOneWriteErrorAndKeepsTheWindow) {
  ui::TBasicEdit* e = NewWindow();
  FillSample(*e);
  Open(-1);
  tv::Message(e, tv::evCommand, ui::cmSharpBASICSend, nullptr);
  ASSERT_TRUE(Host->Boxes.empty());
  const TClean clean{Peer().Edges(), Probe.Reads};
  ASSERT_GT(clean.Edges, 100);
  app->DoneSharp();
  const std::vector<std::string> rows = Rows(*e);
  std::uint64_t mostReads = 0;

  for (bool modified : {true, false}) {
    for (std::int64_t n : Spread(clean.Edges, 30)) {
      SCOPED_TRACE("stop after " + std::to_string(n) + " edges, modified " + std::to_string(modified));
      Host->Boxes.clear();
      Host->BoxRects.clear();
      Probe.Reads = 0;
      e->Modified = modified;
      Open(n);
      tv::Message(e, tv::evCommand, ui::cmSharpBASICSend, nullptr);
      ASSERT_EQ(Host->Boxes.size(), 1u);
      EXPECT_EQ(Host->Boxes[0], lnk::FormatLinkError(lnk::ksSendError));
      ASSERT_EQ(Host->BoxRects.size(), 1u);
      EXPECT_EQ(Host->BoxRects[0], tv::TRect(17, 6, 62, 17));
      EXPECT_LE(Probe.Reads, clean.Reads + WaitBound);
      mostReads = std::max(mostReads, Probe.Reads);
      EXPECT_EQ(Rows(*e), rows);
      EXPECT_EQ(e->Modified, modified);
      app->DoneSharp();
    }
  }
  RecordProperty("clean_reads", std::to_string(clean.Reads));
  RecordProperty("most_reads", std::to_string(mostReads));
}

// A program of many lines, so that its file is far larger than the limit.
void FillLong(ui::TBasicEdit& e, int lines) {
  model::TBasicProgram& p = *e.Prg;
  for (int i = 1; i <= lines; ++i)
    p.Area(0)->InsLine(uitest::Line(std::to_string(i * 10) + " PRINT \"ZEILE " + std::to_string(i) + "\":GOTO 10"));
  e.RowsChanged(p.GetAnzLine());
}

TEST_F(AppFaults, SaveCutShortByTheFileSizeLimitKeepsTheOldFileAndTheWindowModified) {
  ui::TBasicEdit* e = NewWindow();
  FillLong(*e, 20);
  const std::string path = Dir() + "/LIMIT.SBS";
  Host->FileAnswers.push_back({tv::cmOK, path});
  tv::Message(e, tv::evCommand, ui::cmSave, nullptr);  // unnamed: asks for the name
  ASSERT_FALSE(e->Modified);
  ASSERT_TRUE(Host->Boxes.empty());
  const std::string before = ReadFile("LIMIT.SBS");
  ASSERT_GT(before.size(), 256u);
  FillLong(*e, 300);  // now the named window is modified
  e->Modified = true;

  // The child reports each broken expectation as one bit of its exit code.
  const pid_t pid = ::fork();
  if (pid == 0) {
    std::signal(SIGXFSZ, SIG_IGN);  // a cut-short write must come back as an error, not end us
    rlimit rl{};
    ::getrlimit(RLIMIT_FSIZE, &rl);
    const rlim_t old = rl.rlim_cur;
    rl.rlim_cur = 256;
    if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(64);
    int bad = 0;
    tv::Message(e, tv::evCommand, ui::cmSave, nullptr);
    if (ReadFile("LIMIT.SBS") != before) bad |= 1;
    if (!e->Modified) bad |= 2;
    if (Host->Boxes.size() != 1 || Host->Boxes[0].find("konnte nicht gespeichert werden") == std::string::npos)
      bad |= 4;
    if (std::distance(std::filesystem::directory_iterator(Dir()), std::filesystem::directory_iterator()) != 2)
      bad |= 8;  // bin/ and the program file: no temporary left behind
    // With room again, the next save goes through.
    rl.rlim_cur = old;
    if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(64);
    tv::Message(e, tv::evCommand, ui::cmSave, nullptr);
    if (e->Modified || Host->Boxes.size() != 1) bad |= 16;
    auto back = model::LoadProgramFile(path);
    if (!back || back->GetAnzLine() != e->Prg->GetAnzLine()) bad |= 32;
    ::_exit(bad);
  }
  ASSERT_GT(pid, 0);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status)) << "signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1 file changed, 2 not modified, 4 no box, 8 temporary left, "
                                       "16 next save failed, 32 next file wrong";
}

TEST_F(AppFaults, ExportToAPlaceThatCannotBeWrittenIsToldAndTheNextExportWorks) {
  ui::TBasicEdit* e = NewWindow();
  FillSample(*e);
  for (const std::string& bad : {Dir() + "/missing/dir/PRG.TXT", Dir() + "/bin", std::string("/proc/PRG.TXT")}) {
    SCOPED_TRACE(bad);
    Host->Boxes.clear();
    Host->BoxAnswers.push_back(tv::cmYes);  // should it ask to overwrite an existing name
    Host->FileAnswers.push_back({tv::cmOK, bad});
    tv::Message(e, tv::evCommand, ui::cmASCIISave, nullptr);
    ASSERT_FALSE(Host->Boxes.empty());
    EXPECT_NE(Host->Boxes.back().find("konnte nicht geschrieben werden"), std::string::npos) << Host->Boxes.back();
    EXPECT_TRUE(std::filesystem::is_directory(Dir() + "/bin"));
    Host->BoxAnswers.clear();
  }
  Host->Boxes.clear();
  Host->FileAnswers.push_back({tv::cmOK, Dir() + "/PRG.TXT"});
  tv::Message(e, tv::evCommand, ui::cmASCIISave, nullptr);
  EXPECT_TRUE(Host->Boxes.empty());
  EXPECT_EQ(ReadFile("PRG.TXT"), model::ExportText(*e->Prg));
}

TEST_F(AppFaults, FailingPrintCommandIsToldAndTheNextPrintWorks) {
  ui::TBasicEdit* e = NewWindow();
  FillSample(*e);
  Host->RealPrint = true;
  // The working printer reads the whole text: one that ends without reading
  // it (true) fails or not depending on which process runs first.
  const struct {
    const char* cmd;
    bool fails;
  } cases[] = {{"false", true}, {"/nonexistent/lp", true}, {"", true}, {"cat", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cmd);
    Host->Boxes.clear();
    app->Settings.Print = c.cmd;
    tv::Message(e, tv::evCommand, ui::cmPrint, nullptr);
    app->WaitForPrints();  // the print runs in the background
    EXPECT_EQ(Host->Boxes.size(), c.fails ? 1u : 0u);
    if (c.fails && !Host->Boxes.empty()) {
      EXPECT_NE(Host->Boxes[0].find("Drucken fehlgeschlagen"), std::string::npos);
    }
  }
  // The printer gets the whole text.
  const std::string out = Dir() + "/printed.txt";
  app->Settings.Print = "tee " + out;
  Host->Boxes.clear();
  tv::Message(e, tv::evCommand, ui::cmPrint, nullptr);
  app->WaitForPrints();
  EXPECT_TRUE(Host->Boxes.empty());
  EXPECT_EQ(ReadFile("printed.txt"), model::ExportText(*e->Prg));
}

}  // namespace
