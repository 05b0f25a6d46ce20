// A window listing lines of one program with a note each (the reference
// check's missing targets, the lines a replace refused); Enter or a double
// click on an entry goes to that line in the program's window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/dialogs/list_box.h"
#include "tv/views/window.h"

namespace ui {

class TBasicEdit;

struct TListedLine {
  std::uint16_t Line = 0;
  int Merge = 0;
  std::string Text;
};

// The entries in the colours of the window around them; Enter chooses too.
class TLineListBox : public tv::TListBox {
 public:
  using TListBox::TListBox;
  tv::TPalette GetPalette() const override;
  void HandleEvent(tv::TEvent& event) override;
};

class TLineListWindow : public tv::TWindow {
 public:
  // view: the program the lines belong to, found again by its serial, so a
  // window closed meanwhile is never reached.
  TLineListWindow(const tv::TRect& bounds, const std::string& title, const TBasicEdit& view,
                  std::vector<TListedLine> lines);

  int ViewSerial() const { return serial_; }
  const std::vector<TListedLine>& Lines() const { return lines_; }
  TLineListBox* List = nullptr;

  void HandleEvent(tv::TEvent& event) override;
  void SetState(std::uint16_t aState, bool enable) override;
  // Goes to entry i in the program's window; false when it is gone.
  bool GoToEntry(int i);

 private:
  int serial_;
  std::vector<TListedLine> lines_;
};

// Opens the list on the desktop, in place of an earlier one of the same
// title for the same program.
void ShowLineList(const TBasicEdit& view, const std::string& title, std::vector<TListedLine> lines);

}  // namespace ui
