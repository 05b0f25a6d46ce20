// The ncursesw terminal driver: cells out through curses, bytes in through
// our own decoder.
#include "tv/backend/terminal_driver.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "tv/backend/colour_map.h"
#include "tv/backend/glyph_table.h"
#include "tv/backend/input_decoder.h"
#include "tv/backend/terminal_guard.h"
#include "tv/backend/terminal_keys.h"
#include "tv/backend/terminal_stop.h"
#include "tv/backend/terminfo.h"

namespace tv {
namespace {

// Button presses, releases and drags (1000, 1002) reported in the SGR form
// (1006), which has no 223-column limit.
constexpr char kMouseOn[] = "\x1B[?1000h\x1B[?1002h\x1B[?1006h";
constexpr char kMouseOff[] = "\x1B[?1006l\x1B[?1002l\x1B[?1000l";

std::int64_t NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int Wcwidth(wchar_t c) { return ::wcwidth(c); }

bool AnyChar(char32_t) { return true; }

// Whether the locale's character set holds the character.
bool LocaleHas(char32_t c) {
  char buf[MB_LEN_MAX];
  std::mbstate_t st{};
  return std::wcrtomb(buf, static_cast<wchar_t>(c), &st) != static_cast<std::size_t>(-1);
}

// The terminal speaks the locale's character set: UTF-8 when the locale
// says so; otherwise what that set holds, with ASCII stand-ins for the rest
// of the code page. Typed bytes from 0x80 up are read through the locale's
// single-byte table; a locale without any (plain ASCII) still takes UTF-8
// from the keyboard, which is what such a terminal most likely sends.
struct TLocaleCharset {
  bool Utf8 = false;
  bool HasBytes = false;
  std::array<char32_t, 256> Bytes{};
};

TLocaleCharset SetUpLocale() {
  TLocaleCharset c;
  std::setlocale(LC_CTYPE, "");
  const char* cs = nl_langinfo(CODESET);
  c.Utf8 = cs && (std::strcmp(cs, "UTF-8") == 0 || std::strcmp(cs, "utf8") == 0);
  if (c.Utf8 || MB_CUR_MAX != 1) return c;
  for (int b = 0x80; b < 0x100; ++b) {
    std::mbstate_t st{};
    wchar_t w = 0;
    const char ch = static_cast<char>(b);
    if (std::mbrtowc(&w, &ch, 1, &st) == 1 && w != 0) {
      c.Bytes[static_cast<std::size_t>(b)] = static_cast<char32_t>(w);
      c.HasBytes = true;
    }
  }
  return c;
}

std::int64_t EscDelayOfEnvironment() { return TInputDecoder::EscDelayFrom(std::getenv("ESCDELAY")); }

class TTerminalDriver;
// The one open driver, for the exit paths that cannot reach it otherwise.
TTerminalDriver* g_active = nullptr;
void FullRestore();

class TTerminalDriver final : public TScreenDriver {
 public:
  TTerminalDriver(int fd, FILE* in, FILE* out, SCREEN* screen, const TLocaleCharset& charset)
      : fd_(fd), in_(in), out_(out), screen_(screen), glyphs_(charset.Utf8 ? AnyChar : LocaleHas, Wcwidth) {
    if (!charset.Utf8 && charset.HasBytes) decoder_.UseByteCharset(charset.Bytes);
    decoder_.SetEscDelay(EscDelayOfEnvironment());
  }

  ~TTerminalDriver() override {
    Restore();
    delscreen(screen_);
    TTerminalStop::Disarm();
    TTerminalGuard::Disarm();
    std::fclose(in_);
    std::fclose(out_);  // closes fd_
    g_active = nullptr;
  }

  void Start() {
    raw();
    noecho();
    nonl();
    keypad(stdscr, FALSE);  // we read raw bytes and decode them ourselves
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    leaveok(stdscr, FALSE);
    scrollok(stdscr, FALSE);
    idlok(stdscr, FALSE);
    // Curses would cut an update short when input is waiting; a half-drawn
    // screen until the next flush is worse than a few milliseconds' delay.
    typeahead(-1);
    if (has_colors()) {
      start_color();
      colours_ = COLORS >= 16 ? 16 : COLORS >= 8 ? 8 : 0;
      maxPairs_ = COLOR_PAIRS;
    }
    LearnTerminalKeys(decoder_);
    width_ = COLS;
    height_ = LINES;
    last_.assign(static_cast<std::size_t>(width_ * height_), TCell{});
    fullRedraw_ = true;
    curs_set(0);
    WriteRaw(kMouseOn);
    // curs_set chooses visibility; the shape itself needs the cursor style
    // capability on xterm-like terminals (2 steady block, 4 steady underline).
    styleBlock_ = TermString1("Ss", 2);
    styleUnderline_ = TermString1("Ss", 4);
    styleReset_ = TermString("Se");
    if (styleReset_.empty()) {
      styleBlock_.clear();
      styleUnderline_.clear();
    }
    const std::string undo =
        std::string(kMouseOff) + styleReset_ + TermString("sgr0") + TermString("cnorm") + TermString("rmcup");
    TTerminalGuard::SetUndoSequence(undo);
    ArmStop(undo);
  }

  void SetOrigModes(const termios& t) { orig_ = t; }

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  int Colours() const override { return colours_; }

  void Flush(const std::vector<TCell>& cells) override {
    if (suspended_) return;
    const std::size_t n = std::min(cells.size(), last_.size());
    for (std::size_t i = 0; i < n; ++i) {
      if (!fullRedraw_ && cells[i] == last_[i]) continue;
      last_[i] = cells[i];
      PutCell(static_cast<int>(i % static_cast<std::size_t>(width_)),
              static_cast<int>(i / static_cast<std::size_t>(width_)), cells[i]);
    }
    if (fullRedraw_) clearok(curscr, TRUE);
    fullRedraw_ = false;
    ApplyCursor();
    wnoutrefresh(stdscr);
    doupdate();
    SendCursorStyle();
  }

  void SetCursor(int x, int y, TCursorShape shape) override {
    if (x == cursorX_ && y == cursorY_ && shape == shape_) return;
    cursorX_ = x;
    cursorY_ = y;
    shape_ = shape;
    cursorDirty_ = true;
  }

  bool GetEvent(TInputEvent& ev, int timeoutMs) override {
    if (suspended_) return false;
    if (cursorDirty_) {
      ApplyCursor();
      wnoutrefresh(stdscr);
      doupdate();
      SendCursorStyle();
    }
    const std::int64_t start = NowMs();
    for (;;) {
      if (EndRequested(ev)) return true;
      if (resizePending_) {
        resizePending_ = false;
        MakeResizeEvent(ev);
        return true;
      }
      if (TTerminalStop::TakeContinued()) Continued();
      if (TTerminalGuard::TakeResize()) {
        if (HandleResize(ev)) return true;
      }
      if (decoder_.Next(ev)) return true;
      const std::int64_t now = NowMs();
      std::int64_t wait = timeoutMs < 0 ? -1 : std::max<std::int64_t>(0, start + timeoutMs - now);
      if (decoder_.Waiting()) {
        const std::int64_t untilDeadline = std::max<std::int64_t>(0, decoder_.Deadline() - now);
        wait = wait < 0 ? untilDeadline : std::min(wait, untilDeadline);
      }
      pollfd fds[3] = {
          {fd_, POLLIN, 0}, {TTerminalGuard::ResizeFd(), POLLIN, 0}, {TTerminalStop::ContinuedFd(), POLLIN, 0}};
      const int r = poll(fds, 3, static_cast<int>(std::min<std::int64_t>(wait, 1 << 30)));
      if (r < 0 && errno != EINTR) return false;
      if (r > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) && !ReadInput()) {
        // The terminal hung up without a SIGHUP reaching us: carry on as
        // the hang-up signal would rather than spin on a dead descriptor.
        gone_ = true;
        continue;
      }
      decoder_.Timeout(NowMs());
      if (decoder_.Ready() > 0) continue;
      // A pending ESC does not stretch the caller's time-out: it resolves on
      // a later call.
      if (timeoutMs >= 0 && NowMs() >= start + timeoutMs) {
        // A resize that came in the last poll is not left for the next call.
        if (TTerminalGuard::TakeResize() && HandleResize(ev)) return true;
        return false;
      }
    }
  }

  void Bell() override {
    if (!suspended_) beep();
  }

  void EndWithSignal(int sig, const std::string& farewell) override {
    Restore();
    for (std::size_t at = 0; at < farewell.size();) {
      const ssize_t n = write(STDERR_FILENO, farewell.data() + at, farewell.size() - at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // standard error may be the terminal that went away
      at += static_cast<std::size_t>(n);
    }
    TTerminalGuard::EndWithSignal(sig);
  }

  void Suspend() override {
    if (suspended_) return;
    WriteRaw(kMouseOff);
    if (styleSent_ != TCursorShape::Hidden) WriteRaw(styleReset_.c_str());
    styleSent_ = TCursorShape::Hidden;
    endwin();
    TTerminalGuard::SetActive(false);
    TTerminalStop::SetActive(false);
    suspended_ = true;
  }

  void Resume() override {
    if (!suspended_) return;
    suspended_ = false;
    TTerminalGuard::SetActive(true);
    TTerminalStop::SetActive(true);
    reset_prog_mode();
    WriteRaw(kMouseOn);
    decoder_.Reset();
    fullRedraw_ = true;
    cursorDirty_ = true;
    // The size may have changed while the child ran; the views hear of it
    // from the next GetEvent.
    if (CheckSize()) resizePending_ = true;
    refresh();
  }

  bool StopProgram() override {
    if (suspended_ || !TTerminalStop::StopNow()) return false;
    if (TTerminalStop::TakeContinued()) Continued();
    return true;
  }

  // The orderly way back, from the destructor, the fatal hook or exit().
  void Restore() {
    if (restored_) return;
    restored_ = true;
    if (!suspended_) {
      WriteRaw(kMouseOff);
      if (styleSent_ != TCursorShape::Hidden) WriteRaw(styleReset_.c_str());
      curs_set(1);
      endwin();
    }
    TTerminalGuard::SetActive(false);
    TTerminalStop::SetActive(false);
    tcsetattr(fd_, TCSADRAIN, &orig_);
  }

 private:
  // Job control: what a stop gives back and what going on takes again.
  void ArmStop(const std::string& undo) {
    termios prog{};
    if (tcgetattr(fd_, &prog) != 0) return;
    TTerminalStop::SetModes(prog, undo, TermString("smcup") + kMouseOn);
  }

  // The program went on after a stop: the terminal was set up again by the
  // handler; curses' picture of the screen and the cursor is stale.
  void Continued() {
    decoder_.Reset();
    fullRedraw_ = true;
    cursorDirty_ = true;
    styleSent_ = TCursorShape::Hidden;
    // The cursor was shown on the way out: let curses know before it hides it.
    curs_set(1);
    if (CheckSize()) resizePending_ = true;
  }

  void WriteRaw(const char* s) {
    std::fflush(out_);
    std::size_t left = std::strlen(s);
    while (left > 0) {
      const ssize_t n = write(fd_, s, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      s += n;
      left -= static_cast<std::size_t>(n);
    }
  }

  attr_t AttrFor(std::uint8_t attr, short& pair) {
    if (!attrKnown_[attr]) {
      const TTermColour c = MapAttr(attr, colours_);
      attr_t a = A_NORMAL;
      if (c.Bold) a |= A_BOLD;
      if (c.Reverse) a |= A_REVERSE;
      if (c.Underline) a |= A_UNDERLINE;
      short p = 0;
      if (colours_ > 0) p = PairFor(c.Fg, c.Bg);
      attrs_[attr] = a;
      pairs_[attr] = p;
      attrKnown_[attr] = true;
    }
    pair = pairs_[attr];
    return attrs_[attr];
  }

  // Colour pairs are made as they are first needed: an 8-colour terminal
  // with 64 pairs could not hold all 64 combinations besides pair 0.
  short PairFor(short fg, short bg) {
    const int key = bg * 16 + fg;
    if (pairOfColours_[key] > 0) return pairOfColours_[key];
    if (nextPair_ >= maxPairs_ || nextPair_ > 32767) return 0;
    const short p = static_cast<short>(nextPair_++);
    init_pair(p, fg, bg);
    pairOfColours_[key] = p;
    return p;
  }

  void PutCell(int x, int y, TCell c) {
    short pair = 0;
    const attr_t a = AttrFor(c.Attr, pair);
    wchar_t text[2] = {glyphs_[c.Ch], L'\0'};
    cchar_t cc;
    setcchar(&cc, text, a, pair, nullptr);
    mvwadd_wch(stdscr, y, x, &cc);
  }

  void ApplyCursor() {
    cursorDirty_ = false;
    const bool visible =
        shape_ != TCursorShape::Hidden && cursorX_ >= 0 && cursorY_ >= 0 && cursorX_ < width_ && cursorY_ < height_;
    if (!visible) {
      curs_set(0);
      return;
    }
    wmove(stdscr, cursorY_, cursorX_);
    // Some descriptions (screen, tmux) make "very visible" only a blink
    // mode that does not undo "invisible": show the cursor first.
    curs_set(1);
    if (shape_ == TCursorShape::Block) curs_set(2);
  }

  void SendCursorStyle() {
    if (styleBlock_.empty() || shape_ == TCursorShape::Hidden || shape_ == styleSent_) return;
    WriteRaw(shape_ == TCursorShape::Block ? styleBlock_.c_str() : styleUnderline_.c_str());
    styleSent_ = shape_;
  }

  bool CheckSize() {
    winsize ws{};
    if (ioctl(fd_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return false;
    if (ws.ws_col == width_ && ws.ws_row == height_) return false;
    resize_term(ws.ws_row, ws.ws_col);
    width_ = COLS;
    height_ = LINES;
    last_.assign(static_cast<std::size_t>(width_ * height_), TCell{});
    fullRedraw_ = true;
    cursorDirty_ = true;
    return true;
  }

  bool HandleResize(TInputEvent& ev) {
    if (!CheckSize()) return false;
    MakeResizeEvent(ev);
    return true;
  }

  void MakeResizeEvent(TInputEvent& ev) {
    wclear(stdscr);
    ev = TInputEvent{};
    ev.What = TInputEvent::Resize;
    ev.X = width_;
    ev.Y = height_;
  }

  bool ReadInput() {
    unsigned char buf[512];
    for (;;) {
      const ssize_t n = read(fd_, buf, sizeof buf);
      if (n > 0) {
        const std::int64_t now = NowMs();
        for (ssize_t i = 0; i < n; ++i) decoder_.Feed(buf[i], now);
        return true;
      }
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return true;
      return false;  // end of file or an error: the terminal is gone
    }
  }

  bool EndRequested(TInputEvent& ev) const {
    const int sig = gone_ ? SIGHUP : TTerminalGuard::PendingEnd();
    if (sig == 0) return false;
    ev = TInputEvent{};
    ev.What = TInputEvent::End;
    ev.X = sig;
    return true;
  }

  int fd_;
  FILE* in_;
  FILE* out_;
  SCREEN* screen_;
  termios orig_{};
  TGlyphTable glyphs_;
  TInputDecoder decoder_;
  int width_ = 80, height_ = 25;
  std::vector<TCell> last_;
  bool fullRedraw_ = true;
  bool suspended_ = false;
  bool resizePending_ = false;
  bool restored_ = false;
  bool gone_ = false;
  int cursorX_ = 0, cursorY_ = 0;
  TCursorShape shape_ = TCursorShape::Hidden;
  bool cursorDirty_ = true;
  std::string styleBlock_, styleUnderline_, styleReset_;
  TCursorShape styleSent_ = TCursorShape::Hidden;  // Hidden: the terminal's own style
  int colours_ = 0;
  int maxPairs_ = 0;
  int nextPair_ = 1;
  short pairOfColours_[256]{};
  attr_t attrs_[256]{};
  short pairs_[256]{};
  bool attrKnown_[256]{};
};

void FullRestore() {
  if (g_active) g_active->Restore();
}

}  // namespace

std::unique_ptr<TScreenDriver> CreateTerminalDriver(std::string* error) {
  if (g_active) {
    if (error) *error = "the terminal is already in use by this program";
    return nullptr;
  }
  const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = std::string("no terminal: /dev/tty: ") + std::strerror(errno);
    return nullptr;
  }
  termios orig{};
  if (tcgetattr(fd, &orig) != 0) {
    if (error) *error = std::string("no terminal: ") + std::strerror(errno);
    close(fd);
    return nullptr;
  }
  const char* term = std::getenv("TERM");
  if (!CheckTerminalType(term, fd, error)) {
    close(fd);
    return nullptr;
  }
  const TLocaleCharset charset = SetUpLocale();
  if (!TTerminalGuard::Arm(fd, orig, &FullRestore, error)) {
    close(fd);
    return nullptr;
  }
  TTerminalStop::Arm(fd, orig);
  const int inFd = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  FILE* in = inFd >= 0 ? fdopen(inFd, "r") : nullptr;
  FILE* out = in ? fdopen(fd, "w") : nullptr;
  if (!in || !out) {
    if (error) *error = std::string("cannot open the terminal: ") + std::strerror(errno);
    if (in)
      std::fclose(in);
    else if (inFd >= 0)
      close(inFd);
    close(fd);
    TTerminalStop::Disarm();
    TTerminalGuard::Disarm();
    return nullptr;
  }
  SCREEN* screen = newterm(term, out, in);
  if (!screen) {
    if (error) *error = std::string("cannot set up terminal \"") + term + "\"";
    std::fclose(in);
    std::fclose(out);
    TTerminalStop::Disarm();
    TTerminalGuard::Disarm();
    return nullptr;
  }
  set_term(screen);
  auto driver = std::make_unique<TTerminalDriver>(fd, in, out, screen, charset);
  driver->SetOrigModes(orig);
  g_active = driver.get();
  driver->Start();
  return driver;
}

}  // namespace tv
