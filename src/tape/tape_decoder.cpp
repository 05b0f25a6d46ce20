// Decoding a recording channel by channel.
#include "tape/tape_decoder.h"

#include <algorithm>

namespace tape {

// Runs a detector, demodulator and parser for each channel in use and answers queries from one of
// these chains. Feed takes one channel's samples at a time and passes finished half-waves to its
// demodulator, which hands bytes to the parser; Finish closes what is still open. With no channel
// fixed, the chain that Chosen picks can change from one piece to the next, as it goes by the
// energy summed so far.
struct TTapeDecoder::TChain {
  explicit TChain(double rate) : detector(rate), demod(parser) {}
  THalfWaveDetector detector;
  TTapeParser parser;
  // Declared after parser because it keeps a reference to it and members are built in this order.
  TTapeDemodulator demod;
  double sumSquares = 0;
};

TTapeDecoder::TTapeDecoder(double sampleRate, int channels, std::optional<int> channel)
    : rate_(sampleRate), channels_(channels), channel_(channel) {
  // Channels not asked for get a null entry, so an index into chains_ is still the channel number.
  for (int c = 0; c < channels; ++c)
    chains_.push_back(!channel || *channel == c ? std::make_unique<TChain>(sampleRate) : nullptr);
}

TTapeDecoder::~TTapeDecoder() = default;

const TTapeDecoder::TChain& TTapeDecoder::Chosen() const {
  if (channel_) return *chains_[static_cast<std::size_t>(*channel_)];
  const TChain* best = nullptr;
  // Reached only when no channel was fixed, so no entry is null; at equal energy the lower channel
  // stays. There must be at least one channel.
  for (const auto& c : chains_)
    if (!best || c->sumSquares > best->sumSquares) best = c.get();
  return *best;
}

void TTapeDecoder::Feed(const float* samples, std::size_t frames) {
  const std::size_t step = static_cast<std::size_t>(channels_);
  for (std::size_t c = 0; c < chains_.size(); ++c) {
    TChain* chain = chains_[c].get();
    if (!chain) continue;
    const float* p = samples + c;
    THalfWave hw;
    for (std::size_t i = 0; i < frames; ++i, p += step) {
      chain->sumSquares += static_cast<double>(*p) * *p;
      if (chain->detector.Feed(*p, hw)) chain->demod.Feed(hw);
    }
    // Called once per piece, so an end by silence may be noticed only when the piece is through.
    chain->demod.AdvanceTo(chain->detector.Now());
  }
  frames_ += frames;
}

void TTapeDecoder::Finish() {
  for (const auto& c : chains_)
    if (c) c->demod.Finish(c->detector.Now());
}

bool TTapeDecoder::Done() const { return Chosen().demod.Finished(); }

TDecodeStatus TTapeDecoder::Status() const {
  const TChain& c = Chosen();
  TDecodeStatus s;
  s.Seconds = static_cast<double>(frames_) / rate_;
  s.Level = std::min(1.0f, c.detector.Level());
  s.LeadInFound = c.demod.LeadInFound();
  s.Bytes = c.parser.BytesRead();
  s.Block = c.parser.State() == TTapeParser::TState::Header ? 0 : c.parser.Block();
  return s;
}

TDecodeResult TTapeDecoder::Result() const {
  const TChain& c = Chosen();
  TDecodeResult r;
  for (std::size_t i = 0; i < chains_.size(); ++i)
    if (chains_[i].get() == &c) r.Channel = static_cast<int>(i);
  r.Framing = c.demod.Framing();
  if (c.parser.State() == TTapeParser::TState::Done) {
    r.Ok = true;
    r.Record = c.parser.Record();
  } else {
    r.Error = c.parser.Finished() ? c.parser.Error() : "the recording has not ended yet";
  }
  return r;
}

}  // namespace tape
