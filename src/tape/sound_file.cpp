// Sound files through libsndfile.
#include "tape/sound_file.h"

#include <sndfile.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "sys/paths.h"

namespace tape {

namespace {

struct TSndCloser {
  void operator()(SNDFILE* f) const { sf_close(f); }
};
using TSndFile = std::unique_ptr<SNDFILE, TSndCloser>;

constexpr std::size_t PieceFrames = 4096;

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The libsndfile format for a file name, or 0 when the extension names none
// we write.
int FormatFor(const std::string& path, TSampleDepth depth) {
  const std::string ext = Lower(sys::FSplit(path).Ext);
  const bool eight = depth == TSampleDepth::Bits8;
  if (ext == ".wav") return SF_FORMAT_WAV | (eight ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
  if (ext == ".flac") return SF_FORMAT_FLAC | (eight ? SF_FORMAT_PCM_S8 : SF_FORMAT_PCM_16);
  if (ext == ".ogg" || ext == ".oga") return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  return 0;
}

bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

bool WriteSoundFile(const std::string& path, TTapeModulator& mod, std::string* error) {
  const int format = FormatFor(path, mod.Options().Depth);
  if (!format) return Fail(error, "cannot tell the sound file type of " + path + " (use .wav, .flac or .ogg)");
  const sys::TPathParts parts = sys::FSplit(path);
  // The temporary file keeps the extension, which libsndfile does not need
  // but a reader of a left-over file does.
  const std::string temp = parts.Dir + "." + parts.Name + ".tmp" + std::to_string(::getpid()) + parts.Ext;
  SF_INFO info{};
  info.samplerate = mod.Options().SampleRate;
  info.channels = 1;
  info.format = format;
  TSndFile file(sf_open(temp.c_str(), SFM_WRITE, &info));
  if (!file) return Fail(error, "cannot write " + path + ": " + sf_strerror(nullptr));
  std::vector<float> piece(PieceFrames);
  bool ok = true;
  while (const std::size_t n = mod.Render(piece.data(), piece.size())) {
    if (sf_writef_float(file.get(), piece.data(), static_cast<sf_count_t>(n)) != static_cast<sf_count_t>(n)) {
      ok = Fail(error, "cannot write " + path + ": " + sf_strerror(file.get()));
      break;
    }
  }
  // Closing writes the header's sizes and flushes: it can fail on a full disk.
  if (sf_close(file.release()) != 0 && ok) ok = Fail(error, "cannot write " + path);
  if (ok && std::rename(temp.c_str(), path.c_str()) != 0) ok = Fail(error, "cannot write " + path);
  if (!ok) std::remove(temp.c_str());
  return ok;
}

std::optional<TDecodeResult> DecodeSoundFile(const std::string& path, std::optional<int> channel, std::string* error,
                                             TSoundFileInfo* infoOut) {
  SF_INFO info{};
  TSndFile file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) {
    if (error) *error = "cannot read " + path + ": " + sf_strerror(nullptr);
    return std::nullopt;
  }
  if (infoOut) *infoOut = {info.samplerate, info.channels, static_cast<double>(info.frames) / info.samplerate};
  if (info.samplerate < MinSampleRate || info.samplerate > MaxSampleRate) {
    if (error)
      *error = path + " is recorded at " + std::to_string(info.samplerate) + " Hz; 8000 to 96000 Hz can be read";
    return std::nullopt;
  }
  if (channel && *channel >= info.channels) {
    if (error) *error = path + " has only one channel";
    return std::nullopt;
  }
  TTapeDecoder decoder(info.samplerate, info.channels, channel);
  std::vector<float> piece(PieceFrames * static_cast<std::size_t>(info.channels));
  while (!decoder.Done()) {
    const sf_count_t n = sf_readf_float(file.get(), piece.data(), static_cast<sf_count_t>(PieceFrames));
    if (n <= 0) break;
    decoder.Feed(piece.data(), static_cast<std::size_t>(n));
  }
  decoder.Finish();
  return decoder.Result();
}

}  // namespace tape
