// The program view's side of the link: filling a new program from the
// pocket computer, and writing its program into it.
#include "link/program_transfer.h"
#include "ui/app/basic_edit.h"
#include "ui/app/info_box.h"

namespace ui {

void TBasicEdit::GetBasicPrg(lnk::TSharpK* Verb) {
  if (!Verb) return;
  // The download is a step of the window's history like any change.
  RecordChange([&] {
    if (lnk::GetBasicPrg(*Prg, *Verb) != lnk::TGetResult::Loaded) return;
    RowsChanged(Prg->GetAnzLine());
    Modified = true;
  });
}

void TBasicEdit::PutBasicPrg(lnk::TSharpK* Verb) {
  if (!Verb) return;
  TInfoBoxShown info("PutInfoBox");
  lnk::PutBasicPrg(*Prg, *Verb);
}

}  // namespace ui
