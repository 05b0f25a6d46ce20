// Command numbers of the application and the command sets it switches on
// and off as windows open and close.
#pragma once

#include <cstdint>

#include "tv/views/command_set.h"
#include "tv/views/commands.h"

namespace ui {

using tv::cmCancel;
using tv::cmCascade;
using tv::cmClose;
using tv::cmFileOpen;
using tv::cmNext;
using tv::cmNo;
using tv::cmOK;
using tv::cmPrev;
using tv::cmQuit;
using tv::cmResize;
using tv::cmTile;
using tv::cmYes;
using tv::cmZoom;

enum : std::uint16_t {
  cmNew = 30,
  cmOpen = 31,
  cmSave = 32,
  cmSaveAs = 33,
  cmCloseAll = 37,
  cmSharpInit = 101,
  cmSharpSend = 102,
  cmSharpRecv = 103,
  cmSharpDone = 104,
  cmSharpBASICLoad = 105,
  cmSharpBASICSend = 106,
  cmNewLine = 107,
  cmEditLine = 108,
  cmDelLine = 109,
  cmPrint = 110,
  cmChgBasisAdr = 111,
  cmRenum = 112,
  cmGoto = 113,
  cmInsert = 114,
  cmCopy = 115,
  cmCut = 116,
  cmDelete = 117,
  cmPrgInfo = 118,
  cmLabel = 119,
  cmASCIISave = 120,
  cmClipBoard = 121,
  cmImport = 122,
  // The cassette link: the focused window's program as sound (a file, or
  // played to the pocket computer), and a recording into a new window.
  cmTapeSave = 124,
  cmTapeLoad = 125,
  cmTapePlay = 126,
  cmTapeRecord = 127,
  cmTextConfig = 150,
  // The editing history, find and replace, the reference check and help.
  cmUndo = 170,
  cmRedo = 171,
  cmFind = 172,
  cmFindNext = 173,
  cmReplace = 174,
  cmCheckRefs = 175,
  cmHelp = 176,
  cmUpdateTitle = 523,
  cmAbout = 1000,
  cmKomConfig = 1001,
};

// Switched on with the first program window and off with the last.
tv::TCommandSet WindowCommands();
// Switched off at the end of start-up.
tv::TCommandSet StartupDisabledCommands();
// What the active program view can do (undo, redo, search again): off at
// start and with the last window, else set by the view.
tv::TCommandSet ViewStateCommands();
// Switched off while the clipboard window is the active one.
tv::TCommandSet ClipWindowCommands();
// Commands whose work belongs to the link and block parts, which are not
// built yet: they stay disabled whatever the window state says, so no
// enabled command ever does nothing.
tv::TCommandSet PendingCommands();

}  // namespace ui
