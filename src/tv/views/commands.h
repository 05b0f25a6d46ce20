// Command numbers of the view layer: the standard commands, the dialog
// results, and the broadcasts views use to talk to each other. Commands
// 0..255 can be disabled; the numbers above 255 are always enabled.
#pragma once

#include <cstdint>

namespace tv {

enum : std::uint16_t {
  cmValid = 0,
  cmQuit = 1,
  cmError = 2,
  cmMenu = 3,
  cmClose = 4,
  cmZoom = 5,
  cmResize = 6,
  cmNext = 7,
  cmPrev = 8,
  cmHelp = 9,
  // Dialog results.
  cmOK = 10,
  cmCancel = 11,
  cmYes = 12,
  cmNo = 13,
  cmDefault = 14,
  // Editing commands of the standard set.
  cmCut = 20,
  cmCopy = 21,
  cmPaste = 22,
  cmUndo = 23,
  cmClear = 24,
  cmTile = 25,
  cmCascade = 26,
  // Broadcasts.
  cmReceivedFocus = 50,
  cmReleasedFocus = 51,
  cmCommandSetChanged = 52,
  cmScrollBarChanged = 53,
  cmScrollBarClicked = 54,
  cmSelectWindowNum = 55,
  cmListItemSelected = 56,
  // The file dialog's result.
  cmFileOpen = 800,
};

}  // namespace tv
