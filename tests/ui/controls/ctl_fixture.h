// A root group for the control tests: events from a queue the test fills,
// drawing into a cell buffer the test reads back; a modal run ends with
// cmCancel once the queue is empty.
#pragma once

#include <string>

#include "tv/backend/keys.h"
#include "tv/views/event.h"
#include "tv/views/group.h"
#include "tv/views/palettes.h"
#include "tv/views/screen_buffer.h"

namespace uictl {

class TCtlRoot : public tv::TGroup {
 public:
  explicit TCtlRoot(int w = 80, int h = 25) : TGroup(tv::TRect(0, 0, w, h)), screen_(w, h) {
    SetScreenBuffer(&screen_);
    State |= tv::sfActive | tv::sfSelected | tv::sfFocused;
  }
  tv::TPalette GetPalette() const override { return tv::CAppColor(); }
  void GetEvent(tv::TEvent& event) override {
    if (!queue_.Get(event)) event.What = tv::evNothing;
  }
  // An event put back is the next one handled, before anything queued.
  void PutEvent(const tv::TEvent& event) override { queue_.PutFront(event); }
  bool InputExhausted() override { return queue_.Empty(); }

  void Key(std::uint16_t keyCode) { queue_.Put(tv::TEvent::Key(keyCode)); }
  void Type(const std::string& text) {
    for (char c : text) queue_.Put(tv::TEvent::Key(static_cast<std::uint8_t>(c)));
  }
  void Command(std::uint16_t cmd) { queue_.Put(tv::TEvent::Command(cmd)); }
  void Press(int x, int y, bool dbl = false) {
    tv::TEvent e;
    e.What = tv::evMouseDown;
    e.Mouse.Where = {x, y};
    e.Mouse.Buttons = tv::mbLeftButton;
    e.Mouse.Double = dbl;
    queue_.Put(e);
    e.What = tv::evMouseUp;
    e.Mouse.Double = false;
    queue_.Put(e);
  }
  std::size_t Pending() const { return queue_.Size(); }
  // Feeds every queued event to the focused view chain of this group.
  void Drain() {
    tv::TEvent e;
    while (queue_.Get(e)) HandleEvent(e);
  }

  std::string Row(int y) const {
    std::string s;
    for (int x = 0; x < screen_.Width; ++x) s += static_cast<char>(screen_.At(x, y).Ch);
    return s;
  }
  std::uint8_t Ch(int x, int y) const { return static_cast<std::uint8_t>(screen_.At(x, y).Ch); }
  std::uint8_t Attr(int x, int y) const { return screen_.At(x, y).Attr; }

 private:
  tv::TScreenBuffer screen_;
  tv::TEventQueue queue_;
};

}  // namespace uictl
