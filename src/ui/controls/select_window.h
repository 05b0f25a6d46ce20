// TSelectWindow, the popup of a label selection control: a frameless-looking
// window with only a close icon around one TLabelViewer.
#pragma once

#include <cstdint>
#include <string>

#include "tv/objects/collections.h"
#include "tv/views/window.h"
#include "ui/controls/label_viewer.h"

namespace ui {

enum : std::uint16_t { idSelectWindow = 1102 };

class TSelectWindow : public tv::TWindow {
 public:
  // dataCol: a collection of model::LabelRec (may be null), not owned.
  TSelectWindow(const tv::TRect& bounds, tv::TCollection* dataCol);
  // Stream form: Viewer's subview index (0 = none), then the window's form.
  explicit TSelectWindow(tv::TStream& s);
  void Store(tv::TStream& s) const override;

  tv::TPalette GetPalette() const override;
  // The focused label's line number in decimal.
  virtual std::string GetSelection();
  virtual void InitViewer(tv::TCollection* dataCol);

  TLabelViewer* Viewer = nullptr;

 private:
  TSelectWindow(tv::TStream& s, int viewerIndex);
};
using PSelectWindow = TSelectWindow*;

// CSelectWindow: frame passive, frame active, frame icons, scroll bar page,
// scroll bar controls, list normal, list selected.
const tv::TPalette& CSelectWindow();

}  // namespace ui
