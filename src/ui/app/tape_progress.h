// The box shown while sound plays to or records from the pocket computer:
// a resource window whose last line the progress rewrites, and Esc read
// from the terminal in between, since the event loop waits meanwhile.
#pragma once

#include <string>
#include <string_view>

#include "tape/live_sound.h"
#include "tv/views/window.h"

namespace tv {
class TStaticText;
}

namespace ui {

// The progress line: seconds played of the total, or for a recording the
// level meter, "Vorspann erkannt", the bytes and the block.
std::string TapeProgressText(const tape::TLiveProgress& p);

class TTapeProgressBox {
 public:
  // Without the key, or without a desktop, nothing is shown; Esc still
  // cancels.
  explicit TTapeProgressBox(std::string_view key);
  ~TTapeProgressBox();
  TTapeProgressBox(const TTapeProgressBox&) = delete;
  TTapeProgressBox& operator=(const TTapeProgressBox&) = delete;

  // Shows p; false once Esc has been pressed.
  bool Show(const tape::TLiveProgress& p);
  tape::TLiveProgressFn Callback() {
    return [this](const tape::TLiveProgress& p) { return Show(p); };
  }

 private:
  tv::TWindow* box_ = nullptr;
  tv::TStaticText* line_ = nullptr;
};

}  // namespace ui
