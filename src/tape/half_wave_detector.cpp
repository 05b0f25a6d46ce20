// Zero crossings with hysteresis.
#include "tape/half_wave_detector.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tape/tape_format.h"

namespace tape {

namespace {

constexpr double HighPassHz = 1000.0;
constexpr double LowPassHz = 5500.0;
constexpr double LevelSeconds = 0.004;
constexpr double Hysteresis = 0.3;
constexpr double SlowLevelSeconds = 0.05;
// A half-wave whose peak stays below this share of the slow level is weak.
constexpr double WeakShare = 0.12;
// Below this the signal counts as silence whatever the local level.
constexpr float LevelFloor = 1.0f / 4096.0f;
// Running sums are recomputed now and then so rounding cannot pile up.
constexpr std::size_t RecomputeEvery = 1u << 16;

std::size_t Samples(double seconds, double rate) {
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(seconds * rate)));
}

}  // namespace

THalfWaveDetector::THalfWaveDetector(double sampleRate)
    : rate_(sampleRate),
      dcRing_(Samples(BitSeconds, sampleRate), 0.0f),
      levelRing_(Samples(LevelSeconds, sampleRate), 0.0f),
      slowAlpha_(1.0 / (SlowLevelSeconds * sampleRate)) {
  filters_.push_back(TBiquad::HighPass(HighPassHz, std::numbers::sqrt2 / 2.0, sampleRate));
  const double cutoff = std::min(LowPassHz, 0.45 * sampleRate);
  if (cutoff > 1.2 * OneToneHz) {
    // Butterworth of order four: two sections of these Q.
    filters_.push_back(TBiquad::LowPass(cutoff, 0.5412, sampleRate));
    filters_.push_back(TBiquad::LowPass(cutoff, 1.3066, sampleRate));
  }
}

float THalfWaveDetector::BandLimit(float x) {
  for (TBiquad& f : filters_) x = f.Process(x);
  return x;
}

double THalfWaveDetector::Now() const {
  // The DC window holds the sample half a window back in its middle.
  return (static_cast<double>(index_) - static_cast<double>(dcRing_.size()) / 2.0) / rate_;
}

float THalfWaveDetector::Level() const {
  if (levelFilled_ == 0) return 0.0f;
  return static_cast<float>(levelSum_ / static_cast<double>(levelFilled_) * std::numbers::pi / 2.0);
}

bool THalfWaveDetector::Feed(float raw, THalfWave& out) {
  const float x = BandLimit(raw);
  const std::size_t n = dcRing_.size();
  // The sample in the middle of the window, before the new one goes in.
  const float mid = dcRing_[(dcPos_ + n - n / 2 - 1) % n];
  dcSum_ += static_cast<double>(x) - dcRing_[dcPos_];
  dcRing_[dcPos_] = x;
  dcPos_ = (dcPos_ + 1) % n;
  if (dcFilled_ < n) ++dcFilled_;
  if (++sinceRecompute_ >= RecomputeEvery) {
    sinceRecompute_ = 0;
    dcSum_ = 0;
    for (const float v : dcRing_) dcSum_ += v;
    levelSum_ = 0;
    for (const float v : levelRing_) levelSum_ += v;
  }
  const long long at = index_++;
  if (dcFilled_ < n) return false;
  const float y = mid - static_cast<float>(dcSum_ / static_cast<double>(n));

  const std::size_t m = levelRing_.size();
  levelSum_ += static_cast<double>(std::fabs(y)) - levelRing_[levelPos_];
  levelRing_[levelPos_] = std::fabs(y);
  levelPos_ = (levelPos_ + 1) % m;
  if (levelFilled_ < m) ++levelFilled_;

  slowLevel_ += slowAlpha_ * (std::fabs(y) - slowLevel_);
  peak_ = std::max(peak_, std::fabs(y));

  // Sample positions count from the one now in the middle of the window.
  const double pos = static_cast<double>(at) - static_cast<double>(n / 2);
  if (prevY_ <= 0.0f && y > 0.0f) lastUp_ = pos - 1.0 + prevY_ / (prevY_ - y);
  if (prevY_ >= 0.0f && y < 0.0f) lastDown_ = pos - 1.0 + prevY_ / (prevY_ - y);
  prevY_ = y;

  const float threshold =
      std::max(LevelFloor, static_cast<float>(Hysteresis * levelSum_ / static_cast<double>(levelFilled_)));
  int side = side_;
  if (y > threshold) side = 1;
  if (y < -threshold) side = -1;
  if (side == side_) return false;
  const bool known = side_ != 0;
  side_ = side;
  const double crossing = side > 0 ? lastUp_ : lastDown_;
  const double previous = lastCrossing_;
  lastCrossing_ = crossing;
  const float peak = peak_;
  peak_ = 0;
  if (!known || previous < 0 || crossing <= previous) return false;
  out.Start = previous / rate_;
  out.End = crossing / rate_;
  // The mean of |sin| is 2/pi of its peak.
  out.Weak = peak < WeakShare * slowLevel_ * std::numbers::pi / 2.0;
  return true;
}

}  // namespace tape
