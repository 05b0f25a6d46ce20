// The pocket computer's own editor: it takes a line back into an input
// buffer of 80 characters, the digits of the line number and the stored
// body. A longer line is stored and runs, but cannot be edited there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace model {

class TBasicProgram;

inline constexpr int EditBufferSize = 80;

// The most body bytes (the length byte L) line nr can have and still be
// edited on the pocket computer: 80 minus the digits of nr.
int EditLimit(std::uint16_t nr);

// False for a stored form whose length byte passes its number's limit.
bool IsEditable(std::string_view stored);

// "line 120 has 85 bytes; the pocket computer can edit at most 77".
std::string NotEditableMessage(std::string_view stored);

// The lines of prg that the pocket computer cannot edit.
int CountNotEditable(const TBasicProgram& prg);

}  // namespace model
