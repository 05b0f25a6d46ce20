#include "ui/app/line_input.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "ui/app/dialog_host.h"
#include "ui/controls/app_commands.h"

namespace ui {

namespace {
const std::string LineTooLongText = "\x03Zeile zu lang!\r\x03Gespeichert w\x81rde sie mehr als 255 Bytes belegen.";
}  // namespace

bool InputLine(model::TBasicLine& line, const std::string& s) {
  std::string text = s.substr(0, InputLineRecSize - 1);
  for (;;) {
    std::array<std::uint8_t, InputLineRecSize> rec{};
    rec[0] = static_cast<std::uint8_t>(text.size());
    std::memcpy(rec.data() + 1, text.data(), text.size());
    if (DialogHost().ExecResDialog("InputLine", rec.data()) != cmOK) return false;
    text.assign(reinterpret_cast<const char*>(rec.data() + 1), rec[0]);
    const model::TFullDataResult r = line.SetFullData(text);
    if (r != model::fdTooLong) return line.HasData();
    DialogHost().MessageBox(LineTooLongText, bkError, bbOK);
  }
}

}  // namespace ui
