// Dialogs.
#include "tv/dialogs/dialog.h"

#include "tv/views/commands.h"
#include "tv/views/palettes.h"

namespace tv {

TDialog::TDialog(const TRect& bounds, const std::string& aTitle) : TWindow(bounds, aTitle, wnNoNumber) {
  GrowMode = 0;
  Flags = wfMove | wfClose;
  Palette = wpGrayWindow;
}

TDialog::TDialog(TStream& s) : TWindow(s) {
  // The stored form names the current view but not its selected state.
  if (TView* current = Current) {
    Current = nullptr;
    SetCurrent(current, normalSelect);
  }
}

TPalette TDialog::GetPalette() const { return CDialog(); }

void TDialog::HandleEvent(TEvent& event) {
  TWindow::HandleEvent(event);
  if (event.What == evKeyDown) {
    switch (event.KeyDown.KeyCode) {
      case kbEsc:
        PutEvent(TEvent::Command(cmCancel));
        ClearEvent(event);
        break;
      case kbEnter:
        // The default button (or the focused one) answers the broadcast.
        PutEvent(TEvent::Broadcast(cmDefault));
        ClearEvent(event);
        break;
      default:
        break;
    }
  } else if (event.What == evCommand) {
    switch (event.Message.Command) {
      case cmOK:
      case cmCancel:
      case cmYes:
      case cmNo:
        if (State & sfModal) {
          EndModal(event.Message.Command);
          ClearEvent(event);
        }
        break;
      default:
        break;
    }
  }
}

bool TDialog::Valid(std::uint16_t command) {
  if (command == cmCancel) return true;
  return TWindow::Valid(command);
}

}  // namespace tv
