// The headless screen driver.
#include "tv/backend/headless_driver.h"

#include <algorithm>

#include "tv/backend/key_table.h"

namespace tv {

// Stands in for a terminal in memory: Flush copies cells into a stored screen and counts the
// changes, and the Inject methods queue events that GetEvent hands out in order. Resize, Resume
// and StopProgram set fullRedraw_, which makes the next Flush count the cells it covers as changed
// even where they are equal. Width and height are held at 1 or more, so the screen is never empty.
// The constructor needs width_ and height_ declared before cells_, whose size comes from the
// clamped values.
THeadlessDriver::THeadlessDriver(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      cells_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

void THeadlessDriver::Flush(const std::vector<TCell>& cells) {
  ++flushes_;
  if (cells.size() != cells_.size()) ++badFlushes_;
  // A short or long buffer (a view layer that has not caught up with a
  // resize) still updates what it covers rather than reading past its end.
  const std::size_t n = std::min(cells.size(), cells_.size());
  std::size_t changed = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // fullRedraw_ starts out true, so the first full Flush of an 80 x 25 screen counts 2000
    // changes even if it shows only default cells.
    if (fullRedraw_ || !(cells_[i] == cells[i])) {
      cells_[i] = cells[i];
      ++changed;
    }
  }
  fullRedraw_ = false;
  lastChanged_ = changed;
  totalChanged_ += changed;
}

void THeadlessDriver::SetCursor(int x, int y, TCursorShape shape) {
  cursorX_ = x;
  cursorY_ = y;
  cursorShape_ = shape;
}

bool THeadlessDriver::GetEvent(TInputEvent& ev, int /*timeoutMs*/) {
  // After EndWithSignal with a signal other than 0, queued events stay in the queue and count as
  // pending but are not delivered. Whenever the result is false, ev is left untouched.
  if (queue_.empty() || endedWith_ != 0) return false;
  ev = queue_.front();
  queue_.pop_front();
  return true;
}

void THeadlessDriver::Suspend() { suspended_ = true; }

void THeadlessDriver::EndWithSignal(int sig, const std::string& farewell) {
  endedWith_ = sig;
  farewell_ = farewell;
}

void THeadlessDriver::Resume() {
  suspended_ = false;
  fullRedraw_ = true;
}

bool THeadlessDriver::StopProgram() {
  ++stops_;
  fullRedraw_ = true;
  return true;
}

void THeadlessDriver::Resize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  // The old cells are dropped rather than kept, because a cell's index depends on the width and
  // would mean another place after the change.
  cells_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), TCell{});
  fullRedraw_ = true;
  TInputEvent ev;
  ev.What = TInputEvent::Resize;
  // The event carries the size after clamping, so Resize(0, 10) announces 1 x 10, which matches
  // cells_.
  ev.X = width_;
  ev.Y = height_;
  queue_.push_back(ev);
}

TCell THeadlessDriver::Cell(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return TCell{};
  // Rows lie one after another: at width 80 the cell at x 5, y 2 has index 2 * 80 + 5 = 165.
  return cells_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
}

std::string THeadlessDriver::Text(int y) const {
  std::string row;
  if (y < 0 || y >= height_) return row;
  row.reserve(static_cast<std::size_t>(width_));
  for (int x = 0; x < width_; ++x) row.push_back(static_cast<char>(Cell(x, y).Ch));
  return row;
}

void THeadlessDriver::Inject(const TInputEvent& ev) { queue_.push_back(ev); }

void THeadlessDriver::InjectKey(std::uint16_t keyCode) { InjectKey(keyCode, ShiftStateOf(keyCode)); }

void THeadlessDriver::InjectKey(std::uint16_t keyCode, std::uint8_t shiftState) {
  TInputEvent ev;
  ev.What = TInputEvent::Key;
  ev.KeyCode = keyCode;
  const std::uint8_t low = static_cast<std::uint8_t>(keyCode & 0xFF);
  ev.CharCode = low;  // 0 for Alt codes and the extended keys
  ev.ShiftState = shiftState;
  queue_.push_back(ev);
}

void THeadlessDriver::InjectChar(std::uint8_t ch, std::uint8_t shiftState) {
  TInputEvent ev;
  ev.What = TInputEvent::Key;
  // A blank is sent with the key code kbSpace; another character is its own key code with a high
  // byte of 0, so 'A' gives 0x0041.
  ev.KeyCode = ch == ' ' ? std::uint16_t{kbSpace} : std::uint16_t{ch};
  ev.CharCode = ch;
  ev.ShiftState = shiftState;
  queue_.push_back(ev);
}

void THeadlessDriver::InjectText(std::string_view text) {
  for (char c : text) InjectChar(static_cast<std::uint8_t>(c));
}

namespace {
TInputEvent Mouse(TInputEvent::TKind what, int x, int y, std::uint8_t buttons) {
  TInputEvent ev;
  ev.What = what;
  ev.X = x;
  ev.Y = y;
  ev.Buttons = buttons;
  return ev;
}
}  // namespace

void THeadlessDriver::InjectMouseDown(int x, int y, std::uint8_t button, bool isDouble) {
  TInputEvent ev = Mouse(TInputEvent::MouseDown, x, y, button);
  ev.Double = isDouble;
  queue_.push_back(ev);
}

void THeadlessDriver::InjectMouseUp(int x, int y, std::uint8_t button) {
  queue_.push_back(Mouse(TInputEvent::MouseUp, x, y, button));
}

void THeadlessDriver::InjectMouseMove(int x, int y, std::uint8_t buttons) {
  queue_.push_back(Mouse(TInputEvent::MouseMove, x, y, buttons));
}

void THeadlessDriver::InjectWheel(int x, int y, int delta) {
  TInputEvent ev = Mouse(TInputEvent::MouseWheel, x, y, 0);
  // Only the direction counts: a delta of -3 queues one event with Wheel -1, and a delta of 0
  // gives 1.
  ev.Wheel = delta < 0 ? -1 : 1;
  queue_.push_back(ev);
}

void THeadlessDriver::InjectDoubleClick(int x, int y, std::uint8_t button) {
  InjectMouseDown(x, y, button);
  InjectMouseUp(x, y, button);
  // Only the second press carries the mark, since it is the one that completes the double click.
  // The mark is set directly, so no timing between the events matters.
  InjectMouseDown(x, y, button, true);
  InjectMouseUp(x, y, button);
}

void THeadlessDriver::ResetCounters() {
  // The count of stops, the stored cells and the queue are not touched, nor is fullRedraw_, so a
  // redraw that is still due counts in full after the reset.
  flushes_ = badFlushes_ = bells_ = 0;
  lastChanged_ = totalChanged_ = 0;
}

}  // namespace tv
