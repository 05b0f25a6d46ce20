// How the application tells of a refused text import: the message box text
// in the application's language (the import itself is the model's).
#pragma once

#include <string>
#include <vector>

#include "model/text_import.h"

namespace ui {

// The German wording of one refusal, short enough for a row of the box.
std::string ImportRefusalText(const model::TRefusedLine& r);

// The box for a refused file: a heading with its name, one row per refused
// line with its number and reason (and, when refused holds only the first
// of total, one that counts the rest), and that nothing was imported.
std::string ImportRefusedHeading(const std::string& fileName);
std::vector<std::string> ImportRefusedRows(const std::vector<model::TRefusedLine>& refused, std::size_t total);
std::string ImportRefusedFooting();

// The message box text after an import with lines the pocket computer can
// store but not edit: how many, the first few with their size and limit.
std::string ImportNotEditableText(const std::string& fileName, const std::vector<model::TNotEditableLine>& lines);

// How many of those lines the message box lists by number.
inline constexpr std::size_t ImportListedLines = 5;

}  // namespace ui
