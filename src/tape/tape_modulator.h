// Turns tape bytes into sound: the lead-in, every byte as framed nibbles of
// 2 kHz and 4 kHz tone, the trailer and a short silence, rendered in pieces
// so a recording of any length needs no more memory than one piece.
#pragma once

#include <cstddef>
#include <cstdint>

#include "tape/tape_bytes.h"
#include "tape/tape_format.h"

namespace tape {

enum class TSampleDepth { Bits16, Bits8 };

struct TModulatorOptions {
  int SampleRate = 48000;
  double LeadInSeconds = 2.0;
  TTapeFraming Framing = TTapeFraming::Standard;
  TSampleDepth Depth = TSampleDepth::Bits16;
};

inline constexpr int MinSampleRate = 8000;
inline constexpr int MaxSampleRate = 96000;
inline constexpr double MinLeadInSeconds = 0.5;
inline constexpr double MaxLeadInSeconds = 60.0;
inline constexpr double TrailingSilenceSeconds = 0.062;
inline constexpr float ToneAmplitude = 0.75f;

class TTapeModulator {
 public:
  // bytes must stay alive while the modulator renders.
  TTapeModulator(const TTapeBytes& bytes, const TModulatorOptions& options);

  // Writes up to max samples (mono, -1..1, already at the sample depth's
  // steps) and returns how many; 0 once the recording is complete.
  std::size_t Render(float* out, std::size_t max);

  std::size_t TotalSamples() const { return totalSamples_; }
  std::size_t RenderedSamples() const { return next_; }
  std::size_t TotalBits() const { return totalBits_; }
  const TModulatorOptions& Options() const { return options_; }

 private:
  bool BitAt(std::size_t index);
  float Quantized(double v) const;

  const TTapeBytes& bytes_;
  TModulatorOptions options_;
  std::size_t leadBits_ = 0;
  std::size_t headerBitsPerByte_ = 0;
  std::size_t bodyBitsPerByte_ = 0;
  std::size_t totalBits_ = 0;
  std::size_t totalSamples_ = 0;
  std::size_t next_ = 0;
  // The byte whose bits are being rendered, kept so each bit is looked up
  // without re-framing its byte.
  std::size_t cachedByte_ = static_cast<std::size_t>(-1);
  std::uint16_t cachedBits_ = 0;
};

// The bits of one byte in time order, as the lowest bits of the result
// (bit 0 first): start, high nibble LSB first, stops, start, low nibble,
// stops. *count receives how many there are.
std::uint16_t FrameByte(std::uint8_t b, TNibbleStops stops, int* count);

}  // namespace tape
