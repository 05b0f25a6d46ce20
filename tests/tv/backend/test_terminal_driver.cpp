#include "tv/backend/terminal_driver.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

// Runs CreateTerminalDriver in a child process that has no controlling
// terminal; returns the child's exit status: 0 when it failed cleanly with
// a message starting with `want`.
int OpenWithoutTerminal(const char* want) {
  const pid_t pid = fork();
  if (pid == 0) {
    setsid();  // no controlling terminal from here on
    std::string error;
    auto d = tv::CreateTerminalDriver(&error);
    _exit(d == nullptr && error.rfind(want, 0) == 0 ? 0 : 1);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100;
}

TEST(TerminalDriver, WithoutATerminalItFailsWithAMessageInsteadOfExiting) {
  EXPECT_EQ(OpenWithoutTerminal("no terminal"), 0);
}

}  // namespace
