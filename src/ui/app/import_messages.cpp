// The application's wording of a refused text import.
#include "ui/app/import_messages.h"

namespace ui {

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

std::string ImportRefusedText(const std::string& fileName, const std::vector<model::TRefusedLine>& refused) {
  return ImportRefusedText(fileName, refused, refused.size());
}

std::string ImportRefusedText(const std::string& fileName, const std::vector<model::TRefusedLine>& refused,
                              std::size_t total) {
  std::string s = "\x03" + fileName + " wurde nicht importiert:\r";
  for (std::size_t i = 0; i < refused.size() && i < ImportListedLines; ++i)
    s += "Zeile " + std::to_string(refused[i].TextLine) + ": " + ImportRefusalText(refused[i]) + "\r";
  if (total > ImportListedLines) s += "und " + std::to_string(total - ImportListedLines) + " weitere Zeilen\r";
  s += "\x03"
       "Es wurde nichts importiert.";
  return s;
}

}  // namespace ui
