// Playing and recording through ALSA.
#include "tape/live_sound.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "tape/sound_libraries.h"

namespace tape {

namespace {

// The library, once Open has loaded it.
const TAlsaApi& Snd() { return *Alsa(nullptr); }

// unique_ptr calls this for a non-null handle only, and such a handle comes from Open, so the
// library is loaded by the time Snd() is dereferenced here.
struct TPcmCloser {
  void operator()(snd_pcm_t* p) const { Snd().pcm_close(p); }
};
using TPcm = std::unique_ptr<snd_pcm_t, TPcmCloser>;

constexpr unsigned LatencyMicroseconds = 100000;
constexpr double ProgressEvery = 0.1;  // seconds of sound
// Records are read in pieces of this length.
constexpr double PieceSeconds = 0.02;

std::string AlsaError(const std::string& what, const std::string& device, int err) {
  return what + " " + device + ": " + Snd().strerror(err);
}

// ALSA prints its own complaints on standard error, which would write over
// a full-screen terminal; every failure reaches the user through our error.
void Quiet(const char*, int, const char*, int, const char*, ...) {}

// Gives a configured device, or null with the reason in *error. error must not be null: the
// failure paths below write through it unchecked.
TPcm Open(const std::string& device, snd_pcm_stream_t stream, int channels, int rate, std::string* error) {
  if (!Alsa(error)) return nullptr;
  Snd().lib_error_set_handler(Quiet);
  snd_pcm_t* raw = nullptr;
  const bool play = stream == SND_PCM_STREAM_PLAYBACK;
  int err = Snd().pcm_open(&raw, device.c_str(), stream, 0);
  if (err < 0) {
    *error = AlsaError(play ? "cannot open the sound device" : "cannot open the sound input", device, err);
    return nullptr;
  }
  // Owned from here on, so the return after a failed set-up closes the device too.
  TPcm pcm(raw);
  // The 1 allows ALSA to resample, so a device that lacks the requested rate can still be used.
  err = Snd().pcm_set_params(raw, SND_PCM_FORMAT_S16, SND_PCM_ACCESS_RW_INTERLEAVED, static_cast<unsigned>(channels),
                             static_cast<unsigned>(rate), 1, LatencyMicroseconds);
  if (err < 0) {
    *error = AlsaError("cannot set up the sound device", device, err);
    return nullptr;
  }
  return pcm;
}

// Clamping comes first because a value beyond full scale would not fit 16 bits. 1.0 gives 32767
// and -1.0 gives -32767, so -32768 does not occur.
std::int16_t ToS16(float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f)); }

// Writes all frames, recovering from an underrun.
int WriteAll(snd_pcm_t* pcm, const std::int16_t* data, std::size_t frames) {
  while (frames > 0) {
    snd_pcm_sframes_t n = Snd().pcm_writei(pcm, data, frames);
    // A successful recovery returns 0, so data and frames stay put and the next pass offers the
    // same frames again.
    if (n < 0) n = Snd().pcm_recover(pcm, static_cast<int>(n), 1);
    if (n < 0) return static_cast<int>(n);
    // The device may take fewer frames than offered. Stepping by n samples equals n frames only
    // for mono, which is what PlayTape opens.
    data += n;
    frames -= static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

TPlayOutcome PlayTape(const std::string& device, TTapeModulator& mod, const TLiveProgressFn& progress) {
  TPlayOutcome out;
  const int rate = mod.Options().SampleRate;
  TPcm pcm = Open(device, SND_PCM_STREAM_PLAYBACK, 1, rate, &out.Error);
  if (!pcm) return out;
  // At 48000 Hz this is 4800 frames, so progress is reported, and can cancel, once per tenth of a
  // second of sound.
  const std::size_t piece = static_cast<std::size_t>(ProgressEvery * rate);
  std::vector<float> samples(piece);
  std::vector<std::int16_t> pcmData(piece);
  TLiveProgress p;
  p.TotalSeconds = static_cast<double>(mod.TotalSamples()) / rate;
  while (const std::size_t n = mod.Render(samples.data(), piece)) {
    std::transform(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(n), pcmData.begin(), ToS16);
    if (const int err = WriteAll(pcm.get(), pcmData.data(), n); err < 0) {
      out.Error = AlsaError("cannot play on", device, err);
      return out;
    }
    p.Seconds = static_cast<double>(mod.RenderedSamples()) / rate;
    if (progress && !progress(p)) {
      // Dropping discards what is still queued, so a cancel is heard at once; the drain at the
      // normal end waits until the queue has been played.
      Snd().pcm_drop(pcm.get());
      out.End = TLiveEnd::Cancelled;
      return out;
    }
  }
  Snd().pcm_drain(pcm.get());
  out.End = TLiveEnd::Finished;
  return out;
}

TRecordOutcome RecordTape(const TRecordOptions& options, const TLiveProgressFn& progress) {
  TRecordOutcome out;
  const int rate = options.SampleRate;
  // Stereo where the device has it, so a cable on either side is heard;
  // mono for inputs that have nothing else.
  int channels = 2;
  TPcm pcm = Open(options.Device, SND_PCM_STREAM_CAPTURE, channels, rate, &out.Error);
  if (!pcm) {
    channels = 1;
    pcm = Open(options.Device, SND_PCM_STREAM_CAPTURE, channels, rate, &out.Error);
  }
  if (!pcm) return out;
  // Channel counts from 0, so asking for 1 on an input that opened as mono is refused here.
  if (options.Channel && *options.Channel >= channels) {
    out.Error = "the sound input " + options.Device + " has only one channel";
    return out;
  }
  // When stereo failed and mono worked, the message of the first attempt is still in Error.
  out.Error.clear();
  TTapeDecoder decoder(rate, channels, options.Channel);
  const std::size_t piece = static_cast<std::size_t>(PieceSeconds * rate);
  // Sized in samples, not frames: at 48000 Hz a piece is 960 frames, which makes 1920 interleaved
  // samples in stereo.
  std::vector<std::int16_t> pcmData(piece * static_cast<std::size_t>(channels));
  std::vector<float> samples(pcmData.size());
  double lastNews = 0;
  double nextProgress = 0;
  std::size_t lastBytes = 0;
  bool lastLeadIn = false;
  Snd().pcm_start(pcm.get());
  while (!decoder.Done()) {
    snd_pcm_sframes_t n = Snd().pcm_readi(pcm.get(), pcmData.data(), piece);
    // After a recovered overrun n is 0: this pass feeds no frames, and the loop goes on to read
    // again.
    if (n < 0) n = Snd().pcm_recover(pcm.get(), static_cast<int>(n), 1);
    if (n < 0) {
      out.Error = AlsaError("cannot record from", options.Device, static_cast<int>(n));
      return out;
    }
    const std::size_t count = static_cast<std::size_t>(n) * static_cast<std::size_t>(channels);
    std::transform(pcmData.begin(), pcmData.begin() + static_cast<std::ptrdiff_t>(count), samples.begin(),
                   [](std::int16_t v) { return static_cast<float>(v) / 32768.0f; });
    decoder.Feed(samples.data(), static_cast<std::size_t>(n));
    const TDecodeStatus s = decoder.Status();
    // Only a change in the byte count or the lead-in flag counts as news; a signal that yields
    // neither does not hold off the time-out.
    if (s.Bytes != lastBytes || s.LeadInFound != lastLeadIn) {
      lastBytes = s.Bytes;
      lastLeadIn = s.LeadInFound;
      lastNews = s.Seconds;
    }
    // Measured in the decoder's time, not by a clock. With the default of 60, a last byte at 12.5
    // s ends the recording at the first status from 72.5 s on.
    if (s.Seconds - lastNews >= options.SilenceTimeout) {
      out.Error = "nothing was received for " + std::to_string(std::lround(options.SilenceTimeout)) + " s";
      return out;
    }
    if (s.Seconds >= nextProgress) {
      nextProgress = s.Seconds + ProgressEvery;
      const TLiveProgress p{s.Seconds, 0, s.Level, s.LeadInFound, s.Bytes, s.Block};
      if (progress && !progress(p)) {
        Snd().pcm_drop(pcm.get());
        out.End = TLiveEnd::Cancelled;
        return out;
      }
    }
  }
  Snd().pcm_drop(pcm.get());
  // Stored before the check, so a failed decode also leaves its result with the caller while End
  // stays Failed.
  out.Result = decoder.Result();
  if (!out.Result.Ok) {
    out.Error = out.Result.Error;
    return out;
  }
  out.End = TLiveEnd::Finished;
  return out;
}

}  // namespace tape
