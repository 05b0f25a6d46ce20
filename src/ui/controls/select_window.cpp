// The label popup window.
#include "ui/controls/select_window.h"

#include "tv/objects/streams.h"
#include "tv/views/scroll_bar.h"

namespace ui {

const tv::TPalette& CSelectWindow() {
  static const tv::TPalette p("\x13\x13\x15\x18\x19\x13\x14", 7);
  return p;
}

TSelectWindow::TSelectWindow(const tv::TRect& bounds, tv::TCollection* dataCol)
    : TWindow(bounds, std::string(), tv::wnNoNumber) {
  // Assigning rather than adding drops the window's other default flags, so the popup can be
  // closed but not moved, resized or zoomed.
  Flags = tv::wfClose;
  InitViewer(dataCol);
}

// The index is read as an argument, before the window's own part, matching Store.
TSelectWindow::TSelectWindow(tv::TStream& s) : TSelectWindow(s, s.ReadWord()) {}

TSelectWindow::TSelectWindow(tv::TStream& s, int viewerIndex) : TWindow(s) {
  // The subviews exist only now, so the index read first is resolved here.
  if (viewerIndex > 0 && viewerIndex <= SubViewCount()) Viewer = dynamic_cast<TLabelViewer*>(At(viewerIndex - 1));
}

void TSelectWindow::Store(tv::TStream& s) const {
  // The position is stored counting from 1, so that 0 can mean no viewer: the first subview is
  // written as 1.
  const int index = Viewer ? IndexOf(Viewer) : -1;
  s.WriteWord(static_cast<std::uint16_t>(index >= 0 ? index + 1 : 0));
  TWindow::Store(s);
}

tv::TPalette TSelectWindow::GetPalette() const { return CSelectWindow(); }

void TSelectWindow::InitViewer(tv::TCollection* dataCol) {
  tv::TRect r = GetExtent();
  // One cell on each side is left for the frame.
  r.Grow(-1, -1);
  Viewer = new TLabelViewer(r, nullptr, StandardScrollBar(tv::sbVertical), dataCol);
  Insert(Viewer);
}

// The line number travels as decimal text, which TSelect::HandleEvent parses back; "0" means
// nothing to choose.
std::string TSelectWindow::GetSelection() {
  if (!Viewer) return "0";
  return std::to_string(Viewer->GetLineNr(Viewer->Focused));
}

}  // namespace ui
