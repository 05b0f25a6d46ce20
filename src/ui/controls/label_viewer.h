// TLabelViewer, the list inside the label popup: one row per label with its
// line number and merge area ("SUB   100  (0)"), so that labels of the same
// text can be told apart; Enter or a double click chooses the focused one,
// Esc or cmClose cancels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tv/dialogs/list_viewer.h"
#include "tv/objects/collections.h"

namespace ui {

enum : std::uint16_t { idLabelViewer = 1104 };

class TLabelViewer : public tv::TListViewer {
 public:
  // aList (a collection of model::LabelRec, may be null) is not owned.
  TLabelViewer(const tv::TRect& bounds, tv::TScrollBar* aHScrollBar, tv::TScrollBar* aVScrollBar,
               tv::TCollection* aList);
  // Stream form: List as a stream object, then the list viewer's form.
  explicit TLabelViewer(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TPalette GetPalette() const override;
  void HandleEvent(tv::TEvent& event) override;
  std::string GetText(int item, int maxLen) override;
  virtual std::uint16_t GetLineNr(int item) const;

  tv::TCollection* List = nullptr;

 private:
  TLabelViewer(tv::TStream& s, tv::TObject* list);
  // A list read from a stream belongs to the viewer.
  std::unique_ptr<tv::TObject> ownedList_;
};
using PLabelViewer = TLabelViewer*;

// The row of a label: its text to labelWidth, the line number in five
// columns, and the merge area in brackets.
std::string LabelRowText(const std::string& lab, std::uint16_t lineNr, int merge, int labelWidth);
// How wide the rows of list (a collection of model::LabelRec) are.
int LabelRowsWidth(const tv::TCollection* list);

// CLabelViewer: active, inactive, focused, selected, divider.
const tv::TPalette& CLabelViewer();

}  // namespace ui
