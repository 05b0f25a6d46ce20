// Operating-system services for the rest of the program.
#include "sys/sysutil.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Wraps operating-system calls in small functions that report failure through what they return: a
// fallback path, an empty optional, false or a message. The file writer splits its path to name a
// temporary file, and the print command splits its line into arguments. Both send their bytes
// through one helper that leaves errno for them to report. Signal handling and the umask belong to
// the whole process, so they are changed briefly and then put back.
extern char** environ;

namespace sys {

std::string GetProgramDir() {
  char buf[4096];
  // readlink adds no terminating zero, so the string is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string path(buf, static_cast<std::size_t>(n));
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return "./";
  return path.substr(0, slash + 1);
}

void Bell() {
  // The terminal may be in raw mode and stdout redirected; the controlling
  // terminal is the one that rings.
  int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    [[maybe_unused]] auto r = ::write(fd, "\a", 1);
    ::close(fd);
  } else {
    // Reached when the process has no controlling terminal to open. BEL ends no line, so it could
    // stay in the buffer without the flush.
    std::fputc('\a', stdout);
    std::fflush(stdout);
  }
}

std::string FExpand(std::string_view name) {
  std::string n(name);
  if (!n.empty() && n[0] == '/') return n;
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) return n;
  std::string cwd(buf);
  // In the root directory the slash is already there, and adding another would give "//name".
  if (cwd.empty() || cwd.back() != '/') cwd += '/';
  return cwd + n;
}

TPathParts FSplit(std::string_view path) {
  TPathParts p;
  auto slash = path.rfind('/');
  std::string_view rest = path;
  if (slash != std::string_view::npos) {
    p.Dir = std::string(path.substr(0, slash + 1));
    rest = path.substr(slash + 1);
  }
  // The last dot counts, and a leading one does not: "a/b.tar.gz" gives "a/", "b.tar" and ".gz",
  // while ".profile" is all name with no extension.
  auto dot = rest.rfind('.');
  if (dot != std::string_view::npos && dot != 0) {
    p.Name = std::string(rest.substr(0, dot));
    p.Ext = std::string(rest.substr(dot));
  } else {
    p.Name = std::string(rest);
  }
  return p;
}

bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string data;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    data.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return data;
}

namespace {

// One write may take only part of the data, so the loop drops what was taken and goes on. On
// failure errno still holds the reason, even after the old signal action is put back.
bool WriteAll(int fd, std::string_view data) {
  // A file-size limit must show up as an error, not kill the program.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGXFSZ, &ignore, &old);
  bool ok = true;
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    data.remove_prefix(static_cast<std::size_t>(n));
  }
  int saved = errno;
  ::sigaction(SIGXFSZ, &old, nullptr);
  errno = saved;
  return ok;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view data, std::string* error) {
  auto parts = FSplit(path);
  // The temporary file sits beside the target because rename cannot cross file systems. For
  // "/a/b.txt" the template is "/a/.b.txt.XXXXXX", and mkstemp puts the real name into buf.
  std::string tmpl = parts.Dir + "." + parts.Name + parts.Ext + ".XXXXXX";
  std::string buf = tmpl;
  int fd = ::mkstemp(buf.data());
  if (fd < 0) {
    if (error) *error = std::string("cannot create a file in the directory: ") + std::strerror(errno);
    return false;
  }
  // Keep the permissions an ordinary new file would get.
  mode_t mask = ::umask(0);
  ::umask(mask);
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0)
    ::fchmod(fd, st.st_mode & 07777);
  else
    ::fchmod(fd, 0666 & ~mask);
  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  // Later calls can change errno, so the first failure is kept here for the message.
  int saved = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    saved = errno;
  }
  if (ok && ::rename(buf.c_str(), path.c_str()) != 0) {
    ok = false;
    saved = errno;
  }
  if (!ok) {
    ::unlink(buf.c_str());
    if (error) *error = std::strerror(saved);
    return false;
  }
  return true;
}

std::vector<std::string> SplitCommandLine(std::string_view command) {
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < command.size()) {
    while (i < command.size() && (command[i] == ' ' || command[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < command.size() && command[i] != ' ' && command[i] != '\t') ++i;
    if (i > start) args.emplace_back(command.substr(start, i - start));
  }
  return args;
}

std::string RunPrintCommand(const std::string& command, std::string_view text) {
  auto args = SplitCommandLine(command);
  if (args.empty()) return "no print command is set";
  int pipefd[2];
  if (::pipe2(pipefd, O_CLOEXEC) != 0) return std::string("cannot create a pipe: ") + std::strerror(errno);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Both pipe ends close on exec, but the dup2 copy does not. The child thus keeps its input
  // without holding the write end, which would stop it from ever seeing the end of the text.
  posix_spawn_file_actions_adddup2(&actions, pipefd[0], STDIN_FILENO);
  int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devnull >= 0) {
    posix_spawn_file_actions_adddup2(&actions, devnull, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, devnull, STDERR_FILENO);
  }
  std::vector<char*> argv;
  // These pointers lead into the strings of args, which must stay unchanged until the spawn.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int rc = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipefd[0]);
  if (devnull >= 0) ::close(devnull);
  if (rc != 0) {
    ::close(pipefd[1]);
    return "cannot start \"" + args[0] + "\": " + std::strerror(rc);
  }
  // Ignored only after the spawn, since an ignored signal stays ignored across exec. If the
  // command closes its input early, the write then fails with EPIPE instead of ending this
  // program.
  struct sigaction ignore {}, old {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &old);
  bool wrote = WriteAll(pipefd[1], text);
  int werr = errno;
  ::close(pipefd[1]);
  ::sigaction(SIGPIPE, &old, nullptr);
  int status = 0;
  // The write end is closed by now; a command that reads to the end of its input would otherwise
  // never finish.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // 127 is how a spawned child reports that it could not run the program, so it is tested before
  // the other exit statuses.
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return "cannot start \"" + args[0] + "\"";
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return "\"" + args[0] + "\" ended with exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "\"" + args[0] + "\" was stopped by signal " + std::to_string(WTERMSIG(status));
  // Comes last because a command that quits early also breaks the write, and its own status says
  // more.
  if (!wrote) return std::string("the text could not be handed over: ") + std::strerror(werr);
  return {};
}

}  // namespace sys
