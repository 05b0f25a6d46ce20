// Filter design for TBiquad.
#include "tape/biquad.h"

#include <cmath>
#include <numbers>

namespace tape {

// Taking the tangent prewarps the frequency, so the bilinear transform puts the cutoff at cutoffHz
// itself; this needs cutoffHz below half the sample rate. norm makes the leading denominator
// coefficient 1, which is why Process has no a0.
TBiquad TBiquad::LowPass(double cutoffHz, double q, double sampleRate) {
  const double k = std::tan(std::numbers::pi * cutoffHz / sampleRate);
  const double norm = 1.0 / (1.0 + k / q + k * k);
  TBiquad f;
  f.b0_ = k * k * norm;
  f.b1_ = 2.0 * f.b0_;
  f.b2_ = f.b0_;
  f.a1_ = 2.0 * (k * k - 1.0) * norm;
  f.a2_ = (1.0 - k / q + k * k) * norm;
  return f;
}

TBiquad TBiquad::HighPass(double cutoffHz, double q, double sampleRate) {
  const double k = std::tan(std::numbers::pi * cutoffHz / sampleRate);
  const double norm = 1.0 / (1.0 + k / q + k * k);
  TBiquad f;
  // The numerator sums to norm - 2 norm + norm = 0, so DC is blocked.
  f.b0_ = norm;
  f.b1_ = -2.0 * norm;
  f.b2_ = norm;
  f.a1_ = 2.0 * (k * k - 1.0) * norm;
  f.a2_ = (1.0 - k / q + k * k) * norm;
  return f;
}

}  // namespace tape
