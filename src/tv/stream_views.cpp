// Stream registrations of objects, views, menus and the application's views.
#include "tv/background.h"
#include "tv/desktop.h"
#include "tv/frame.h"
#include "tv/group.h"
#include "tv/menu_bar.h"
#include "tv/menu_box.h"
#include "tv/scroll_bar.h"
#include "tv/scroller.h"
#include "tv/status_line.h"
#include "tv/stream_register.h"
#include "tv/window.h"

#include <utility>

namespace tv {

// The flag is already true when the first registration starts, so a repeated call falls out before
// it could register the type twice.
void RegisterObjects() {
  static bool done = false;
  if (std::exchange(done, true)) return;
  RegisterType(MakeStreamRec<TObjCollection>(idObjCollection));
}

// The flag knows about calls of this function and nothing else. A type added to this list must
// therefore not appear in another registration list as well.
void RegisterViews() {
  static bool done = false;
  if (std::exchange(done, true)) return;
  RegisterType(MakeStreamRec<TView>(idView));
  RegisterType(MakeStreamRec<TFrame>(idFrame));
  RegisterType(MakeStreamRec<TScrollBar>(idScrollBar));
  RegisterType(MakeStreamRec<TScroller>(idScroller));
  RegisterType(MakeStreamRec<TGroup>(idGroup));
  RegisterType(MakeStreamRec<TWindow>(idWindow));
}

// Menus have their own flag, so a program without them can leave this call out.
void RegisterMenus() {
  static bool done = false;
  if (std::exchange(done, true)) return;
  RegisterType(MakeStreamRec<TMenuBar>(idMenuBar));
  RegisterType(MakeStreamRec<TMenuBox>(idMenuBox));
  RegisterType(MakeStreamRec<TStatusLine>(idStatusLine));
}

// Covers the background and desktop; the window and group types they work with come from
// RegisterViews.
void RegisterApp() {
  static bool done = false;
  if (std::exchange(done, true)) return;
  RegisterType(MakeStreamRec<TBackground>(idBackground));
  RegisterType(MakeStreamRec<TDeskTop>(idDeskTop));
}

}  // namespace tv
