// The whole decoder for a recording of one or more channels, fed with
// interleaved samples in pieces of any size: one chain of half-wave
// detector, demodulator and parser per channel, the louder channel's result
// taken unless a channel was chosen. Memory stays the same however long the
// recording is.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tape/half_wave_detector.h"
#include "tape/tape_demodulator.h"
#include "tape/tape_parser.h"
#include "tape/tape_record.h"

namespace tape {

struct TDecodeResult {
  bool Ok = false;
  std::string Error;  // with its time in the recording
  TTapeRecord Record;
  TSeenFraming Framing = TSeenFraming::Unknown;
  int Channel = 0;  // counted from 0
};

// What a progress display shows while a recording comes in.
struct TDecodeStatus {
  double Seconds = 0;
  float Level = 0;  // 0..1, the louder channel's
  bool LeadInFound = false;
  std::size_t Bytes = 0;
  std::size_t Block = 0;  // from 1, once the body has begun
};

class TTapeDecoder {
 public:
  // channel: the one to read (from 0), or nullopt for the louder one.
  TTapeDecoder(double sampleRate, int channels, std::optional<int> channel = std::nullopt);
  ~TTapeDecoder();

  // frames interleaved frames of the given number of channels.
  void Feed(const float* samples, std::size_t frames);
  // The recording ends here.
  void Finish();

  // The chosen channel has finished: its result is known.
  bool Done() const;
  TDecodeStatus Status() const;
  TDecodeResult Result() const;

 private:
  struct TChain;
  const TChain& Chosen() const;

  double rate_;
  int channels_;
  std::optional<int> channel_;
  std::vector<std::unique_ptr<TChain>> chains_;
  std::size_t frames_ = 0;
};

}  // namespace tape
