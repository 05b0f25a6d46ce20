// The progress box of the cassette link.
#include "ui/app/tape_progress.h"

#include <cmath>
#include <cstdio>

#include "tv/dialogs/static_text.h"
#include "tv/views/desktop.h"
#include "tv/views/event.h"
#include "ui/app/app.h"
#include "ui/app/globals.h"

namespace ui {

namespace {

constexpr int MeterWidth = 20;

// One decimal place, so 12.34 becomes "12.3"; snprintf cuts a longer result to the buffer.
std::string Seconds(double s) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%.1f", s);
  return buf;
}

}  // namespace

// A total above zero means playing; a recording has no known length and gets the level meter
// instead.
std::string TapeProgressText(const tape::TLiveProgress& p) {
  if (p.TotalSeconds > 0) return "\x03" + Seconds(p.Seconds) + " von " + Seconds(p.TotalSeconds) + " s gespielt";
  // Capping the level at 1 keeps filled within MeterWidth, so the subtraction below cannot wrap
  // around. A level of 0.43 gives 8.6, rounded to 9 full and 11 light cells.
  const int filled = static_cast<int>(std::lround(std::min(1.0f, p.Level) * MeterWidth));
  std::string meter(static_cast<std::size_t>(filled), '\xDB');
  meter.append(static_cast<std::size_t>(MeterWidth - filled), '\xB0');
  std::string text = "Pegel " + meter + "  " + Seconds(p.Seconds) + " s\r";
  if (!p.LeadInFound) return text + "Warte auf den Vorspann...";
  text += "Vorspann erkannt";
  if (p.Bytes > 0) text += ", " + std::to_string(p.Bytes) + " Bytes";
  if (p.Block > 0) text += ", Block " + std::to_string(p.Block);
  return text;
}

TTapeProgressBox::TTapeProgressBox(std::string_view key) {
  if (!MyApp || !MyApp->DeskTop || !ResFile) return;
  auto w = ResFile->GetAs<tv::TWindow>(key);
  if (!w) return;
  // Each static text overwrites line_, so the last one visited is the one that Show rewrites.
  w->ForEach([this](tv::TView* v) {
    if (auto* t = dynamic_cast<tv::TStaticText*>(v)) line_ = t;
  });
  box_ = MyApp->InsertWindow(w.release());
  if (box_) MyApp->FlushScreen();
}

TTapeProgressBox::~TTapeProgressBox() {
  if (!box_ || !MyApp || !MyApp->DeskTop) return;
  MyApp->DeskTop->Delete(box_);
  MyApp->FlushScreen();
}

// The loop goes on after Esc until no event is left. The cancel flag is local: only the call that
// reads the key returns false, so the caller must act on that result.
bool TTapeProgressBox::Show(const tape::TLiveProgress& p) {
  if (!MyApp) return true;
  bool cancel = false;
  tv::TEvent ev;
  // Whatever else was typed meanwhile has nowhere to go.
  while (MyApp->PollEvent(ev))
    if (ev.What == tv::evKeyDown && ev.KeyDown.KeyCode == tv::kbEsc) cancel = true;
  // Esc has been polled before this test, so cancelling works without a box.
  if (box_ && line_) {
    line_->Text = TapeProgressText(p);
    line_->DrawView();
    MyApp->FlushScreen();
  }
  return !cancel;
}

}  // namespace ui
