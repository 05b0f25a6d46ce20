/*
 * Ties the enabled state of the window commands to the number of open program windows and to what
 * the clipboard holds. The window's constructor and destructor change the shared AnzWnOpen and
 * OpenWn and then have the commands recomputed, so the count must be right before that call. The
 * clipboard window also switches its own command set as it gains or loses activation, and settles
 * on closing whether the clipboard's lines stay.
 */
#include "ui/app/basic_window.h"

#include "tv/views/scroll_bar.h"
#include "ui/app/app.h"
#include "ui/app/edit_palette.h"
#include "ui/app/globals.h"
#include "ui/controls/app_commands.h"

namespace ui {

namespace {

bool ClipHoldsLines() { return ClipBoard && ClipBoard->Count() > 0; }

// Commands of parts not built yet never become enabled.
void EnableBuilt(tv::TCommandSet s) {
  s -= PendingCommands();
  tv::TView::EnableCommands(s);
}

}  // namespace

void UpdateClipCommands() {
  if (ClipHoldsLines())
    EnableBuilt({cmInsert, cmClipBoard});
  else
    tv::TView::DisableCommands({cmInsert, cmClipBoard});
}

void UpdateWindowCommands() {
  // A count of one is reached by opening the first window and also by closing the second, so the
  // set is then enabled again; higher counts change nothing.
  if (AnzWnOpen == 1) {
    tv::TCommandSet s = WindowCommands();
    // These two depend on the clipboard's content, not on the window count, so UpdateClipCommands
    // decides them below.
    s -= {cmInsert, cmClipBoard};
    // Uploading needs a window and the open link.
    if (MyApp && MyApp->PSharp) s += cmSharpBASICSend;
    EnableBuilt(s);
    UpdateClipCommands();
  } else if (AnzWnOpen == 0) {
    tv::TCommandSet s = WindowCommands();
    s += cmSharpBASICSend;
    s += ViewStateCommands();
    tv::TView::DisableCommands(s);
  }
}

TBasicWindow::TBasicWindow(const tv::TRect& bounds, const std::string& name, int aNumber, const std::string& path)
    : TWindow(bounds, name, aNumber) {
  Options |= tv::ofTileable;
  ++AnzWnOpen;
  UpdateWnCommands();
  // One bit for each number from 1 to 9: window 3 sets 1 << 2, which is 0x04. Other numbers have
  // no bit, and the destructor needs the same range test.
  if (Number >= 1 && Number <= 9) OpenWn |= static_cast<std::uint16_t>(1u << (Number - 1));
  tv::TRect r = GetExtent();
  r.Grow(-1, -1);
  tv::TScrollBar* h = StandardScrollBar(tv::sbHorizontal);
  tv::TScrollBar* v = StandardScrollBar(tv::sbVertical);
  Editor = new TBasicEdit(r, h, v, name, path);
  Insert(Editor);
  Editor->Select();
}

std::string TBasicWindow::GetTitle(int maxSize) const {
  if (!Editor || !Editor->Modified || Editor->IsClipboard()) return TWindow::GetTitle(maxSize);
  // The mark stays in sight when the name must be cut.
  const std::string mark(ModifiedMark);
  // The mark takes two characters, so a maxSize of 20 leaves 18 for the name; with 2 or less the
  // title goes without it.
  if (maxSize <= static_cast<int>(mark.size())) return TWindow::GetTitle(maxSize);
  return TWindow::GetTitle(maxSize - static_cast<int>(mark.size())) + mark;
}

void TBasicWindow::UpdateModifiedMark() {
  const bool now = Editor && Editor->Modified && !Editor->IsClipboard();
  // Repeated calls cost no drawing until the state differs from the one last shown.
  if (now == markShown_) return;
  markShown_ = now;
  if (Frame) Frame->DrawView();
}

TBasicWindow::~TBasicWindow() {
  if (Number >= 1 && Number <= 9) OpenWn &= static_cast<std::uint16_t>(~(1u << (Number - 1)));
  --AnzWnOpen;
  UpdateWnCommands();
}

void TBasicWindow::UpdateWnCommands() { UpdateWindowCommands(); }

tv::TPalette TBasicWindow::GetPalette() const { return ProgramWindowPalette(Palette); }

void TBasicWindow::HandleEvent(tv::TEvent& event) {
  TWindow::HandleEvent(event);
  // The sender's pointer is compared, so a window takes over only its own view's name.
  if (event.What == tv::evBroadcast && event.Message.Command == cmUpdateTitle && Editor &&
      event.Message.InfoPtr == Editor) {
    Title = Editor->Name;
    ClearEvent(event);
    DrawView();
  }
}

TClipWindow::TClipWindow(const tv::TRect& bounds, int aNumber) : TBasicWindow(bounds, std::string(ClipName), aNumber) {}

TClipWindow::~TClipWindow() {
  // Leaving while active: the next window must get the six commands back,
  // and the deactivation below this class would no longer reach SetState.
  if (GetState(tv::sfActive)) {
    tv::TCommandSet s = ClipWindowCommands();
    s -= {cmInsert, cmClipBoard};
    EnableBuilt(s);
  }
  // This must happen here, while the view still exists, and before UpdateClipCommands, which reads
  // ClipBoard.
  model::TLineCollection* shown = Editor && Editor->Prg->Count() > 0 ? Editor->Prg->Area(0) : nullptr;
  if (shown && shown == ClipBoard) {
    if (ClipHoldsLines())
      Editor->Prg->DeleteAll();  // the clipboard outlives the window
    else
      ClipBoard = nullptr;  // an empty clipboard goes with the window's program
  }
  UpdateClipCommands();
}

void TClipWindow::SetState(std::uint16_t aState, bool enable) {
  TBasicWindow::SetState(aState, enable);
  if (aState & tv::sfActive) {
    if (enable) {
      tv::TView::DisableCommands(ClipWindowCommands());
    } else {
      tv::TCommandSet s = ClipWindowCommands();
      s -= {cmInsert, cmClipBoard};
      EnableBuilt(s);
      UpdateClipCommands();
    }
  }
}

}  // namespace ui
