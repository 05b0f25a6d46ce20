// Stream registrations of views, menus and the application's views.
#include "tv/views/view_streams.h"

#include "tv/views/background.h"
#include "tv/views/desktop.h"
#include "tv/views/frame.h"
#include "tv/views/group.h"
#include "tv/views/menu_bar.h"
#include "tv/views/menu_box.h"
#include "tv/views/scroll_bar.h"
#include "tv/views/scroller.h"
#include "tv/views/status_line.h"
#include "tv/views/window.h"

#include <utility>

namespace tv {

// std::exchange sets done and returns its old value, so the first call registers the types and
// later ones return at once. This lets several callers ask for the registration without entering a
// type twice.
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

// Has a flag of its own, so the menu types are registered whether or not RegisterViews has run.
void RegisterMenus() {
  static bool done = false;
  if (std::exchange(done, true)) return;
  RegisterType(MakeStreamRec<TMenuBar>(idMenuBar));
  RegisterType(MakeStreamRec<TMenuBox>(idMenuBox));
  RegisterType(MakeStreamRec<TStatusLine>(idStatusLine));
}

// Also guarded separately; it does not register the group and window types itself.
void RegisterApp() {
  static bool done = false;
  if (std::exchange(done, true)) return;
  RegisterType(MakeStreamRec<TBackground>(idBackground));
  RegisterType(MakeStreamRec<TDeskTop>(idDeskTop));
}

}  // namespace tv
