// Events as views see them: keys, mouse, commands and broadcasts, and the
// queue of events that views put back or post for later.
#pragma once

#include <cstdint>
#include <deque>

#include "tv/backend/keys.h"
#include "tv/views/rect.h"

namespace tv {

// Event kinds (TEvent::What) and masks.
enum : std::uint16_t {
  evNothing = 0x0000,
  evMouseDown = 0x0001,
  evMouseUp = 0x0002,
  evMouseMove = 0x0004,
  evMouseAuto = 0x0008,
  evMouseWheel = 0x0020,
  evKeyDown = 0x0010,
  evCommand = 0x0100,
  evBroadcast = 0x0200,
  evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto | evMouseWheel,
  evKeyboard = evKeyDown,
  evMessage = 0xFF00,
};

// Events routed by position, and events routed to the focused view.
inline constexpr std::uint16_t positionalEvents = evMouse;
inline constexpr std::uint16_t focusedEvents = evKeyboard | evCommand;

struct TMouseEvent {
  TPoint Where;              // screen cell
  std::uint8_t Buttons = 0;  // buttons held (on evMouseUp: the released one)
  bool Double = false;       // evMouseDown: second press of a double click
  std::uint8_t ShiftState = 0;
  int Wheel = 0;  // evMouseWheel: -1 up, +1 down
};

struct TKeyDownEvent {
  std::uint16_t KeyCode = 0;  // scan code high, character low
  std::uint8_t CharCode = 0;  // the code page 437 byte typed, or 0
  std::uint8_t ScanCode = 0;
  std::uint8_t ShiftState = 0;
};

struct TMessageEvent {
  std::uint16_t Command = 0;
  void* InfoPtr = nullptr;
  long InfoInt = 0;  // a number passed with the command instead of a pointer
};

struct TEvent {
  std::uint16_t What = evNothing;
  TMouseEvent Mouse;
  TKeyDownEvent KeyDown;
  TMessageEvent Message;

  static TEvent Key(std::uint16_t keyCode, std::uint8_t shift = 0);
  static TEvent Command(std::uint16_t cmd, void* info = nullptr);
  static TEvent Broadcast(std::uint16_t cmd, void* info = nullptr);
};

// Events waiting to be handled, oldest first.
class TEventQueue {
 public:
  void Put(const TEvent& ev) { queue_.push_back(ev); }
  // Handled before anything already queued (an event a view gives back).
  void PutFront(const TEvent& ev) { queue_.push_front(ev); }
  bool Get(TEvent& ev) {
    if (queue_.empty()) return false;
    ev = queue_.front();
    queue_.pop_front();
    return true;
  }
  bool Empty() const { return queue_.empty(); }
  std::size_t Size() const { return queue_.size(); }
  void Clear() { queue_.clear(); }

 private:
  std::deque<TEvent> queue_;
};

// A key code whose low byte is a character gives that character as the
// typed byte (kbEnter gives 13, 'a' typed gives 'a').
inline std::uint8_t CharOfKey(std::uint16_t keyCode) { return static_cast<std::uint8_t>(keyCode & 0xFF); }

}  // namespace tv
