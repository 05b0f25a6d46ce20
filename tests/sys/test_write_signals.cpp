// SIGTERM or SIGINT at any moment of a large save ends the program as the
// signal would, and leaves the target whole (old or new) and no temporary
// file beside it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include "sys/files.h"
#include "sys/temp_cleanup.h"
#include "sys_test_util.h"

namespace {

using namespace systest;

// Saves the two contents in turn for ever, after one byte on ready.
[[noreturn]] void SaveForEver(const std::string& path, const std::string& a, const std::string& b, int ready) {
  sys::InstallTempCleanupOnSignals();
  [[maybe_unused]] ssize_t n = ::write(ready, "r", 1);
  for (;;) {
    sys::WriteFileSafely(path, b);
    sys::WriteFileSafely(path, a);
  }
}

TEST(WriteSignals, NoTemporaryFileOutlivesATerminationSignal) {
  const std::string a(1 << 20, 'a'), b(1 << 20, 'b');
  std::mt19937 rng(20240601);
  int mixed = 0;
  for (int run = 0; run < 300; ++run) {
    TTempDir d;
    const std::string target = d.File("P.SBS");
    Put(target, a);
    // Every third run the file has a second name: it is written in place.
    const bool inPlace = run % 3 == 0;
    if (inPlace) {
      ASSERT_EQ(::link(target.c_str(), d.File("Q.SBS").c_str()), 0);
    }
    const int sig = run % 2 ? SIGTERM : SIGINT;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    if (pid == 0) SaveForEver(target, a, b, ready[1]);
    char c;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::close(ready[1]);
    ::usleep(static_cast<useconds_t>(rng() % 6000));
    ::kill(pid, sig);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << run;
    EXPECT_EQ(WTERMSIG(status), sig) << run;
    const std::vector<std::string> want =
        inPlace ? std::vector<std::string>{"P.SBS", "Q.SBS"} : std::vector<std::string>{"P.SBS"};
    ASSERT_EQ(Entries(d.Path()), want) << "run " << run;
    const std::string now = Get(target);
    EXPECT_TRUE(now == a || now == b) << "run " << run << ": " << now.size() << " bytes";
    if (inPlace) {
      EXPECT_EQ(Stat(d.File("Q.SBS")).st_ino, Stat(target).st_ino);
    }
    mixed += now == b;
  }
  // The signals came at different moments, not always before the first save.
  EXPECT_GT(mixed, 0);
}

}  // namespace
