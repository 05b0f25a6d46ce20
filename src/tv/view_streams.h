// Stream registrations of the view layer's types, kept apart from the views
// so a program links only what it streams. Identifiers: 1 TView, 2 TFrame,
// 3 TScrollBar, 4 TScroller, 6 TGroup, 7 TWindow, 30 TBackground,
// 31 TDeskTop, 40 TMenuBar, 41 TMenuBox, 42 TStatusLine.
#pragma once

#include <cstdint>

namespace tv {

enum : std::uint16_t {
  idView = 1,
  idFrame = 2,
  idScrollBar = 3,
  idScroller = 4,
  idGroup = 6,
  idWindow = 7,
  idBackground = 30,
  idDeskTop = 31,
  idMenuBar = 40,
  idMenuBox = 41,
  idStatusLine = 42,
};

// Each registers its types once; calling again does nothing.
void RegisterViews();  // view, frame, scroll bar, scroller, group, window
void RegisterApp();    // background, desktop
void RegisterMenus();  // menu bar, menu box, status line

}  // namespace tv
