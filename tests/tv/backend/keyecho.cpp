// Opens the terminal driver, shows a few code page 437 glyphs and prints
// every decoded event until Alt-X; driven by backend_keyecho_tmux.sh. Ctrl-P runs
// "stty -g" as a child process (its output into the file named by the
// first argument), Ctrl-R stops the program with a run-time error.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "sys/fatal.h"
#include "tv/backend/keys.h"
#include "tv/backend/terminal_driver.h"

// Each pass of the loop builds a whole screen of cells at the driver's current size, flushes it,
// waits for one event and appends that event's description to a log which the next pass shows. A
// resize therefore needs no handling beyond its log line. An End event or a requested run-time
// error leaves the loop without reaching the normal exit, while a child process borrows the
// terminal between Suspend and Resume.
extern char** environ;

namespace {

const char* KeyName(std::uint16_t code) {
  struct TName {
    std::uint16_t Code;
    const char* Name;
  };
  static constexpr TName kNames[] = {
      {tv::kbAltA, "AltA"},
      {tv::kbAltF, "AltF"},
      {tv::kbAltX, "AltX"},
      {tv::kbAlt1, "Alt1"},
      {tv::kbAlt3, "Alt3"},
      {tv::kbF10, "F10"},
      {tv::kbF1, "F1"},
      {tv::kbCtrlPgDn, "CtrlPgDn"},
      {tv::kbCtrlPgUp, "CtrlPgUp"},
      {tv::kbShiftTab, "ShiftTab"},
      {tv::kbEnter, "Enter"},
      {tv::kbEsc, "Esc"},
      {tv::kbUp, "Up"},
      {tv::kbLeft, "Left"},
      {tv::kbHome, "Home"},
      {tv::kbShiftF6, "ShiftF6"},
      {tv::kbAltF3, "AltF3"},
      {tv::kbDel, "Del"},
  };
  // The linear search returns the first match. A code outside the table gives an empty name, so
  // such a key is still logged, by its numbers alone.
  for (const TName& n : kNames)
    if (n.Code == code) return n.Name;
  return "";
}

std::string Describe(const tv::TInputEvent& ev) {
  char buf[80];
  switch (ev.What) {
    case tv::TInputEvent::Key:
      std::snprintf(buf, sizeof buf, "key %04X c%02X s%02X %s", ev.KeyCode, ev.CharCode, ev.ShiftState,
                    KeyName(ev.KeyCode));
      break;
    case tv::TInputEvent::MouseDown:
    case tv::TInputEvent::MouseUp:
    case tv::TInputEvent::MouseMove:
      std::snprintf(buf, sizeof buf, "%s b%d %d,%d%s",
                    ev.What == tv::TInputEvent::MouseDown ? "down"
                    : ev.What == tv::TInputEvent::MouseUp ? "up"
                                                          : "move",
                    ev.Buttons, ev.X, ev.Y, ev.Double ? " double" : "");
      break;
    case tv::TInputEvent::MouseWheel:
      std::snprintf(buf, sizeof buf, "wheel %d %d,%d", ev.Wheel, ev.X, ev.Y);
      break;
    // A resize carries the new width in X and the new height in Y.
    case tv::TInputEvent::Resize:
      std::snprintf(buf, sizeof buf, "resize %dx%d", ev.X, ev.Y);
      break;
    default:
      std::snprintf(buf, sizeof buf, "event %d", ev.What);
  }
  return buf;
}

// Text is clipped at the right edge only: at width 80 and x 75, a string of ten bytes writes five
// cells, and a start beyond the edge writes none. The caller must pass a row inside the buffer and
// an x that is not negative.
void Put(std::vector<tv::TCell>& cells, int width, int x, int y, const std::string& s, std::uint8_t attr) {
  for (std::size_t i = 0; i < s.size() && x + static_cast<int>(i) < width; ++i)
    cells[static_cast<std::size_t>(y * width + x) + i] = {static_cast<std::uint8_t>(s[i]), attr};
}

// The child sees the terminal as the driver gave it back.
bool RunStty(const char* outFile) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // stty reads the settings of the terminal on its standard input, so descriptor 0 is opened on
  // the controlling terminal whatever this program's own input is.
  posix_spawn_file_actions_addopen(&fa, 0, "/dev/tty", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, outFile, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The argument vector takes pointers to non-const char, which string literals do not convert to,
  // hence the local arrays.
  char arg0[] = "stty", arg1[] = "-g";
  char* argv[] = {arg0, arg1, nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, "stty", &fa, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return false;
  int status = 0;
  // Waiting reaps the child and keeps Resume from running while stty still uses the terminal.
  // Death by a signal counts as failure, like a non-zero exit status.
  return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto driver = tv::CreateTerminalDriver(&error);
  if (!driver) {
    std::fprintf(stderr, "keyecho: %s\n", error.c_str());
    return 2;
  }
  std::vector<std::string> log;
  const std::string pid = "pid " + std::to_string(getpid());
  for (;;) {
    const int w = driver->Width(), h = driver->Height();
    std::vector<tv::TCell> cells(static_cast<std::size_t>(w * h), tv::TCell{' ', 0x1E});
    // Box drawing, the card signs, umlauts and control glyphs, in colour.
    Put(cells, w, 0, 0, "\xC9\xCD\xCD\xBB \x03\x04\x05\x06 \x81\x9A\x94 \x01\x02\x7F ready", 0x1F);
    Put(cells, w, 40, 0, pid, 0x4E);
    Put(cells, w, w - 1, h - 1, "\xDB", 0x0F);  // the last cell, where a terminal may scroll
    const auto rows = static_cast<std::size_t>(h - 2);
    // Only the newest entries fit between the top and bottom rows. With h 25 and 30 entries, rows
    // is 23 and first is 7, so entries 7 to 29 land on rows 1 to 23.
    const std::size_t first = log.size() > rows ? log.size() - rows : 0;
    for (std::size_t i = first; i < log.size(); ++i) Put(cells, w, 0, 1 + static_cast<int>(i - first), log[i], 0x70);
    driver->Flush(cells);
    driver->SetCursor(0, h - 1, tv::TCursorShape::Block);
    tv::TInputEvent ev;
    if (!driver->GetEvent(ev, -1)) continue;
    if (ev.What == tv::TInputEvent::Key && ev.KeyCode == tv::kbAltX) break;
    // SIGTERM, SIGHUP or a terminal that went away: nothing to save here.
    if (ev.What == tv::TInputEvent::End) driver->EndWithSignal(ev.X, "keyecho: ended by a signal\n");
    if (ev.What == tv::TInputEvent::Key && ev.KeyCode == tv::kbCtrlR)
      sys::RunError(215, "keyecho: run-time error on request");
    // Without a file argument the key falls through and is logged like any other; with one, the
    // child's result is logged in its place.
    if (ev.What == tv::TInputEvent::Key && ev.KeyCode == tv::kbCtrlP && argc > 1) {
      driver->Suspend();
      const bool ok = RunStty(argv[1]);
      driver->Resume();
      log.push_back(ok ? "child ran" : "child failed");
      continue;
    }
    log.push_back(Describe(ev));
  }
  // The driver has to go before the message is printed, or the text would be written while the
  // terminal is still under its control.
  driver.reset();
  std::printf("keyecho: terminal given back\n");
  return 0;
}
