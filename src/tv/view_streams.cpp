/*
 * Registers the view layer's types for streaming, in three groups a program can call as needed.
 * RegisterOnce looks each type up in the registry itself before adding it, so there is no flag to
 * keep: repeated calls are harmless, and so is a type that was registered elsewhere beforehand.
 */
#include "tv/view_streams.h"

#include "tv/background.h"
#include "tv/desktop.h"
#include "tv/frame.h"
#include "tv/group.h"
#include "tv/menu_bar.h"
#include "tv/menu_box.h"
#include "tv/scroller.h"
#include "tv/status_line.h"
#include "tv/streams.h"
#include "tv/window.h"

namespace tv {

namespace {
template <class T>
void RegisterOnce(std::uint16_t id) {
  // Registering twice stops the program, so a second call must not.
  if (!FindStreamRec(typeid(T))) RegisterType(MakeStreamRec<T>(id));
}
}  // namespace

void RegisterViews() {
  RegisterOnce<TView>(idView);
  RegisterOnce<TFrame>(idFrame);
  RegisterOnce<TScrollBar>(idScrollBar);
  RegisterOnce<TScroller>(idScroller);
  RegisterOnce<TGroup>(idGroup);
  RegisterOnce<TWindow>(idWindow);
}

void RegisterApp() {
  RegisterOnce<TBackground>(idBackground);
  RegisterOnce<TDeskTop>(idDeskTop);
}

void RegisterMenus() {
  RegisterOnce<TMenuBar>(idMenuBar);
  RegisterOnce<TMenuBox>(idMenuBox);
  RegisterOnce<TStatusLine>(idStatusLine);
}

}  // namespace tv
