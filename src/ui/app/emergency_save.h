// Emergency copies: when the program is made to end (hang-up, SIGTERM,
// SIGQUIT), every modified program is written beside its file as
// NAME.SBS.save, and opening that file later offers the copy.
#pragma once

#include <optional>
#include <string>

#include "model/basic_program.h"
#include "tv/views/group.h"

namespace ui {

class TBasicEdit;

// The n-th emergency name of a file: path.save, then path.save.1, .save.2, …
std::string EmergencyName(const std::string& path, int n);

// Writes prg under the first emergency name of path that is free, never
// over an existing file. The path written, or nullopt with *why.
std::optional<std::string> WriteEmergencyCopy(const model::TBasicProgram& prg, const std::string& path,
                                              std::string* why);

// The newest emergency copy of path, if there is one.
std::optional<std::string> NewestEmergencyCopy(const std::string& path);

// The file an emergency copy of the view goes beside: its own file, or the
// generated name in the current directory for an unnamed program.
std::string EmergencyBase(const TBasicEdit& e);

// Writes an emergency copy of the program of every modified program window
// in desk (the clipboard is not a program of its own). Returns one line per
// window for standard error: where it went, or why it could not be written.
std::string EmergencySaveAll(tv::TGroup& desk);

}  // namespace ui
