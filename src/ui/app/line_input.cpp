/*
 * Runs the dialog for one BASIC line in a loop until the text is stored or the user gives up. Each
 * pass packs the text into a length-prefixed record, runs the dialog on it and hands what comes
 * back to the line's SetFullData. A refusal is turned into a message and the loop goes round with
 * the typed text. After a successful store, a further message may tell that the line is beyond the
 * edit limit.
 */
#include "ui/app/line_input.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "model/edit_limit.h"
#include "ui/app/dialog_host.h"
#include "ui/controls/app_commands.h"

namespace ui {

namespace {
const std::string LineTooLongText = "\x03Zeile zu lang!\r\x03Gespeichert w\x81rde sie mehr als 255 Bytes belegen.";
const std::string NoLineNumberText = "Die Zeile braucht eine Zeilennummer von 1 bis 65279.";
const std::string EndMarkText =
    "\x03"
    "Die Zeile enth\x84lt das Zeichen $0D,\r\x03"
    "das sie im SHARP vorzeitig beenden w\x81rde.";
const std::string NoCodeText =
    "\x03"
    "Die Zeile enth\x84lt ein Zeichen,\r\x03"
    "das der SHARP nicht kennt.";

// The returned view points into the constant strings above, which outlive any call. InputLine asks
// only after a refusal, so fdOk does not get here.
std::string_view RefusalText(model::TFullDataResult r) {
  switch (r) {
    case model::fdNoLineNumber:
      return NoLineNumberText;
    case model::fdTooLong:
      return LineTooLongText;
    case model::fdEndMark:
      return EndMarkText;
    case model::fdNoCode:
    case model::fdOk:
      break;
  }
  return NoCodeText;
}

// True for an empty text as well as one of blanks only.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

// The line is stored; the user learns that the pocket computer's own editor
// will not take it back.
void TellEditLimit(const model::TBasicLine& line) {
  const std::string_view d = line.Data();
  if (static_cast<std::uint8_t>(d[2]) < 2 || model::IsEditable(d)) return;
  const std::uint16_t nr = line.GetNummer();
  DialogHost().MessageBox("\x03Zeile " + std::to_string(nr) + " belegt " +
                              std::to_string(static_cast<std::uint8_t>(d[2])) + " Bytes.\r\x03" +
                              "Der SHARP kann sie nicht bearbeiten (h\x94" + "chstens " +
                              std::to_string(model::EditLimit(nr)) + ").",
                          bkInformation, bbOK);
}

}  // namespace

bool InputLine(model::TBasicLine& line, const std::string& s) {
  // Cut to 255 characters, the most that the length byte and the record behind it can hold.
  std::string text = s.substr(0, InputLineRecSize - 1);
  for (;;) {
    std::array<std::uint8_t, InputLineRecSize> rec{};
    rec[0] = static_cast<std::uint8_t>(text.size());
    std::memcpy(rec.data() + 1, text.data(), text.size());
    if (DialogHost().ExecResDialog("InputLine", rec.data()) != cmOK) return false;
    // A length byte cannot exceed 255, so this read stays within the 256-byte record.
    text.assign(reinterpret_cast<const char*>(rec.data() + 1), rec[0]);
    // An empty field confirmed is nothing to store, not a mistake.
    if (IsBlank(text)) return false;
    const model::TFullDataResult r = line.SetFullData(text);
    if (r == model::fdOk) {
      TellEditLimit(line);
      return true;
    }
    // Refused: the dialog opens again with the text, so nothing typed is lost.
    DialogHost().MessageBox(std::string(RefusalText(r)), bkError, bbOK);
  }
}

}  // namespace ui
