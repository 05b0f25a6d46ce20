// From half-waves to bytes: finds the lead-in and measures the speed from
// it, re-synchronises on every start bit (long half-waves after at least
// half a bit time of short ones), reads the four data bits of each nibble
// by how much of their time long half-waves cover, and counts the stop bits
// that tell the framing. Bytes go to a TTapeParser.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>

#include "tape/half_wave_detector.h"
#include "tape/tape_format.h"
#include "tape/tape_parser.h"

namespace tape {

// The framing seen in a recording; Mixed when header and body disagree.
enum class TSeenFraming { Unknown, Standard, FirstRom, Mixed };

std::string FramingText(TSeenFraming f);

class TTapeDemodulator {
 public:
  explicit TTapeDemodulator(TTapeParser& parser) : parser_(parser) {}

  void Feed(const THalfWave& hw);
  // No half-wave came up to now (seconds): a transmission that stays silent
  // for long enough has ended.
  void AdvanceTo(double now);
  // The recording is over.
  void Finish(double now);

  bool LeadInFound() const { return leadInFound_; }
  bool Finished() const { return finished_; }
  // The length of a half-wave of the 1 tone, as measured in the lead-in.
  double MeasuredHalfWave() const { return short_; }
  TSeenFraming Framing() const;

 private:
  enum class TState { SeekLeadIn, SeekStart, InNibble };
  enum class TKind { Short, Long, Silence };

  TKind Kind(const THalfWave& hw) const;
  // Of the time from a to b: how much long half-waves cover, and how much
  // any half-wave that is not silence covers.
  struct TCover {
    double Long = 0;
    double Signal = 0;
  };
  TCover Cover(double a, double b) const;
  void FeedLeadIn(const THalfWave& hw);
  void SeekStart();
  void StartBit(double t0);
  void ReadNibble();
  void EndOfTransmission(double at);
  void Fail(double at, const std::string& what);
  void MeasureSpeed();
  void ResetLeadIn();
  double BitTime() const { return 16.0 * short_; }

  TTapeParser& parser_;
  TState state_ = TState::SeekLeadIn;
  bool finished_ = false;
  bool leadInFound_ = false;
  double short_ = tape::ShortHalfWave;

  // Lead-in search: the run of 1-tone half-waves and the last of their lengths.
  double leadTime_ = 0;
  std::array<float, 256> leadLengths_{};
  std::size_t leadCount_ = 0;
  std::uint32_t oddFlags_ = 0;  // which of the last 32 half-waves were not of the 1 tone

  // Start-bit search: stop bits begin at searchFrom_; long half-waves that
  // start before candidateFrom_ were tried already.
  double searchFrom_ = 0;
  double candidateFrom_ = 0;

  // The nibble being read.
  double t0_ = 0;
  std::deque<THalfWave> recent_;
  double lastEnd_ = 0;  // previous nibble's data end, for counting stop bits
  bool anyNibble_ = false;

  // Bytes.
  std::size_t nibbles_ = 0;
  std::uint8_t high_ = 0;
  double byteTime_ = 0;
  // Stop bits seen after the low nibble: [0] in the header, [1] in the body;
  // index = count (0..7).
  std::array<std::array<std::size_t, 8>, 2> lowStops_{};
};

}  // namespace tape
