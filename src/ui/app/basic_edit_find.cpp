// Find, find again and replace in the program view, and the reference
// check; the model does the searching, this file asks and shows.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "model/keywords.h"
#include "model/reference_check.h"
#include "tv/objects/data_record.h"
#include "ui/app/basic_edit.h"
#include "ui/app/dialog_host.h"
#include "ui/app/line_list_window.h"
#include "ui/controls/app_commands.h"

namespace ui {

namespace {

// A text field's part of a record: a length byte and up to 255 characters.
constexpr std::size_t TextFieldSize = 256;
// "FindDlg": the text, then the check boxes. "ReplaceDlg": the text, the
// replacement, then the check boxes.
constexpr std::size_t FindRecSize = TextFieldSize + 2;
// 514 bytes: the text at offset 0, the replacement at 256 and the check box word at 512. Replace
// reads and writes at these same offsets.
constexpr std::size_t ReplaceRecSize = 2 * TextFieldSize + 2;

// The bits of the check box word. BoxesOf and OptionsOf translate them in opposite directions, so
// a new option needs a line in both.
enum : std::uint16_t {
  foCase = 0x01,      // match upper and lower case exactly
  foKeywords = 0x02,  // whole keywords only
  foOneArea = 0x04,   // the cursor's merge area only
};

// Cuts the text to 255 characters, since the length must fit in one byte and the characters in the
// rest of the field. No terminator is written; GetText relies on the length byte alone.
void PutText(std::uint8_t* at, const std::string& text) {
  const std::size_t n = std::min(text.size(), TextFieldSize - 1);
  at[0] = static_cast<std::uint8_t>(n);
  std::memcpy(at + 1, text.data(), n);
}

std::string GetText(const std::uint8_t* at) { return std::string(reinterpret_cast<const char*>(at + 1), at[0]); }

// The word only says whether the search is held to one area. Which area that is gets lost here, so
// OptionsOf has to be given it again.
std::uint16_t BoxesOf(const model::TFindOptions& o) {
  std::uint16_t b = 0;
  if (o.Case == model::TMatchCase::Exact) b |= foCase;
  if (o.Whole == model::TMatchWhole::Keywords) b |= foKeywords;
  if (o.OnlyArea) b |= foOneArea;
  return b;
}

model::TFindOptions OptionsOf(std::string text, std::uint16_t boxes, int area) {
  model::TFindOptions o;
  o.Text = std::move(text);
  o.Case = boxes & foCase ? model::TMatchCase::Exact : model::TMatchCase::Ignore;
  o.Whole = boxes & foKeywords ? model::TMatchWhole::Keywords : model::TMatchWhole::Anywhere;
  if (boxes & foOneArea) o.OnlyArea = area;
  return o;
}

std::string Plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// The leading \x03 centres the line in the message box.
std::string NotFoundText(const std::string& text) { return "\x03\"" + text + "\" nicht gefunden."; }

std::string RefusalText(model::TReplaceRefusal why) {
  switch (why) {
    case model::TReplaceRefusal::NotText:
      return "nicht als Text bearbeitbar";
    case model::TReplaceRefusal::TooLong:
      return "w\x81rde mehr als 255 Bytes belegen";
    case model::TReplaceRefusal::EndMark:
      return "enthielte ein Zeilenende (Byte $0D)";
    case model::TReplaceRefusal::NumberChanged:
      return "Zeilennummer w\x81rde sich \x84ndern";
    case model::TReplaceRefusal::NoCode:
      return "enthielte ein Zeichen, das der SHARP nicht speichern kann";
  }
  // Reached only by a value outside the cases above. The switch has no default, so a compiler can
  // warn when a new reason lacks its text.
  return {};
}

// "line 120: ", with the merge area when the program has several.
std::string LinePrefix(std::uint16_t line, int merge, bool severalAreas) {
  std::string s = "line " + std::to_string(line);
  if (severalAreas) s += " (MERGE " + std::to_string(merge) + ")";
  return s + ": ";
}

}  // namespace

// Opens with the last search filled in. Cancelling or leaving the text empty keeps LastFind as it
// was.
void TBasicEdit::Find() {
  std::array<std::uint8_t, FindRecSize> rec{};
  if (LastFind) {
    PutText(rec.data(), LastFind->Text);
    tv::PutRecWord(rec.data() + TextFieldSize, BoxesOf(*LastFind));
  }
  if (DialogHost().ExecResDialog("FindDlg", rec.data()) != cmOK) return;
  const std::string text = GetText(rec.data());
  if (text.empty()) return;
  // The area is taken from the cursor's row at this moment and stays in LastFind, so FindNext goes
  // on with it even after the cursor has moved to another area. Where the row gives no area, 0 is
  // used.
  LastFind = OptionsOf(text, tv::GetRecWord(rec.data() + TextFieldSize), MergeForNewLine(CurrentRow()).value_or(0));
  UpdateViewCommands();
  FindFrom(CurrentRow(), Delta.X + Cursor.X);
}

void TBasicEdit::FindNext() {
  if (!LastFind) {
    Find();
    return;
  }
  // One column past the cursor, which FindFrom left on the start of the last match; starting at
  // the cursor itself would meet that match again.
  FindFrom(CurrentRow(), Delta.X + Cursor.X + 1);
}

// LastFind must be set: it is dereferenced unchecked, and both callers see to that.
void TBasicEdit::FindFrom(int row, int column) {
  const std::optional<model::TFound> f = model::FindText(*Prg, *LastFind, row, column);
  if (!f) {
    DialogHost().MessageBox(NotFoundText(LastFind->Text), bkInformation, bbOK);
    return;
  }
  ClearMark();
  GoToRow(f->Row);
  // The match in the view, as far right as needed.
  int dx = Delta.X;
  // A match outside the visible columns is brought to the middle. With 80 columns, Delta.X 0 and a
  // match at column 100, dx becomes 60 and the cursor stands at 40 in the view.
  if (f->Column < dx || f->Column >= dx + Size.X) dx = std::max(f->Column - Size.X / 2, 0);
  ScrollTo(dx, Delta.Y);
  // Uses Delta.X as it is after scrolling, not dx, because the scroll may stop at the limit.
  SetCursor(f->Column - Delta.X, Cursor.Y);
  DrawView();
  // Told only after the redraw, so the match is already on the screen behind the box.
  if (f->Wrapped)
    DialogHost().MessageBox(LastFind->OnlyArea ? "\x03Suche am Anfang des MERGE-Bereichs fortgesetzt."
                                               : "\x03Suche am Programmanfang fortgesetzt.",
                            bkInformation, bbOK);
}

// Works on all matches in one go, without asking at each. The replacement is not remembered
// between calls, and an empty one is accepted, unlike an empty search text.
void TBasicEdit::Replace() {
  std::array<std::uint8_t, ReplaceRecSize> rec{};
  if (LastFind) {
    PutText(rec.data(), LastFind->Text);
    tv::PutRecWord(rec.data() + 2 * TextFieldSize, BoxesOf(*LastFind));
  }
  if (DialogHost().ExecResDialog("ReplaceDlg", rec.data()) != cmOK) return;
  const std::string text = GetText(rec.data());
  if (text.empty()) return;
  const std::string with = GetText(rec.data() + TextFieldSize);
  LastFind = OptionsOf(text, tv::GetRecWord(rec.data() + 2 * TextFieldSize), MergeForNewLine(CurrentRow()).value_or(0));
  UpdateViewCommands();
  const model::TReplaceResult r = model::ReplaceText(*Prg, *LastFind, with);
  if (r.Lines > 0) {
    Modified = true;
    RowsChanged(Prg->GetAnzLine());
  }
  // Not found means neither replaced nor refused. If every match was refused, the code goes on and
  // reports 0 Zeilen together with the list.
  if (r.Lines == 0 && r.Refused.empty()) {
    DialogHost().MessageBox(NotFoundText(text), bkInformation, bbOK);
    return;
  }
  std::string summary =
      "\x03" + Plural(r.Places, "Stelle", "Stellen") + " in " + Plural(r.Lines, "Zeile", "Zeilen") + " ersetzt.";
  if (!r.Refused.empty()) {
    // The \r starts a second line, which needs its own \x03 to be centred too.
    summary += "\r\x03" + Plural(static_cast<int>(r.Refused.size()), "Zeile", "Zeilen") + " abgelehnt, siehe Liste.";
    std::vector<TListedLine> list;
    for (const model::TRefusedReplace& x : r.Refused)
      list.push_back({x.Line, x.Merge, LinePrefix(x.Line, x.Merge, Prg->Count() > 1) + RefusalText(x.Why)});
    ShowLineList(*this, "Ersetzen: abgelehnte Zeilen", std::move(list));
  }
  DialogHost().MessageBox(summary, bkInformation, bbOK);
}

void TBasicEdit::CheckReferences() {
  const std::vector<model::TMissingTarget> missing = model::MissingTargets(*Prg);
  if (missing.empty()) {
    // The literal is split because A is a hex digit: written together, \x03A would be read as one
    // character.
    DialogHost().MessageBox(
        "\x03"
        "Alle Sprungziele sind vorhanden.",
        bkInformation, bbOK);
    return;
  }
  std::vector<TListedLine> list;
  for (const model::TMissingTarget& t : missing)
    list.push_back({t.Line, t.Merge,
                    LinePrefix(t.Line, t.Merge, Prg->Count() > 1) + std::string(model::Token(t.Keyword)) + " " +
                        std::to_string(t.Target) + " - Zeile fehlt"});
  ShowLineList(*this, "Verweise: " + Name, std::move(list));
}

}  // namespace ui
