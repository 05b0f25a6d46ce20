// The few terminfo look-ups the terminal driver needs, kept apart because
// <term.h> defines macros with everyday names (lines, columns, buttons).
#pragma once

#include <string>

namespace tv {

// Checks that the terminal type names a usable description, without the
// exit that curses initialisation would take on failure. term nullptr: $TERM.
bool CheckTerminalType(const char* term, int fd, std::string* error);

// Loads a terminal's description without starting curses, so its strings
// can be read (tests; curses loads its own when it starts).
bool LoadTerminalDescription(const char* term, int fd);
void UnloadTerminalDescription();

// A string capability of the current terminal ("kf1", "kHOM5", ...), with
// padding removed; empty when absent.
std::string TermString(const char* cap);

// A string capability with one numeric parameter filled in (for example the
// cursor style "Ss"); empty when absent.
std::string TermString1(const char* cap, int param);

}  // namespace tv
