// Loading libsndfile and ALSA by their Debian sonames.
#include "tape/sound_libraries.h"

#include <dlfcn.h>

#include <optional>

namespace tape {
namespace {

// A loaded library's functions, or why there are none.
template <class Api>
struct TLoaded {
  std::optional<Api> Functions;
  std::string Error;
};

// Looks each name up in turn; the first missing one is the error.
class TSymbols {
 public:
  TSymbols(void* handle, std::string& error) : handle_(handle), error_(error) {}
  template <class Fn>
  void Get(Fn& fn, const char* name) {
    void* p = ::dlsym(handle_, name);
    if (!p && error_.empty()) error_ = std::string("it has no function ") + name;
    // POSIX guarantees that a function's address survives the trip through
    // void*, which is how dlsym hands it over.
    fn = reinterpret_cast<Fn>(p);
  }

 private:
  void* handle_;
  std::string& error_;
};

template <class Api, class Fill>
TLoaded<Api> Load(const char* soname, const char* what, Fill fill) {
  TLoaded<Api> out;
  void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = ::dlerror();
    out.Error = std::string(what) + " (" + soname + ") cannot be loaded" + (why ? std::string(": ") + why : "");
    return out;
  }
  Api api{};
  std::string missing;
  TSymbols symbols(handle, missing);
  fill(api, symbols);
  if (!missing.empty()) {
    out.Error = std::string(what) + " (" + soname + ") cannot be used: " + missing;
    return out;
  }
  // The library stays loaded until the program ends.
  out.Functions = api;
  return out;
}

template <class Api>
const Api* Result(const TLoaded<Api>& loaded, std::string* error) {
  if (!loaded.Functions && error) *error = loaded.Error;
  return loaded.Functions ? &*loaded.Functions : nullptr;
}

}  // namespace

const TSndFileApi* SndFile(std::string* error) {
  static const TLoaded<TSndFileApi> loaded =
      Load<TSndFileApi>("libsndfile.so.1", "the sound file library libsndfile", [](TSndFileApi& a, TSymbols& s) {
        s.Get(a.open_fd, "sf_open_fd");
        s.Get(a.open_virtual, "sf_open_virtual");
        s.Get(a.readf_float, "sf_readf_float");
        s.Get(a.writef_float, "sf_writef_float");
        s.Get(a.close, "sf_close");
        s.Get(a.strerror, "sf_strerror");
      });
  return Result(loaded, error);
}

const TAlsaApi* Alsa(std::string* error) {
  static const TLoaded<TAlsaApi> loaded =
      Load<TAlsaApi>("libasound.so.2", "the sound library ALSA", [](TAlsaApi& a, TSymbols& s) {
        s.Get(a.lib_error_set_handler, "snd_lib_error_set_handler");
        s.Get(a.pcm_open, "snd_pcm_open");
        s.Get(a.pcm_set_params, "snd_pcm_set_params");
        s.Get(a.pcm_writei, "snd_pcm_writei");
        s.Get(a.pcm_readi, "snd_pcm_readi");
        s.Get(a.pcm_recover, "snd_pcm_recover");
        s.Get(a.pcm_start, "snd_pcm_start");
        s.Get(a.pcm_drain, "snd_pcm_drain");
        s.Get(a.pcm_drop, "snd_pcm_drop");
        s.Get(a.pcm_close, "snd_pcm_close");
        s.Get(a.strerror, "snd_strerror");
      });
  return Result(loaded, error);
}

}  // namespace tape
