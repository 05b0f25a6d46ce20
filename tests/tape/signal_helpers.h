// Signals for the tape tests: rendering tape bytes, decoding samples in
// pieces, and the damage a real recording suffers.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "tape/tape_decoder.h"
#include "tape/tape_modulator.h"

namespace tape::test {

inline std::vector<float> Render(const TTapeBytes& bytes, const TModulatorOptions& options) {
  TTapeModulator mod(bytes, options);
  std::vector<float> out(mod.TotalSamples());
  std::size_t at = 0;
  // Odd piece sizes, so the rendering cannot depend on how it is cut.
  while (const std::size_t n = mod.Render(out.data() + at, std::min<std::size_t>(997, out.size() - at))) at += n;
  out.resize(at);
  return out;
}

inline TDecodeResult Decode(const std::vector<float>& samples, double rate, int channels = 1,
                            std::optional<int> channel = std::nullopt, std::size_t piece = 1013) {
  TTapeDecoder dec(rate, channels, channel);
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  for (std::size_t f = 0; f < frames && !dec.Done(); f += piece)
    dec.Feed(samples.data() + f * static_cast<std::size_t>(channels), std::min(piece, frames - f));
  dec.Finish();
  return dec.Result();
}

// White Gaussian noise for the given signal-to-noise ratio over the whole
// band, taken against the tone's power (amplitude^2 / 2).
inline void AddNoise(std::vector<float>& s, double snrDb, unsigned seed) {
  std::mt19937 gen(seed);
  const double sigma = ToneAmplitude / std::numbers::sqrt2 / std::pow(10.0, snrDb / 20.0);
  std::normal_distribution<double> noise(0.0, sigma);
  for (float& v : s) v = static_cast<float>(v + noise(gen));
}

// Played back faster by factor (1.05 = 5 % fast): linear interpolation.
inline std::vector<float> AtSpeed(const std::vector<float>& s, double factor) {
  std::vector<float> out;
  for (double pos = 0; pos + 1 < static_cast<double>(s.size()); pos += factor) {
    const std::size_t i = static_cast<std::size_t>(pos);
    const double f = pos - static_cast<double>(i);
    out.push_back(static_cast<float>(s[i] * (1 - f) + s[i + 1] * f));
  }
  return out;
}

inline void Invert(std::vector<float>& s) {
  for (float& v : s) v = -v;
}

inline void AddHum(std::vector<float>& s, double rate, double amplitude, double hz = 50.0) {
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<float>(s[i] + amplitude * std::sin(2 * std::numbers::pi * hz * static_cast<double>(i) / rate));
}

inline void AddOffset(std::vector<float>& s, float offset) {
  for (float& v : s) v += offset;
}

// Gain running linearly from `from` to `to` over the recording.
inline void GainRamp(std::vector<float>& s, double from, double to) {
  for (std::size_t i = 0; i < s.size(); ++i)
    s[i] = static_cast<float>(s[i] * (from + (to - from) * static_cast<double>(i) / static_cast<double>(s.size())));
}

inline void Dropout(std::vector<float>& s, double rate, double atSeconds, double seconds) {
  const std::size_t a = static_cast<std::size_t>(atSeconds * rate);
  const std::size_t b = std::min(s.size(), static_cast<std::size_t>((atSeconds + seconds) * rate));
  for (std::size_t i = a; i < b; ++i) s[i] = 0.0f;
}

// Interleaves mono signals into frames.
inline std::vector<float> Interleave(const std::vector<float>& left, const std::vector<float>& right) {
  std::vector<float> out;
  for (std::size_t i = 0; i < std::min(left.size(), right.size()); ++i) {
    out.push_back(left[i]);
    out.push_back(right[i]);
  }
  return out;
}

}  // namespace tape::test
