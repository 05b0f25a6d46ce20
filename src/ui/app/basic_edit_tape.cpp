// The program view's side of the cassette link: its program as a sound
// file, and played to the pocket computer. As with an upload, the program
// and its Modified flag stay as they are.
#include <optional>

#include "sys/bell.h"
#include "sys/paths.h"
#include "tape/sound_file.h"
#include "ui/app/app.h"
#include "ui/app/basic_edit.h"
#include "ui/app/dialog_host.h"
#include "ui/app/globals.h"
#include "ui/app/names.h"
#include "ui/app/tape_dialogs.h"
#include "ui/app/tape_progress.h"
#include "ui/controls/app_commands.h"

namespace ui {

namespace {

// The window's name (its file's, or the generated one) names the recording.
std::string NameSource(const TBasicEdit& view) { return view.Name; }

std::string WavProposal(const std::string& name) {
  const std::string stem = name.size() >= 4 ? name.substr(0, name.size() - 4) : name;
  return stem + ".WAV";
}

tape::TModulatorOptions SoundOptions(const TTapeChoice& c) {
  tape::TModulatorOptions o;
  o.Framing = c.Framing;
  return o;
}

}  // namespace

void TBasicEdit::SaveAsTape() {
  std::string path = WavProposal(Name);
  const std::uint16_t r = DialogHost().FileDialog("*.WAV", "Als Tonaufnahme speichern", "~N~ame", fbOK, path);
  if (r != cmOK && r != cmFileOpen) return;
  std::string full = sys::FExpand(path);
  if (sys::FSplit(full).Ext.empty()) full += ".WAV";
  const std::string bare = BareName(full);
  if (sys::FileExists(full) && !AskOverwrite(bare)) return;
  const std::optional<TTapeChoice> choice = AskTapeName(NameSource(*this));
  if (!choice) return;
  const std::optional<tape::TTapeProgram> tp = TapeOfProgram(*this, *choice);
  if (!tp) return;
  tape::TTapeModulator mod(tp->Bytes, SoundOptions(*choice));
  std::string why;
  if (!tape::WriteSoundFile(full, mod, &why)) ShowTapeError("\x03" + bare + " konnte nicht geschrieben werden:", why);
}

void TBasicEdit::PlayToSharp() {
  const std::optional<TTapeChoice> choice = AskTapeName(NameSource(*this));
  if (!choice) return;
  const std::optional<tape::TTapeProgram> tp = TapeOfProgram(*this, *choice);
  if (!tp) return;
  tape::TTapeModulator mod(tp->Bytes, SoundOptions(*choice));
  const std::string device = MyApp ? MyApp->Settings.Audio : std::string("default");
  tape::TPlayOutcome out;
  {
    TTapeProgressBox box("TapePlayBox");
    out = tape::PlayTape(device, mod, box.Callback());
  }
  if (out.End == tape::TLiveEnd::Failed) ShowTapeError("Die Aufnahme konnte nicht abgespielt werden:", out.Error);
  if (out.End == tape::TLiveEnd::Finished) sys::Bell();
}

}  // namespace ui
