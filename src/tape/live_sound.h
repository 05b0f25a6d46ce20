// Live sound through ALSA: playing a recording to the pocket computer's
// CLOAD and recording its CSAVE, with a progress report about ten times a
// second through which the user can cancel.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "tape/tape_decoder.h"
#include "tape/tape_modulator.h"

namespace tape {

struct TLiveProgress {
  double Seconds = 0;       // played or recorded so far
  double TotalSeconds = 0;  // of a recording being played; 0 while recording
  float Level = 0;          // 0..1, while recording
  bool LeadInFound = false;
  std::size_t Bytes = 0;
  std::size_t Block = 0;  // from 1 once the program bytes have begun
};

// Returns false to cancel.
using TLiveProgressFn = std::function<bool(const TLiveProgress&)>;

enum class TLiveEnd { Finished, Cancelled, Failed };

struct TPlayOutcome {
  TLiveEnd End = TLiveEnd::Failed;
  std::string Error;  // when Failed
};

// Plays what mod renders on the ALSA device (for example "default").
TPlayOutcome PlayTape(const std::string& device, TTapeModulator& mod, const TLiveProgressFn& progress);

struct TRecordOptions {
  std::string Device = "default";
  int SampleRate = 48000;
  std::optional<int> Channel;  // from 0, or the louder one
  // Recording stops when nothing new (lead-in, byte) arrived for this long.
  double SilenceTimeout = 60.0;
};

struct TRecordOutcome {
  TLiveEnd End = TLiveEnd::Failed;
  std::string Error;     // when Failed: the device's or the decoder's message
  TDecodeResult Result;  // when Finished: a good recording
};

// Records from the ALSA device until the recording has ended (its final
// checksum, or a failure the decoder reports), the silence time-out passes,
// or progress cancels.
TRecordOutcome RecordTape(const TRecordOptions& options, const TLiveProgressFn& progress);

}  // namespace tape
