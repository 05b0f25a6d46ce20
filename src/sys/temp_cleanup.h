// The temporary file of a write in progress, known to the signal handlers so
// that a program ended by SIGTERM, SIGINT, SIGHUP or SIGQUIT leaves none.
#pragma once

#include <csignal>

namespace sys {

// Blocks the termination signals on this thread for the lifetime of the
// object, so a step that must not be cut in two (creating and naming the
// temporary file, renaming it, writing a file in place) finishes first; the
// signal arrives afterwards.
class TTerminationBlock {
 public:
  TTerminationBlock();
  ~TTerminationBlock();
  TTerminationBlock(const TTerminationBlock&) = delete;
  TTerminationBlock& operator=(const TTerminationBlock&) = delete;

 private:
  sigset_t old_;
};

// Names the file a signal handler may remove now (nullptr: none). Only one
// write is in progress at a time.
void SetRemovableTemp(const char* path);

// Async-signal-safe: removes the file SetRemovableTemp named, if any. Every
// termination path of the program calls it: the handlers installed below,
// those of the terminal driver, and RunError.
void RemoveTempNow();

// For programs without handlers of their own (kobalin-conv, the resource
// builder): SIGTERM, SIGINT, SIGHUP and SIGQUIT remove the temporary file,
// then end the program as the signal would have. A signal that is ignored
// (nohup) stays ignored; a handler someone else installed stays.
void InstallTempCleanupOnSignals();

}  // namespace sys
