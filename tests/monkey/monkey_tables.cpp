#include "monkey_tables.h"

#include <array>

#include "tv/backend/keys.h"
#include "ui/controls/app_commands.h"

namespace monkey {

std::span<const std::uint16_t> MonkeyKeys() {
  using namespace tv;
  // Enter and Esc twice: they end dialogs, so runs reach further. The last
  // three undo, find and find again.
  static constexpr std::array<std::uint16_t, 69> keys = {
      kbEnter,    kbEnter,   kbEsc,      kbEsc,      kbTab,      kbShiftTab,  kbBack,  kbSpace,    kbIns,
      kbDel,      kbUp,      kbDown,     kbLeft,     kbRight,    kbHome,      kbEnd,   kbPgUp,     kbPgDn,
      kbCtrlHome, kbCtrlEnd, kbCtrlPgUp, kbCtrlPgDn, kbCtrlLeft, kbCtrlRight, kbCtrlY, kbCtrlX,    kbShiftDel,
      kbCtrlC,    kbCtrlIns, kbCtrlV,    kbShiftIns, kbCtrlDel,  kbCtrlR,     kbCtrlG, kbCtrlBack, kbF1,
      kbF2,       kbF3,      kbF5,       kbF6,       kbShiftF6,  kbCtrlF5,    kbAltF3, kbF10,      kbAltX,
      kbAltF,     kbAltB,    kbAltS,     kbAltW,     kbAltH,     kbAltE,      kbAltO,  kbAltN,     kbAltL,
      kbAltK,     kbAltZ,    kbAltT,     kbAlt1,     kbAlt2,     kbAlt3,      kbAlt4,  kbAlt9,     kbCtrlEnter,
      kbAltSpace, kbAltBack, kbCtrlA,    kbCtrlZ,    kbCtrlF,    kbCtrlL,
  };
  return keys;
}

std::span<const std::uint16_t> MonkeyCommands() {
  using namespace ui;
  static constexpr std::array<std::uint16_t, 50> cmds = {
      cmQuit,
      cmClose,
      cmZoom,
      cmResize,
      cmNext,
      cmPrev,
      cmTile,
      cmCascade,
      cmNew,
      cmOpen,
      cmSave,
      cmSaveAs,
      cmCloseAll,
      cmSharpInit,
      cmSharpSend,
      cmSharpRecv,
      cmSharpDone,
      cmSharpBASICLoad,
      cmSharpBASICSend,
      cmNewLine,
      cmEditLine,
      cmDelLine,
      cmPrint,
      cmChgBasisAdr,
      cmRenum,
      cmGoto,
      cmInsert,
      cmCopy,
      cmCut,
      cmDelete,
      cmPrgInfo,
      cmLabel,
      cmASCIISave,
      cmClipBoard,
      cmImport,
      cmAbout,
      cmKomConfig,
      // The block commands again: they move the clipboard, where the
      // ownership is subtle.
      cmCut,
      cmCopy,
      cmInsert,
      cmClipBoard,
      cmDelete,
      cmNewLine,
      // The history, find and replace, the reference check and help.
      cmUndo,
      cmRedo,
      cmFind,
      cmFindNext,
      cmReplace,
      cmCheckRefs,
      cmHelp,
  };
  return cmds;
}

}  // namespace monkey
