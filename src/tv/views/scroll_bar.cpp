/*
 * Maps a value in Min..Max to a thumb cell and back, and turns mouse, wheel and key input into new
 * values. GetPos gives the thumb's cell for both drawing and hit testing, so the two agree on
 * where the parts lie. SetParams brings values into range, redraws and tells the owner when the
 * value has changed.
 */
#include "tv/views/scroll_bar.h"

#include <algorithm>

#include "tv/objects/streams.h"
#include "tv/views/group.h"
#include "tv/views/palettes.h"

namespace tv {

TScrollBar::TScrollBar(const TRect& bounds) : TView(bounds) {
  if (Vertical()) {
    GrowMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
    Chars = {0x1E, 0x1F, 0xB1, 0xFE};
  } else {
    GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
    Chars = {0x11, 0x10, 0xB1, 0xFE};
  }
  EventMask |= evMouseWheel;
}

TScrollBar::TScrollBar(TStream& s) : TView(s) {
  Value = s.ReadInt16();
  Min = s.ReadInt16();
  Max = s.ReadInt16();
  PgStep = s.ReadInt16();
  ArStep = s.ReadInt16();
  for (auto& c : Chars) c = s.ReadByte();
  // A stored bar keeps its value inside its range, as SetParams would.
  if (Max < Min) Max = Min;
  Value = std::clamp(Value, Min, Max);
}

void TScrollBar::Store(TStream& s) const {
  TView::Store(s);
  for (int v : {Value, Min, Max, PgStep, ArStep}) s.WriteInt16(static_cast<std::int16_t>(v));
  for (auto c : Chars) s.WriteByte(c);
}

TPalette TScrollBar::GetPalette() const { return CScrollBar(); }

// At least 3 cells, two arrows and one for the thumb, so that size - 3 is never negative.
int TScrollBar::GetSize() const { return std::max(Vertical() ? Size.Y : Size.X, 3); }

int TScrollBar::GetPos() const {
  int r = Max - Min;
  if (r <= 0) return 1;
  int s = GetSize() - 3;
  // Half the range is added to round to the nearest cell. In 13 cells with range 0 to 100, value
  // 26 gives (26 * 10 + 50) / 100 = 3, so cell 4; Max gives cell 11, next to the end arrow.
  return static_cast<int>((static_cast<long>(Value - Min) * s + (r >> 1)) / r) + 1;
}

void TScrollBar::Draw() {
  const int len = Vertical() ? Size.Y : Size.X;
  if (len <= 0) return;
  // WriteChar takes the palette's indices: page, arrows, thumb.
  constexpr std::uint8_t page = 1, arrows = 2, thumb = 3;
  // -1 matches no cell, so a bar with an empty range shows no thumb.
  const int pos = Max == Min ? -1 : std::min(GetPos(), len - 2);
  // Cell by cell: a vertical bar may be taller than any row buffer is wide.
  for (int i = 0; i < len; ++i) {
    std::uint8_t ch = Chars[2], color = page;
    if (i == len - 1) {
      ch = Chars[1];
      color = arrows;
    } else if (i == pos) {
      ch = Chars[3];
      color = thumb;
    } else if (i == 0) {
      ch = Chars[0];
      color = arrows;
    }
    if (Vertical())
      WriteChar(0, i, ch, color, 1);
    else
      WriteChar(i, 0, ch, color, 1);
  }
}

// Bit 0 of part gives the direction and bit 1 the kind of step: 3 yields +PgStep, 0 yields
// -ArStep.
int TScrollBar::ScrollStep(int part) {
  int step = (part & 2) ? PgStep : ArStep;
  return (part & 1) ? step : -step;
}

void TScrollBar::ScrollDraw() { Message(Owner, evBroadcast, cmScrollBarChanged, this); }

void TScrollBar::SetParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep) {
  // The range is put in order first, as std::clamp needs low <= high: value 5 with range 10 to 3
  // becomes 10 in 10..10. The fields are all stored before ScrollDraw, so a receiver of the
  // broadcast reads the new state.
  if (aMax < aMin) aMax = aMin;
  aValue = std::clamp(aValue, aMin, aMax);
  int oldValue = Value;
  bool redraw = aValue != Value || aMin != Min || aMax != Max;
  Value = aValue;
  Min = aMin;
  Max = aMax;
  PgStep = aPgStep;
  ArStep = aArStep;
  if (redraw) {
    DrawView();
    if (oldValue != aValue) ScrollDraw();
  }
}

int TScrollBar::PartAt(TPoint p) const {
  if (!GetExtent().Contains(p)) return -1;
  int mark = Vertical() ? p.Y : p.X;
  int len = Vertical() ? Size.Y : Size.X;
  int pos = GetPos();
  int part;
  // In 13 cells with the thumb at 4, cells 0 and 12 are arrows, 1 to 3 page back and 5 to 11 page
  // forward.
  if (mark == pos && Max != Min)
    part = sbIndicator;
  else if (mark < 1)
    part = sbLeftArrow;
  else if (mark < pos)
    part = sbPageLeft;
  else if (mark < len - 1)
    part = sbPageRight;
  else
    part = sbRightArrow;
  if (Vertical() && part != sbIndicator) part += 4;
  return part;
}

void TScrollBar::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.What) {
    case evMouseWheel:
      SetValue(Value + event.Mouse.Wheel * ArStep * 3);
      ClearEvent(event);
      break;
    case evMouseDown:
      // Sent before tracking starts, so the owner hears of the click before the value moves.
      Message(Owner, evBroadcast, cmScrollBarClicked, this);
      TrackMouse(event);
      ClearEvent(event);
      break;
    case evKeyDown:
      if (State & sfVisible) {
        if (const std::optional<int> v = KeyValue(event.KeyDown.KeyCode)) {
          SetValue(*v);
          ClearEvent(event);
        }
      }
      break;
    default:
      break;
  }
}

void TScrollBar::TrackMouse(TEvent& event) {
  const int part = PartAt(MakeLocal(event.Mouse.Where));
  if (part == sbIndicator) {
    // The thumb follows the mouse along the bar.
    const int len = GetSize();
    do {
      const TPoint q = MakeLocal(event.Mouse.Where);
      const int mark = std::clamp(Vertical() ? q.Y : q.X, 1, len - 2);
      const int s = len - 3;
      // The reverse of GetPos: cell 4 of 13 with range 0 to 100 gives (3 * 100 + 5) / 10 = 30.
      // When s is 0 there is one thumb cell only, and the test avoids a division by zero.
      SetValue(s > 0 ? Min + static_cast<int>((static_cast<long>(mark - 1) * (Max - Min) + (s >> 1)) / s) : Min);
    } while (MouseEvent(event, evMouseMove));
  } else if (part >= 0) {
    // An arrow or the page area repeats while held over the same part.
    const int base = Vertical() ? part - 4 : part;
    SetValue(Value + ScrollStep(base));
    while (MouseEvent(event, evMouseMove | evMouseAuto)) {
      // The part is looked up anew after each step, so paging stops once the thumb arrives under
      // the mouse.
      if (event.What == evMouseAuto && PartAt(MakeLocal(event.Mouse.Where)) == part) SetValue(Value + ScrollStep(base));
    }
  }
}

// An empty result leaves the event uncleared. A step can give a value outside Min..Max, as nothing
// is clamped here.
std::optional<int> TScrollBar::KeyValue(std::uint16_t keyCode) const {
  // The keys of the bar's own direction; the others are not its business.
  const bool vert = Vertical();
  switch (keyCode) {
    case kbUp:
      return vert ? std::optional<int>(Value - ArStep) : std::nullopt;
    case kbDown:
      return vert ? std::optional<int>(Value + ArStep) : std::nullopt;
    case kbPgUp:
      return vert ? std::optional<int>(Value - PgStep) : std::nullopt;
    case kbPgDn:
      return vert ? std::optional<int>(Value + PgStep) : std::nullopt;
    case kbCtrlPgUp:
      return vert ? std::optional<int>(Min) : std::nullopt;
    case kbCtrlPgDn:
      return vert ? std::optional<int>(Max) : std::nullopt;
    case kbLeft:
      return vert ? std::nullopt : std::optional<int>(Value - ArStep);
    case kbRight:
      return vert ? std::nullopt : std::optional<int>(Value + ArStep);
    case kbCtrlLeft:
      return vert ? std::nullopt : std::optional<int>(Value - PgStep);
    case kbCtrlRight:
      return vert ? std::nullopt : std::optional<int>(Value + PgStep);
    case kbHome:
      return vert ? std::nullopt : std::optional<int>(Min);
    case kbEnd:
      return vert ? std::nullopt : std::optional<int>(Max);
    default:
      return std::nullopt;
  }
}

}  // namespace tv
