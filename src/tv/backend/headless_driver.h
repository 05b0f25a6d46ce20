// A screen driver without a terminal: keeps the last flushed cells for tests
// to read back and delivers events that tests inject.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "tv/backend/driver.h"

namespace tv {

class THeadlessDriver : public TScreenDriver {
 public:
  explicit THeadlessDriver(int width = 80, int height = 25);

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  int Colours() const override { return colours_; }
  // Pretends a terminal with that many colours (0: none).
  void SetColours(int colours) { colours_ = colours; }
  void Flush(const std::vector<TCell>& cells) override;
  void SetCursor(int x, int y, TCursorShape shape) override;
  // Never waits: the queue is all there is.
  bool GetEvent(TInputEvent& ev, int timeoutMs) override;
  void Bell() override { ++bells_; }
  void Suspend() override;
  void Resume() override;
  // Notes the signal and the farewell; the program goes on (tests read
  // them) while GetEvent delivers nothing more.
  void EndWithSignal(int sig, const std::string& farewell) override;
  // Counts the stop and goes on at once, as after SIGCONT.
  bool StopProgram() override;
  int StopCount() const { return stops_; }

  // Changes the screen size as a terminal resize would: the cells are
  // cleared, a Resize event is queued, and the next Flush counts as a full
  // redraw.
  void Resize(int width, int height);

  // What the screen shows now. Cell() outside the screen is a default cell.
  TCell Cell(int x, int y) const;
  // Row y as code page 437 bytes, trailing blanks kept (empty outside).
  std::string Text(int y) const;
  int CursorX() const { return cursorX_; }
  int CursorY() const { return cursorY_; }
  TCursorShape CursorShape() const { return cursorShape_; }

  void Inject(const TInputEvent& ev);
  // A key as the terminal driver would decode it: CharCode is the low byte
  // of a key code whose low byte is a character (kbEnter, kbCtrlA, ...), and
  // the shift state is the one the key implies (kbAltShift for kbAltX, ...)
  // unless given.
  void InjectKey(std::uint16_t keyCode);
  void InjectKey(std::uint16_t keyCode, std::uint8_t shiftState);
  // A typed character (code page 437 byte).
  void InjectChar(std::uint8_t ch, std::uint8_t shiftState = 0);
  // One InjectChar per byte: typing a code page 437 string.
  void InjectText(std::string_view text);
  void InjectMouseDown(int x, int y, std::uint8_t button = mbLeftButton, bool isDouble = false);
  void InjectMouseUp(int x, int y, std::uint8_t button = mbLeftButton);
  // buttons: those held while moving (0 for a plain move).
  void InjectMouseMove(int x, int y, std::uint8_t buttons = 0);
  void InjectWheel(int x, int y, int delta);
  // Press, release, press marked Double, release.
  void InjectDoubleClick(int x, int y, std::uint8_t button = mbLeftButton);
  std::size_t Pending() const { return queue_.size(); }

  // Output accounting, so tests and benchmarks can check that a redraw sends
  // only what changed.
  int FlushCount() const { return flushes_; }
  std::size_t LastChangedCells() const { return lastChanged_; }
  std::size_t TotalChangedCells() const { return totalChanged_; }
  // Flushes whose cell count did not match the screen size.
  int BadFlushCount() const { return badFlushes_; }
  int BellCount() const { return bells_; }
  bool Suspended() const { return suspended_; }
  // The signal EndWithSignal was given (0: none) and its farewell.
  int EndedWith() const { return endedWith_; }
  const std::string& Farewell() const { return farewell_; }
  void ResetCounters();

 private:
  int width_, height_;
  int colours_ = 16;
  std::vector<TCell> cells_;
  bool fullRedraw_ = true;
  bool suspended_ = false;
  int cursorX_ = 0, cursorY_ = 0;
  TCursorShape cursorShape_ = TCursorShape::Hidden;
  std::deque<TInputEvent> queue_;
  int endedWith_ = 0;
  std::string farewell_;
  int flushes_ = 0, badFlushes_ = 0, bells_ = 0, stops_ = 0;
  std::size_t lastChanged_ = 0, totalChanged_ = 0;
};

}  // namespace tv
