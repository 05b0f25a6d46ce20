// libsndfile and ALSA, loaded the first time a sound is made, read, played
// or recorded. Linked at start-up, the two libraries and the codecs behind
// libsndfile cost every run of kobalin and kobalin-conv about two
// milliseconds, whether it touches sound or not; loaded on demand they cost
// only the commands that need them.
#pragma once

#include <alsa/asoundlib.h>
#include <sndfile.h>

#include <string>

namespace tape {

// The libsndfile functions the program calls.
struct TSndFileApi {
  decltype(&::sf_open_fd) open_fd;
  decltype(&::sf_open_virtual) open_virtual;
  decltype(&::sf_readf_float) readf_float;
  decltype(&::sf_writef_float) writef_float;
  decltype(&::sf_close) close;
  decltype(&::sf_strerror) strerror;
};

// The ALSA functions the program calls.
struct TAlsaApi {
  decltype(&::snd_lib_error_set_handler) lib_error_set_handler;
  decltype(&::snd_pcm_open) pcm_open;
  decltype(&::snd_pcm_set_params) pcm_set_params;
  decltype(&::snd_pcm_writei) pcm_writei;
  decltype(&::snd_pcm_readi) pcm_readi;
  decltype(&::snd_pcm_recover) pcm_recover;
  decltype(&::snd_pcm_start) pcm_start;
  decltype(&::snd_pcm_drain) pcm_drain;
  decltype(&::snd_pcm_drop) pcm_drop;
  decltype(&::snd_pcm_close) pcm_close;
  decltype(&::snd_strerror) strerror;
};

// The loaded library, or nullptr with why it cannot be loaded in *error
// (not installed, or without one of the functions). Loaded once; later
// calls give the same answer.
const TSndFileApi* SndFile(std::string* error);
const TAlsaApi* Alsa(std::string* error);

}  // namespace tape
