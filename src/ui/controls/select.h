// TSelect, the three-character control beside a line-number field: a mouse
// press, or Down or Alt-Down in the field, pops up the program's labels, and
// the chosen label's line number goes into the linked input line.
#pragma once

#include <cstdint>
#include <memory>

#include "tv/dialogs/input_line.h"
#include "tv/objects/collections.h"
#include "tv/views/view.h"

namespace ui {

class TSelectWindow;

enum : std::uint16_t { idSelect = 1103 };

class TSelect : public tv::TView {
 public:
  // Made by the resource builder; the program reads it from the resource file.
  TSelect(const tv::TRect& bounds, tv::TInputLine* aLink);
  // Stream form: Link as a peer reference, Items as a stream object, then
  // the view's form.
  explicit TSelect(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  // The record holds a reference to the label collection.
  std::size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;
  void Draw() override;
  tv::TPalette GetPalette() const override;
  void HandleEvent(tv::TEvent& event) override;
  virtual TSelectWindow* InitSelectWindow(const tv::TRect& bounds);

  // Where the popup goes for the current link: under it, as wide as its
  // rows need, inside the owner's frame.
  tv::TRect PopupBounds() const;

  tv::TInputLine* Link = nullptr;
  // A collection of model::LabelRec, or null; not owned.
  tv::TCollection* Items = nullptr;

 private:
  TSelect(tv::TStream& s, int linkIndex, tv::TObject* items);
  void PutLineNumber(std::uint16_t nr);
  std::unique_ptr<tv::TObject> ownedItems_;
};
using PSelect = TSelect*;

// CSelect: the arrow, the two side marks.
const tv::TPalette& CSelect();

}  // namespace ui
