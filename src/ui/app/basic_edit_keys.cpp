// The keys of the program view, one group each: a typed digit or blank
// starts a new line, command keys send their command, Shift with the up and
// down keys marks, and the movement keys move the cursor. The tables are
// also what the help window lists.
#include <algorithm>
#include <array>

#include "ui/app/basic_edit.h"
#include "ui/app/dialog_host.h"
#include "ui/controls/app_commands.h"

namespace ui {

namespace {

using TRule = TBasicEdit::TShiftRule;

bool RuleHolds(TRule rule, std::uint8_t shiftState) {
  const bool shift = (shiftState & tv::kbShift) != 0;
  return rule == TRule::Any || (rule == TRule::With) == shift;
}

}  // namespace

// They act only while the view has the focus, so a dialog never sees them
// turned into commands.
std::span<const TBasicEdit::TCommandKey> TBasicEdit::CommandKeys() {
  static constexpr std::array<TCommandKey, 16> keys{{
      {tv::kbEnter, TRule::Any, "Enter", cmEditLine},
      {tv::kbCtrlY, TRule::Any, "Ctrl-Y", cmDelLine},
      {tv::kbCtrlX, TRule::Any, "Ctrl-X", cmCut},
      {tv::kbShiftDel, TRule::Any, "Shift-Del", cmCut},
      {tv::kbCtrlC, TRule::Any, "Ctrl-C", cmCopy},
      {tv::kbCtrlIns, TRule::Any, "Ctrl-Ins", cmCopy},
      {tv::kbCtrlV, TRule::Any, "Ctrl-V", cmInsert},
      {tv::kbShiftIns, TRule::Any, "Shift-Ins", cmInsert},
      {tv::kbCtrlDel, TRule::Any, "Ctrl-Del", cmDelete},
      {tv::kbCtrlR, TRule::Any, "Ctrl-R", cmRenum},
      {tv::kbCtrlG, TRule::Any, "Ctrl-G", cmGoto},
      {tv::kbAltBack, TRule::Without, "Alt-Backspace", cmUndo},
      {tv::kbCtrlZ, TRule::Any, "Ctrl-Z", cmUndo},
      {tv::kbAltBack, TRule::With, "Shift-Alt-Backspace", cmRedo},
      {tv::kbCtrlF, TRule::Any, "Ctrl-F", cmFind},
      {tv::kbCtrlL, TRule::Any, "Ctrl-L", cmFindNext},
  }};
  return keys;
}

std::span<const TBasicEdit::TMoveKey> TBasicEdit::MoveKeys() {
  static constexpr std::array<TMoveKey, 12> keys{{
      {tv::kbUp, "Up", "eine Zeile nach oben", &TBasicEdit::MoveUp},
      {tv::kbDown, "Down", "eine Zeile nach unten", &TBasicEdit::MoveDown},
      {tv::kbLeft, "Left", "eine Spalte nach links", &TBasicEdit::MoveLeft},
      {tv::kbRight, "Right", "eine Spalte nach rechts", &TBasicEdit::MoveRight},
      {tv::kbPgUp, "PgUp", "eine Seite nach oben", &TBasicEdit::MovePgUp},
      {tv::kbPgDn, "PgDn", "eine Seite nach unten", &TBasicEdit::MovePgDn},
      {tv::kbHome, "Home", "an den Zeilenanfang", &TBasicEdit::MoveHome},
      {tv::kbEnd, "End", "an das Zeilenende", &TBasicEdit::MoveEnd},
      {tv::kbCtrlHome, "Ctrl-Home", "in die oberste Zeile des Fensters", &TBasicEdit::MoveCtrlHome},
      {tv::kbCtrlEnd, "Ctrl-End", "in die unterste Zeile des Fensters", &TBasicEdit::MoveCtrlEnd},
      {tv::kbCtrlPgUp, "Ctrl-PgUp", "an den Programmanfang", &TBasicEdit::MoveCtrlPgUp},
      {tv::kbCtrlPgDn, "Ctrl-PgDn", "an das Programmende", &TBasicEdit::MoveCtrlPgDn},
  }};
  return keys;
}

// Shift with these moves and marks the lines passed over; Esc drops the
// mark.
std::span<const TBasicEdit::TMoveKey> TBasicEdit::MarkKeys() {
  static constexpr std::array<TMoveKey, 5> keys{{
      {tv::kbUp, "Shift-Up", "markiert bis eine Zeile h\x94her", &TBasicEdit::MoveUp},
      {tv::kbDown, "Shift-Down", "markiert bis eine Zeile tiefer", &TBasicEdit::MoveDown},
      {tv::kbPgUp, "Shift-PgUp", "markiert bis eine Seite h\x94her", &TBasicEdit::MovePageOfMarkUp},
      {tv::kbPgDn, "Shift-PgDn", "markiert bis eine Seite tiefer", &TBasicEdit::MovePageOfMarkDown},
      {tv::kbEsc, "Esc", "hebt die Markierung auf", &TBasicEdit::ClearMark},
  }};
  return keys;
}

void TBasicEdit::HandleKey(tv::TEvent& event) {
  if (HandleTypedKey(event) || HandleCommandKey(event)) return;
  if (HandleMarkKey(event) || HandleMoveKey(event)) DrawView();
}

bool TBasicEdit::HandleTypedKey(tv::TEvent& event) {
  const std::uint8_t ch = event.KeyDown.CharCode;
  const bool plain = !(event.KeyDown.ShiftState & (tv::kbCtrlShift | tv::kbAltShift));
  if (!plain || !(ch == ' ' || (ch >= '0' && ch <= '9'))) return false;
  ShowCursorRow();
  // The digit is given back so the line dialog starts with it; only when
  // the dialog will really run, or the view would see the key again.
  const std::optional<int> mer = MergeForNewLine(CurrentRow());
  if (mer && ch != ' ' && DialogHost().HasDialog("InputLine")) PutEvent(event);
  ClearEvent(event);
  if (mer) RecordChange([&] { RowsChanged(NewLine(*mer)); });
  return true;
}

bool TBasicEdit::HandleCommandKey(tv::TEvent& event) {
  for (const TCommandKey& k : CommandKeys()) {
    if (k.KeyCode != event.KeyDown.KeyCode || !RuleHolds(k.Shift, event.KeyDown.ShiftState)) continue;
    ClearEvent(event);
    if (CommandEnabled(k.Command)) tv::Message(this, tv::evCommand, k.Command, nullptr);
    return true;
  }
  return false;
}

bool TBasicEdit::HandleMarkKey(tv::TEvent& event) {
  const std::uint16_t key = event.KeyDown.KeyCode;
  if (key == tv::kbEsc) {
    if (!HasMark()) return false;
    ClearMark();
    ClearEvent(event);
    return true;
  }
  if (!(event.KeyDown.ShiftState & tv::kbShift)) return false;
  for (const TMoveKey& k : MarkKeys()) {
    if (k.KeyCode != key || key == tv::kbEsc) continue;
    // The mark starts on a line and stays in its merge area.
    const int anchor = HasMark() ? MarkA : CurrentRow();
    int rel = 0;
    const int m = Prg->CalcMerge(anchor, rel);
    (this->*k.Move)();
    if (m >= 0 && rel < Prg->Area(m)->Count()) {
      int first = 0, last = 0;
      AreaRows(m, first, last);
      GoToRow(std::clamp(CurrentRow(), first, last));
      MarkA = anchor;
      MarkE = CurrentRow();
    }
    ClearEvent(event);
    return true;
  }
  return false;
}

bool TBasicEdit::HandleMoveKey(tv::TEvent& event) {
  for (const TMoveKey& k : MoveKeys()) {
    if (k.KeyCode != event.KeyDown.KeyCode) continue;
    ClearMark();
    (this->*k.Move)();
    ClearEvent(event);
    return true;
  }
  return false;
}

// ---- the moves -----------------------------------------------------------------

void TBasicEdit::MoveCtrlHome() { SetCursor(Cursor.X, 0); }

void TBasicEdit::MoveCtrlEnd() { SetCursor(Cursor.X, BottomRow()); }

void TBasicEdit::MoveCtrlPgUp() { ScrollAndPlace(0, 0, 0, 0); }

void TBasicEdit::MoveCtrlPgDn() { ScrollAndPlace(0, std::max(Limit.Y - Size.Y, 0), 0, BottomRow()); }

// A cursor the scroll bar or the wheel moved out of the view comes back to
// its edge, or the page keys would put it before row 0.
void TBasicEdit::MovePgUp() {
  ScrollAndPlace(Delta.X, std::max(Delta.Y - std::max(Size.Y - 1, 1), 0), Cursor.X,
                 Delta.Y == 0 ? 0 : std::clamp(Cursor.Y, 0, BottomRow()));
}

void TBasicEdit::MovePgDn() {
  const int bottom = BottomRow();
  ScrollAndPlace(Delta.X, std::min(Delta.Y + std::max(Size.Y - 1, 1), std::max(Limit.Y - Size.Y, 0)), Cursor.X,
                 Delta.Y + bottom == Limit.Y - 1 ? bottom : std::clamp(Cursor.Y, 0, bottom));
}

void TBasicEdit::MoveDown() {
  if (CurrentRow() + 1 >= Limit.Y) return;
  if (Cursor.Y + 1 > BottomRow())
    ScrollAndPlace(Delta.X, Delta.Y + 1, Cursor.X, BottomRow());
  else
    SetCursor(Cursor.X, Cursor.Y + 1);
}

void TBasicEdit::MoveUp() {
  if (Cursor.Y > 0)
    SetCursor(Cursor.X, Cursor.Y - 1);
  else if (Delta.Y > 0)
    ScrollAndPlace(Delta.X, Delta.Y - 1, Cursor.X, 0);
}

void TBasicEdit::MoveRight() {
  if (Delta.X + Cursor.X + 1 >= Limit.X) return;
  if (Cursor.X + 1 > Size.X - 1)
    ScrollAndPlace(Delta.X + 1, Delta.Y, std::max(Size.X - 1, 0), Cursor.Y);
  else
    SetCursor(Cursor.X + 1, Cursor.Y);
}

void TBasicEdit::MoveLeft() {
  if (Cursor.X > 0)
    SetCursor(Cursor.X - 1, Cursor.Y);
  else if (Delta.X > 0)
    ScrollAndPlace(Delta.X - 1, Delta.Y, 0, Cursor.Y);
}

// A page of rows, also where the page keys alone would leave the cursor in
// its place (a program shorter than the view).
void TBasicEdit::MovePageOfMarkUp() { GoToRow(CurrentRow() - std::max(Size.Y - 1, 1)); }

void TBasicEdit::MovePageOfMarkDown() { GoToRow(CurrentRow() + std::max(Size.Y - 1, 1)); }

void TBasicEdit::MoveHome() { ScrollAndPlace(0, Delta.Y, 0, Cursor.Y); }

void TBasicEdit::MoveEnd() {
  ScrollAndPlace(std::max(Limit.X - Size.X, 0), Delta.Y, std::max(std::min(Size.X, Limit.X) - 1, 0), Cursor.Y);
}

}  // namespace ui
