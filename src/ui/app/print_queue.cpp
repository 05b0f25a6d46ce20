// The queue of print jobs.
#include "ui/app/print_queue.h"

namespace ui {

std::string PrintFailedText(const std::string& why) {
  return "\x03"
         "Drucken fehlgeschlagen:\r\x03" +
         why;
}

TPrintQueue::TPrintQueue(std::function<std::int64_t()> clock) : clock_(std::move(clock)) {}

TPrintQueue::~TPrintQueue() = default;  // a running job ends with its TPrintJob

void TPrintQueue::Add(const std::string& command, std::string text) {
  waiting_.push_back({command, std::move(text)});
  // With a job running, the new one only waits; Poll or WaitAll starts it later.
  if (!running_) StartNext();
}

void TPrintQueue::StartNext() {
  // Drops the ended job first, so with nothing waiting running_ stays null and Busy turns false.
  running_.reset();
  if (waiting_.empty()) return;
  TWaiting next = std::move(waiting_.front());
  waiting_.pop_front();
  running_ = sys::TPrintJob::Start(next.Command, std::move(next.Text));
  since_ = clock_();
}

std::vector<sys::TPrintResult> TPrintQueue::Poll() {
  std::vector<sys::TPrintResult> ended;
  // A job that ends at once (it could not start) lets the next one go.
  while (running_ && running_->Poll(clock_())) {
    // The result must be taken before StartNext, which destroys the job.
    ended.push_back(running_->Result());
    StartNext();
  }
  return ended;
}

bool TPrintQueue::OverTime(std::int64_t timeoutMs) {
  if (!running_ || running_->Ended()) return false;
  const std::int64_t now = clock_();
  if (now - since_ < timeoutMs) return false;
  // Restarts the stretch: with a limit of 60000 ms, asking at 60000 gives true, and the next true
  // comes at 120000 at the earliest.
  since_ = now;
  return true;
}

std::string TPrintQueue::RunningProgram() const { return running_ ? running_->Result().Program : std::string(); }

void TPrintQueue::CancelRunning() {
  // The job stays in running_, so the next one starts only when Poll or WaitAll finds this one
  // ended.
  if (running_) running_->Cancel(clock_());
}

std::vector<sys::TPrintResult> TPrintQueue::WaitAll() {
  std::vector<sys::TPrintResult> ended;
  while (running_) {
    running_->Wait();
    ended.push_back(running_->Result());
    StartNext();
  }
  return ended;
}

}  // namespace ui
