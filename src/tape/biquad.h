// A second-order IIR filter section (bilinear transform of the analogue
// prototype), as used by the decoder's band limit.
#pragma once

namespace tape {

class TBiquad {
 public:
  static TBiquad LowPass(double cutoffHz, double q, double sampleRate);
  static TBiquad HighPass(double cutoffHz, double q, double sampleRate);

  float Process(float x) {
    const double y = b0_ * x + z1_;
    z1_ = b1_ * x - a1_ * y + z2_;
    z2_ = b2_ * x - a2_ * y;
    return static_cast<float>(y);
  }

 private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double z1_ = 0, z2_ = 0;
};

}  // namespace tape
