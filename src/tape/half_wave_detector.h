// The front of the decoder: takes samples one by one, limits the band to
// the two tones, removes DC, and reports each half-wave between two zero
// crossings that passed a hysteresis of 30 % of the local level.
#pragma once

#include <cstddef>
#include <vector>

#include "tape/biquad.h"

namespace tape {

struct THalfWave {
  double Start = 0;  // seconds
  double End = 0;
  // Far weaker than the signal of the last 50 ms: what filters and noise
  // leave in a dropout, not a tone.
  bool Weak = false;
  double Length() const { return End - Start; }
};

class THalfWaveDetector {
 public:
  explicit THalfWaveDetector(double sampleRate);

  // Takes the next sample; true when it completed a half-wave, given in out.
  bool Feed(float x, THalfWave& out);

  // The time of the next sample in the signal's own time (seconds).
  double Now() const;
  // The local level: mean absolute value over 4 ms, scaled to a sine's peak.
  float Level() const;

 private:
  float BandLimit(float x);

  double rate_;
  // A second-order high-pass below the 2 kHz tone and, where the sample
  // rate leaves room above the 4 kHz tone, a fourth-order low-pass.
  std::vector<TBiquad> filters_;
  // DC removal: the mean over one bit time, taken around the sample.
  std::vector<float> dcRing_;
  double dcSum_ = 0;
  std::size_t dcPos_ = 0;
  std::size_t dcFilled_ = 0;
  // Local level: mean of |y| over 4 ms.
  std::vector<float> levelRing_;
  double levelSum_ = 0;
  std::size_t levelPos_ = 0;
  std::size_t levelFilled_ = 0;
  // Slow level (mean |y| over about 50 ms) and the peak since the last
  // crossing, for telling a dropout from a tone.
  double slowLevel_ = 0;
  double slowAlpha_ = 0;
  float peak_ = 0;
  // Zero crossings.
  long long index_ = 0;  // samples fed
  float prevY_ = 0;
  double lastUp_ = -1, lastDown_ = -1;  // latest sign changes, in samples
  int side_ = 0;                        // -1, 0 (not yet known) or +1
  double lastCrossing_ = -1;
  std::size_t sinceRecompute_ = 0;
};

}  // namespace tape
