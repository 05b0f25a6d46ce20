// Buttons.
#include "tv/dialogs/button.h"

#include <algorithm>

#include "tv/dialogs/dialog_commands.h"
#include "tv/objects/streams.h"
#include "tv/views/commands.h"
#include "tv/views/group.h"
#include "tv/views/hot_text.h"
#include "tv/views/palettes.h"

namespace tv {

TButton::TButton(const TRect& bounds, std::string aTitle, std::uint16_t aCommand, std::uint8_t aFlags)
    : TView(bounds), Title(std::move(aTitle)), Command(aCommand), Flags(aFlags), AmDefault((aFlags & bfDefault) != 0) {
  // The pre- and post-process options let the button see keys while another view has the focus,
  // which its hot letter depends on. Broadcasts carry the default-button and command-set changes.
  Options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
  if (!CommandEnabled(aCommand)) State |= sfDisabled;
}

TButton::TButton(TStream& s) : TView(s) {
  Title = s.ReadStr();
  Command = s.ReadWord();
  Flags = s.ReadByte();
  AmDefault = s.ReadByte() != 0;
  // The disabled bit that came with the stored state is overruled by whether the command is
  // enabled now, as the command set may differ from the one at the time of writing.
  if (!CommandEnabled(Command))
    State |= sfDisabled;
  else
    State &= static_cast<std::uint16_t>(~sfDisabled);
}

// The order has to match the reads in the stream constructor, with the base view first.
void TButton::Store(TStream& s) const {
  TView::Store(s);
  s.WriteStr(Title);
  s.WriteWord(Command);
  s.WriteByte(Flags);
  s.WriteByte(AmDefault ? 1 : 0);
}

TPalette TButton::GetPalette() const { return CButton(); }

void TButton::Draw() { DrawState(false); }

TRect TButton::EssentialBounds() const {
  // Where DrawState puts the title.
  const int bodyW = Size.X - 1;
  const int bodyRows = Size.Y > 1 ? Size.Y - 1 : Size.Y;
  const int len = CStrLen(Title);
  // For a 12 by 2 button with a title 2 cells long, bodyW is 11 and indent (11 - 2) / 2 = 4, so
  // the bounds cover cells 3 up to but not including 7 of row 0. The indent and row rules must
  // stay the same as in DrawState.
  const int indent = std::max(1, (Flags & bfLeftJust) ? 1 : (bodyW - len) / 2);
  const int from = std::max(0, indent - 1), to = std::min(Size.X, indent + len + 1);
  const int row = std::max(0, (bodyRows - 1) / 2);
  return TRect(Origin.X + from, Origin.Y + row, Origin.X + std::max(from, to), Origin.Y + row + 1);
}

void TButton::DrawState(bool down) {
  TAttrPair colors;
  // The first match wins: disabled hides everything else, and selected comes before default. The
  // low byte of the pair colours the body and plain title text.
  if (GetState(sfDisabled))
    colors = GetColor(static_cast<std::uint16_t>(0x0404));
  else if (GetState(sfSelected))
    colors = GetColor(static_cast<std::uint16_t>(0x0703));
  else if (AmDefault)
    colors = GetColor(static_cast<std::uint16_t>(0x0602));
  else
    colors = GetColor(static_cast<std::uint16_t>(0x0501));
  const std::uint8_t normal = static_cast<std::uint8_t>(colors & 0xFF);
  const std::uint8_t shadow = GetColor(static_cast<std::uint8_t>(8));
  const int bodyW = Size.X - 1;
  const int bodyRows = Size.Y > 1 ? Size.Y - 1 : Size.Y;
  const int titleRow = (bodyRows - 1) / 2;
  TDrawBuffer b;
  for (int y = 0; y < bodyRows; ++y) {
    b.MoveChar(0, ' ', shadow, Size.X);
    // A pressed button is drawn one cell to the right, over the column its shadow has while it is
    // up.
    const int x0 = down ? 1 : 0;
    b.MoveChar(x0, ' ', normal, bodyW);
    if (y == titleRow) {
      const int len = CStrLen(Title);
      int indent = (Flags & bfLeftJust) ? 1 : (bodyW - len) / 2;
      if (indent < 1) indent = 1;
      b.MoveCStr(x0 + indent, Title, colors);
    }
    // Only while up: a pressed body already fills cells 1 to bodyW, so this would overwrite its
    // last cell.
    if (!down) b.MoveChar(bodyW, y == 0 ? 0xDC : 0xDB, shadow, 1);
    WriteLine(0, y, Size.X, 1, b);
  }
  // A button one row high has no room for the bottom shadow, and its single row is all body.
  if (Size.Y > 1) {
    b.MoveChar(0, ' ', shadow, Size.X);
    if (!down) b.MoveChar(1, 0xDF, shadow, Size.X - 1);
    WriteLine(0, Size.Y - 1, Size.X, 1, b);
  }
}

void TButton::HandleEvent(TEvent& event) {
  if (event.What == evMouseDown) {
    // Consumed before the base class sees it, so a click on a disabled button has no further
    // effect.
    if (GetState(sfDisabled)) {
      ClearEvent(event);
      return;
    }
    if (Flags & bfGrabFocus) Focus();
  }
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseDown: {
      // Pressed while the button is held inside; released inside presses.
      bool down = true;
      DrawState(true);
      bool inside = true;
      // Each pass replaces event with the next mouse event. Redrawing only when the pointer
      // crosses the edge avoids needless output during a drag.
      while (MouseEvent(event, evMouseMove | evMouseAuto)) {
        inside = MouseInView(event.Mouse.Where);
        if (inside != down) {
          down = inside;
          DrawState(down);
        }
      }
      // The release itself ends the loop; where it happened decides.
      if (event.What == evMouseUp) inside = MouseInView(event.Mouse.Where);
      // Drawn up again before Press, so the button does not stay pressed while its command is
      // carried out.
      DrawState(false);
      if (inside) Press();
      ClearEvent(event);
      break;
    }
    case evKeyDown: {
      // An unmodified letter counts only in the post-process phase, once the focused view has had
      // its chance to use it as text.
      const bool plain = Owner && Owner->Phase == phPostProcess;
      if (IsHotKey(Title, event.KeyDown.KeyCode, event.KeyDown.CharCode, plain) ||
          (GetState(sfFocused) && event.KeyDown.CharCode == ' ' &&
           (event.KeyDown.ShiftState & (kbAltShift | kbCtrlShift)) == 0)) {
        // The key is cleared even when the button is disabled, so it does not go on to other
        // views.
        if (!GetState(sfDisabled)) Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.Message.Command) {
        case cmDefault:
          if (AmDefault && !GetState(sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          // Only buttons made with bfDefault follow these: they give up Enter when another button
          // grabs it and get it back on release.
          if (Flags & bfDefault) {
            AmDefault = event.Message.Command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged: {
          const bool disabled = !CommandEnabled(Command);
          // Acts only on a real change, so buttons whose command kept its state are not redrawn.
          if (disabled != GetState(sfDisabled)) {
            SetState(sfDisabled, disabled);
            DrawView();
          }
          break;
        }
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void TButton::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfSelected | sfActive)) DrawView();
  // Focus moves the default role along with it: gaining it grabs Enter, losing it releases Enter.
  if (aState & sfFocused) MakeDefault(enable);
}

void TButton::MakeDefault(bool enable) {
  // A bfDefault button must not go through here, or losing the focus would set its AmDefault to
  // false and leave Enter with no button.
  if (Flags & bfDefault) return;
  Message(Owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  AmDefault = enable;
  DrawView();
}

void TButton::Press() {
  // Sent before the command itself, so that listeners can record their input first.
  Message(Owner, evBroadcast, cmRecordHistory, nullptr);
  if (Flags & bfBroadcast) {
    Message(Owner, evBroadcast, Command, this);
  } else {
    // Without bfBroadcast the command is queued as an event of its own instead of being delivered
    // to the owner from inside this call.
    TEvent e = TEvent::Command(Command, this);
    PutEvent(e);
  }
}

}  // namespace tv
