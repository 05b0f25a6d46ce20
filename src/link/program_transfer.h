// Moving a whole BASIC program between the PC and the pocket computer: its
// memory image and the program pointer block that says where it lies.
#pragma once

#include <cstdint>
#include <string>

#include "link/kommun.h"

namespace model {
class TBasicProgram;
}

namespace lnk {

// A view marks its program modified exactly when the result is Loaded.
enum class TGetResult {
  Loaded,     // the program arrived and was split into prg
  NoProgram,  // the pocket computer holds no program; prg unchanged
  Failed,     // reported through the link's sink; prg unchanged
};

// Reads the pocket computer's program into prg, normally a new program with
// one empty merge area. Rings the bell once the program is in. A pointer
// block that describes no image, and an image that cannot be split, are
// reported; prg then stays as it was.
// imageBytes, when given, receives the length of the image the pointer
// block describes (what a download reads, which the program rebuilt from it
// may not need whole: an empty last merge area is not kept).
TGetResult GetBasicPrg(model::TBasicProgram& prg, TSharpK& Verb, std::uint32_t* imageBytes = nullptr);

enum class TPutResult {
  Sent,      // image and pointer block written, bell rung
  TooLarge,  // nothing sent; the user was told by how many bytes
  Failed,    // reported through the link's sink
};

// Writes prg into the pocket computer at its upload base, then the pointer
// block. BasisAdr is not changed.
TPutResult PutBasicPrg(const model::TBasicProgram& prg, TSharpK& Verb);

// The messages of the two operations beyond the link's own error box.
std::string TooLargeMessage(std::uint32_t excessBytes);
std::string BadImageMessage(const std::string& reason);

}  // namespace lnk
