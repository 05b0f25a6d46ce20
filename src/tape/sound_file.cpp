// Sound files through libsndfile.
#include "tape/sound_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "sys/files.h"
#include "sys/paths.h"
#include "tape/sound_libraries.h"

namespace tape {

namespace {

// The library, once an entry point below has loaded it.
const TSndFileApi& Sf() { return *SndFile(nullptr); }

// The result of the close is lost here, so RenderToMemory closes by hand where success depends on
// it.
struct TSndCloser {
  void operator()(SNDFILE* f) const { Sf().close(f); }
};
using TSndFile = std::unique_ptr<SNDFILE, TSndCloser>;

// Counted in frames; a buffer for several channels needs this many samples for each of them.
constexpr std::size_t PieceFrames = 4096;

// Changes ASCII letters only, whatever the locale; other bytes, such as those of UTF-8 names, pass
// through.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

int WavFormat(TSampleDepth depth) {
  return SF_FORMAT_WAV | (depth == TSampleDepth::Bits8 ? SF_FORMAT_PCM_U8 : SF_FORMAT_PCM_16);
}

// The libsndfile format for a file name, or 0 when the extension names none
// we write.
int FormatFor(const std::string& path, TSampleDepth depth) {
  const std::string ext = Lower(sys::FSplit(path).Ext);
  const bool eight = depth == TSampleDepth::Bits8;
  if (ext == ".wav") return WavFormat(depth);
  // FLAC samples are signed, so eight bits mean PCM_S8 here, where WAV takes PCM_U8.
  if (ext == ".flac") return SF_FORMAT_FLAC | (eight ? SF_FORMAT_PCM_S8 : SF_FORMAT_PCM_16);
  // Vorbis has no sample depth, so the depth option plays no part.
  if (ext == ".ogg" || ext == ".oga") return SF_FORMAT_OGG | SF_FORMAT_VORBIS;
  return 0;
}

// Returns false so that a caller can report and leave in one statement; a null error drops the
// message.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

// libsndfile writes into memory, the file then written as a whole by the
// safe writer like every other file of the program; a pipe's bytes are
// read from memory too.
struct TMemorySound {
  std::string Bytes;
  // Shared by reading, writing and seeking, as in a real file. A seek may put it past the end of
  // Bytes.
  sf_count_t Pos = 0;
};

sf_count_t MemLength(void* user) { return static_cast<sf_count_t>(static_cast<TMemorySound*>(user)->Bytes.size()); }

// Follows lseek: an offset from the start, the current position or the end. A target before the
// start gives -1 and leaves the position alone; one past the end is accepted.
sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
  auto& m = *static_cast<TMemorySound*>(user);
  const sf_count_t base = whence == SEEK_CUR ? m.Pos : whence == SEEK_END ? MemLength(user) : 0;
  if (base + offset < 0) return -1;
  m.Pos = base + offset;
  return m.Pos;
}

sf_count_t MemRead(void* ptr, sf_count_t count, void* user) {
  auto& m = *static_cast<TMemorySound*>(user);
  // With 100 bytes and Pos at 90, a request for 4096 gives 10. With Pos at 120 the difference is
  // -20, which the max turns into 0, the sign of the end.
  const sf_count_t n = std::max<sf_count_t>(0, std::min(count, MemLength(user) - m.Pos));
  std::memcpy(ptr, m.Bytes.data() + m.Pos, static_cast<std::size_t>(n));
  m.Pos += n;
  return n;
}

sf_count_t MemWrite(const void* ptr, sf_count_t count, void* user) {
  auto& m = *static_cast<TMemorySound*>(user);
  const auto end = static_cast<std::size_t>(m.Pos + count);
  // Grows but never shrinks: libsndfile seeks back to fill in the header, and that write must
  // overwrite its bytes and keep the sound behind them. A gap left by a seek past the end is
  // filled with zeros.
  if (end > m.Bytes.size()) m.Bytes.resize(end);
  std::memcpy(m.Bytes.data() + m.Pos, ptr, static_cast<std::size_t>(count));
  m.Pos += count;
  return count;
}

sf_count_t MemTell(void* user) { return static_cast<TMemorySound*>(user)->Pos; }

// The whole recording in the format, appended to *out; name stands for the
// file in the messages.
bool RenderToMemory(TTapeModulator& mod, int format, const std::string& name, std::string* out, std::string* error) {
  if (!SndFile(error)) return false;
  SF_INFO info{};
  info.samplerate = mod.Options().SampleRate;
  info.channels = 1;
  info.format = format;
  SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
  // Declared before file so that it is destroyed after it: closing still writes through the
  // callbacks into this object, on the error returns as well.
  TMemorySound sound;
  TSndFile file(Sf().open_virtual(&io, SFM_WRITE, &info, &sound));
  if (!file) return Fail(error, "cannot write " + name + ": " + Sf().strerror(nullptr));
  std::vector<float> piece(PieceFrames);
  while (const std::size_t n = mod.Render(piece.data(), piece.size())) {
    if (Sf().writef_float(file.get(), piece.data(), static_cast<sf_count_t>(n)) != static_cast<sf_count_t>(n))
      return Fail(error, "cannot write " + name + ": " + Sf().strerror(file.get()));
  }
  // Closing writes the header's sizes.
  if (Sf().close(file.release()) != 0) return Fail(error, "cannot write " + name);
  // Reached only after a successful close, so a failure leaves *out as it was.
  out->append(sound.Bytes);
  return true;
}

// Decodes an open file, name standing for it in the messages.
std::optional<TDecodeResult> DecodeOpen(TSndFile file, const SF_INFO& info, const std::string& name,
                                        std::optional<int> channel, std::string* error, TSoundFileInfo* infoOut) {
  // Filled in before the checks, so the caller can show what the file holds even when it is
  // refused below.
  if (infoOut) *infoOut = {info.samplerate, info.channels, static_cast<double>(info.frames) / info.samplerate};
  if (info.samplerate < MinSampleRate || info.samplerate > MaxSampleRate) {
    if (error)
      *error = name + " is recorded at " + std::to_string(info.samplerate) + " Hz; 8000 to 96000 Hz can be read";
    return std::nullopt;
  }
  if (channel && *channel >= info.channels) {
    if (error) *error = name + " has only one channel";
    return std::nullopt;
  }
  TTapeDecoder decoder(info.samplerate, info.channels, channel);
  std::vector<float> piece(PieceFrames * static_cast<std::size_t>(info.channels));
  // Stops as soon as the decoder is done, which may be before the end of the file, or when no more
  // frames come.
  while (!decoder.Done()) {
    const sf_count_t n = Sf().readf_float(file.get(), piece.data(), static_cast<sf_count_t>(PieceFrames));
    if (n <= 0) break;
    decoder.Feed(piece.data(), static_cast<std::size_t>(n));
  }
  decoder.Finish();
  // A recording that failed to decode also returns a value, with the failure inside the result;
  // nullopt is kept for sound that could not be taken in at all.
  return decoder.Result();
}

}  // namespace

bool WriteSoundFile(const std::string& path, TTapeModulator& mod, std::string* error) {
  // Settled before anything is rendered, so an unknown extension uses up nothing of mod and does
  // not touch path.
  const int format = FormatFor(path, mod.Options().Depth);
  if (!format) return Fail(error, "cannot tell the sound file type of " + path + " (use .wav, .flac or .ogg)");
  std::string bytes;
  if (!RenderToMemory(mod, format, path, &bytes, error)) return false;
  const sys::TWriteResult r = sys::WriteFileSafely(path, bytes);
  if (!r.Ok()) return Fail(error, "cannot write " + path + ": " + r.Reason);
  return true;
}

// The format is WAV whatever name ends in, as name serves the messages only.
bool WriteWavBytes(std::string* out, const std::string& name, TTapeModulator& mod, std::string* error) {
  return RenderToMemory(mod, WavFormat(mod.Options().Depth), name, out, error);
}

std::optional<TDecodeResult> DecodeSoundFile(const std::string& path, std::optional<int> channel, std::string* error,
                                             TSoundFileInfo* infoOut) {
  // Must come first: Sf() dereferences the loaded library without a check.
  if (!SndFile(error)) return std::nullopt;
  // Not through sf_open: a named pipe of that name would hang the program,
  // and a device would be read for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  struct stat st {};
  // The check is made on the open descriptor, not on the path, so it holds for the very file that
  // is then read, even if the name is replaced meanwhile.
  if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    if (error) *error = "cannot read " + path + ": " + (fd < 0 ? std::strerror(errno) : "not a regular file");
    if (fd >= 0) ::close(fd);
    return std::nullopt;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  SF_INFO info{};
  // SF_TRUE hands the descriptor to libsndfile, which closes it together with the file; closing it
  // here as well would close it twice.
  TSndFile file(Sf().open_fd(fd, SFM_READ, &info, SF_TRUE));
  if (!file) {
    if (error) *error = "cannot read " + path + ": " + Sf().strerror(nullptr);
    return std::nullopt;
  }
  return DecodeOpen(std::move(file), info, path, channel, error, infoOut);
}

std::optional<TDecodeResult> DecodeSoundBytes(std::string bytes, const std::string& name, std::optional<int> channel,
                                              std::string* error, TSoundFileInfo* infoOut) {
  if (!SndFile(error)) return std::nullopt;
  SF_INFO info{};
  SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
  // Must outlive the file, whose callbacks read from it. DecodeOpen takes the file over and closes
  // it while this object is still alive.
  TMemorySound sound{std::move(bytes)};
  TSndFile file(Sf().open_virtual(&io, SFM_READ, &info, &sound));
  if (!file) {
    if (error) *error = "cannot read " + name + ": " + Sf().strerror(nullptr);
    return std::nullopt;
  }
  return DecodeOpen(std::move(file), info, name, channel, error, infoOut);
}

}  // namespace tape
