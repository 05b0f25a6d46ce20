// The cassette commands of kobalin-conv: a program file to a sound file and
// back, and the same through the sound card.
#pragma once

#include <string>
#include <vector>

namespace conv {

// tape-write IN.SBS OUT.wav [--name NAME] [--first-rom] [--rate HZ] [--lead-in SECONDS] [--8bit]
// tape-read IN.wav OUT.SBS [--channel left|right] [--base HEX]
// tape-play IN.SBS [--device D] [--name NAME] [--first-rom] [--lead-in SECONDS]
// tape-record OUT.SBS [--device D] [--channel left|right] [--base HEX]
// Result: 0 success, 1 refused (nothing written), 2 usage error.
int CmdTapeWrite(const std::vector<std::string>& args);
int CmdTapeRead(const std::vector<std::string>& args);
int CmdTapePlay(const std::vector<std::string>& args);
int CmdTapeRecord(const std::vector<std::string>& args);

}  // namespace conv
