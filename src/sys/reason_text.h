// Why an operating-system call failed, in the language of the surface that
// shows it: the interactive program speaks German, kobalin-conv English.
// German texts come from our own table of the common errno values; the rest
// keep the system's English text.
#pragma once

#include <cstdint>
#include <string>

namespace sys {

enum class TLanguage : std::uint8_t { English, German };

// The reason for errno value err in a language.
std::string ErrnoText(int err, TLanguage language);

// The German text of our table for err, or "" when the table lacks it.
std::string GermanErrnoText(int err);

}  // namespace sys
