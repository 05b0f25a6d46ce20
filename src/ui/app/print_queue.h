// The program's prints: one print command runs at a time, in the
// background, and the others wait their turn in order; one that runs
// longer than its time-out is offered for cancelling. The screen never
// waits for a printer.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sys/print_job.h"

namespace ui {

// The box text of a print that failed, with its reason.
std::string PrintFailedText(const std::string& why);

class TPrintQueue {
 public:
  // clock: milliseconds of a steady clock (tests give their own).
  explicit TPrintQueue(std::function<std::int64_t()> clock);
  // Jobs still running are cancelled.
  ~TPrintQueue();

  // Prints text with command once the jobs before it have ended.
  void Add(const std::string& command, std::string text);
  // Moves the jobs on without waiting; the results of those that ended.
  std::vector<sys::TPrintResult> Poll();
  // A job running or waiting.
  bool Busy() const { return running_ != nullptr || !waiting_.empty(); }
  std::size_t Waiting() const { return waiting_.size(); }
  // True once for each stretch of timeoutMs the running job has run (since
  // it started, or since the last true): the time to ask about it.
  bool OverTime(std::int64_t timeoutMs);
  // The running job's command name ("" without one).
  std::string RunningProgram() const;
  void CancelRunning();
  // Waits until every job has ended, each text handed over whole; the
  // results in order.
  std::vector<sys::TPrintResult> WaitAll();

 private:
  struct TWaiting {
    std::string Command, Text;
  };
  void StartNext();

  std::function<std::int64_t()> clock_;
  std::unique_ptr<sys::TPrintJob> running_;
  std::int64_t since_ = 0;  // start of the stretch OverTime measures
  std::deque<TWaiting> waiting_;
};

}  // namespace ui
