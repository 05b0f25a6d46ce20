// Reading bits and bytes from half-waves.
#include "tape/tape_demodulator.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tape {

namespace {

// Half-waves of the 1 tone in the lead-in, before the speed is known: the
// nominal 125 us with room for the speed range and coarse sample rates.
constexpr double LeadShortMin = 80e-6;
constexpr double LeadShortMax = 175e-6;
constexpr double LeadBreak = 1e-3;          // a gap this long ends a lead-in
constexpr double MinLeadIn = 0.25;          // seconds of lead-in before it counts
constexpr int MaxOddInLeadIn = 8;           // of the last 32 half-waves
constexpr double LongFactor = 1.5;          // short/long boundary in short half-waves
constexpr double SilenceFactor = 6.0;       // longer than this: no signal
constexpr double MinStopRun = 0.5;          // bit times of 1 tone before a start bit
constexpr double MaxLongBeforeStart = 0.5;  // of that time, at most this much long
constexpr double EndAfterBits = 12.0;       // no start bit within this: end of transmission
constexpr double ClearZero = 0.65;          // a slot this much long is a 0
constexpr double ClearOne = 0.35;           // this little long is a 1; between: unclear
constexpr double MaxSilentPart = 0.3;       // of a slot without signal
constexpr std::size_t HeaderBytes = HeaderLength;

// The count that occurs most often, or -1.
int MostFrequent(const std::array<std::size_t, 8>& h) {
  const auto it = std::max_element(h.begin(), h.end());
  return *it == 0 ? -1 : static_cast<int>(it - h.begin());
}

}  // namespace

std::string FramingText(TSeenFraming f) {
  switch (f) {
    case TSeenFraming::Standard:
      return std::string(FramingName(TTapeFraming::Standard));
    case TSeenFraming::FirstRom:
      return std::string(FramingName(TTapeFraming::FirstRom));
    case TSeenFraming::Mixed:
      return "unusual (header and body framing differ)";
    default:
      return "unknown";
  }
}

TSeenFraming TTapeDemodulator::Framing() const {
  const int header = MostFrequent(lowStops_[0]);
  const int body = MostFrequent(lowStops_[1]);
  auto of = [](int stops, int standard, int first) {
    if (stops < 0) return TSeenFraming::Unknown;
    if (stops >= standard) return TSeenFraming::Standard;
    return stops == first ? TSeenFraming::FirstRom : TSeenFraming::Mixed;
  };
  const TSeenFraming h =
      of(header, HeaderStops(TTapeFraming::Standard).AfterLow, HeaderStops(TTapeFraming::FirstRom).AfterLow);
  const TSeenFraming b =
      of(body, BodyStops(TTapeFraming::Standard).AfterLow, BodyStops(TTapeFraming::FirstRom).AfterLow);
  if (b == TSeenFraming::Unknown) return h;
  if (h == TSeenFraming::Unknown) return b;
  return h == b ? h : TSeenFraming::Mixed;
}

TTapeDemodulator::TKind TTapeDemodulator::Kind(const THalfWave& hw) const {
  const double length = hw.Length();
  if (hw.Weak || length > SilenceFactor * short_) return TKind::Silence;
  return length > LongFactor * short_ ? TKind::Long : TKind::Short;
}

void TTapeDemodulator::Fail(double at, const std::string& what) {
  parser_.Abort(at, what);
  finished_ = true;
}

void TTapeDemodulator::Feed(const THalfWave& hw) {
  if (finished_) return;
  if (state_ == TState::SeekLeadIn) return FeedLeadIn(hw);
  recent_.push_back(hw);
  if (state_ == TState::InNibble) {
    if (hw.End >= t0_ + 5.0 * BitTime()) ReadNibble();
    return;
  }
  while (recent_.front().End < hw.End - 2.0 * BitTime()) recent_.pop_front();
  const TKind kind = Kind(hw);
  if (!anyNibble_) {
    // Still in the lead-in: keep measuring; a gap means it was none.
    if (kind == TKind::Silence) {
      leadInFound_ = false;
      short_ = tape::ShortHalfWave;
      state_ = TState::SeekLeadIn;
      recent_.clear();
      return ResetLeadIn();
    }
    if (kind == TKind::Short) leadLengths_[leadCount_++ % leadLengths_.size()] = static_cast<float>(hw.Length());
  } else if (hw.End > searchFrom_ + EndAfterBits * BitTime()) {
    return EndOfTransmission(searchFrom_);
  } else if (kind == TKind::Silence) {
    // The tone never pauses between the nibbles of one recording.
    return Fail(hw.Start, "the signal is lost (dropout)");
  }
  SeekStart();
}

void TTapeDemodulator::ResetLeadIn() {
  leadTime_ = 0;
  leadCount_ = 0;
  oddFlags_ = 0;
}

void TTapeDemodulator::MeasureSpeed() {
  const std::size_t n = std::min(leadCount_, leadLengths_.size());
  if (n == 0) return;
  std::array<float, 256> copy = leadLengths_;
  std::nth_element(copy.begin(), copy.begin() + static_cast<std::ptrdiff_t>(n / 2),
                   copy.begin() + static_cast<std::ptrdiff_t>(n));
  short_ = copy[n / 2];
}

void TTapeDemodulator::FeedLeadIn(const THalfWave& hw) {
  const double d = hw.Length();
  const bool one = d >= LeadShortMin && d <= LeadShortMax;
  oddFlags_ = oddFlags_ << 1 | (one ? 0u : 1u);
  if (d > LeadBreak || std::popcount(oddFlags_) > MaxOddInLeadIn) return ResetLeadIn();
  if (!one) return;
  leadTime_ += d;
  leadLengths_[leadCount_++ % leadLengths_.size()] = static_cast<float>(d);
  if (leadTime_ < MinLeadIn) return;
  leadInFound_ = true;
  MeasureSpeed();
  state_ = TState::SeekStart;
  searchFrom_ = hw.End;
  candidateFrom_ = hw.End;
  recent_.clear();
  recent_.push_back(hw);
}

TTapeDemodulator::TCover TTapeDemodulator::Cover(double a, double b) const {
  TCover c;
  for (const THalfWave& hw : recent_) {
    const double overlap = std::min(b, hw.End) - std::max(a, hw.Start);
    if (overlap <= 0) continue;
    const TKind kind = Kind(hw);
    if (kind == TKind::Silence) continue;
    c.Signal += overlap;
    if (kind == TKind::Long) c.Long += overlap;
  }
  return c;
}

void TTapeDemodulator::SeekStart() {
  // A start bit begins with a long half-wave after which long ones fill
  // most of half a bit time, and before which they fill no more than half
  // of it. Judged by time covered, a half-wave split or merged by noise
  // does not hide it, and the tail of a 0 data bit never passes for one.
  const double half = MinStopRun * BitTime();
  const double latest = recent_.back().End;
  for (const THalfWave& hw : recent_) {
    if (hw.Start < candidateFrom_ || hw.Start < searchFrom_ - 0.25 * BitTime()) continue;
    if (hw.Start + half > latest) return;  // not enough seen yet
    candidateFrom_ = hw.Start + 1e-9;
    if (Kind(hw) != TKind::Long) continue;
    const TCover after = Cover(hw.Start, hw.Start + half);
    const TCover before = Cover(hw.Start - half, hw.Start);
    if (after.Long >= ClearZero * half && before.Long <= MaxLongBeforeStart * half &&
        before.Signal >= (1.0 - MaxSilentPart) * half)
      return StartBit(hw.Start);
  }
}

void TTapeDemodulator::StartBit(double t0) {
  const double bit = BitTime();
  if (!anyNibble_) MeasureSpeed();
  if (anyNibble_ && nibbles_ % 2 == 0) {
    const long stops = std::lround((t0 - lastEnd_) / bit);
    const std::size_t part = nibbles_ / 2 - 1 < HeaderBytes ? 0 : 1;
    ++lowStops_[part][static_cast<std::size_t>(std::clamp(stops, 0L, 7L))];
  }
  anyNibble_ = true;
  t0_ = t0;
  while (!recent_.empty() && recent_.front().End <= t0 - bit) recent_.pop_front();
  state_ = TState::InNibble;
  if (!recent_.empty() && recent_.back().End >= t0_ + 5.0 * bit) ReadNibble();
}

void TTapeDemodulator::ReadNibble() {
  const double bit = BitTime();
  unsigned value = 0;
  for (int k = 0; k < 5; ++k) {
    const double a = t0_ + k * bit;
    const TCover c = Cover(a, a + bit);
    if (bit - c.Signal > MaxSilentPart * bit) return Fail(a, "the signal is lost (dropout)");
    const double share = c.Long / bit;
    const bool zero = share >= ClearZero;
    if (!zero && share > ClearOne)
      return Fail(a, k == 0 ? "a start bit is unclear (noise or a damaged recording)"
                            : "a bit is unclear (noise or a damaged recording)");
    if (k == 0 && !zero) return Fail(a, "a start bit is unclear (noise or a damaged recording)");
    if (k > 0 && !zero) value |= 1u << (k - 1);
  }
  lastEnd_ = t0_ + 5.0 * bit;
  if (nibbles_++ % 2 == 0) {
    high_ = static_cast<std::uint8_t>(value);
    byteTime_ = t0_;
  } else {
    parser_.Feed(static_cast<std::uint8_t>(static_cast<unsigned>(high_) << 4u | value), byteTime_);
    if (parser_.Finished()) {
      finished_ = true;
      return;
    }
  }
  state_ = TState::SeekStart;
  searchFrom_ = lastEnd_;
  candidateFrom_ = lastEnd_ - 0.25 * bit;
  if (!recent_.empty()) SeekStart();
}

void TTapeDemodulator::EndOfTransmission(double at) {
  parser_.End(at);
  finished_ = true;
}

void TTapeDemodulator::AdvanceTo(double now) {
  if (finished_) return;
  const double bit = BitTime();
  if (state_ == TState::InNibble && now >= t0_ + 6.0 * bit) ReadNibble();
  if (!finished_ && state_ == TState::SeekStart && anyNibble_ && now > searchFrom_ + EndAfterBits * bit)
    EndOfTransmission(searchFrom_);
}

void TTapeDemodulator::Finish(double now) {
  if (finished_) return;
  if (state_ == TState::InNibble) ReadNibble();
  if (!finished_) EndOfTransmission(anyNibble_ ? searchFrom_ : now);
}

}  // namespace tape
