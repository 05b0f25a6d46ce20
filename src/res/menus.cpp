// The menu bar and the status line. Keys that belong to the program view
// (Enter, Ctrl-Y, the clipboard keys) are only shown here: the view takes
// them itself, so they never reach a dialog as commands.
#include <memory>

#include "res/builders.h"
#include "tv/views/menu.h"
#include "tv/views/menu_bar.h"
#include "tv/views/status_line.h"
#include "ui/controls/app_commands.h"

namespace res {

using namespace ui;
using tv::NewItem;
using tv::NewLine;
using tv::NewSubMenu;

// Builds the two fixed bars of the screen, the menu on the top row and the key hints on the bottom
// row, and ties their entries to command numbers. Nothing is carried out here: an entry only names
// the command that is issued when it is chosen or its key is pressed, and other code has to handle
// it. Alt-X, F2, F3 and Alt-F3 are bound in both bars to the same commands, so a change to one of
// these keys has to be made in both functions.
std::unique_ptr<tv::TObject> MakeMenuBar() {
  // An item has its label, the key text shown beside it, the key it really binds and its command.
  // The shown text binds nothing: undo displays Ctrl-Z but passes kbNoKey, whereas F2 is both
  // shown and bound for saving. Letters between tildes are the hot keys and differ within each
  // submenu, which is why some sit inside a word: S belongs to Speichern, so Speichern unter uses
  // u. Labels are code page 437 bytes, and a literal is split after an escape when a hex digit
  // follows, since \xE1 directly before "en" would swallow the e.
  auto menu = tv::MakeMenu(
      NewSubMenu(
          "~D~atei", 0,
          tv::MakeMenu(NewItem("~N~eu", "", tv::kbNoKey, cmNew), NewItem("\x99~f~fnen...", "F3", tv::kbF3, cmOpen),
                       NewItem("~S~peichern", "F2", tv::kbF2, cmSave),
                       NewItem("Speichern ~u~nter...", "", tv::kbNoKey, cmSaveAs),
                       NewItem("~A~SCII-Datei schreiben...", "", tv::kbNoKey, cmASCIISave),
                       NewItem("ASCII-Datei ~i~mportieren...", "", tv::kbNoKey, cmImport),
                       NewItem("~T~extdateien...", "", tv::kbNoKey, cmTextConfig),
                       NewItem("~D~rucken", "", tv::kbNoKey, cmPrint), NewLine(),
                       NewItem("A~l~le schlie\xE1"
                               "en",
                               "", tv::kbNoKey, cmCloseAll),
                       NewLine(), NewItem("~B~eenden", "Alt-X", tv::kbAltX, cmQuit))),
      NewSubMenu("~B~earbeiten", 0,
                 tv::MakeMenu(NewItem("~R~\x81"
                                      "ckg\x84ngig",
                                      "Ctrl-Z", tv::kbNoKey, cmUndo),
                              NewItem("~W~iederholen", "Shift-Alt-Backspace", tv::kbNoKey, cmRedo), NewLine(),
                              NewItem("~N~eue Zeile", "", tv::kbNoKey, cmNewLine),
                              NewItem("Zeile ~e~ditieren", "Enter", tv::kbNoKey, cmEditLine),
                              NewItem("Zeile ~l~\x94schen", "Ctrl-Y", tv::kbNoKey, cmDelLine), NewLine(),
                              NewItem("~A~usschneiden...", "Ctrl-X Shift-Del", tv::kbNoKey, cmCut),
                              NewItem("~K~opieren...", "Ctrl-C Ctrl-Ins", tv::kbNoKey, cmCopy),
                              NewItem("E~i~nf\x81gen...", "Ctrl-V Shift-Ins", tv::kbNoKey, cmInsert),
                              NewItem("~B~ereich l\x94schen...", "Ctrl-Del", tv::kbNoKey, cmDelete), NewLine(),
                              NewItem("~Z~wischenablage zeigen", "", tv::kbNoKey, cmClipBoard))),
      NewSubMenu("~P~rogramm", 0,
                 tv::MakeMenu(NewItem("~R~enummerieren...", "Ctrl-R", tv::kbNoKey, cmRenum),
                              NewItem("~G~ehe zu Zeile...", "Ctrl-G", tv::kbNoKey, cmGoto),
                              NewItem("~B~asisadresse...", "", tv::kbNoKey, cmChgBasisAdr),
                              NewItem("~I~nformation", "", tv::kbNoKey, cmPrgInfo), NewLine(),
                              NewItem("~S~uchen...", "Ctrl-F", tv::kbNoKey, cmFind),
                              NewItem("~W~eitersuchen", "Ctrl-L", tv::kbNoKey, cmFindNext),
                              NewItem("~E~rsetzen...", "", tv::kbNoKey, cmReplace), NewLine(),
                              NewItem("~V~erweise pr\x81"
                                      "fen",
                                      "", tv::kbNoKey, cmCheckRefs))),
      NewSubMenu("~S~HARP", 0,
                 tv::MakeMenu(NewItem("~V~erbindung \x94"
                                      "ffnen",
                                      "", tv::kbNoKey, cmSharpInit),
                              NewItem("Programm ~l~aden", "", tv::kbNoKey, cmSharpBASICLoad),
                              NewItem("Programm ~s~enden", "", tv::kbNoKey, cmSharpBASICSend),
                              NewItem("Verbindung ~b~eenden", "", tv::kbNoKey, cmSharpDone), NewLine(),
                              NewItem("~A~ls Tonaufnahme speichern...", "", tv::kbNoKey, cmTapeSave),
                              NewItem("~T~onaufnahme laden...", "", tv::kbNoKey, cmTapeLoad),
                              NewItem("Zum SHARP abs~p~ielen", "", tv::kbNoKey, cmTapePlay),
                              NewItem("Vom SHARP auf~n~ehmen", "", tv::kbNoKey, cmTapeRecord), NewLine(),
                              NewItem("~K~onfiguration...", "", tv::kbNoKey, cmKomConfig))),
      NewSubMenu("~F~enster", 0,
                 tv::MakeMenu(NewItem("~N~ebeneinander", "", tv::kbNoKey, cmTile),
                              NewItem("\x9A~b~ereinander", "", tv::kbNoKey, cmCascade), NewLine(),
                              NewItem("~G~r\x94\xE1"
                                      "e/Position",
                                      "Ctrl-F5", tv::kbCtrlF5, cmResize),
                              NewItem("~Z~oom", "F5", tv::kbF5, cmZoom),
                              NewItem("N\x84"
                                      "chs~t~es",
                                      "F6", tv::kbF6, cmNext),
                              NewItem("~V~origes", "Shift-F6", tv::kbShiftF6, cmPrev),
                              NewItem("~S~chlie\xE1"
                                      "en",
                                      "Alt-F3", tv::kbAltF3, cmClose))),
      NewSubMenu("~H~ilfe", 0,
                 tv::MakeMenu(NewItem("~H~ilfe", "F1", tv::kbNoKey, cmHelp),
                              NewItem("~\x9A~ber Kobalin...", "", tv::kbNoKey, cmAbout))));
  // The rectangle excludes its right and lower edges, so 0, 0, 80, 1 is a single row of 80 columns
  // at the top. The finished menu tree is moved into the bar, which owns it from then on.
  return std::make_unique<tv::TMenuBar>(tv::TRect(0, 0, 80, 1), std::move(menu));
}

// Shows a handful of frequent commands with their keys. The text between tildes is the highlighted
// key name, while the key code after it does the binding, so the two have to be kept in step by
// hand.
std::unique_ptr<tv::TObject> MakeStatusLine() {
  tv::TStatusDefs defs;
  // The two numbers are the range of help contexts the definition applies to; 0 to 0xFFFF covers
  // every 16-bit value, so the same hints stay up whatever view has the focus. F10 is the one
  // entry here without a counterpart in the menus, as it opens the menu bar itself.
  defs.push_back(tv::TStatusDef(0, 0xFFFF,
                                tv::StdStatusKeys({
                                    tv::TStatusItem("~Alt-X~ Ende", tv::kbAltX, cmQuit),
                                    tv::TStatusItem("~F2~ Speichern", tv::kbF2, cmSave),
                                    tv::TStatusItem("~F3~ \x99"
                                                    "ffnen",
                                                    tv::kbF3, cmOpen),
                                    tv::TStatusItem("~Alt-F3~ Schlie\xE1"
                                                    "en",
                                                    tv::kbAltF3, cmClose),
                                    tv::TStatusItem("~F10~ Men\x81", tv::kbF10, tv::cmMenu),
                                })));
  // Row 24 is the last of a screen of 25 rows counted from 0, and the lower edge 25 is again
  // exclusive, so the line is one row high.
  return std::make_unique<tv::TStatusLine>(tv::TRect(0, 24, 80, 25), std::move(defs));
}

}  // namespace res
