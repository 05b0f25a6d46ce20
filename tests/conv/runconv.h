// Runs the built kobalin-conv in a temporary directory (also its current
// directory) and captures what it prints; the program is started directly,
// without a shell, with its standard input and output on pipes and a
// locale the test chooses.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/child_env.h"

namespace conv::test {

struct TResult {
  int Status = -1;
  std::string Out;
  std::string Err;
};

inline std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

inline void WriteFile(const std::filesystem::path& p, const std::string& data) {
  std::ofstream f(p, std::ios::binary);
  f << data;
}

using testsupport::CStrings;
using testsupport::EnvironmentWithLocale;

class ConvTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/kobalin-conv-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string P(const std::string& name) const { return (dir_ / name).string(); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(dir_ / name); }

  // The locale of the next runs: C (not UTF-8) unless a test chooses.
  std::string Locale = "C";

  // Runs kobalin-conv with args; input: the bytes its standard input pipe
  // holds (written before the program starts; the pipe is made large
  // enough, up to the system's limit).
  TResult Run(const std::vector<std::string>& args, const std::string& input = {}) {
    TResult r;
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) {
      ADD_FAILURE() << "pipe: " << std::strerror(errno);
      return r;
    }
    // The whole input must fit the pipe, or writing it would wait for a
    // reader that is not started yet.
    if (input.size() > 65536 && ::fcntl(in[1], F_SETPIPE_SZ, static_cast<int>(input.size())) < 0) {
      ADD_FAILURE() << "standard input of " << input.size() << " bytes does not fit a pipe";
      ::close(in[0]);
      ::close(in[1]);
      ::close(out[0]);
      ::close(out[1]);
      return r;
    }
    EXPECT_EQ(::write(in[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    ::close(in[1]);
    const std::string err = P(".stderr");
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, in[0]);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    posix_spawn_file_actions_addclose(&fa, out[1]);
    posix_spawn_file_actions_addopen(&fa, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const std::string cwd = dir_.string();
    posix_spawn_file_actions_addchdir_np(&fa, cwd.c_str());
    std::vector<std::string> all = {KOBALIN_CONV_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<std::string> env = EnvironmentWithLocale(Locale);
    pid_t pid;
    const int rc = posix_spawn(&pid, all[0].c_str(), &fa, nullptr, CStrings(all).data(), CStrings(env).data());
    posix_spawn_file_actions_destroy(&fa);
    ::close(in[0]);
    ::close(out[1]);
    EXPECT_EQ(rc, 0);
    // Read to the end before waiting: the program may print more than the
    // pipe holds.
    char buf[65536];
    for (ssize_t n; (n = ::read(out[0], buf, sizeof buf)) != 0;) {
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) break;
      r.Out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    if (rc != 0) return r;
    int status = 0;
    waitpid(pid, &status, 0);
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.Err = ReadFile(err);
    std::filesystem::remove(err);
    return r;
  }

  std::filesystem::path dir_;
};

}  // namespace conv::test
