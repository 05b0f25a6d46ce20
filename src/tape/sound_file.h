// Recordings as sound files through libsndfile: writing one in the form its
// name asks for (WAV, FLAC, Ogg Vorbis), and decoding any file libsndfile
// reads (WAV of every common form, FLAC, Ogg, AIFF, ...) piece by piece.
#pragma once

#include <optional>
#include <string>

#include "tape/tape_decoder.h"
#include "tape/tape_modulator.h"

namespace tape {

// What a file held, for the user.
struct TSoundFileInfo {
  int SampleRate = 0;
  int Channels = 0;
  double Seconds = 0;
};

// Writes the recording the modulator renders to path: .wav as unsigned
// 8-bit or 16-bit PCM, .flac as 8 or 16 bit, .ogg/.oga as Vorbis. Made in
// memory and written through the safe writer (sys/files.h), so a failure
// leaves path as it was. False with the reason in *error.
bool WriteSoundFile(const std::string& path, TTapeModulator& mod, std::string* error);

// Decodes the recording in path: channel (from 0) or the louder one. A file
// that cannot be read or is not a regular file (a pipe, a device), or holds a sample rate below 8 kHz or above 96 kHz,
// gives nullopt with the reason in *error; otherwise the decoder's result.
std::optional<TDecodeResult> DecodeSoundFile(const std::string& path, std::optional<int> channel, std::string* error,
                                             TSoundFileInfo* info = nullptr);

// The same for the bytes of a sound file held in memory (a pipe's): a WAV
// file, 8 or 16 bit as the modulator says, appended to *out; and any file
// libsndfile reads from bytes. name stands for the file in the messages.
bool WriteWavBytes(std::string* out, const std::string& name, TTapeModulator& mod, std::string* error);
std::optional<TDecodeResult> DecodeSoundBytes(std::string bytes, const std::string& name, std::optional<int> channel,
                                              std::string* error, TSoundFileInfo* info = nullptr);

}  // namespace tape
