// Dialogs and boxes of the cassette link.
#include "ui/app/tape_dialogs.h"

#include <array>
#include <cstring>

#include "sys/bell.h"
#include "tape/tape_name.h"
#include "tv/objects/data_record.h"
#include "ui/app/basic_edit.h"
#include "ui/app/dialog_host.h"
#include "ui/app/german_reasons.h"
#include "ui/controls/app_commands.h"

namespace ui {

namespace {

// TapeNameDlg's record: the name as a length byte and 7 characters, then
// the check box word.
constexpr std::size_t NameSlot = tape::MaxTapeNameLength + 1;
// With 7 name characters NameSlot is 8, which is also the offset of the check box word, and the
// record takes 10 bytes.
constexpr std::size_t TapeNameRecSize = NameSlot + 2;

}  // namespace

// The two carriage returns leave a blank line between what failed and the reason.
void ShowTapeError(const std::string& what, const std::string& reason) {
  DialogHost().MessageBoxRect(tv::TRect(4, 5, 76, 18), what + "\r\r" + GermanReason(reason), bkError, bbOK);
}

std::optional<TTapeChoice> AskTapeName(const std::string& filePath) {
  std::array<std::uint8_t, TapeNameRecSize> rec{};
  const std::string proposal = tape::DefaultTapeName(filePath);
  rec[0] = static_cast<std::uint8_t>(proposal.size());
  // The copy has no bound of its own: the proposal must fit the MaxTapeNameLength bytes after the
  // length byte, or it would run into the check box word.
  std::memcpy(rec.data() + 1, proposal.data(), proposal.size());
  if (DialogHost().ExecResDialog("TapeNameDlg", rec.data()) != cmOK) return std::nullopt;
  // The length byte comes back from the dialog, so it is capped to keep the read inside the name
  // field.
  const std::string typed(reinterpret_cast<const char*>(rec.data() + 1),
                          std::min<std::size_t>(rec[0], tape::MaxTapeNameLength));
  std::string why;
  const auto name = tape::CheckTapeName(typed, &why);
  if (!name) {
    ShowTapeError("Der Name \"" + typed + "\" geht nicht:", why);
    return std::nullopt;
  }
  TTapeChoice c;
  c.Name = *name;
  // Bit 0 of the check box word selects FirstRom; otherwise the Standard framing from
  // TTapeChoice's initialiser stays.
  if (tv::GetRecWord(rec.data() + NameSlot) & 1u) c.Framing = tape::TTapeFraming::FirstRom;
  return c;
}

std::optional<tape::TTapeProgram> TapeOfProgram(const TBasicEdit& view, const TTapeChoice& choice) {
  std::string why;
  auto tp = tape::ProgramToTape(*view.Prg, choice.Name, &why);
  if (!tp) {
    ShowTapeError("Das Programm kann nicht als Tonaufnahme geschrieben werden:", why);
    return std::nullopt;
  }
  // Notices do not stop the recording: the box informs, and the tape bytes are returned all the
  // same.
  if (!tp->Notices.empty())
    DialogHost().MessageBox(
        "\x03Leere MERGE-Bereiche wurden weggelassen:\r\x03zwei FF hintereinander beenden eine Aufnahme.",
        bkInformation, bbOK);
  return tp;
}

void TakeRecording(TBasicEdit& view, const tape::TDecodeResult& r) {
  // A failed decoding is turned away before the program or its history is touched. The literal is
  // split after \x81 because the following "be" are hex digits and would be read as part of the
  // escape.
  if (!r.Ok)
    return ShowTapeError(
        "Die Tonaufnahme ist fehlerhaft und wurde nicht \x81"
        "bernommen:",
        r.Error);
  std::string why;
  bool taken = false;
  // Like a download, one step of the window's history.
  view.RecordChange([&] { taken = tape::TapeToProgram(*view.Prg, r.Record, &why); });
  if (!taken)
    return ShowTapeError(
        "Die Tonaufnahme ist fehlerhaft und wurde nicht \x81"
        "bernommen:",
        why);
  // The row count is taken from the program only now, after TapeToProgram has filled it.
  view.RowsChanged(view.Prg->GetAnzLine());
  view.Modified = true;
  sys::Bell();
}

}  // namespace ui
