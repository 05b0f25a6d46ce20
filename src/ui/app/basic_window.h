// TBasicWindow, the window of one program: it holds the program view,
// keeps the window count and numbers, and switches the window commands on
// with the first window and off with the last.
#pragma once

#include <string>

#include "tv/views/window.h"
#include "ui/app/basic_edit.h"

namespace ui {

class TBasicWindow : public tv::TWindow {
 public:
  // path: the file to read, when it is not name in the current directory.
  TBasicWindow(const tv::TRect& bounds, const std::string& name, int aNumber, const std::string& path = {});
  ~TBasicWindow() override;

  TBasicEdit* Editor = nullptr;

  void HandleEvent(tv::TEvent& event) override;
  // The window's palette with the colours of its view's kinds of text.
  tv::TPalette GetPalette() const override;
  // Called with the new window count.
  virtual void UpdateWnCommands();
  // The title, with a mark when the program has changed since it was
  // loaded or saved.
  std::string GetTitle(int maxSize) const override;
  // Draws the frame again when the program's modified state changed since
  // its title was drawn (the application looks in while idle).
  void UpdateModifiedMark();

 private:
  bool markShown_ = false;
};
using PBasicWindow = TBasicWindow*;

// What a modified program's window title ends with.
inline constexpr const char* ModifiedMark = " *";

// The window of the clipboard: its view shows the application's clipboard
// collection, which outlives the window while it holds lines.
class TClipWindow : public TBasicWindow {
 public:
  TClipWindow(const tv::TRect& bounds, int aNumber);
  ~TClipWindow() override;

  void SetState(std::uint16_t aState, bool enable) override;
};
using PClipWindow = TClipWindow*;

// Enables or disables the window command set for the current window count.
void UpdateWindowCommands();
// cmInsert and cmClipBoard follow whether the clipboard holds lines.
void UpdateClipCommands();

}  // namespace ui
