// Print commands in the background.
#include "sys/print_job.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "sys/print_command.h"

extern char** environ;

namespace sys {

namespace {

// Writes without letting a closed pipe end the program: SIGPIPE is held
// for this thread during the write and a pending one is taken back.
ssize_t WriteNoSigpipe(int fd, const char* p, std::size_t n) {
  sigset_t pipeSet, old;
  sigemptyset(&pipeSet);
  sigaddset(&pipeSet, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSet, &old);
  ssize_t w;
  do {
    w = ::write(fd, p, n);
  } while (w < 0 && errno == EINTR);
  const int err = errno;
  // The signal must be taken back before the old mask returns, or it would be delivered then. The
  // zero timeout ends the loop as soon as none is pending.
  if (w < 0 && err == EPIPE) {
    const timespec zero{0, 0};
    while (sigtimedwait(&pipeSet, nullptr, &zero) > 0) {
    }
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
  // The sigtimedwait loop ends by setting errno to EAGAIN. Without this, HandOver would take a
  // closed pipe for a full one and try again.
  errno = err;
  return w;
}

std::string Quoted(const std::string& program) { return "\"" + program + "\""; }

}  // namespace

std::string PrintResultText(const TPrintResult& r, TLanguage language) {
  const bool de = language == TLanguage::German;
  const std::string p = Quoted(r.Program);
  switch (r.Status) {
    case TPrintStatus::Ok:
      return {};
    case TPrintStatus::NoCommand:
      return de ? "Es ist kein Druckbefehl eingestellt (print= in Kobalin.kcf)." : "no print command is set";
    case TPrintStatus::NoPipe:
      return (de ? "Die Leitung zum Druckbefehl l\x84sst sich nicht anlegen: " : "cannot create a pipe: ") +
             ErrnoText(r.Code, language);
    case TPrintStatus::CannotStart:
      // Code 0 comes from Reap, for a command that exited with 127: there is no errno to explain.
      if (r.Code == 0) return de ? p + " l\x84sst sich nicht starten" : "cannot start " + p;
      return (de ? p + " l\x84sst sich nicht starten: " : "cannot start " + p + ": ") + ErrnoText(r.Code, language);
    case TPrintStatus::ExitStatus:
      return p + (de ? " endete mit dem Status " : " ended with exit status ") + std::to_string(r.Code);
    case TPrintStatus::Signal:
      return p + (de ? " wurde durch das Signal " + std::to_string(r.Code) + " beendet"
                     : " was stopped by signal " + std::to_string(r.Code));
    // The German literal is split after \x81 because a hex escape swallows every hex digit that
    // follows, and "be" would be two more.
    case TPrintStatus::NotHandedOver:
      return (de ? "Der Text lie\xE1 sich nicht \x81"
                   "bergeben: "
                 : "the text could not be handed over: ") +
             ErrnoText(r.Code, language);
    case TPrintStatus::Cancelled:
      return p + (de ? " wurde abgebrochen" : " was cancelled");
  }
  return {};
}

// Every failure returns a job already marked as ended, with its result set, so Poll and Wait never
// touch a process that was not started.
std::unique_ptr<TPrintJob> TPrintJob::Start(const std::string& command, std::string text) {
  std::unique_ptr<TPrintJob> job(new TPrintJob());
  auto args = SplitCommandLine(command);
  if (args.empty()) {
    job->result_.Status = TPrintStatus::NoCommand;
    job->ended_ = true;
    return job;
  }
  job->result_.Program = args[0];
  int pipefd[2];
  // Close-on-exec keeps the write end out of the command; holding it, the command would never see
  // the end of its own input. The dup2 copies made below do not carry the flag.
  if (::pipe2(pipefd, O_CLOEXEC) != 0) {
    job->result_ = {TPrintStatus::NoPipe, errno, args[0]};
    job->ended_ = true;
    return job;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipefd[0], STDIN_FILENO);
  const int devnull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (devnull >= 0) {
    posix_spawn_file_actions_adddup2(&actions, devnull, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, devnull, STDERR_FILENO);
  }
  // A group of its own, so that ending it ends whatever it started, and
  // the default signal actions whatever the program set for itself.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  // Group 0 makes the command the leader of a new group numbered like its pid, which is what Kill
  // addresses as -pid_.
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr,
                           static_cast<short>(POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The error comes back as the return value, not in errno.
  const int rc = ::posix_spawnp(&job->pid_, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipefd[0]);
  if (devnull >= 0) ::close(devnull);
  if (rc != 0) {
    ::close(pipefd[1]);
    job->pid_ = -1;
    job->result_ = {TPrintStatus::CannotStart, rc, args[0]};
    job->ended_ = true;
    return job;
  }
  // The read end is closed here by now, so a write fails with EPIPE once no reader is left.
  // Non-blocking mode lets Poll return when the pipe is full.
  job->input_ = pipefd[1];
  ::fcntl(job->input_, F_SETFL, ::fcntl(job->input_, F_GETFL) | O_NONBLOCK);
  // Nothing is sent yet; the first Poll or Wait begins handing over the text.
  job->text_ = std::move(text);
  return job;
}

// Dropping a running job ends it with hardly any grace: SIGKILL follows unless the command is gone
// right after SIGTERM. The blocking Reap then leaves no zombie behind.
TPrintJob::~TPrintJob() {
  CloseInput();
  if (pid_ > 0 && !ended_) {
    Kill(SIGTERM);
    if (!Reap(false)) {
      Kill(SIGKILL);
      Reap(true);
    }
  }
}

// Call only before Reap has collected the command; afterwards its pid may belong to another
// process.
void TPrintJob::Kill(int sig) {
  // The whole group; the command itself if the group is already gone.
  if (::kill(-pid_, sig) != 0) ::kill(pid_, sig);
}

void TPrintJob::CloseInput() {
  if (input_ >= 0) ::close(input_);
  // The -1 makes repeated calls harmless; several paths close the input without knowing whether
  // another already has.
  input_ = -1;
}

// sent_ carries the position from call to call: if the pipe takes 65536 of 100000 bytes, the next
// call goes on with the remaining 34464.
void TPrintJob::HandOver(bool block) {
  if (input_ < 0) return;
  while (sent_ < text_.size()) {
    const ssize_t w = WriteNoSigpipe(input_, text_.data() + sent_, text_.size() - sent_);
    if (w > 0) {
      sent_ += static_cast<std::size_t>(w);
      continue;
    }
    if (w < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      if (!block) return;
      pollfd p{input_, POLLOUT, 0};
      ::poll(&p, 1, -1);
      continue;
    }
    // The error is only noted here; Reap reports it if the command otherwise ended well.
    writeErr_ = w < 0 ? errno : EIO;
    break;
  }
  // All of it (or all it would take): the end of its input.
  CloseInput();
}

bool TPrintJob::Reap(bool block) {
  int status = 0;
  pid_t r;
  do {
    r = ::waitpid(pid_, &status, block ? 0 : WNOHANG);
  } while (r < 0 && errno == EINTR);
  // Zero comes only from WNOHANG and means the command is still running.
  if (r == 0) return false;
  ended_ = true;
  CloseInput();
  if (r < 0) return true;  // someone else collected it: nothing more to tell
  // The order decides what is reported. Cancelling comes first, since its SIGTERM would otherwise
  // show up as a signal. The write error comes last, because a command that failed often stopped
  // reading as well, and its own status says more.
  if (cancelled_)
    result_.Status = TPrintStatus::Cancelled;
  else if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
    result_ = {TPrintStatus::CannotStart, 0, result_.Program};
  else if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    result_ = {TPrintStatus::ExitStatus, WEXITSTATUS(status), result_.Program};
  else if (WIFSIGNALED(status))
    result_ = {TPrintStatus::Signal, WTERMSIG(status), result_.Program};
  else if (writeErr_ != 0)
    result_ = {TPrintStatus::NotHandedOver, writeErr_, result_.Program};
  return true;
}

// nowMs must come from the same clock as the value given to Cancel, as the grace time is their
// difference. Text is handed over before the check for the end, so repeated calls keep the command
// fed.
bool TPrintJob::Poll(std::int64_t nowMs) {
  if (ended_) return true;
  if (!cancelled_) HandOver(false);
  if (Reap(false)) return true;
  if (cancelled_ && nowMs - cancelAt_ >= kKillGraceMs) Kill(SIGKILL);
  return false;
}

void TPrintJob::Cancel(std::int64_t nowMs) {
  if (ended_ || cancelled_) return;
  cancelled_ = true;
  cancelAt_ = nowMs;
  // Text not yet sent is dropped, and later Poll calls skip HandOver.
  CloseInput();
  Kill(SIGTERM);
}

void TPrintJob::Wait() {
  if (ended_) return;
  if (!cancelled_) {
    // The input has to be closed before the blocking Reap: a command reading to the end of its
    // input would otherwise never finish.
    HandOver(true);
    Reap(true);
    return;
  }
  // Asked to end: it has the grace time, then it is killed.
  constexpr std::int64_t stepMs = 20;
  // The grace time is counted in sleeps of 20 ms from this call, whatever time has passed since
  // Cancel.
  for (std::int64_t waited = 0; waited < kKillGraceMs; waited += stepMs) {
    if (Reap(false)) return;
    const timespec step{0, stepMs * 1000000};
    ::nanosleep(&step, nullptr);
  }
  Kill(SIGKILL);
  Reap(true);
}

}  // namespace sys
