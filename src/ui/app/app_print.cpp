// The application's prints: the print command runs in the background, the
// status line says so, and its result is told when it ends.
#include <chrono>

#include "sys/print_command.h"
#include "tv/views/status_line.h"
#include "ui/app/app.h"
#include "ui/controls/app_commands.h"

namespace ui {

namespace {

std::int64_t SteadyMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// How long the note says that a print has ended.
constexpr std::int64_t PrintedNoteMs = 5000;

}  // namespace

std::int64_t MApp::NowMs() const { return Clock ? Clock() : SteadyMs(); }

std::string MApp::Print(std::string_view text) {
  if (!prints_) prints_ = std::make_unique<TPrintQueue>([this] { return NowMs(); });
  if (sys::SplitCommandLine(Settings.Print).empty())
    return sys::PrintResultText({sys::TPrintStatus::NoCommand, 0, {}}, sys::TLanguage::German);
  prints_->Add(Settings.Print, std::string(text));
  PollPrints();  // one that cannot start is told at once
  return {};
}

void MApp::PollPrints() {
  // A box asked from here runs its own loop, which idles too.
  if (inPrintPoll_ || !prints_) return;
  inPrintPoll_ = true;
  TellPrints(prints_->Poll());
  if (TopView() == this && prints_->OverTime(static_cast<std::int64_t>(Settings.PrintTimeOut) * 1000)) AskCancelPrint();
  UpdateNote();
  inPrintPoll_ = false;
}

void MApp::TellPrints(const std::vector<sys::TPrintResult>& results) {
  untold_.insert(untold_.end(), results.begin(), results.end());
  // Not into the middle of a dialog the user works in: they wait.
  if (TopView() != this) return;
  const std::vector<sys::TPrintResult> tell = std::move(untold_);
  untold_.clear();
  for (const sys::TPrintResult& r : tell) {
    if (r.Ok())
      printedUntil_ = NowMs() + PrintedNoteMs;
    else
      DialogHost().MessageBox(PrintFailedText(sys::PrintResultText(r, sys::TLanguage::German)), bkError, bbOK);
  }
}

void MApp::AskCancelPrint() {
  const std::string text =
      "\x03"
      "Der Druckbefehl \"" +
      prints_->RunningProgram() + "\" l\x84uft seit " + std::to_string(Settings.PrintTimeOut) +
      " Sekunden.\r\x03"
      "Abbrechen?";
  if (DialogHost().MessageBox(text, bkConfirmation, bbYes | bbNo) == cmYes) prints_->CancelRunning();
}

void MApp::WaitForPrints() {
  if (!prints_) return;
  TellPrints(prints_->WaitAll());
  UpdateNote();
}

bool MApp::Valid(std::uint16_t command) {
  if (command == cmQuit && prints_) {
    TellPrints(prints_->Poll());
    if (prints_->Busy() && DialogHost().MessageBox("\x03"
                                                   "Es wird noch gedruckt.\r\x03"
                                                   "Trotzdem beenden?",
                                                   bkConfirmation, bbYes | bbNo) != cmYes)
      return false;
  }
  return TApplication::Valid(command);
}

std::string MApp::StateNote() const {
  std::string note;
  if (prints_ && prints_->Busy()) {
    note = "Drucken ...";
    if (prints_->Waiting() > 0) note += " (+" + std::to_string(prints_->Waiting()) + ")";
  } else if (printedUntil_ > NowMs()) {
    note = "Gedruckt";
  }
  if (!linkName_.empty()) note += (note.empty() ? "" : "  ") + linkName_;
  return note;
}

void MApp::UpdateNote() {
  if (StatusLine) StatusLine->SetNote(StateNote());
}

}  // namespace ui
