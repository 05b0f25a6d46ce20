// The front of the decoder: takes samples one by one, removes DC and the
// noise above the tones, and reports each half-wave between two zero
// crossings that passed a hysteresis of 30 % of the local level.
#pragma once

#include <cstddef>
#include <vector>

namespace tape {

struct THalfWave {
  double Start = 0;  // seconds
  double End = 0;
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
  float LowPass(float x);

  double rate_;
  // Low-pass (second-order Butterworth), only where the sample rate leaves
  // room above the 4 kHz tone.
  bool lowPass_ = false;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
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
  // Zero crossings.
  long long index_ = 0;  // samples fed
  float prevY_ = 0;
  double lastUp_ = -1, lastDown_ = -1;  // latest sign changes, in samples
  int side_ = 0;                        // -1, 0 (not yet known) or +1
  double lastCrossing_ = -1;
  std::size_t sinceRecompute_ = 0;
};

}  // namespace tape
