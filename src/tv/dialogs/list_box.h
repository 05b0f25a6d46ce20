// A list viewer over its own texts, for dialogs that offer a fixed choice;
// its data is the index of the focused text.
#pragma once

#include <string>
#include <vector>

#include "tv/dialogs/list_viewer.h"

namespace tv {

class TListBox : public TListViewer {
 public:
  // The most texts a list box holds (a collection's limit).
  static constexpr std::size_t MaxListItems = 16380;

  TListBox(const TRect& bounds, int aNumCols, TScrollBar* aScrollBar);
  // Stream form: the TListViewer form, then the count (word) and the texts.
  explicit TListBox(TStream& s);
  void Store(TStream& s) const override;

  std::string GetText(int item, int maxLen) override;
  void NewList(std::vector<std::string> items);
  const std::vector<std::string>& List() const { return items_; }

  // A word: the focused index.
  std::size_t DataSize() override { return 2; }
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

 private:
  std::vector<std::string> items_;
};
using PListBox = TListBox*;

}  // namespace tv
