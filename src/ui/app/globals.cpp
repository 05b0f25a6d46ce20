/*
 * Defines the interface's shared state, empty at start, and a reset that frees the clipboard but
 * leaves ResFile and MyApp alone.
 */
#include "ui/app/globals.h"

namespace ui {

std::uint16_t OpenWn = 0;
std::uint16_t AnzWnOpen = 0;
model::TLineCollection* ClipBoard = nullptr;
tv::TResourceFile* ResFile = nullptr;
MApp* MyApp = nullptr;

void ResetWindowState() {
  OpenWn = 0;
  AnzWnOpen = 0;
  delete ClipBoard;
  ClipBoard = nullptr;
}

}  // namespace ui
