// The program view's side of the link: filling a new program from the
// pocket computer, and writing its program into it.
#include "link/prgtransfer.h"
#include "ui/basic_edit.h"
#include "ui/info_box.h"

namespace ui {

void TBasicEdit::GetBasicPrg(lnk::TSharpK* Verb) {
  if (!Verb) return;
  if (lnk::GetBasicPrg(*Prg, *Verb) != lnk::TGetResult::Loaded) return;
  RowsChanged(Prg->GetAnzLine());
  Modified = true;
}

void TBasicEdit::PutBasicPrg(lnk::TSharpK* Verb) {
  if (!Verb) return;
  TInfoBoxShown info("PutInfoBox");
  lnk::PutBasicPrg(*Prg, *Verb);
}

}  // namespace ui
