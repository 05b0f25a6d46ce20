// What the application asks and tells around the cassette link: the name
// and framing of a recording, and the boxes of its failures.
#pragma once

#include <optional>
#include <string>

#include "tape/tape_decoder.h"
#include "tape/tape_format.h"
#include "tape/tape_program.h"

namespace ui {

class TBasicEdit;

struct TTapeChoice {
  std::string Name;
  tape::TTapeFraming Framing = tape::TTapeFraming::Standard;
};

// Runs "TapeNameDlg" with the name a program file gives; nullopt when it
// is cancelled or the name is refused (the user was told why).
std::optional<TTapeChoice> AskTapeName(const std::string& filePath);

// The tape bytes of the view's program under the choice; nullopt, after a
// box with the reason, when they cannot be written. A box tells about
// empty merge areas left out.
std::optional<tape::TTapeProgram> TapeOfProgram(const TBasicEdit& view, const TTapeChoice& choice);

// Puts a recording into the new window's view as a download does: on
// success the program is split into it, it is marked modified and the bell
// rings; a failure is shown in a box and the view stays empty.
void TakeRecording(TBasicEdit& view, const tape::TDecodeResult& r);

// An error box with a reason that may run over several lines.
void ShowTapeError(const std::string& what, const std::string& reason);

}  // namespace ui
