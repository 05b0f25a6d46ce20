// The view layer in one include, and how its parts fit together.
//
// A program is a tree of views. TProgram (TApplication) is the root: it owns
// the screen driver and a cell buffer, and holds the desktop (TDeskTop with
// its TBackground and the windows), the menu bar and the status line. Each
// TGroup owns its subviews, keeps them in Z-order and routes events: keys
// and commands go through the pre-process views, the current view and the
// post-process views; mouse events go to the front view under the mouse;
// broadcasts go to all.
//
// Views draw in Draw() with WriteBuf/WriteLine/WriteStr/WriteChar and a
// TDrawBuffer; colours are palette indices mapped through GetPalette() of
// the view and each owner up to the application palette (palettes.h).
// Writes are clipped to the owners and to the views in front, and darkened
// under shadows. The program sends the buffer to the driver once per pass
// of its loop; drivers pass on only the cells that changed.
//
// Modal views run with ExecView (the group's Execute loop until EndModal
// and Valid), dialogs with TProgram::ExecuteDialog, windows go to the
// desktop with InsertWindow. Commands 0..255 are enabled and disabled with
// TView::EnableCommands/DisableCommands; menus and the status line dim the
// disabled ones. Tests drive a THeadlessDriver and call SetStopWhenIdle.
#pragma once

#include "tv/background.h"
#include "tv/command_set.h"
#include "tv/commands.h"
#include "tv/desktop.h"
#include "tv/event.h"
#include "tv/frame.h"
#include "tv/group.h"
#include "tv/menu_bar.h"
#include "tv/menu_box.h"
#include "tv/msgbox.h"
#include "tv/palettes.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/scroller.h"
#include "tv/status_line.h"
#include "tv/view.h"
#include "tv/stream_register.h"
#include "tv/window.h"
