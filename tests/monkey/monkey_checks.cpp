/*
 * Compares the application's live state with values worked out afresh from its windows, programs
 * and globals, and describes a mismatch in text. TInvariants::CheckAll hands the same application
 * to the five check functions and joins what they return. Four of them start from ProgramWindows,
 * which gathers the windows from the desktop. The command check reads the global window count
 * instead, so it leans on the bookkeeping check, which ties that count to the windows really
 * there.
 */
#include "monkey_checks.h"

#include <sstream>

#include "model/program_file.h"
#include "tv/views/desktop.h"
#include "ui/app/app.h"
#include "ui/app/basic_window.h"
#include "ui/app/globals.h"
#include "ui/controls/app_commands.h"

namespace monkey {

namespace {

std::string WindowLabel(const ui::TBasicWindow* w) {
  return "window " + std::to_string(w->Number) + " '" + w->Title + "'";
}

// With several clipboard windows the last one in the list is returned, so the caller must look at
// count before trusting the pointer to be the sole one.
ui::TClipWindow* ClipWindowOf(const std::vector<ui::TBasicWindow*>& ws, int* count) {
  ui::TClipWindow* found = nullptr;
  *count = 0;
  for (auto* w : ws)
    if (auto* c = dynamic_cast<ui::TClipWindow*>(w)) {
      found = c;
      ++*count;
    }
  return found;
}

// Line by line, so a difference names its place.
std::string CompareProgram(const model::TBasicProgram& a, const model::TBasicProgram& b) {
  if (a.BasisAdr != b.BasisAdr)
    return "base address " + std::to_string(a.BasisAdr) + " read back as " + std::to_string(b.BasisAdr);
  // Counts are compared before any indexing, here and for the lines below, so that b is not asked
  // for an area or line it lacks.
  if (a.Count() != b.Count())
    return std::to_string(a.Count()) + " merge areas read back as " + std::to_string(b.Count());
  for (int m = 0; m < a.Count(); ++m) {
    const model::TLineCollection* la = a.Area(m);
    const model::TLineCollection* lb = b.Area(m);
    if (la->Count() != lb->Count())
      return "merge area " + std::to_string(m) + ": " + std::to_string(la->Count()) + " lines read back as " +
             std::to_string(lb->Count());
    for (int i = 0; i < la->Count(); ++i) {
      const auto* x = la->AtAs<model::TBasicLine>(i);
      const auto* y = lb->AtAs<model::TBasicLine>(i);
      if (x->Data() != y->Data())
        return "merge area " + std::to_string(m) + " line " + std::to_string(i) + " '" + x->GetFullStr() +
               "' read back as '" + y->GetFullStr() + "'";
    }
  }
  return {};
}

// One rule: the command is enabled exactly when expected.
void Rule(std::ostringstream& out, std::uint16_t cmd, bool expected, const char* why) {
  // A fault is appended rather than returned, so one pass can report several broken rules.
  if (tv::TView::CommandEnabled(cmd) != expected)
    out << "command " << cmd << (expected ? " disabled" : " enabled") << " although " << why << "; ";
}

}  // namespace

std::vector<ui::TBasicWindow*> ProgramWindows(const ui::MApp& app) {
  std::vector<ui::TBasicWindow*> ws;
  if (!app.DeskTop) return ws;
  // Walking the indices downwards gives the front to back order. Views that are not program
  // windows fail the cast and are left out.
  for (int i = app.DeskTop->SubViewCount() - 1; i >= 0; --i)
    if (auto* w = dynamic_cast<ui::TBasicWindow*>(app.DeskTop->At(i))) ws.push_back(w);
  return ws;
}

std::string CheckRowLimits(const ui::MApp& app) {
  for (auto* w : ProgramWindows(app)) {
    if (!w->Editor || !w->Editor->Prg) return WindowLabel(w) + " has no program";
    const int rows = w->Editor->Prg->GetAnzLine();
    // The limit must equal the row count exactly; one that is too large after a deletion is a
    // fault just like one that is too small.
    if (w->Editor->Limit.Y != rows)
      return WindowLabel(w) + ": vertical limit " + std::to_string(w->Editor->Limit.Y) + ", " + std::to_string(rows) +
             " rows";
    if (w->Editor->CurrentRow() < 0 || w->Editor->Delta.Y < 0)
      return WindowLabel(w) + ": cursor on row " + std::to_string(w->Editor->CurrentRow()) + " (scrolled to " +
             std::to_string(w->Editor->Delta.Y) + ")";
  }
  return {};
}

std::string CheckRoundTrip(const ui::MApp& app) {
  for (auto* w : ProgramWindows(app)) {
    const model::TBasicProgram& prg = *w->Editor->Prg;
    tv::TMemoryStream s;
    model::SaveBasicPrg(s, prg);
    if (s.Status != tv::stOk) return WindowLabel(w) + ": save to memory failed";
    // Saving leaves the position behind the written bytes, so loading has to start again from the
    // beginning.
    s.Seek(0);
    auto back = model::LoadBasicPrg(s);
    if (!back) return WindowLabel(w) + ": saved program does not read back";
    std::string diff = CompareProgram(prg, *back);
    if (!diff.empty()) return WindowLabel(w) + ": " + diff;
    // Saving the loaded copy must give the same bytes, which also catches differences in the
    // stored form that CompareProgram does not look at.
    if (model::ProgramFileBytes(*back) != s.Data()) return WindowLabel(w) + ": second save differs from the first";
  }
  return {};
}

std::string CheckClipboard(const ui::MApp& app) {
  int clipWindows = 0;
  ui::TClipWindow* c = ClipWindowOf(ProgramWindows(app), &clipWindows);
  if (clipWindows > 1) return std::to_string(clipWindows) + " clipboard windows";
  // Having no clipboard window is valid, even when the clipboard holds lines.
  if (!c) return {};
  const model::TBasicProgram& shown = *c->Editor->Prg;
  if (shown.Count() != 1) return "clipboard window shows " + std::to_string(shown.Count()) + " merge areas";
  if (ui::ClipBoard) {
    // Identity is compared, not content: the window must show the clipboard collection itself, and
    // a copy with equal lines is a fault. Without a clipboard the window's single area must be
    // empty.
    if (shown.Area(0) != ui::ClipBoard) return "clipboard window shows a collection that is not the clipboard";
  } else if (shown.Area(0)->Count() != 0) {
    return "clipboard window shows " + std::to_string(shown.Area(0)->Count()) + " lines of no clipboard";
  }
  return {};
}

std::string CheckWindowBookkeeping(const ui::MApp& app) {
  const auto ws = ProgramWindows(app);
  std::uint16_t numbers = 0;
  // Rebuilds the mask of used numbers, with bit 0 standing for window 1: windows 1 and 3 give 1 +
  // 4 = 5, which OpenWn must equal. A window numbered outside 1 to 9 sets no bit but still counts
  // towards AnzWnOpen.
  for (auto* w : ws)
    if (w->Number >= 1 && w->Number <= 9) {
      const auto bit = static_cast<std::uint16_t>(1u << (w->Number - 1));
      if (numbers & bit) return "window number " + std::to_string(w->Number) + " twice";
      numbers |= bit;
    }
  if (ui::AnzWnOpen != ws.size())
    return "AnzWnOpen " + std::to_string(ui::AnzWnOpen) + " with " + std::to_string(ws.size()) + " windows";
  if (ui::OpenWn != numbers)
    return "OpenWn " + std::to_string(ui::OpenWn) + ", numbers in use " + std::to_string(numbers);
  return {};
}

std::string CheckCommandRules(const ui::MApp& app) {
  std::ostringstream out;
  const bool link = app.PSharp != nullptr;
  const bool windows = ui::AnzWnOpen > 0;
  // Current may be null; both casts of it then give null, so no clipboard window counts as active.
  const tv::TView* current = app.DeskTop ? app.DeskTop->Current : nullptr;
  const bool clipActive = dynamic_cast<const ui::TClipWindow*>(current) != nullptr;
  const bool clipLines = ui::ClipBoard && ui::ClipBoard->Count() > 0;

  Rule(out, ui::cmSharpInit, !link, "the link is what it is");
  Rule(out, ui::cmSharpDone, link, "the link is what it is");
  Rule(out, ui::cmSharpBASICLoad, link, "the link is what it is");
  Rule(out, ui::cmSharpBASICSend, link && windows, "upload needs the link and a window");

  // Commands with conditions of their own are taken out first, since what is left is expected to
  // follow the window count alone.
  tv::TCommandSet plain = ui::WindowCommands();
  plain -= ui::ClipWindowCommands();
  plain -= ui::PendingCommands();
  for (int c = 0; c < 256; ++c)
    if (plain.Has(static_cast<std::uint16_t>(c)))
      Rule(out, static_cast<std::uint16_t>(c), windows, "window commands follow the window count");
  for (std::uint16_t c : {ui::cmSave, ui::cmCopy, ui::cmCut, ui::cmDelete})
    Rule(out, c, windows && !clipActive, "the clipboard window's state");
  // These also need something to insert: with a program window active and a clipboard of 0 lines
  // they must be disabled.
  for (std::uint16_t c : {ui::cmInsert, ui::cmClipBoard})
    Rule(out, c, windows && !clipActive && clipLines, "the clipboard's state");
  // When windows are open but the current view is not a program window with an editor, neither
  // branch runs and these three commands go unchecked.
  if (const auto* w = dynamic_cast<const ui::TBasicWindow*>(current); w && w->Editor) {
    Rule(out, ui::cmUndo, w->Editor->History.CanUndo(), "undo follows the active window's history");
    Rule(out, ui::cmRedo, w->Editor->History.CanRedo(), "redo follows the active window's history");
    Rule(out, ui::cmFindNext, w->Editor->LastFind.has_value(), "search again needs a search");
  } else if (!windows) {
    for (std::uint16_t c : {ui::cmUndo, ui::cmRedo, ui::cmFindNext}) Rule(out, c, false, "no window is open");
  }
  return out.str();
}

std::string TInvariants::CheckAll(const ui::MApp& app) {
  std::string faults;
  // A failing check does not stop the later ones, and each call adds five to the count whatever
  // the outcome.
  for (auto check : {CheckRowLimits, CheckRoundTrip, CheckClipboard, CheckWindowBookkeeping, CheckCommandRules}) {
    ++checks_;
    std::string f = check(app);
    if (!f.empty()) faults += f + "\n";
  }
  return faults;
}

}  // namespace monkey
