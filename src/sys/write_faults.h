// The steps of the safe writer that a test can make fail, to show that a
// failure at any of them keeps what the user had.
#pragma once

#include <cstdint>

namespace sys {

enum class TWriteStep : std::uint8_t {
  CreateTemp,    // the temporary file beside the target
  WriteTemp,     // the new contents into it
  KeepOwner,     // its owner and group made the old file's
  KeepMode,      // its mode made the old file's
  FlushTemp,     // fsync of the temporary file
  Rename,        // the temporary file renamed over the target
  CopyOld,       // in place: the copy of the old contents
  FlushCopy,     // in place: fsync of that copy
  WriteInPlace,  // in place: after the new contents went over the old
  FlushInPlace,  // in place: after the file was cut to its new length
  Restore,       // in place: putting the old contents back
};

// Makes the next pass through step fail with errnum, besides the steps
// named before (errnum 0 clears them all). For tests; the writer asks
// InjectedFault at each step.
void FailWriteStepOnce(TWriteStep step, int errnum);
// True (with errno set) once for the step FailWriteStepOnce named.
bool InjectedFault(TWriteStep step);

}  // namespace sys
