// Dialogs.
#include "tv/dialogs/dialog.h"

#include <vector>

#include "tv/dialogs/button.h"
#include "tv/dialogs/dialog_place.h"

#include "tv/views/commands.h"
#include "tv/views/palettes.h"

namespace tv {

TDialog::TDialog(const TRect& bounds, const std::string& aTitle)
    : TWindow(bounds, aTitle, wnNoNumber), designOrigin_(bounds.A) {
  // With no grow mode the dialog does not stretch with its owner; CalcBounds only finds it a new
  // place.
  GrowMode = 0;
  Flags = wfMove | wfClose;
  Palette = wpGrayWindow;
}

TDialog::TDialog(TStream& s) : TWindow(s), designOrigin_(Origin) {
  // The stored form names the current view but not its selected state.
  if (TView* current = Current) {
    // Cleared first so that SetCurrent sees a change of view and selects it in full.
    Current = nullptr;
    SetCurrent(current, normalSelect);
  }
}

TPalette TDialog::GetPalette() const { return CDialog(); }

void TDialog::HandleEvent(TEvent& event) {
  // The base class and the controls go first, so a key reaches the code below only if none of them
  // cleared it.
  TWindow::HandleEvent(event);
  if (event.What == evBroadcast && event.Message.Command == cmReceivedFocus) {
    const auto* v = static_cast<const TView*>(event.Message.InfoPtr);
    // Only for direct children, as EssentialBounds are in the coordinates of the view's owner,
    // here the dialog.
    if (v && v->Owner == this) BringIntoSight(*v);
  } else if (event.What == evKeyDown) {
    switch (event.KeyDown.KeyCode) {
      case kbEsc:
        // Esc comes back as a cmCancel command and then ends a modal dialog through the branch
        // below.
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
        // When not modal, the command is left uncleared for others to handle.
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

namespace {

TSpan Along(const TRect& r, bool x) { return x ? TSpan{r.A.X, r.B.X} : TSpan{r.A.Y, r.B.Y}; }

}  // namespace

// Works out a position without moving anything. Centring overrides the design origin on its axis:
// a dialog 40 wide in a room of 80 wants X = 20. PlaceAlong then settles each axis separately from
// the wanted place and the spans.
TPoint TDialog::PlaceIn(TPoint room) const {
  // What to keep in sight, the most important first: the control that
  // takes the keys, the button Enter presses, the title saying what it is.
  std::vector<TRect> musts;
  if (Current) musts.push_back(Current->EssentialBounds());
  if (const TView* def = FirstThat([](TView* v) {
        const auto* b = dynamic_cast<TButton*>(v);
        return b && b->AmDefault && (b->State & sfVisible);
      }))
    musts.push_back(def->EssentialBounds());
  const int titleWidth = static_cast<int>(Title.size()) + 2;
  // In a dialog 40 wide, an 8-byte title takes 10 cells from 15 to 25. A title wider than the
  // dialog starts at 0.
  const int titleAt = std::max(0, (Size.X - titleWidth) / 2);
  musts.emplace_back(titleAt, 0, titleAt + titleWidth, 1);
  TPoint wanted = designOrigin_;
  if (Options & ofCenterX) wanted.X = (room.X - Size.X) / 2;
  if (Options & ofCenterY) wanted.Y = (room.Y - Size.Y) / 2;
  std::vector<TSpan> xs, ys;
  for (const TRect& r : musts) {
    xs.push_back(Along(r, true));
    ys.push_back(Along(r, false));
  }
  return {PlaceAlong(room.X, Size.X, wanted.X, xs), PlaceAlong(room.Y, Size.Y, wanted.Y, ys)};
}

void TDialog::PlaceInOwner() {
  if (Owner) Origin = PlaceIn(Owner->Size);
}

void TDialog::CalcBounds(TRect& bounds, TPoint) {
  // The delta is ignored. Placing afresh from designOrigin_ each time, not from the present
  // Origin, is what brings the dialog back once the owner has room again.
  const TPoint at = Owner ? PlaceIn(Owner->Size) : Origin;
  bounds = TRect(at, at + Size);
}

void TDialog::SizeLimits(TPoint& min, TPoint& max) { min = max = Size; }

void TDialog::BringIntoSight(const TView& view) {
  if (!Owner) return;
  const TRect r = view.EssentialBounds();
  const TPoint room = Owner->Size;
  // Starts from the present Origin and leaves designOrigin_ alone, so this shift lasts only until
  // the dialog is next placed.
  const TPoint at{BringAlong(room.X, Size.X, Origin.X, Along(r, true)),
                  BringAlong(room.Y, Size.Y, Origin.Y, Along(r, false))};
  if (at != Origin) MoveTo(at.X, at.Y);
}

bool TDialog::Valid(std::uint16_t command) {
  // Skips the controls' checks, so a field with unacceptable input cannot keep the user from
  // cancelling.
  if (command == cmCancel) return true;
  return TWindow::Valid(command);
}

}  // namespace tv
