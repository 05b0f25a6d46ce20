// TProgram, the root of the view tree: it owns the screen driver and the
// cell buffer, the desktop, the menu bar and the status line, runs the main
// event loop, flushes the screen once per pass, and handles terminal resize,
// Alt-1..9 window selection and cmQuit. TApplication adds the standard
// window commands.
//
// Construction is in two steps because the Init... factories are virtual:
// construct, then call Init() (Run() does it if nobody did).
//
// Headless tests: SetStopWhenIdle(true) makes every modal loop end with
// cmCancel (and Run return) as soon as the injected events are used up.
#pragma once

#include <memory>
#include <string>

#include "tv/backend/driver.h"
#include "tv/views/group.h"
#include "tv/views/screen_buffer.h"

namespace tv {

class TDeskTop;
class TMenuBar;
class TStatusLine;
class TWindow;

class TProgram : public TGroup {
 public:
  explicit TProgram(std::unique_ptr<TScreenDriver> driver);
  ~TProgram() override;

  // The running program (the platform's Application), or nullptr.
  static TProgram* Application;

  TDeskTop* DeskTop = nullptr;
  TMenuBar* MenuBar = nullptr;
  TStatusLine* StatusLine = nullptr;

  // Creates and inserts the desktop, status line and menu bar.
  void Init();
  virtual TDeskTop* InitDeskTop(const TRect& r);
  virtual TMenuBar* InitMenuBar(const TRect& r);
  virtual TStatusLine* InitStatusLine(const TRect& r);

  // The main loop: runs until cmQuit is accepted.
  virtual void Run();
  void GetEvent(TEvent& event) override;
  // The next input event without waiting; false when there is none. For
  // work that blocks the loop and still listens for a key.
  bool PollEvent(TEvent& event);
  void PutEvent(const TEvent& event) override;
  void HandleEvent(TEvent& event) override;
  // The colour palette, or the monochrome one on a terminal without colours.
  TPalette GetPalette() const override;
  bool Monochrome() const { return driver_->Colours() < 8; }
  // An event nobody took: Ctrl-Z stops the program as it would in a shell.
  void EventError(TEvent& event) override;
  // Stops the program (job control) and draws the screen again after.
  void StopProgram();
  // Called whenever the loop has nothing to do.
  virtual void Idle();
  // The program is asked to end by signal sig (SIGHUP when the terminal
  // went away), seen by whichever loop waits for input: SaveBeforeEnd
  // runs, then the driver gives the terminal back and ends the program
  // with the signal. A driver without a terminal returns; every loop then
  // ends as if the input were used up.
  void EndOnSignal(int sig);
  // What must not be lost is written here; the text returned (lines for
  // the user) is shown on standard error once the terminal is given back.
  virtual std::string SaveBeforeEnd(int sig);
  virtual void OutOfMemory() {}

  // Checks a new view: nullptr or invalid views are destroyed and give
  // nullptr.
  TView* ValidView(TView* p);
  // Inserts a valid window into the desktop.
  TWindow* InsertWindow(TWindow* w);
  // Runs a dialog (taking ownership) on the desktop; data, if given, is
  // the record passed in and, unless the result is cmCancel, read back.
  std::uint16_t ExecuteDialog(TView* dialog, void* data);

  // Redraws everything and shows it.
  void Redraw();
  // Sends the cell buffer and the cursor to the driver.
  void FlushScreen();
  // Follows a terminal resize.
  void SetScreenSize(int width, int height);

  TScreenDriver& Driver() { return *driver_; }
  const TScreenDriver& Driver() const { return *driver_; }
  TScreenBuffer& Screen() { return screen_; }
  void SetStopWhenIdle(bool stop) { stopWhenIdle_ = stop; }
  bool InputExhausted() override { return ended_ || (stopWhenIdle_ && exhausted_); }
  // How long GetEvent waits for the driver before it idles (ms).
  int EventTimeout = 50;

  TScreenBuffer* ScreenBuffer() override { return &screen_; }

 private:
  std::unique_ptr<TScreenDriver> driver_;
  TScreenBuffer screen_;
  TEventQueue pending_;
  bool initialized_ = false;
  bool stopWhenIdle_ = false;
  bool exhausted_ = false;
  bool ended_ = false;
  // A held button repeats as evMouseAuto while nothing else happens.
  bool buttonHeld_ = false;
  TEvent lastMouse_;
  bool ReadDriver(TEvent& event, int timeoutMs);
  void UpdateCursor();
};
using PProgram = TProgram*;

// TApplication: the program with the standard window commands (Tile,
// Cascade) and what an application is expected to offer.
class TApplication : public TProgram {
 public:
  using TProgram::TProgram;
  void HandleEvent(TEvent& event) override;
  void Tile();
  void Cascade();
  virtual TRect GetTileRect();
};
using PApplication = TApplication*;

}  // namespace tv
