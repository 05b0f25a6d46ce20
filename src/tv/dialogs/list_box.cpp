// List boxes.
#include "tv/dialogs/list_box.h"

#include "tv/objects/data_record.h"
#include "tv/objects/streams.h"

namespace tv {

TListBox::TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {}

TListBox::TListBox(TStream& s) : TListViewer(s) {
  const std::uint16_t n = s.ReadWord();
  // Too large a count leaves the list empty, with the stream marked as failed.
  if (n > MaxListItems) {
    s.Error(stReadError, 0);
    return;
  }
  for (int i = 0; i < n && s.Ok(); ++i) items_.push_back(s.ReadStr());
  // Range was read by the base class and must match the number of texts, or the viewer would count
  // items that do not exist.
  if (s.Ok() && Range != n) s.Error(stReadError, 0);
}

void TListBox::Store(TStream& s) const {
  TListViewer::Store(s);
  s.WriteWord(static_cast<std::uint16_t>(items_.size()));
  for (const auto& t : items_) s.WriteStr(t);
}

std::string TListBox::GetText(int item, int) {
  if (item < 0 || item >= static_cast<int>(items_.size())) return {};
  return items_[static_cast<std::size_t>(item)];
}

// Texts beyond MaxListItems are dropped. Focused and TopItem go back to 0 before SetRange, which
// would otherwise carry the old focus over into the new list and its scroll bar.
void TListBox::NewList(std::vector<std::string> items) {
  if (items.size() > MaxListItems) items.resize(MaxListItems);
  items_ = std::move(items);
  Focused = 0;
  TopItem = 0;
  SetRange(static_cast<int>(items_.size()));
  if (Range > 0) FocusItem(0);
  DrawView();
}

void TListBox::GetData(void* rec) { PutRecWord(rec, static_cast<std::uint16_t>(Focused)); }

// FocusItemNum clamps the index, so a record made for a longer list focuses the last text.
void TListBox::SetData(const void* rec) { FocusItemNum(GetRecWord(rec)); }

}  // namespace tv
