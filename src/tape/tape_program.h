// Between a program and a recording: the tape bytes of a program, built from
// the memory image an upload writes, and the program a recording gives,
// split as a download splits an image.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/constants.h"
#include "tape/tape_bytes.h"
#include "tape/tape_record.h"

namespace model {
class TBasicProgram;
}

namespace tape {

struct TTapeProgram {
  TTapeBytes Bytes;
  std::vector<std::string> Notices;  // what was changed on the way, for the user
};

// The tape bytes of prg under name. Empty merge areas are left out (two
// 0xFF in a row end a recording) and a notice says so. Refused, nullopt with
// the reason in *why: a bad name, a program without lines, an image that
// ends at 0xFB00 or above at the upload base, and an image the loader would
// stop reading early.
std::optional<TTapeProgram> ProgramToTape(const model::TBasicProgram& prg, std::string_view name, std::string* why);

// Fills prg, normally a new program, from a checked recording: the line
// structure is checked first (each record inside the data and ended by 0x0D,
// numbers rising in each merge area), the first fault told with its time;
// then the image is split at base. False leaves prg as it was.
bool TapeToProgram(model::TBasicProgram& prg, const TTapeRecord& rec, std::string* why,
                   std::uint16_t base = model::DefaultBasisAdr);

}  // namespace tape
