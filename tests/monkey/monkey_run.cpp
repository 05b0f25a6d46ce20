#include "monkey_run.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "model/program_file.h"
#include "monkey_tables.h"
#include "res/resources.h"
#include "tv/backend/headless_driver.h"
#include "tv/views/desktop.h"
#include "tv/views/event.h"
#include "ui/app/app.h"
#include "ui/app/basic_window.h"
#include "ui/app/globals.h"
#include "ui/app/kom_config.h"
#include "ui/controls/app_commands.h"

namespace monkey {

namespace {

// Screen sizes a resize picks from: tiny, narrow, the usual and large.
constexpr int kSizes[][2] = {{80, 25}, {20, 5}, {40, 12}, {132, 50}, {81, 26}, {10, 3}, {80, 25}};
constexpr std::size_t kRecent = 40;

// A random program: a few merge areas of lines with jumps between them, so
// renumbering has references to rewrite.
std::unique_ptr<model::TBasicProgram> RandomProgram(TMonkeyRng& rng) {
  static const char* const bodies[] = {"PRINT A",    "GOTO %",    "GOSUB %", "IF A>1 THEN %",  "A=A+1",
                                       "REM monkey", "RESTORE %", "RETURN",  "PRINT \"X\";B$", "END"};
  auto prg = std::make_unique<model::TBasicProgram>();
  const int areas = 1 + rng.Below(3);
  for (int m = 0; m < areas; ++m) {
    if (m > 0) prg->Insert(new model::TLineCollection());
    const int lines = rng.Below(25);
    for (int i = 0; i < lines; ++i) {
      std::string body = bodies[rng.Below(10)];
      const auto at = body.find('%');
      if (at != std::string::npos) body.replace(at, 1, std::to_string(10 * (1 + rng.Below(lines + 1))));
      auto* l = new model::TBasicLine();
      if (l->SetFullData(std::to_string(10 * (i + 1)) + ":" + body) == model::fdOk)
        prg->Area(m)->InsLine(l);
      else
        delete l;
    }
  }
  prg->BasisAdr = static_cast<std::uint16_t>(0x8000 + 0x100 * rng.Below(64));
  return prg;
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

}  // namespace

TMonkeyRun::TMonkeyRun(std::uint64_t seed, std::string dir) : seed_(seed), dir_(std::move(dir)), rng_(seed) {}

TMonkeyRun::~TMonkeyRun() {
  if (app_) ui::SetDialogHost(app_.get());
  app_.reset();
  host_.reset();
}

void TMonkeyRun::MakeFiles() {
  std::filesystem::create_directories(dir_ + "/bin");
  std::filesystem::create_directories(dir_ + "/sub");
  std::filesystem::create_directories(dir_ + "/dir.SBS");
  for (const char* name : {"A.SBS", "B.SBS", "sub/C.SBS"})
    model::SaveProgramFile(*RandomProgram(rng_), dir_ + "/" + name);
  auto text = RandomProgram(rng_);
  WriteBytes(dir_ + "/T.ASC", model::ExportText(*text));
  WriteBytes(dir_ + "/sub/U.ASC", model::ExportText(*text) + "garbage without a number\r\n");
  std::string junk;
  for (int i = 0; i < 300; ++i) junk += static_cast<char>(rng_.Below(256));
  WriteBytes(dir_ + "/junk.SBS", junk);
  WriteBytes(dir_ + "/bad.ASC", junk);
  // The link starts on the simulated pocket computer; the settings dialog,
  // answered at random, may switch it to a printer port that is not there.
  ui::SaveKomConfig(dir_ + "/" + std::string(ui::ConfigDat), {ui::KomSimPort, 10});
  ui::MApp::RegisterTyps();
  auto file = tv::TResourceFile::Create(dir_ + "/bin/" + std::string(ui::ResFileName));
  res::BuildResources(*file);
}

void TMonkeyRun::StartApp() {
  ui::ResetWindowState();
  // The command set outlives applications: start from a fresh process's,
  // so a seed runs the same whatever ran before it in this process.
  tv::TCommandSet fresh;
  fresh.EnableAll();
  for (std::uint16_t c : {ui::cmZoom, ui::cmClose, ui::cmResize, ui::cmNext, ui::cmPrev}) fresh.DisableCmd(c);
  tv::TView::SetCommands(fresh);
  auto d = std::make_unique<tv::THeadlessDriver>(80, 25);
  drv_ = d.get();
  app_ = std::make_unique<ui::MApp>(std::move(d), dir_ + "/bin/");
  app_->SetStopWhenIdle(true);
  // A real printer is never started: the text goes to cat (whose output is
  // thrown away) or to a program that is not there.
  app_->Settings.Print = rng_.Chance(50) ? "cat" : dir_ + "/no-such-printer";
  app_->PortPaths = {dir_ + "/dev", dir_ + "/proc"};
  host_ = std::make_unique<TMonkeyHost>(app_.get(), rng_, dir_);
  ui::SetDialogHost(host_.get());
}

void TMonkeyRun::OpenStartWindows() {
  for (int i = 0; i < 3; ++i) {
    app_->NewFile();
    auto* w = dynamic_cast<ui::TBasicWindow*>(app_->DeskTop->Current);
    if (!w) continue;
    w->Editor->Prg = RandomProgram(rng_);
    w->Editor->RowsChanged(w->Editor->Prg->GetAnzLine());
  }
}

void TMonkeyRun::Note(std::string what) {
  recent_.push_back(std::move(what));
  if (recent_.size() > kRecent) recent_.pop_front();
}

std::uint16_t TMonkeyRun::DrawCommand() {
  // Fewer than two windows: mostly open more, so the run stays on several.
  if (ui::AnzWnOpen < 2 && rng_.Chance(60)) return rng_.Chance(70) ? ui::cmNew : ui::cmOpen;
  // Many windows: mostly close some, so a run stays quick and reaches the
  // last-window rules again.
  if (ui::AnzWnOpen > 8 && rng_.Chance(50)) {
    const std::uint16_t c = rng_.Chance(80) ? std::uint16_t{ui::cmClose} : std::uint16_t{ui::cmCloseAll};
    return tv::TView::CommandEnabled(c) ? c : 0;
  }
  const auto cmds = MonkeyCommands();
  const std::uint16_t c = cmds[static_cast<std::size_t>(rng_.Below(static_cast<int>(cmds.size())))];
  // A user reaches only enabled commands (menus and keys check them).
  return tv::TView::CommandEnabled(c) ? c : 0;
}

void TMonkeyRun::InjectOne() {
  const int w = drv_->Width(), h = drv_->Height();
  const int kind = rng_.Below(100);
  ++figures_.Events;
  if (kind < 40) {
    const auto keys = MonkeyKeys();
    const std::uint16_t k = keys[static_cast<std::size_t>(rng_.Below(static_cast<int>(keys.size())))];
    drv_->InjectKey(k);
    ++figures_.Keys;
    Note("key " + std::to_string(k));
  } else if (kind < 62) {
    // Digits start a new line; anything else is text for the dialogs.
    std::uint8_t ch = rng_.Chance(45)   ? static_cast<std::uint8_t>('0' + rng_.Below(10))
                      : rng_.Chance(70) ? static_cast<std::uint8_t>(32 + rng_.Below(95))
                                        : static_cast<std::uint8_t>(rng_.Below(256));
    drv_->InjectChar(ch);
    ++figures_.Chars;
    Note("char " + std::to_string(ch));
  } else if (kind < 99) {
    const int x = rng_.Below(w), y = rng_.Below(h);
    const int m = rng_.Below(10);
    const std::uint8_t button = rng_.Chance(85) ? tv::mbLeftButton : tv::mbRightButton;
    if (m < 3)
      drv_->InjectMouseDown(x, y, button);
    else if (m < 6)
      drv_->InjectMouseUp(x, y, button);
    else if (m < 7)
      drv_->InjectDoubleClick(x, y, button);
    else if (m < 8)
      drv_->InjectWheel(x, y, rng_.Chance(50) ? 1 : -1);
    else
      drv_->InjectMouseMove(x, y, rng_.Chance(60) ? button : 0);
    ++figures_.Mouse;
    Note("mouse " + std::to_string(m) + " at " + std::to_string(x) + "," + std::to_string(y));
  } else {
    const auto& s = kSizes[rng_.Below(static_cast<int>(std::size(kSizes)))];
    drv_->Resize(s[0], s[1]);
    ++figures_.Resizes;
    Note("resize " + std::to_string(s[0]) + "x" + std::to_string(s[1]));
  }
}

void TMonkeyRun::Tally() {
  figures_.MaxWindows = std::max(figures_.MaxWindows, static_cast<int>(ui::AnzWnOpen));
  if (app_->PSharp) ++figures_.LinkOpen;
  if (ui::ClipBoard && ui::ClipBoard->Count() > 0) ++figures_.ClipLines;
  bool clipWindow = false;
  for (auto* w : ProgramWindows(*app_)) {
    figures_.MaxRows = std::max(figures_.MaxRows, w->Editor->Prg->GetAnzLine());
    clipWindow = clipWindow || dynamic_cast<ui::TClipWindow*>(w) != nullptr;
  }
  if (clipWindow) ++figures_.ClipWindowOpen;
}

namespace {

// One line per batch, to find where two builds' runs of a seed part.
void TraceBatch(std::FILE* f, long batch, const ui::MApp& app, const std::deque<std::string>& recent) {
  std::fprintf(f, "%ld w%u c%d l%d", batch, static_cast<unsigned>(ui::AnzWnOpen),
               ui::ClipBoard ? ui::ClipBoard->Count() : -1, app.PSharp ? 1 : 0);
  for (auto* w : ProgramWindows(app))
    std::fprintf(f, " [%s %d %d,%d]", w->Title.c_str(), w->Editor->Prg->GetAnzLine(), w->Editor->Delta.Y,
                 w->Editor->Cursor.Y);
  std::string cmds;
  for (int c = 0; c < 256; ++c) cmds += tv::TView::CommandEnabled(static_cast<std::uint16_t>(c)) ? '1' : '0';
  std::fprintf(f, " %s %s\n", cmds.c_str(), recent.empty() ? "" : recent.back().c_str());
}

}  // namespace

std::string TMonkeyRun::Run(long events) {
  // By hand: KOBALIN_MONKEY_TRACE names a file for the batch trace.
  std::FILE* trace = nullptr;
  if (const char* t = std::getenv("KOBALIN_MONKEY_TRACE")) trace = std::fopen(t, "w");
  MakeFiles();
  StartApp();
  OpenStartWindows();
  std::string faults = inv_.CheckAll(*app_);
  while (faults.empty() && figures_.Events < events) {
    // A command first (it waits in the application's own queue), then the
    // input it and its dialogs get.
    if (rng_.Chance(15)) {
      if (const std::uint16_t c = DrawCommand()) {
        app_->PutEvent(tv::TEvent::Command(c));
        ++figures_.Commands;
        ++figures_.Events;
        Note("command " + std::to_string(c));
      }
    }
    const int n = 1 + rng_.Below(6);
    for (int i = 0; i < n && figures_.Events < events; ++i) InjectOne();
    app_->Execute();
    ++figures_.Batches;
    Tally();
    if (trace) TraceBatch(trace, figures_.Batches, *app_, recent_);
    faults = inv_.CheckAll(*app_);
  }
  if (trace) std::fclose(trace);
  figures_.Checks = inv_.Checks();
  figures_.FileDialogs = host_->FileDialogs;
  figures_.Prints = host_->Prints;
  figures_.PrintFailures = host_->PrintFailures;
  if (faults.empty()) return {};
  std::string report = "seed " + std::to_string(seed_) + ", after " + std::to_string(figures_.Events) + " events:\n" +
                       faults + "last events:";
  for (const auto& e : recent_) report += " [" + e + "]";
  return report;
}

}  // namespace monkey
