// Saving when the file system refuses more bytes (a file-size limit, as
// `ulimit -f` sets it): the save reports failure, the previous file stays
// as it was, and no temporary file is left beside it.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "link/sim_sharp.h"
#include "model/basic_program.h"
#include "model/program_file.h"
#include "sys/files.h"

namespace {

namespace fs = std::filesystem;

class TTempDir {
 public:
  TTempDir() {
    std::string templ = (fs::temp_directory_path() / "kobalin-faults-XXXXXX").string();
    path_ = ::mkdtemp(templ.data()) ? templ : std::string();
  }
  ~TTempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  int Entries() const {
    return static_cast<int>(std::distance(fs::directory_iterator(path_), fs::directory_iterator()));
  }

 private:
  std::string path_;
};

std::unique_ptr<model::TBasicProgram> ProgramOfLines(int n) {
  auto prg = std::make_unique<model::TBasicProgram>();
  for (int i = 1; i <= n; ++i) {
    auto* line = new model::TBasicLine();
    line->SetFullData(std::to_string(i * 10) + " print \"zeile " + std::to_string(i) + "\":goto 10");
    prg->Area(0)->InsLine(line);
  }
  return prg;
}

// How a child that ran the save ended.
struct TChildEnd {
  bool Exited = false;
  int Code = -1;
  int Signal = 0;
};

// Runs save in a child process limited to limit bytes per file; the child
// ends with 0 when save reported success, 1 when it reported failure.
template <class F>
TChildEnd RunLimited(rlim_t limit, bool ignoreSigxfsz, F save) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The disposition is inherited; say it outright either way.
    std::signal(SIGXFSZ, ignoreSigxfsz ? SIG_IGN : SIG_DFL);
    const rlimit rl{limit, limit};
    if (::setrlimit(RLIMIT_FSIZE, &rl) != 0) ::_exit(3);
    ::_exit(save() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  TChildEnd end;
  end.Exited = WIFEXITED(status);
  if (end.Exited) end.Code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) end.Signal = WTERMSIG(status);
  return end;
}

class SaveUnderLimit : public ::testing::Test {
 protected:
  void SetUp() override {
    model::RegisterBasic();
    old = ProgramOfLines(3);
    big = ProgramOfLines(400);
    ASSERT_TRUE(model::SaveProgramFile(*old, path));
    oldBytes = *sys::ReadWholeFile(path);
    ASSERT_GT(model::ProgramFileBytes(*big).size(), 4 * oldBytes.size());
  }

  TTempDir dir;
  const std::string path = dir.File("PROG.SBS");
  std::unique_ptr<model::TBasicProgram> old, big;
  std::string oldBytes;
};

TEST_F(SaveUnderLimit, FailsAndKeepsThePreviousFile) {
  for (rlim_t limit : {rlim_t{1}, rlim_t{512}, static_cast<rlim_t>(oldBytes.size() + 8)}) {
    const TChildEnd end = RunLimited(limit, true, [&] {
      std::string error;
      return model::SaveProgramFile(*big, path, &error) || error.empty();
    });
    ASSERT_TRUE(end.Exited) << limit;
    EXPECT_EQ(end.Code, 1) << limit;
    EXPECT_EQ(*sys::ReadWholeFile(path), oldBytes) << limit;
    EXPECT_EQ(dir.Entries(), 1) << "a temporary file was left behind";
    bool ok = false;
    auto back = model::LoadProgramFile(path, &ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(model::ProgramFileBytes(*back), oldBytes);
  }
}

TEST_F(SaveUnderLimit, AFileThatFitsIsSaved) {
  const std::string bigBytes = model::ProgramFileBytes(*big);
  const TChildEnd end = RunLimited(bigBytes.size(), true, [&] { return model::SaveProgramFile(*big, path); });
  ASSERT_TRUE(end.Exited);
  EXPECT_EQ(end.Code, 0);
  EXPECT_EQ(*sys::ReadWholeFile(path), bigBytes);
}

// By default the limit's signal ends the program at the write that passes
// the limit, losing everything not saved; the save keeps it off, and puts
// the program's own choice back afterwards.
TEST_F(SaveUnderLimit, TheLimitsSignalDoesNotEndTheProgram) {
  const TChildEnd end = RunLimited(512, false, [&] {
    const bool saved = model::SaveProgramFile(*big, path);
    struct sigaction now {};
    ::sigaction(SIGXFSZ, nullptr, &now);
    return saved || now.sa_handler != SIG_DFL;
  });
  ASSERT_TRUE(end.Exited) << "ended by signal " << end.Signal;
  EXPECT_EQ(end.Code, 1);
  EXPECT_EQ(*sys::ReadWholeFile(path), oldBytes);
  EXPECT_EQ(dir.Entries(), 1);
}

TEST_F(SaveUnderLimit, SimulatedMemoryFileKeepsItsPreviousContents) {
  const std::string mem = dir.File("sharp.mem");
  lnk::TSimSharp before;
  std::string error;
  ASSERT_TRUE(before.SaveMemoryFile(mem, &error)) << error;
  const std::string beforeBytes = *sys::ReadWholeFile(mem);
  const TChildEnd end = RunLimited(4096, true, [&] {
    lnk::TSimSharp changed;
    changed.Memory().fill(0x55);
    std::string why;
    return changed.SaveMemoryFile(mem, &why) || why.empty();
  });
  ASSERT_TRUE(end.Exited);
  EXPECT_EQ(end.Code, 1);
  EXPECT_EQ(*sys::ReadWholeFile(mem), beforeBytes);
}

}  // namespace
