// The label list of the popup.
#include "ui/controls/label_viewer.h"

#include <algorithm>

#include "model/labels.h"
#include "tv/objects/streams.h"
#include "tv/views/event.h"

namespace ui {

const tv::TPalette& CLabelViewer() {
  static const tv::TPalette p("\x06\x06\x07\x06\x06", 5);
  return p;
}

// The range is set once from the count at this moment; a null list gives an empty viewer.
TLabelViewer::TLabelViewer(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
                           tv::TCollection* aList)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), List(aList) {
  SetRange(List ? List->Count() : 0);
}

// The argument s.Get() is evaluated before the target constructor reads the list viewer's part,
// which gives the order that Store writes.
TLabelViewer::TLabelViewer(tv::TStream& s) : TLabelViewer(s, s.Get()) {}

// ownedList_ takes whatever object was read, so one of another type is still freed with the viewer
// while List stays null.
TLabelViewer::TLabelViewer(tv::TStream& s, tv::TObject* list) : TListViewer(s), ownedList_(list) {
  // Only a label collection holds the records the viewer reads.
  List = dynamic_cast<model::TLabelCollection*>(list);
}

void TLabelViewer::Store(tv::TStream& s) const {
  s.Put(List);
  TListViewer::Store(s);
}

tv::TPalette TLabelViewer::GetPalette() const { return CLabelViewer(); }

// The viewer only ends the modal state with cmOK or cmCancel; the caller of ExecView then asks for
// the focused row. The event is cleared first, so the base class does not act on the same key or
// click again.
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

// The longest label text of the list.
int LabelWidth(const tv::TCollection* list) {
  // The null test sits in the loop condition, so a missing list gives width 0.
  std::size_t w = 0;
  for (int i = 0; list && i < list->Count(); ++i) w = std::max(w, list->AtAs<model::LabelRec>(i)->Lab.size());
  return static_cast<int>(w);
}

}  // namespace

std::string LabelRowText(const std::string& lab, std::uint16_t lineNr, int merge, int labelWidth) {
  std::string row = lab;
  if (static_cast<int>(row.size()) < labelWidth) row.resize(static_cast<std::size_t>(labelWidth), ' ');
  const std::string nr = std::to_string(lineNr);
  row += std::string(nr.size() < 5 ? 6 - nr.size() : 1, ' ') + nr;
  return row + "  (" + std::to_string(merge) + ")";
}

// Each row is built and measured because the merge area's digits vary in number, so the longest
// label need not give the widest row.
int LabelRowsWidth(const tv::TCollection* list) {
  const int labelWidth = LabelWidth(list);
  int w = 0;
  for (int i = 0; list && i < list->Count(); ++i) {
    const model::LabelRec* r = list->AtAs<model::LabelRec>(i);
    w = std::max(w, static_cast<int>(LabelRowText(r->Lab, r->LineNr, r->Merge, labelWidth).size()));
  }
  return w;
}

// The label width is worked out from the whole list for each row, so the columns stay aligned when
// the list changes. A negative maxLen means no cutting.
std::string TLabelViewer::GetText(int item, int maxLen) {
  const model::LabelRec* r = RecAt(List, item);
  if (!r) return {};
  const std::string row = LabelRowText(r->Lab, r->LineNr, r->Merge, LabelWidth(List));
  return maxLen >= 0 && static_cast<int>(row.size()) > maxLen ? row.substr(0, static_cast<std::size_t>(maxLen)) : row;
}

// 0 stands for no record, as with an empty list.
std::uint16_t TLabelViewer::GetLineNr(int item) const {
  const model::LabelRec* r = RecAt(List, item);
  return r ? r->LineNr : 0;
}

}  // namespace ui
