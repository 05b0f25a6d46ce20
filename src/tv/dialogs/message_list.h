// A message box whose middle is a scrolling list: a heading, one row per
// item (the refused lines of an import), a closing text and the buttons of
// a message box. It takes the room its rows need, up to the screen.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tv {

// options as for MessageBox (kind, buttons, mfInsertInApp); heading and
// footing break and centre as message box texts do. The result is the
// command of the button pressed (cmCancel for Esc).
std::uint16_t MessageList(const std::string& heading, const std::vector<std::string>& rows, const std::string& footing,
                          std::uint16_t options);

}  // namespace tv
