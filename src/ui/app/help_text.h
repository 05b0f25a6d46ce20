// The help texts: one topic for each kind of focus (no window, the program
// view, the block commands, the link, a dialog, a line list), with the keys
// read from the tables the program acts on (the view's key tables, the
// status line, the menu bar), so help always tells the keys as they are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tv/views/menu.h"
#include "tv/views/status_line.h"

namespace ui {

enum class THelpTopic { Start, ProgramView, Blocks, Link, Dialog, LineList };

struct THelpContext {
  THelpTopic Topic = THelpTopic::Start;
  // Dialog: the resource key of the dialog, or "" for a message box or
  // the file dialog.
  std::string DialogKey;
};

struct THelpText {
  std::string Title;
  std::vector<std::string> Lines;
};

// What the program uses now: the menu bar's menu and the status line's
// items (either may be missing).
struct THelpSources {
  const tv::TMenu* Menu = nullptr;
  const tv::TStatusItems* StatusItems = nullptr;
};

THelpText HelpFor(const THelpContext& context, const THelpSources& sources);

// The topic of a menu item's command: the block commands, the link, or
// the overview.
THelpTopic TopicOfCommand(std::uint16_t command);

// The line shown on the empty desktop: "F3 öffnet ein Programm, Alt-S die
// Verbindung, ..." with the keys the status line and the menu bar have.
std::string FirstStartHint(const THelpSources& sources);

// A name with its ~hot~ marks taken out.
std::string PlainName(std::string_view name);

}  // namespace ui
