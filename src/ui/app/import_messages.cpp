// The application's wording of a refused text import.
#include "ui/app/import_messages.h"

#include "model/edit_limit.h"

namespace ui {

// The result is empty for fdOk and for a reason outside these cases, since both switches break or
// fall through to the last return. The \x81 and \x84 escapes are the code page 437 bytes for ü and
// ä.
std::string ImportRefusalText(const model::TRefusedLine& r) {
  switch (r.Reason) {
    case model::irLine:
      switch (r.Line) {
        case model::fdOk:
          break;
        case model::fdNoLineNumber:
          return "keine g\x81ltige Zeilennummer (1 bis 65279)";
        case model::fdTooLong:
          return "Zeile zu lang (mehr als 255 Bytes)";
        case model::fdEndMark:
          return "enth\x84lt das Zeichen $0D";
        case model::fdNoCode:
          return "enth\x84lt ein Zeichen, das der SHARP nicht kennt";
      }
      break;
    case model::irText:
      return r.Detail;
    case model::irTooManyAreas:
      return "zu viele MERGE-Bereiche";
    case model::irAreaFull:
      return "MERGE-Bereich voll";
  }
  return {};
}

std::string ImportRefusedHeading(const std::string& fileName) { return "\x03" + fileName + " wurde nicht importiert:"; }

std::vector<std::string> ImportRefusedRows(const std::vector<model::TRefusedLine>& refused, std::size_t total) {
  std::vector<std::string> rows;
  rows.reserve(refused.size() + 1);
  // One row per stored refusal, so the extra row reserved above is for the count of the rest.
  for (const model::TRefusedLine& r : refused)
    rows.push_back("Zeile " + std::to_string(r.TextLine) + ": " + ImportRefusalText(r));
  // The comparison also guards the unsigned subtraction against wrapping. With 20 refusals held of
  // 23, the last row reads "und 3 weitere Zeilen".
  if (total > refused.size()) rows.push_back("und " + std::to_string(total - refused.size()) + " weitere Zeilen");
  return rows;
}

std::string ImportRefusedFooting() {
  // The literal is split because E is a hex digit and would be read as part of the \x03 escape.
  return "\x03"
         "Es wurde nichts importiert.";
}

std::string ImportNotEditableText(const std::string& fileName, const std::vector<model::TNotEditableLine>& lines) {
  std::string s = "\x03" + fileName + ": " + std::to_string(lines.size()) + (lines.size() == 1 ? " Zeile" : " Zeilen") +
                  " zu lang zum Bearbeiten im SHARP:\r";
  for (std::size_t i = 0; i < lines.size() && i < ImportListedLines; ++i) {
    const std::string& d = lines[i].Stored;
    // The number is stored high byte first: 0x01 0x2C gives 300. Each byte is cast to unsigned
    // first, or one from 0x80 up could be sign-extended. Stored must hold at least three bytes.
    const std::uint16_t nr =
        static_cast<std::uint16_t>(static_cast<std::uint8_t>(d[0]) << 8 | static_cast<std::uint8_t>(d[1]));
    s += "Zeile " + std::to_string(nr) + ": " + std::to_string(static_cast<std::uint8_t>(d[2])) + " Bytes, h\x94" +
         "chstens " + std::to_string(model::EditLimit(nr)) + "\r";
  }
  // Eight such lines give five rows and then "und 3 weitere".
  if (lines.size() > ImportListedLines) s += "und " + std::to_string(lines.size() - ImportListedLines) + " weitere\r";
  s += "\x03"
       "Sie sind importiert und laufen im SHARP.";
  return s;
}

}  // namespace ui
