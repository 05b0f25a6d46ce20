// A list of Range items in one or more columns with a focused item, moved
// by keys, mouse, wheel and its scroll bars; a double click or Space
// selects the focused item. Derived types say what each item's text is.
#pragma once

#include <optional>
#include <string>

#include "tv/views/scroll_bar.h"
#include "tv/views/view.h"

namespace tv {

class TListViewer : public TView {
 public:
  TListViewer(const TRect& bounds, int aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);
  // Stream form: the view, the two scroll bars as peer references, then
  // NumCols, TopItem, Focused and Range as words.
  explicit TListViewer(TStream& s);
  void Store(TStream& s) const override;

  void ChangeBounds(const TRect& bounds) override;
  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  void SetState(std::uint16_t aState, bool enable) override;

  virtual void FocusItem(int item);
  // FocusItem after clamping item to the range.
  void FocusItemNum(int item);
  virtual std::string GetText(int item, int maxLen);
  virtual bool IsSelected(int item) { return item == Focused; }
  // Tells the owner that item was chosen (broadcast cmListItemSelected).
  virtual void SelectItem(int item);
  void SetRange(int aRange);

  TScrollBar* HScrollBar = nullptr;
  TScrollBar* VScrollBar = nullptr;
  int NumCols = 1;
  int TopItem = 0;
  int Focused = 0;
  int Range = 0;

 private:
  int ColWidth() const { return NumCols > 0 ? Size.X / NumCols + 1 : Size.X; }
  int PageItems() const { return Size.Y * (NumCols > 0 ? NumCols : 1); }
  void SetSteps();
  void ShowScrollBars();
  // A press: the focus follows the mouse while the button is held; a
  // double click selects.
  void TrackMouse(TEvent& event);
  void HandleKey(TEvent& event);
  // The item a movement key asks for, if it is one.
  std::optional<int> KeyTarget(std::uint16_t keyCode) const;
  void HandleBroadcast(TEvent& event);
};
using PListViewer = TListViewer*;

}  // namespace tv
