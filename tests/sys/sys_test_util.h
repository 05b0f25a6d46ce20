// Helpers of the file tests: scratch directories with their entries, file
// contents and kinds, and running a piece of a test as an unprivileged user.
#pragma once

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "sys/files.h"

namespace systest {

using lnktest::TTempDir;

inline std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

inline void Put(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
inline std::string Get(const std::string& path) { return sys::ReadWholeFile(path).value_or("<unreadable>"); }

inline struct stat LStat(const std::string& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st;
}
inline struct stat Stat(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st;
}

// The user and group "nobody" of Debian.
inline constexpr uid_t NobodyUid = 65534;
inline constexpr gid_t NobodyGid = 65534;

inline bool IsRoot() { return ::geteuid() == 0; }

// Runs fn in a child process as nobody (with the extra groups given) and
// gives its result, 0 meaning everything held; nullopt when this process
// cannot change its user (it is not root).
inline std::optional<int> RunAsNobody(const std::function<int()>& fn, const std::vector<gid_t>& groups = {}) {
  if (!IsRoot()) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid == 0) {
    if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(NobodyGid) != 0 || ::setuid(NobodyUid) != 0)
      ::_exit(99);
    ::_exit(fn());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

}  // namespace systest
