// The label selection control.
#include "ui/controls/select.h"

#include <algorithm>
#include <charconv>

#include "model/labels.h"
#include "tv/objects/data_record.h"
#include "tv/objects/streams.h"
#include "tv/views/group.h"
#include "tv/views/peer_view.h"
#include "ui/controls/label_viewer.h"
#include "ui/controls/select_window.h"

namespace ui {

const tv::TPalette& CSelect() {
  static const tv::TPalette p("\x16\x17", 2);
  return p;
}

// Post-processing lets the control see Down in its field, as a history
// list does.
TSelect::TSelect(const tv::TRect& bounds, tv::TInputLine* aLink) : TView(bounds), Link(aLink) {
  Options |= tv::ofPostProcess;
}

// The braces make the link index be read before the collection: a braced
// list is evaluated left to right, a parenthesised call is not.
TSelect::TSelect(tv::TStream& s) : TSelect{s, s.ReadWord(), s.Get()} {}

TSelect::TSelect(tv::TStream& s, int linkIndex, tv::TObject* items) : TView(s), ownedItems_(items) {
  Options |= tv::ofPostProcess;
  Items = dynamic_cast<model::TLabelCollection*>(items);
  if (linkIndex > 0)
    tv::TPeerFixups::Add(
        linkIndex - 1,
        [](void* t, tv::TView* v) { *static_cast<tv::TInputLine**>(t) = dynamic_cast<tv::TInputLine*>(v); }, &Link);
}

void TSelect::Store(tv::TStream& s) const {
  tv::PutPeerViewPtr(s, this, Link);
  s.Put(Items);
  TView::Store(s);
}

std::size_t TSelect::DataSize() { return tv::RecPtrSize; }
void TSelect::GetData(void* rec) { tv::PutRecPtr(rec, Items); }
void TSelect::SetData(const void* rec) { Items = static_cast<tv::TCollection*>(tv::GetRecPtr(rec)); }

void TSelect::Draw() {
  tv::TDrawBuffer b;
  const std::uint8_t arrow = GetColor(static_cast<std::uint8_t>(1));
  const std::uint8_t side = GetColor(static_cast<std::uint8_t>(2));
  b.MoveChar(0, 0xDE, side, 1);
  b.MoveChar(1, 0x19, arrow, 1);
  b.MoveChar(2, 0xDD, side, 1);
  WriteLine(0, 0, Size.X, Size.Y, b);
}

tv::TPalette TSelect::GetPalette() const { return CSelect(); }

tv::TRect TSelect::PopupBounds() const {
  tv::TRect r = Link->GetBounds();
  r.Grow(1, 3);
  r.Move(0, 2);
  // Wide enough for the rows (text, line number, merge area) beside the
  // frame and the scroll bar, as the owner's frame allows.
  const int need = LabelRowsWidth(Items) + 3;
  if (r.Width() < need) r.B.X = r.A.X + need;
  if (Owner) {
    tv::TRect ow = Owner->GetExtent();
    ow.Grow(-1, -1);
    if (r.B.X > ow.B.X) r.Move(std::max(ow.B.X - r.B.X, ow.A.X - r.A.X), 0);
    // Cutting a rectangle that already fits leaves it as it is.
    r.Intersect(ow);
  }
  return r;
}

void TSelect::HandleEvent(tv::TEvent& event) {
  // Down or Alt-Down in the linked field opens the list, as a history
  // list's does; a press on the control does too.
  const bool key = event.What == tv::evKeyDown &&
                   (event.KeyDown.KeyCode == tv::kbDown || event.KeyDown.KeyCode == tv::kbAltDown) && Link &&
                   Link->GetState(tv::sfFocused);
  if (event.What != tv::evMouseDown && !key) {
    TView::HandleEvent(event);
    return;
  }
  ClearEvent(event);
  if (!Link || !Owner) return;
  const tv::TRect r = PopupBounds();
  if (r.Empty()) return;
  std::unique_ptr<TSelectWindow> w(InitSelectWindow(r));
  if (!w) return;
  if (Owner->ExecView(w.get()) == tv::cmOK) {
    const std::string sel = w->GetSelection();
    std::uint16_t nr = 0;
    std::from_chars(sel.data(), sel.data() + sel.size(), nr);
    PutLineNumber(nr);
  }
}

TSelectWindow* TSelect::InitSelectWindow(const tv::TRect& bounds) { return new TSelectWindow(bounds, Items); }

void TSelect::PutLineNumber(std::uint16_t nr) {
  // A field that exchanges a Word takes the number as its data; any other
  // field would read far more than two bytes from it, so it gets the text.
  if (Link->DataSize() == 2) {
    std::uint8_t rec[2];
    tv::PutRecWord(rec, nr);
    Link->SetData(rec);
  } else {
    Link->SetText(std::to_string(nr));
  }
  Link->DrawView();
}

}  // namespace ui
