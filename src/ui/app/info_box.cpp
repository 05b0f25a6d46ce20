// Showing and removing an information box.
#include "ui/app/info_box.h"

#include "tv/views/desktop.h"
#include "ui/app/app.h"
#include "ui/app/globals.h"

namespace ui {

TInfoBoxShown::TInfoBoxShown(std::string_view key) {
  if (!MyApp || !MyApp->DeskTop || !ResFile) return;
  auto w = ResFile->GetAs<tv::TWindow>(key);
  if (!w) return;
  box_ = MyApp->InsertWindow(w.release());
  // The loop will not draw again until the transfer is over.
  if (box_) MyApp->FlushScreen();
}

TInfoBoxShown::~TInfoBoxShown() {
  if (!box_ || !MyApp || !MyApp->DeskTop) return;
  MyApp->DeskTop->Delete(box_);
  MyApp->FlushScreen();
}

}  // namespace ui
