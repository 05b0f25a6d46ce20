// Labels.
#include "tv/dialogs/label.h"

#include "tv/dialogs/dialog_commands.h"
#include "tv/views/commands.h"
#include "tv/views/group.h"
#include "tv/views/hot_text.h"
#include "tv/views/peer_view.h"

namespace tv {

TLabel::TLabel(const TRect& bounds, std::string aText, TView* aLink)
    : TStaticText(bounds, std::move(aText)), Link(aLink) {
  // The label never needs the focus itself: these options let it see keys before and after the
  // focused view does.
  Options |= ofPreProcess | ofPostProcess;
  EventMask |= evBroadcast;
}

// Light is not stored, so it starts false and is set by a later focus broadcast.
TLabel::TLabel(TStream& s) : TStaticText(s) { GetPeerViewPtr(s, Link); }

void TLabel::Store(TStream& s) const {
  TStaticText::Store(s);
  PutPeerViewPtr(s, this, Link);
}

TPalette TLabel::GetPalette() const { return CLabel(); }

void TLabel::Draw() {
  // The low byte colours the plain text and the blanks, the high byte the hot letter.
  const TAttrPair colors =
      Light ? GetColor(static_cast<std::uint16_t>(0x0402)) : GetColor(static_cast<std::uint16_t>(0x0301));
  TDrawBuffer b;
  b.MoveChar(0, ' ', static_cast<std::uint8_t>(colors & 0xFF), Size.X);
  b.MoveCStr(1, Text, colors);
  WriteLine(0, 0, Size.X, 1, b);
}

void TLabel::FocusLink(TEvent& event) {
  if (Link && (Link->Options & ofSelectable) && !Link->GetState(sfDisabled)) Link->Focus();
  // The event is used up even when the link is missing, disabled or not selectable.
  ClearEvent(event);
}

void TLabel::HandleEvent(TEvent& event) {
  TStaticText::HandleEvent(event);
  if (event.What == evMouseDown) {
    FocusLink(event);
  } else if (event.What == evKeyDown) {
    // A bare letter counts only in the post-process phase, so that a focused input line can take
    // it as text first.
    const bool plain = Owner && Owner->Phase == phPostProcess;
    if (IsHotKey(Text, event.KeyDown.KeyCode, event.KeyDown.CharCode, plain)) FocusLink(event);
  } else if (event.What == evBroadcast &&
             (event.Message.Command == cmReceivedFocus || event.Message.Command == cmReleasedFocus)) {
    // The link's own state is read, not the sender of the broadcast, and only a real change
    // redraws.
    const bool light = Link && Link->GetState(sfFocused);
    if (light != Light) {
      Light = light;
      DrawView();
    }
  }
}

}  // namespace tv
