// Broadcasts the controls of a dialog use among themselves, and the
// palettes of the controls.
#pragma once

#include <cstdint>

#include "tv/views/palette.h"

namespace tv {

enum : std::uint16_t {
  cmRecordHistory = 60,
  cmGrabDefault = 61,     // a focused button takes over Enter
  cmReleaseDefault = 62,  // and gives it back
  cmFileFocused = 900,    // the file list moved to an entry (InfoPtr: the TSearchRec)
  cmFileDoubleClicked = 901,
};

// Palettes of the controls that the view layer's palettes do not cover;
// each entry an index into the dialog palette (CDialog): 7..9 label,
// 16..18 and 31 cluster, 19..21 input line, 26..29 list, 30 info pane.
inline TPalette CLabel() { return TPalette("\x07\x08\x09\x09", 4); }
inline TPalette CCluster() { return TPalette("\x10\x11\x12\x12\x1F", 5); }
inline TPalette CInputLine() { return TPalette("\x13\x13\x14\x15", 4); }
inline TPalette CListViewer() { return TPalette("\x1A\x1A\x1B\x1C\x1D", 5); }
inline TPalette CInfoPane() { return TPalette("\x1E", 1); }

}  // namespace tv
