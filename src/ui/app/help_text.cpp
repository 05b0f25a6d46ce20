// The help texts, in German like the rest of the program's own texts.
#include "ui/app/help_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "ui/app/basic_edit.h"
#include "ui/controls/app_commands.h"

namespace ui {

namespace {

using TLines = std::vector<std::string>;

// The key column of a list: keys padded to one width.
std::string Row(std::string_view key, std::string_view what) {
  // The text starts at column 24, counting the indent of two. "F1" makes 4 characters and is
  // padded to 24; a key of 22 characters makes 24 and gets two more blanks, so a long key pushes
  // its text right instead of running into it.
  std::string s = "  " + std::string(key);
  s.resize(std::max<std::size_t>(s.size() + 2, 24), ' ');
  return s + std::string(what);
}

// Searches depth first and returns the first match, or nullptr. An entry with a submenu is only
// searched, never returned, and its own Command is not looked at. The pointer belongs to the menu
// and is good only as long as the menu is.
const tv::TMenuItem* FindItem(const tv::TMenu* menu, std::uint16_t command) {
  if (!menu) return nullptr;
  for (const auto& it : menu->Items) {
    if (it->SubMenu) {
      if (const tv::TMenuItem* p = FindItem(it->SubMenu.get(), command)) return p;
    } else if (!it->IsLine() && it->Command == command) {
      return it.get();
    }
  }
  return nullptr;
}

// The top-level menu that holds command.
const tv::TMenuItem* MenuOf(const tv::TMenu* menu, std::uint16_t command) {
  // The result always has a SubMenu, which LinkLines relies on. A command that sits directly in
  // the bar, outside any submenu, gives nullptr.
  if (!menu) return nullptr;
  for (const auto& it : menu->Items)
    if (it->SubMenu && FindItem(it->SubMenu.get(), command)) return it.get();
  return nullptr;
}

// The menu's name for a command, without "..." and hot marks.
std::string CommandName(const THelpSources& src, std::uint16_t command) {
  // Empty if the menu lacks the command; the lists then show the key with no name beside it. The
  // marks go first, then the dots: "Su~c~hen..." becomes "Suchen".
  const tv::TMenuItem* it = FindItem(src.Menu, command);
  if (!it) return {};
  std::string s = PlainName(it->Name);
  while (!s.empty() && s.back() == '.') s.pop_back();
  return s;
}

// The key a status line item gives a command ("F3" of "~F3~ Öffnen").
std::string StatusKey(const THelpSources& src, std::uint16_t command) {
  // Empty if no item with this command shows a key; callers then leave out the row or the part of
  // the sentence.
  if (!src.StatusItems) return {};
  for (const tv::TStatusItem& it : *src.StatusItems) {
    if (it.Command != command || it.Text.empty()) continue;
    const std::size_t a = it.Text.find('~');
    // Without a first mark b stays npos as well, and the search goes on with the next item. In
    // "~F3~ Öffnen" a is 0 and b is 3, so the two characters from position 1 are the key.
    const std::size_t b = a == std::string::npos ? a : it.Text.find('~', a + 1);
    if (b != std::string::npos) return it.Text.substr(a + 1, b - a - 1);
  }
  return {};
}

std::string MenuKey(const tv::TMenuItem& submenu) {
  // A name without a hot letter gives an empty string, which FirstStartHint tests for before it
  // names the menu.
  const char h = tv::HotLetter(submenu.Name);
  return h ? std::string("Alt-") + h : std::string();
}

void StatusSection(const THelpSources& src, TLines& out) {
  out.push_back("Tasten der Statuszeile:");
  if (src.StatusItems)
    for (const tv::TStatusItem& it : *src.StatusItems) {
      // An item without text works as a key but shows nothing, so it is not listed.
      if (it.Text.empty()) continue;
      // Looks for the second mark. If there is no first one, npos + 1 wraps to 0 and the search
      // from the start finds nothing again, so b is npos in that case too.
      const std::size_t b = it.Text.find('~', it.Text.find('~') + 1);
      if (b == std::string::npos) continue;  // a note, not a key
      // Splits behind the second mark: "~F3~ Öffnen" gives the key "F3" and the text "Öffnen",
      // PlainName taking out the marks and the blank between them.
      out.push_back(Row(PlainName(it.Text.substr(0, b + 1)), PlainName(it.Text.substr(b + 1))));
    }
  // Stands outside the loop, so it appears even when there is no status line.
  out.push_back(Row("F1", "Hilfe zu dem, was gerade bedient wird"));
}

// Lists two levels: each menu of the bar with its Alt key, then its items indented below. Items of
// a deeper submenu are not listed, only its name. Without a menu, not even the heading is written.
void MenuSection(const THelpSources& src, TLines& out) {
  if (!src.Menu || src.Menu->Count() == 0) return;
  out.push_back("");
  out.push_back("Men\x81s (F10, oder Alt mit dem hervorgehobenen Buchstaben):");
  for (const auto& top : src.Menu->Items) {
    if (!top->SubMenu) continue;
    out.push_back(Row(MenuKey(*top), PlainName(top->Name)));
    for (const auto& it : top->SubMenu->Items)
      if (!it->IsLine())
        out.push_back(Row("", "  " + PlainName(it->Name) + (it->Param.empty() ? "" : "  " + it->Param)));
  }
}

// The keys of the view's table that send command.
std::string KeysOf(std::uint16_t command) {
  // One command may have several keys in the table; they are joined with blanks in table order. No
  // key gives an empty string.
  std::string keys;
  for (const TBasicEdit::TCommandKey& k : TBasicEdit::CommandKeys())
    if (k.Command == command) keys += (keys.empty() ? "" : " ") + std::string(k.Name);
  return keys;
}

TLines ProgramViewLines(const THelpSources& src) {
  TLines out = {
      "Jede Zeile des Fensters ist eine BASIC-Zeile; eine Sternchenzeile trennt",
      "die MERGE-Bereiche. Eine Ziffer oder ein Leerzeichen beginnt eine neue",
      "Zeile, ein Doppelklick bearbeitet die Zeile darunter. Zeilennummern,",
      "Schl\x81sselw\x94rter, Zeichenketten, Bemerkungen und Marken haben je eine",
      "eigene Farbe.",
      "",
      "Befehlstasten:",
  };
  // The table holds only key and command here, so the wording comes from the menu: renaming a menu
  // item changes the help as well.
  for (const TBasicEdit::TCommandKey& k : TBasicEdit::CommandKeys())
    out.push_back(Row(k.Name, CommandName(src, k.Command)));
  out.push_back("");
  out.push_back("Cursor:");
  // Moves and marks, unlike the command keys, bring their description along in their own tables.
  for (const TBasicEdit::TMoveKey& k : TBasicEdit::MoveKeys()) out.push_back(Row(k.Name, k.Help));
  out.push_back("");
  out.push_back("Markieren (Zeilen eines MERGE-Bereichs, f\x81r die Blockbefehle):");
  for (const TBasicEdit::TMoveKey& k : TBasicEdit::MarkKeys()) out.push_back(Row(k.Name, k.Help));
  out.push_back(Row("Maus",
                    "\x81"
                    "ber die Zeilen ziehen markiert sie"));
  return out;
}

TLines BlockLines(const THelpSources& src) {
  TLines out = {
      "Ein Block sind die Zeilen eines MERGE-Bereichs von einer Zeile bis zu einer",
      "anderen; 0 als erste Zeile hei\xE1t vom Anfang, 0 als letzte bis zum Ende",
      "des Bereichs. Sind Zeilen markiert, \x94"
      "ffnen die Dialoge mit diesem Bereich.",
      "",
  };
  // The count must match the list. With fewer entries than 7 the rest would hold a null text, and
  // joining that to a string below is undefined.
  const std::array<std::pair<std::uint16_t, const char*>, 7> commands = {{
      {cmCut, "nimmt den Block aus dem Programm in die Zwischenablage"},
      {cmCopy, "kopiert den Block in die Zwischenablage"},
      {cmInsert, "f\x81gt die Zwischenablage unter neuen Nummern ein"},
      {cmDelete, "l\x94scht den Block; die Zwischenablage bleibt"},
      {cmRenum, "nummeriert neu; GOTO, GOSUB, THEN und RESTORE folgen"},
      {cmGoto, "springt zu einer Zeile oder Marke"},
      {cmUndo,
       "nimmt jeden dieser Befehle zur\x81"
       "ck"},
  }};
  for (const auto& [command, what] : commands) {
    // Two rows for each command: its keys with the menu's name for it, then the explanation two
    // columns further in with the key column left blank.
    out.push_back(Row(KeysOf(command), CommandName(src, command)));
    out.push_back(Row("", std::string("  ") + what));
  }
  return out;
}

TLines LinkLines(const THelpSources& src) {
  TLines out = {
      "Im SHARP muss das Kommunikationsprogramm laufen. Die Verbindung l\x84uft",
      "\x81"
      "ber die Druckerschnittstelle (LPT1 bis LPT3) oder \x81"
      "ber den simulierten",
      "SHARP, dessen Speicher die Datei SHARP.MEM ist.",
      "",
  };
  // The link's menu is found through cmSharpInit, not by its name or place. Without that command
  // in a menu, only the introduction remains.
  if (const tv::TMenuItem* m = MenuOf(src.Menu, cmSharpInit)) {
    out.push_back("Das Men\x81 " + PlainName(m->Name) + " (" + MenuKey(*m) + "):");
    const std::array<std::pair<std::uint16_t, const char*>, 5> what = {{
        {cmSharpInit,
         "\x94"
         "ffnet die Verbindung; gesendet wird noch nichts"},
        {cmSharpBASICLoad, "liest das Programm des SHARP in ein neues Fenster"},
        {cmSharpBASICSend, "schreibt das Programm des Fensters in den SHARP"},
        {cmSharpDone, "schlie\xE1t die Verbindung, auf Wunsch auch das Programm im SHARP"},
        {cmKomConfig, "Schnittstelle und Zeitfaktor"},
    }};
    // Goes by the menu, not by the table above: items appear in menu order, and one whose command
    // has no entry in the table is shown by name alone. An entry whose command is not in this menu
    // is never shown.
    for (const auto& it : m->SubMenu->Items) {
      if (it->IsLine()) continue;
      out.push_back(Row("", PlainName(it->Name)));
      for (const auto& [command, text] : what)
        if (command == it->Command) out.push_back(Row("", std::string("  ") + text));
    }
  }
  return out;
}

// What each dialog asks for.
TLines DialogPurpose(const std::string& key) {
  // Keys are compared exactly with the resource keys of the dialogs. An unknown or empty key, as
  // for a message box, runs through to the general line at the end, so a new dialog needs its own
  // case here.
  if (key == "InputLine")
    return {"Eine BASIC-Zeile: die Nummer, dann der Text. Schl\x81sselw\x94rter d\x81rfen",
            "abgek\x81rzt werden (P. f\x81r PRINT). Nur die Nummer l\x94scht die Zeile."};
  if (key == "CopyDlg") return {"Der Block: von Zeile, bis Zeile und sein MERGE-Bereich (0 ist der erste)."};
  if (key == "InsertDlg")
    return {"Wohin die Zwischenablage kommt: von Zeile, bis Zeile, MERGE-Bereich,",
            "die Nummerierung und ihr Schritt."};
  if (key == "Renum")
    return {"Quellbereich (von, bis, MERGE-Bereich) und Zielbereich mit Nummerierung;",
            "Kopieren l\x84sst die Quellzeilen stehen."};
  if (key == "BasisAdrDlg") return {"Wo das Programm im SHARP beginnt; unter 32768 gilt 33280."};
  if (key == "GotoDlg")
    return {
        "Die Zeilennummer, oder \x81"
        "ber den Pfeil eine Marke w\x84hlen."};
  // The key for searching on is read from the view's table, so the sentence follows a change of
  // that key.
  if (key == "FindDlg")
    return {"Der Text, wie das Fenster die Zeilen zeigt. Die Suche beginnt am Cursor,",
            "geht bis zum Ende und einmal von oben weiter; " + KeysOf(cmFindNext) + " sucht weiter.",
            "Nur ganze Schl\x81sselw\x94rter: der Text muss mit einem Schl\x81sselwort",
            "beginnen und enden (TO findet nicht GOTO, nichts in Zeichenketten).",
            "Nur dieser MERGE-Bereich: der Bereich, in dem der Cursor steht."};
  if (key == "ReplaceDlg")
    return {
        "Ersetzt den Text \x81"
        "berall (oder im MERGE-Bereich des Cursors); die",
        "Zeilennummern bleiben. Jede ge\x84nderte Zeile wird neu \x81"
        "bersetzt; Zeilen,",
        "die ung\x81ltig oder zu lang w\x81rden, bleiben und stehen in einer Liste.",
        KeysOf(cmUndo) +
            " nimmt das ganze Ersetzen zur\x81"
            "ck."};
  if (key == "KommConf") return {"Die Schnittstelle und der Zeitfaktor der Verbindung."};
  return {"Eine Meldung oder Auswahl."};
}

// Puts together the purpose of this dialog, the keys common to dialogs, and for some dialogs the
// text of a whole topic.
TLines DialogLines(const THelpContext& c, const THelpSources& src) {
  TLines out = DialogPurpose(c.DialogKey);
  out.push_back("");
  out.push_back("Tasten im Dialog:");
  out.push_back(Row("Tab, Shift-Tab",
                    "n\x84"
                    "chstes, voriges Feld"));
  out.push_back(Row("Alt-Buchstabe", "das Feld mit dem hervorgehobenen Buchstaben"));
  out.push_back(Row("Enter", "OK"));
  out.push_back(Row("Esc", "Abbrechen"));
  const std::string& k = c.DialogKey;
  // These dialogs work on lines of the program and get the block help appended; KommConf gets the
  // link help. The others end with the common keys.
  const bool block = k == "CopyDlg" || k == "InsertDlg" || k == "Renum" || k == "GotoDlg";
  if (block || k == "KommConf") {
    out.push_back("");
    // Either function returns a fresh list that lives until the loop ends, so its strings can be
    // moved out instead of copied.
    for (std::string& l : block ? BlockLines(src) : LinkLines(src)) out.push_back(std::move(l));
  }
  return out;
}

TLines LineListLines(const THelpSources& src) {
  TLines out = {
      "Die Zeilen, die die Pr\x81"
      "fung oder das Ersetzen gefunden hat.",
      "",
      Row("Enter, Doppelklick", "zur Zeile im Programmfenster"),
      Row("Up, Down, PgUp, PgDn", "in der Liste"),
  };
  // The key is taken from the status line as it is now; if that offers no close key, the row is
  // left out.
  const std::string close = StatusKey(src, cmClose);
  if (!close.empty()) out.push_back(Row(close, "schlie\xE1t die Liste"));
  return out;
}

TLines StartLines(const THelpSources& src) {
  return {
      "Kobalin bearbeitet die BASIC-Programme der SHARP-Taschencomputer und",
      "\x81"
      "bertr\x84gt sie \x81"
      "ber das Kabel oder den simulierten SHARP.",
      "",
      FirstStartHint(src),
  };
}

}  // namespace

// Marks are taken out before the blanks at both ends, so a blank next to a mark goes as well: "
// ~A~b " becomes "Ab". Blanks inside the name stay.
std::string PlainName(std::string_view name) {
  std::string s;
  for (char c : name)
    if (c != '~') s += c;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  while (!s.empty() && s.front() == ' ') s.erase(0, 1);
  return s;
}

// Groups commands by topic. The tape commands share the link's topic. A command not listed here
// leads to the overview, so a new block or link command needs a case.
THelpTopic TopicOfCommand(std::uint16_t command) {
  switch (command) {
    case cmCut:
    case cmCopy:
    case cmInsert:
    case cmDelete:
    case cmRenum:
    case cmGoto:
      return THelpTopic::Blocks;
    case cmSharpInit:
    case cmSharpDone:
    case cmSharpBASICLoad:
    case cmSharpBASICSend:
    case cmKomConfig:
    case cmTapeSave:
    case cmTapeLoad:
    case cmTapePlay:
    case cmTapeRecord:
      return THelpTopic::Link;
    default:
      return THelpTopic::Start;
  }
}

std::string FirstStartHint(const THelpSources& src) {
  // Pairs of key and what it opens. A part whose key is not known is left out; F1 is added without
  // a condition, so the list is never empty.
  std::vector<std::pair<std::string, std::string>> parts;
  if (std::string k = StatusKey(src, cmOpen); !k.empty()) parts.emplace_back(k, "ein Programm");
  if (const tv::TMenuItem* m = MenuOf(src.Menu, cmSharpInit); m && !MenuKey(*m).empty())
    parts.emplace_back(MenuKey(*m), "die Verbindung");
  if (std::string k = StatusKey(src, tv::cmMenu); !k.empty()) parts.emplace_back(k, "das Men\x81");
  parts.emplace_back("F1", "die Hilfe");
  // Only the first part carries the verb, whichever part that is: "F3 öffnet ein Programm, F10 das
  // Menü, F1 die Hilfe." With F1 alone it reads "F1 öffnet die Hilfe."
  std::string s;
  for (std::size_t i = 0; i < parts.size(); ++i)
    s += (i == 0 ? "" : ", ") + parts[i].first +
         (i == 0 ? " \x94"
                   "ffnet "
                 : " ") +
         parts[i].second;
  return s + ".";
}

namespace {

// Chooses title and body by topic; only the dialog topic needs more of the context, its DialogKey.
// Start leaves the switch and shares the return at the end, which thus also serves as the
// fallback.
THelpText TopicText(const THelpContext& c, const THelpSources& src) {
  switch (c.Topic) {
    case THelpTopic::ProgramView:
      return {"Hilfe: Programmfenster", ProgramViewLines(src)};
    case THelpTopic::Blocks:
      return {"Hilfe: Blockbefehle", BlockLines(src)};
    case THelpTopic::Link:
      return {"Hilfe: Verbindung zum SHARP", LinkLines(src)};
    case THelpTopic::Dialog:
      return {"Hilfe: Dialog", DialogLines(c, src)};
    case THelpTopic::LineList:
      return {"Hilfe: Liste", LineListLines(src)};
    case THelpTopic::Start:
      break;
  }
  return {
      "Hilfe: \x9A"
      "berblick",
      StartLines(src)};
}

}  // namespace

// The keys and names are read from src during the call, and the result holds its own strings. A
// text made earlier does not follow later changes of the menu or status line.
THelpText HelpFor(const THelpContext& c, const THelpSources& src) {
  // Every topic ends with the keys of the status line; the overview and the
  // program view with the menus too.
  THelpText t = TopicText(c, src);
  t.Lines.push_back("");
  StatusSection(src, t.Lines);
  if (c.Topic == THelpTopic::Start || c.Topic == THelpTopic::ProgramView) MenuSection(src, t.Lines);
  return t;
}

}  // namespace ui
