// Printing through a command that reads the text on its standard input.
#include "sys/print_command.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "sys/files.h"

extern char** environ;

namespace sys {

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
  posix_spawn_file_actions_adddup2(&actions, pipefd[0], STDIN_FILENO);
  int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devnull >= 0) {
    posix_spawn_file_actions_adddup2(&actions, devnull, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, devnull, STDERR_FILENO);
  }
  std::vector<char*> argv;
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
  struct sigaction ignore {
  }, old{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGPIPE, &ignore, &old);
  bool wrote = WriteAll(pipefd[1], text);
  int werr = errno;
  ::close(pipefd[1]);
  ::sigaction(SIGPIPE, &old, nullptr);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return "cannot start \"" + args[0] + "\"";
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    return "\"" + args[0] + "\" ended with exit status " + std::to_string(WEXITSTATUS(status));
  if (WIFSIGNALED(status)) return "\"" + args[0] + "\" was stopped by signal " + std::to_string(WTERMSIG(status));
  if (!wrote) return std::string("the text could not be handed over: ") + std::strerror(werr);
  return {};
}

}  // namespace sys
