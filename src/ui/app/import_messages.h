// How the application tells of a refused text import: the message box text
// in the application's language (the import itself is the model's).
#pragma once

#include <string>
#include <vector>

#include "model/text_import.h"

namespace ui {

// The German wording of one refusal, short enough for a row of the box.
std::string ImportRefusalText(const model::TRefusedLine& r);

// The message box text for a refused file: its name, the refused lines with
// their numbers (the first few, then how many more), and that nothing was
// imported.
std::string ImportRefusedText(const std::string& fileName, const std::vector<model::TRefusedLine>& refused);
// The same when refused holds only the first of total refused lines.
std::string ImportRefusedText(const std::string& fileName, const std::vector<model::TRefusedLine>& refused,
                              std::size_t total);

// The message box text after an import with lines the pocket computer can
// store but not edit: how many, the first few with their size and limit.
std::string ImportNotEditableText(const std::string& fileName, const std::vector<model::TNotEditableLine>& lines);

// How many refused lines the message box lists by number.
inline constexpr std::size_t ImportListedLines = 5;

}  // namespace ui
