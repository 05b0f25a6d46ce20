// The help window: a dialog showing one help text, scrolled with the
// cursor and page keys, the wheel or its scroll bar; Esc or Enter closes it.
#pragma once

#include "tv/dialogs/dialog.h"
#include "tv/views/scroller.h"
#include "ui/app/help_text.h"

namespace ui {

class THelpViewer : public tv::TScroller {
 public:
  THelpViewer(const tv::TRect& bounds, tv::TScrollBar* v, std::vector<std::string> lines);
  void Draw() override;
  void HandleEvent(tv::TEvent& event) override;
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

class THelpWindow : public tv::TDialog {
 public:
  // Fills bounds (the desktop) less a margin.
  THelpWindow(const tv::TRect& bounds, THelpText text);
  THelpViewer* Viewer = nullptr;
  void HandleEvent(tv::TEvent& event) override;
};

}  // namespace ui
