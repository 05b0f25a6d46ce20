// The contract between the view layer and a screen driver: a grid of cells
// to show, a cursor, and input events. The terminal driver and the headless
// test driver both implement it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tv/backend/keys.h"

namespace tv {

// One screen cell: a code page 437 byte and a PC text attribute (low nibble
// the foreground colour 0..15, high nibble the background 0..15).
struct TCell {
  std::uint8_t Ch = ' ';
  std::uint8_t Attr = 0x07;
  friend bool operator==(const TCell&, const TCell&) = default;
};

// An input event as a driver delivers it.
struct TInputEvent {
  // End: the program is asked to end (X: the signal, SIGHUP when the
  // terminal went away); the driver delivers it until the program ends.
  enum TKind : std::uint8_t { None, Key, MouseDown, MouseUp, MouseMove, MouseWheel, Resize, End };
  TKind What = None;
  std::uint16_t KeyCode = 0;    // Key: a kb... code
  std::uint8_t CharCode = 0;    // Key: the code page 437 byte typed, or 0
  std::uint8_t ShiftState = 0;  // Key and mouse: kbShift, kbCtrlShift, kbAltShift bits
  int X = 0, Y = 0;             // mouse: the cell; Resize: the new width and height; End: X the signal
  std::uint8_t Buttons = 0;     // mouse: buttons held (MouseDown: the pressed one,
                                // MouseUp: the released one)
  bool Double = false;          // MouseDown: second press of a double click
  int Wheel = 0;                // MouseWheel: -1 up, +1 down
};

enum class TCursorShape : std::uint8_t { Hidden, Underline, Block };

class TScreenDriver {
 public:
  virtual ~TScreenDriver() = default;

  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // How many colours the terminal shows: 16, 8, or 0 for none, where the
  // views use their monochrome colours and attributes follow the monochrome
  // adapter (see MapAttr).
  virtual int Colours() const { return 16; }

  // Shows a full screen of Width() x Height() cells, row by row. Drivers
  // send only what changed since the last call.
  virtual void Flush(const std::vector<TCell>& cells) = 0;
  virtual void SetCursor(int x, int y, TCursorShape shape) = 0;

  // Waits up to timeoutMs (0: do not wait, negative: wait for ever) for an
  // event. Returns false when none came.
  virtual bool GetEvent(TInputEvent& ev, int timeoutMs) = 0;

  virtual void Bell() = 0;

  // Gives the terminal back (for example around a child process) and takes
  // it again; Resume redraws everything on the next Flush.
  virtual void Suspend() {}
  virtual void Resume() {}

  // After an End event: gives the terminal back, writes farewell (lines
  // for the user, may be empty) to standard error and ends the program
  // with the signal. Only a driver without a terminal returns.
  virtual void EndWithSignal(int sig, const std::string& farewell) = 0;
  // Stops the program as Ctrl-Z does in a shell, with the terminal given
  // back, and returns once it goes on; the next Flush draws everything.
  // False when the program cannot be stopped.
  virtual bool StopProgram() { return false; }
};

}  // namespace tv
