// Keeps a block from being interrupted as far as Linux lets a user program:
// real-time scheduling and locked memory for the block's duration.
#pragma once

namespace lnk {

// The real-time priority a guard raises its thread to.
int RealTimePriority();

// Raises the calling thread to real-time scheduling and locks the process's
// memory where the system permits it, and restores both when destroyed.
// Where either is not permitted the block simply runs without it. A guard
// made while another active one lives on the same thread does nothing and
// leaves both to the outer one.
class TRealTimeGuard {
 public:
  explicit TRealTimeGuard(bool active);
  ~TRealTimeGuard();
  TRealTimeGuard(const TRealTimeGuard&) = delete;
  TRealTimeGuard& operator=(const TRealTimeGuard&) = delete;

  bool Raised() const { return raised_; }
  bool Locked() const { return locked_; }

 private:
  bool counted_ = false;
  bool raised_ = false;
  bool locked_ = false;
  int oldPolicy_ = 0;
  int oldPriority_ = 0;
};

}  // namespace lnk
