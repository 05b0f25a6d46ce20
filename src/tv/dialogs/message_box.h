// Message boxes: a small modal dialog with a text and up to four buttons.
// The text may hold %s, filled with the parameters in order; CR, LF or
// CR LF break a line, a line starting with character 3 is centred, and
// long lines wrap at blanks. A box grows, up to the screen, until its whole
// text fits. The result is the command of the button pressed (cmCancel for
// Esc).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/views/rect.h"

namespace tv {

// The kind (low bits), where it is run, and the buttons.
enum : std::uint16_t {
  mfWarning = 0x0000,
  mfError = 0x0001,
  mfInformation = 0x0002,
  mfConfirmation = 0x0003,
  mfInsertInApp = 0x0080,  // run on the application instead of the desktop
  mfYesButton = 0x0100,
  mfNoButton = 0x0200,
  mfOKButton = 0x0400,
  mfCancelButton = 0x0800,
  mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton,
  mfOKCancel = mfOKButton | mfCancelButton,
};

// A box of at least 40 x 9 in the middle of the desktop.
std::uint16_t MessageBox(const std::string& msg, const std::vector<std::string>& params, std::uint16_t options);
// The same in the rectangle r (desktop coordinates, or the application's
// with mfInsertInApp), grown about its centre if the text needs more.
std::uint16_t MessageBoxRect(const TRect& r, const std::string& msg, const std::vector<std::string>& params,
                             std::uint16_t options);

// msg with each %s replaced by the next parameter (missing ones by
// nothing) and %% by %.
std::string FormatStr(const std::string& msg, const std::vector<std::string>& params);

class TDialog;

// The buttons options asks for, side by side and centred on the row three
// above the dialog's bottom; the first is the default.
void InsertMessageButtons(TDialog& dialog, std::uint16_t options);

// The title a kind of box gets.
const char* MessageBoxTitle(std::uint16_t options);

}  // namespace tv
