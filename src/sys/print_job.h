// A print command running beside the program: the text goes to its
// standard input a piece at a time whenever the program looks in, so the
// screen never waits for the printer, and a command that hangs can be
// ended. The command runs without a shell, in a process group of its own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "sys/reason_text.h"

namespace sys {

// How a print ended.
enum class TPrintStatus : std::uint8_t {
  Ok,
  NoCommand,      // the setting is empty
  NoPipe,         // Code: errno
  CannotStart,    // Code: errno, or 0 when the program was not found by the child
  ExitStatus,     // Code: the exit status
  Signal,         // Code: the signal
  NotHandedOver,  // Code: errno of the write
  Cancelled,      // ended on request
};

struct TPrintResult {
  TPrintStatus Status = TPrintStatus::Ok;
  int Code = 0;
  std::string Program;  // the command's first word
  bool Ok() const { return Status == TPrintStatus::Ok; }
};

// What went wrong, in a language; "" for success.
std::string PrintResultText(const TPrintResult& r, TLanguage language);

class TPrintJob {
 public:
  // Starts command with text for its input. A job that could not start is
  // ended at once, with its result.
  static std::unique_ptr<TPrintJob> Start(const std::string& command, std::string text);
  // A job still running is ended (terminated, then killed) and reaped.
  ~TPrintJob();
  TPrintJob(const TPrintJob&) = delete;
  TPrintJob& operator=(const TPrintJob&) = delete;

  // Hands over what the pipe takes now and collects the command if it has
  // ended; never waits. nowMs (any steady clock) times an end asked for by
  // Cancel. True once the job has ended.
  bool Poll(std::int64_t nowMs);
  bool Ended() const { return ended_; }
  const TPrintResult& Result() const { return result_; }
  // Asks the command to end (SIGTERM to its group); one that has not ended
  // after a grace time is killed on a later Poll.
  void Cancel(std::int64_t nowMs);
  // Waits for the end, the text handed over whole (or, once cancelled,
  // for the grace time before it is killed).
  void Wait();

  static constexpr std::int64_t kKillGraceMs = 2000;

 private:
  TPrintJob() = default;
  void HandOver(bool block);
  void CloseInput();
  bool Reap(bool block);
  void Kill(int sig);

  pid_t pid_ = -1;
  int input_ = -1;
  std::string text_;
  std::size_t sent_ = 0;
  int writeErr_ = 0;
  bool ended_ = false;
  bool cancelled_ = false;
  std::int64_t cancelAt_ = 0;
  TPrintResult result_;
};

}  // namespace sys
