/*
 * Builds the command sets that are switched together, each anew on every call. Two of them add a
 * run of consecutive command numbers in a loop, so the order of the enum decides what they
 * contain.
 */
#include "ui/controls/app_commands.h"

namespace ui {

tv::TCommandSet WindowCommands() {
  tv::TCommandSet s{cmTile, cmCascade, cmSave, cmSaveAs, cmCloseAll, cmASCIISave, cmClipBoard, cmTapeSave, cmTapePlay};
  for (std::uint16_t c = cmNewLine; c <= cmPrgInfo; ++c) s += c;
  s += {cmFind, cmReplace, cmCheckRefs};
  return s;
}

tv::TCommandSet ViewStateCommands() { return {cmUndo, cmRedo, cmFindNext}; }

tv::TCommandSet StartupDisabledCommands() {
  tv::TCommandSet s{cmTile, cmCascade, cmSave, cmSaveAs, cmCloseAll, cmASCIISave, cmClipBoard, cmTapeSave, cmTapePlay};
  // Starting at 104 instead of 107 also takes in cmSharpDone, cmSharpBASICLoad and
  // cmSharpBASICSend, which WindowCommands leaves out.
  for (std::uint16_t c = cmSharpDone; c <= cmPrgInfo; ++c) s += c;
  s += {cmFind, cmReplace, cmCheckRefs};
  s += ViewStateCommands();
  return s;
}

tv::TCommandSet ClipWindowCommands() { return {cmSave, cmInsert, cmCopy, cmCut, cmDelete, cmClipBoard}; }

tv::TCommandSet PendingCommands() { return {}; }

}  // namespace ui
