// The label list of the popup.
#include "ui/controls/label_viewer.h"

#include "model/labels.h"
#include "tv/objects/streams.h"
#include "tv/views/event.h"

namespace ui {

const tv::TPalette& CLabelViewer() {
  static const tv::TPalette p("\x06\x06\x07\x06\x06", 5);
  return p;
}

TLabelViewer::TLabelViewer(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
                           tv::TCollection* aList)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), List(aList) {
  SetRange(List ? List->Count() : 0);
}

TLabelViewer::TLabelViewer(tv::TStream& s) : TLabelViewer(s, s.Get()) {}

TLabelViewer::TLabelViewer(tv::TStream& s, tv::TObject* list) : TListViewer(s), ownedList_(list) {
  // Only a label collection holds the records the viewer reads.
  List = dynamic_cast<model::TLabelCollection*>(list);
}

void TLabelViewer::Store(tv::TStream& s) const {
  s.Put(List);
  TListViewer::Store(s);
}

tv::TPalette TLabelViewer::GetPalette() const { return CLabelViewer(); }

void TLabelViewer::HandleEvent(tv::TEvent& event) {
  const bool cancel = (event.What == tv::evCommand && event.Message.Command == tv::cmClose) ||
                      (event.What == tv::evKeyDown && event.KeyDown.KeyCode == tv::kbEsc);
  const bool choose = (event.What == tv::evKeyDown && event.KeyDown.KeyCode == tv::kbEnter) ||
                      (event.What == tv::evMouseDown && event.Mouse.Double && (event.Mouse.Buttons & tv::mbLeftButton));
  if (cancel || choose) {
    ClearEvent(event);
    EndModal(cancel ? tv::cmCancel : tv::cmOK);
  }
  TListViewer::HandleEvent(event);
}

namespace {
// The record at item, or nullptr when the list has none there.
const model::LabelRec* RecAt(const tv::TCollection* list, int item) {
  if (!list || item < 0 || item >= list->Count()) return nullptr;
  return list->AtAs<model::LabelRec>(item);
}
}  // namespace

std::string TLabelViewer::GetText(int item, int maxLen) {
  const model::LabelRec* r = RecAt(List, item);
  if (!r) return {};
  return maxLen >= 0 && static_cast<int>(r->Lab.size()) > maxLen ? r->Lab.substr(0, static_cast<std::size_t>(maxLen))
                                                                 : r->Lab;
}

std::uint16_t TLabelViewer::GetLineNr(int item) const {
  const model::LabelRec* r = RecAt(List, item);
  return r ? r->LineNr : 0;
}

}  // namespace ui
