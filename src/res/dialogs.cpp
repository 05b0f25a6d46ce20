// The dialogs and info boxes. Every record-carrying dialog inserts its
// controls in the order of its data record; buttons carry no data, so a
// range dialog puts them before its first field, which its record has
// last: Tab then runs from that field through the others to the buttons.
#include <memory>
#include <string>

#include "res/builders.h"
#include "tv/dialogs/button.h"
#include "tv/dialogs/cluster.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/input_line.h"
#include "tv/dialogs/label.h"
#include "tv/dialogs/static_text.h"
#include "ui/controls/select.h"
#include "ui/controls/validators.h"

namespace res {

namespace {

using tv::TRect;

std::unique_ptr<tv::TDialog> NewDialog(int w, int h, const std::string& title) {
  auto d = std::make_unique<tv::TDialog>(TRect(0, 0, w, h), title);
  d->Options |= tv::ofCentered;
  return d;
}

// The first control in tab order gets the focus, unless one is named.
std::unique_ptr<tv::TObject> Finish(std::unique_ptr<tv::TDialog> d, tv::TView* first = nullptr) {
  if (first)
    first->Select();
  else
    d->SelectNext(false);
  return d;
}

void OkCancel(tv::TDialog& d, int y) {
  const int x = d.Size.X / 2 - 12;
  d.Insert(new tv::TButton(TRect(x, y, x + 10, y + 2), "O~K~", tv::cmOK, tv::bfDefault));
  d.Insert(new tv::TButton(TRect(x + 12, y, x + 26, y + 2), "Abbrechen", tv::cmCancel, tv::bfNormal));
}

void OkOnly(tv::TDialog& d, int y) {
  const int x = d.Size.X / 2 - 5;
  d.Insert(new tv::TButton(TRect(x, y, x + 10, y + 2), "O~K~", tv::cmOK, tv::bfDefault));
}

// A labelled number field with its validator.
tv::TInputLine* NumberField(tv::TDialog& d, int x, int y, const std::string& label, int labelWidth, tv::TValidator* v,
                            int digits = 5) {
  auto* in = new tv::TInputLine(TRect(x + labelWidth, y, x + labelWidth + digits + 3, y + 1), digits, v);
  d.Insert(in);
  d.Insert(new tv::TLabel(TRect(x, y, x + labelWidth - 1, y + 1), label, in));
  return in;
}

std::unique_ptr<tv::TObject> InfoBox(const std::string& text) {
  auto d = NewDialog(44, 7, "SHARP");
  d->Flags = 0;  // shown while a transfer runs; nothing to click
  d->Insert(new tv::TStaticText(TRect(2, 2, 42, 5), text));
  return d;
}

}  // namespace

std::unique_ptr<tv::TObject> MakeAboutDlg() {
  // Record: AboutRec, the references to the version and date texts.
  auto d = NewDialog(46, 12,
                     "\x9A"
                     "ber Kobalin");
  d->Insert(new tv::TStaticText(TRect(2, 2, 44, 5),
                                "\x03Kobalin\r\x03"
                                "BASIC-Programme der SHARP\r\x03Taschencomputer bearbeiten und \x81"
                                "bertragen"));
  d->Insert(new tv::TParamText(TRect(2, 6, 44, 7), "\x03Version %s vom %s", 2));
  OkOnly(*d, 9);
  return Finish(std::move(d));
}

std::unique_ptr<tv::TObject> MakeKommConf() {
  // Record: the port as a button index (LPT1..LPT3, simulated), then the
  // time-out factor (word).
  auto d = NewDialog(50, 14, "Kommunikation");
  auto* ports =
      new tv::TRadioButtons(TRect(3, 3, 47, 7), {"LPT~1~", "LPT~2~", "LPT~3~", "~S~imulierter SHARP (SHARP.MEM)"});
  d->Insert(ports);
  d->Insert(new tv::TLabel(TRect(2, 2, 20, 3),
                           "~V~erbindung \x81"
                           "ber",
                           ports));
  NumberField(*d, 3, 8, "~Z~eitfaktor:", 14, new ui::TWordValidator());
  d->Insert(new tv::TStaticText(TRect(3, 9, 47, 10),
                                "Gilt ab dem n\x84"
                                "chsten \x99"
                                "ffnen."));
  OkCancel(*d, 11);
  return Finish(std::move(d), ports);
}

std::unique_ptr<tv::TObject> MakeTextdateien() {
  // Record: the encoding of the text export and the printout as a button
  // index (code page 437, UTF-8).
  auto d = NewDialog(50, 10, "Textdateien");
  auto* enc = new tv::TRadioButtons(TRect(3, 3, 47, 5), {"~C~odepage 437 (DOS)", "~U~TF-8 (Linux)"});
  d->Insert(enc);
  d->Insert(new tv::TLabel(TRect(2, 2, 40, 3), "~Z~eichensatz beim Schreiben und Drucken", enc));
  d->Insert(new tv::TStaticText(TRect(3, 5, 47, 6), "Beim Importieren wird UTF-8 selbst erkannt."));
  OkCancel(*d, 7);
  return Finish(std::move(d), enc);
}

std::unique_ptr<tv::TObject> MakeLoadInfoBox() {
  return InfoBox(
      "\x03"
      "Das Programm wird aus dem SHARP gelesen.\r\x03"
      "Bitte warten...");
}

std::unique_ptr<tv::TObject> MakePutInfoBox() {
  return InfoBox(
      "\x03"
      "Das Programm wird in den SHARP geschrieben.\r\x03"
      "Bitte warten...");
}

std::unique_ptr<tv::TObject> MakeTapeNameDlg() {
  // Record: the name (an input line of 7 characters, 8 bytes), then the
  // framing as a check box word (bit 0: the first PC-1401 ROM).
  auto d = NewDialog(50, 11, "Tonaufnahme");
  auto* in = new tv::TInputLine(TRect(24, 2, 34, 3), 7);
  d->Insert(in);
  d->Insert(new tv::TLabel(TRect(2, 2, 23, 3), "~N~ame (CLOAD \"...\"):", in));
  auto* rom = new tv::TCheckBoxes(TRect(3, 4, 47, 5), {"f\x81r das ~e~rste ROM des PC-1401"});
  d->Insert(rom);
  d->Insert(new tv::TStaticText(TRect(3, 5, 47, 7),
                                "Gro\xE1"
                                "buchstaben, Ziffern und Zeichen, h\x94"
                                "chstens 7."));
  OkCancel(*d, 8);
  return Finish(std::move(d), in);
}

// A box shown while sound plays or records; its last line is the progress,
// which the application rewrites.
std::unique_ptr<tv::TObject> TapeBox(const std::string& title, const std::string& text) {
  auto d = NewDialog(50, 10, title);
  d->Flags = 0;
  d->Insert(new tv::TStaticText(TRect(2, 2, 48, 5), text));
  d->Insert(new tv::TStaticText(TRect(2, 6, 48, 8), ""));
  return d;
}

std::unique_ptr<tv::TObject> MakeTapePlayBox() {
  return TapeBox("Zum SHARP abspielen",
                 "\x03"
                 "Am SHARP CLOAD eingeben, dann l\x84uft\r\x03"
                 "die Aufnahme. Esc bricht ab.");
}

std::unique_ptr<tv::TObject> MakeTapeRecordBox() {
  return TapeBox("Vom SHARP aufnehmen",
                 "\x03"
                 "Am SHARP CSAVE eingeben.\r\x03"
                 "Esc bricht ab.");
}

std::unique_ptr<tv::TObject> MakeInputLine() {
  auto d = NewDialog(78, 8, "BASIC-Zeile");
  auto* in = new tv::TInputLine(TRect(3, 3, 75, 4), 255);
  d->Insert(in);
  d->Insert(new tv::TLabel(TRect(2, 2, 30, 3), "~Z~eile (Nummer und Text):", in));
  OkCancel(*d, 5);
  return Finish(std::move(d));
}

std::unique_ptr<tv::TObject> MakeShowInfo() {
  // Record: InfoDlgRec, four 32-bit numbers (16 bytes).
  auto d = NewDialog(40, 11, "Programminformation");
  d->Insert(new tv::TParamText(TRect(3, 2, 37, 6),
                               "Basisadresse:      %d\rL\x84nge in Bytes:    %d\rZeilen:            %d\r"
                               "MERGE-Bereiche:    %d",
                               4));
  OkOnly(*d, 8);
  return Finish(std::move(d));
}

std::unique_ptr<tv::TObject> MakeBasisAdrDlg() {
  auto d = NewDialog(40, 8, "Basisadresse");
  NumberField(*d, 3, 2, "~B~asisadresse:", 17, new ui::TWordValidator());
  OkCancel(*d, 5);
  return Finish(std::move(d));
}

std::unique_ptr<tv::TObject> MakeCopyDlg() {
  // Record: EndZ (word), Merge (byte), AnfZ (word). The title is replaced
  // by the command that runs it.
  auto d = NewDialog(42, 11, "Block");
  NumberField(*d, 3, 4, "~b~is Zeile:", 18, new ui::TLineNumberValidator());
  NumberField(*d, 3, 6, "~M~ERGE-Bereich:", 18, new ui::TByteValidator(), 3);
  OkCancel(*d, 8);
  tv::TInputLine* from = NumberField(*d, 3, 2, "~v~on Zeile:", 18, new ui::TLineNumberValidator());
  return Finish(std::move(d), from);
}

std::unique_ptr<tv::TObject> MakeInsertDlg() {
  // Record: EndZ (word), Merge (byte), Modus (word), Diff (byte), AnfZ (word).
  auto d = NewDialog(52, 14, "Einf\x81gen");
  NumberField(*d, 3, 3, "~b~is Zeile:", 18, new ui::TLineNumberValidator());
  NumberField(*d, 3, 4, "~M~ERGE-Bereich:", 18, new ui::TByteValidator(), 3);
  auto* modes =
      new tv::TRadioButtons(TRect(3, 7, 30, 10), {"~V~erschieben", "~F~este Schrittweite", "~A~uf Bereich verteilen"});
  d->Insert(modes);
  d->Insert(new tv::TLabel(TRect(2, 6, 20, 7), "~N~ummerierung", modes));
  NumberField(*d, 32, 7, "~S~chritt:", 10, new ui::TByteValidator(), 3);
  OkCancel(*d, 11);
  tv::TInputLine* from = NumberField(*d, 3, 2, "~v~on Zeile:", 18, new ui::TLineNumberValidator());
  return Finish(std::move(d), from);
}

std::unique_ptr<tv::TObject> MakeRenum() {
  // Record: QEndZ, ZAnfZ, ZEndZ (words), Merge (byte), Modus (word), Copy
  // (word), Diff (byte), QAnfZ (word).
  auto d = NewDialog(60, 16, "Renummerieren");
  d->Insert(new tv::TStaticText(TRect(3, 2, 28, 3), "Quellbereich"));
  d->Insert(new tv::TStaticText(TRect(31, 2, 56, 3), "Zielbereich"));
  NumberField(*d, 3, 4, "b~i~s Zeile:", 14, new ui::TLineNumberValidator());
  NumberField(*d, 31, 3, "v~o~n Zeile:", 14, new ui::TLineNumberValidator());
  NumberField(*d, 31, 4, "bi~s~ Zeile:", 14, new ui::TLineNumberValidator());
  NumberField(*d, 3, 6, "~M~ERGE-Bereich:", 17, new ui::TByteValidator(), 3);
  auto* modes =
      new tv::TRadioButtons(TRect(3, 9, 30, 12), {"~V~erschieben", "~F~este Schrittweite", "~A~uf Bereich verteilen"});
  d->Insert(modes);
  d->Insert(new tv::TLabel(TRect(2, 8, 20, 9), "~N~ummerierung", modes));
  auto* copy = new tv::TCheckBoxes(TRect(31, 9, 50, 10), {"~K~opieren"});
  d->Insert(copy);
  NumberField(*d, 31, 11, "S~c~hritt:", 10, new ui::TByteValidator(), 3);
  OkCancel(*d, 13);
  tv::TInputLine* from = NumberField(*d, 3, 3, "~v~on Zeile:", 14, new ui::TLineNumberValidator());
  return Finish(std::move(d), from);
}

namespace {

// The options of find and replace: one check box each, bit 0 upwards.
tv::TCheckBoxes* FindOptions(tv::TDialog& d, int y) {
  auto* boxes = new tv::TCheckBoxes(
      TRect(3, y, 57, y + 3),
      {"~G~ro\xE1-/Kleinschreibung beachten", "Nur ganze ~S~chl\x81sselw\x94rter", "Nur dieser ~M~ERGE-Bereich"});
  d.Insert(boxes);
  return boxes;
}

}  // namespace

std::unique_ptr<tv::TObject> MakeFindDlg() {
  // Record: the text (length byte and 255 characters), the options (word).
  auto d = NewDialog(60, 12, "Suchen");
  auto* in = new tv::TInputLine(TRect(3, 3, 57, 4), 255);
  d->Insert(in);
  d->Insert(new tv::TLabel(TRect(2, 2, 30, 3), "~T~ext:", in));
  FindOptions(*d, 5);
  OkCancel(*d, 9);
  return Finish(std::move(d), in);
}

std::unique_ptr<tv::TObject> MakeReplaceDlg() {
  // Record: the text, the replacement (each a length byte and 255
  // characters), the options (word).
  auto d = NewDialog(60, 15, "Ersetzen");
  auto* what = new tv::TInputLine(TRect(3, 3, 57, 4), 255);
  d->Insert(what);
  d->Insert(new tv::TLabel(TRect(2, 2, 30, 3), "Suchen ~n~ach:", what));
  auto* with = new tv::TInputLine(TRect(3, 6, 57, 7), 255);
  d->Insert(with);
  d->Insert(new tv::TLabel(TRect(2, 5, 30, 6), "Ersetzen ~d~urch:", with));
  FindOptions(*d, 8);
  OkCancel(*d, 12);
  return Finish(std::move(d), what);
}

std::unique_ptr<tv::TObject> MakeGotoDlg() {
  // Record: the label list (taken by the label chooser beside the field),
  // then the line number.
  auto d = NewDialog(40, 10, "Gehe zu Zeile");
  // The chooser comes first in the record, so it is inserted first; its
  // link to the field is resolved when the dialog is read.
  auto* chooser = new ui::TSelect(TRect(25, 2, 28, 3), nullptr);
  d->Insert(chooser);
  // Wider than its five digits, so the label popup below it shows whole
  // labels of ten characters beside its scroll bar.
  auto* field = new tv::TInputLine(TRect(13, 2, 25, 3), 5, new ui::TLineNumberValidator());
  d->Insert(field);
  d->Insert(new tv::TLabel(TRect(3, 2, 12, 3), "~Z~eile:", field));
  chooser->Link = field;
  d->Insert(new tv::TStaticText(TRect(3, 4, 37, 6), "Marke: auf den Pfeil klicken"));
  OkCancel(*d, 7);
  return Finish(std::move(d), chooser->Link);
}

}  // namespace res
