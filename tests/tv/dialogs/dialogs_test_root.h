// A root group for headless dialog tests: events come from a queue the test
// fills, drawing goes to a cell buffer the test reads back, and a modal run
// ends with cmCancel once the queue is empty.
#pragma once

#include <string>

#include "tv/backend/keys.h"
#include "tv/objects/data_record.h"
#include "tv/views/event.h"
#include "tv/views/group.h"
#include "tv/views/screen_buffer.h"

namespace tv::testing {

class TTestRoot : public TGroup {
 public:
  explicit TTestRoot(int w = 80, int h = 25) : TGroup(TRect(0, 0, w, h)), screen_(w, h) {
    SetScreenBuffer(&screen_);
    State |= sfActive | sfSelected | sfFocused;
  }
  // Events the views put back come before the remaining input, as in the
  // program.
  void GetEvent(TEvent& event) override {
    if (!pending_.Get(event) && !queue_.Get(event)) event.What = evNothing;
  }
  void PutEvent(const TEvent& event) override { pending_.Put(event); }
  bool InputExhausted() override { return queue_.Empty() && pending_.Empty(); }

  void Inject(const TEvent& e) { queue_.Put(e); }
  void Key(std::uint16_t keyCode, std::uint8_t shift = 0) { queue_.Put(TEvent::Key(keyCode, shift)); }
  void Type(const std::string& text) {
    for (char c : text) {
      TEvent e = TEvent::Key(static_cast<std::uint8_t>(c));
      queue_.Put(e);
    }
  }
  void Alt(char letter) { queue_.Put(TEvent::Key(GetAltCode(letter), kbAltShift)); }
  void Mouse(std::uint16_t what, int x, int y, bool dbl = false) {
    TEvent e;
    e.What = what;
    e.Mouse.Where = {x, y};
    e.Mouse.Buttons = mbLeftButton;
    e.Mouse.Double = dbl;
    queue_.Put(e);
  }
  void Click(int x, int y, bool dbl = false) {
    Mouse(evMouseDown, x, y, dbl);
    Mouse(evMouseUp, x, y);
  }
  void DoubleClick(int x, int y) {
    Click(x, y);
    Click(x, y, true);
  }
  // Input not yet read.
  std::size_t Pending() const { return queue_.Size(); }

  // Row y of the screen as code page 437 bytes.
  std::string Row(int y) const {
    std::string s;
    for (int x = 0; x < screen_.Width; ++x) s += static_cast<char>(screen_.At(x, y).Ch);
    return s;
  }
  std::uint8_t AttrAt(int x, int y) const { return screen_.At(x, y).Attr; }

 private:
  TScreenBuffer screen_;
  TEventQueue queue_;
  TEventQueue pending_;
};

}  // namespace tv::testing
