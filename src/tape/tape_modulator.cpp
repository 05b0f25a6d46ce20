// Rendering tape bytes as sound.
#include "tape/tape_modulator.h"

#include <cmath>
#include <numbers>

namespace tape {

// Frames bytes into bits and renders each bit as a stretch of sine wave. The constructor fixes the
// bit and sample totals; Render then steps next_ through the samples, finds the bit each one falls
// in and asks BitAt for its value, so pieces join without a break. FrameByte leaves start bits as
// zeros: 0x70 with stops 1 and 5 gives 0xF82E, 16 bits, which fills the result type completely.
std::uint16_t FrameByte(std::uint8_t b, TNibbleStops stops, int* count) {
  std::uint16_t bits = 0;
  int n = 0;
  auto nibble = [&](unsigned v, int stopBits) {
    ++n;  // start bit 0
    for (int i = 0; i < 4; ++i) bits = static_cast<std::uint16_t>(bits | ((v >> i) & 1u) << n++);
    for (int i = 0; i < stopBits; ++i) bits = static_cast<std::uint16_t>(bits | 1u << n++);
  };
  nibble(b >> 4u, stops.AfterHigh);
  nibble(b & 15u, stops.AfterLow);
  if (count) *count = n;
  return bits;
}

namespace {

// Ten is two start bits and eight data bits. The sum must match the count FrameByte packs, or
// BitAt would pick the wrong bits.
std::size_t BitsPerByte(TNibbleStops s) { return static_cast<std::size_t>(10 + s.AfterHigh + s.AfterLow); }

}  // namespace

TTapeModulator::TTapeModulator(const TTapeBytes& bytes, const TModulatorOptions& options)
    : bytes_(bytes), options_(options) {
  // Rounded to whole bits: 2.0 seconds give 1000.
  leadBits_ = static_cast<std::size_t>(std::lround(options.LeadInSeconds / BitSeconds));
  headerBitsPerByte_ = BitsPerByte(HeaderStops(options.Framing));
  bodyBitsPerByte_ = BitsPerByte(BodyStops(options.Framing));
  totalBits_ = leadBits_ + bytes.Header.size() * headerBitsPerByte_ + bytes.Body.size() * bodyBitsPerByte_ +
               static_cast<std::size_t>(TrailerBits);
  const double seconds = static_cast<double>(totalBits_) * BitSeconds + TrailingSilenceSeconds;
  totalSamples_ = static_cast<std::size_t>(std::ceil(seconds * options.SampleRate));
}

// Takes off the lead-in, then the header, to find the byte and the bit within it. With 1000
// lead-in bits and a standard 10-byte header of 160 bits, index 1165 is bit 5 of the first body
// byte, the stop bit after its high nibble.
bool TTapeModulator::BitAt(std::size_t index) {
  if (index < leadBits_) return true;
  index -= leadBits_;
  std::size_t byte = 0;
  std::size_t within = 0;
  const std::size_t headerBits = bytes_.Header.size() * headerBitsPerByte_;
  if (index < headerBits) {
    byte = index / headerBitsPerByte_;
    within = index % headerBitsPerByte_;
  } else {
    index -= headerBits;
    if (index >= bytes_.Body.size() * bodyBitsPerByte_) return true;  // the trailer
    // Body bytes are numbered on from the header's, so one cache key serves both.
    byte = bytes_.Header.size() + index / bodyBitsPerByte_;
    within = index % bodyBitsPerByte_;
  }
  if (byte != cachedByte_) {
    const bool inHeader = byte < bytes_.Header.size();
    const std::uint8_t value = inHeader ? bytes_.Header[byte] : bytes_.Body[byte - bytes_.Header.size()];
    cachedBits_ = FrameByte(value, inHeader ? HeaderStops(options_.Framing) : BodyStops(options_.Framing), nullptr);
    cachedByte_ = byte;
  }
  return (cachedBits_ >> within) & 1u;
}

float TTapeModulator::Quantized(double v) const {
  const double steps = options_.Depth == TSampleDepth::Bits8 ? 127.0 : 32767.0;
  return static_cast<float>(std::round(v * steps) / steps);
}

std::size_t TTapeModulator::Render(float* out, std::size_t max) {
  const double rate = options_.SampleRate;
  std::size_t n = 0;
  for (; n < max && next_ < totalSamples_; ++n, ++next_) {
    // Each sample is taken in the middle of its period: at 8 kHz the 4 kHz
    // tone then alternates between its peaks instead of sitting on zero.
    const double t = (static_cast<double>(next_) + 0.5) / rate;
    // Time comes from the sample index, not from a running sum, so rounding errors do not build up
    // and the piece size does not change the output.
    const double bitPos = t / BitSeconds;
    const std::size_t bit = static_cast<std::size_t>(bitPos);
    // Past the last bit only the trailing silence is left.
    if (bit >= totalBits_) {
      out[n] = 0.0f;
      continue;
    }
    // Both tones fit a bit exactly, so every bit starts on the zero line
    // with a rising half-wave and the signal stays continuous.
    const double cycles = BitAt(bit) ? 8.0 : 4.0;
    const double phase = 2.0 * std::numbers::pi * cycles * (bitPos - static_cast<double>(bit));
    out[n] = Quantized(ToneAmplitude * std::sin(phase));
  }
  return n;
}

}  // namespace tape
