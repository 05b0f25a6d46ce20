// The application's side of the cassette link: a sound file or a recording
// from the pocket computer into a new program window. As with a download,
// the window opens whatever the outcome: filled and modified after
// success, empty otherwise.
#include "sys/paths.h"
#include "tape/live_sound.h"
#include "tape/sound_file.h"
#include "ui/app/app.h"
#include "ui/app/basic_window.h"
#include "ui/app/dialog_host.h"
#include "ui/app/names.h"
#include "ui/app/tape_dialogs.h"
#include "ui/app/tape_progress.h"
#include "ui/controls/app_commands.h"

namespace ui {

void MApp::LoadTape() {
  if (!DeskTop) return;
  std::string path = "*.WAV";
  const std::uint16_t r = DialogHost().FileDialog("*.WAV", "Tonaufnahme laden", "~N~ame", fbOpen, path);
  if (r != cmFileOpen && r != cmOK) return;
  const std::string full = sys::FExpand(path);
  auto* w = new TBasicWindow(GetTileRect(), NextName(), GetNewWnNumber());
  std::string why;
  if (const auto result = tape::DecodeSoundFile(full, std::nullopt, &why))
    TakeRecording(*w->Editor, *result);
  else
    ShowTapeError("\x03" + BareName(full) + " kann nicht gelesen werden:", why);
  OpenWindow(w);
}

void MApp::RecordTape() {
  if (!DeskTop) return;
  auto* w = new TBasicWindow(GetTileRect(), NextName(), GetNewWnNumber());
  tape::TRecordOptions options;
  options.Device = Settings.Audio;
  tape::TRecordOutcome out;
  {
    TTapeProgressBox box("TapeRecordBox");
    out = tape::RecordTape(options, box.Callback());
  }
  if (out.End == tape::TLiveEnd::Finished) TakeRecording(*w->Editor, out.Result);
  if (out.End == tape::TLiveEnd::Failed) ShowTapeError("Vom SHARP kam keine gute Aufnahme:", out.Error);
  OpenWindow(w);
}

}  // namespace ui
