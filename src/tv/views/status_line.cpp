/*
 * Chooses one list of items by help context, draws it in a single row and turns keys and clicks on
 * it into commands. Update takes the context from the innermost modal view, FindItems looks for
 * the definition that covers it, and drawing, hit testing and key handling then work from items_.
 * That pointer leads into Defs, so after a change to Defs it must be found again before use;
 * DrawSelect and HandleEvent do so on entry. DrawSelect and ItemMouseIsIn must lay the items out
 * alike, or clicks would miss what is shown.
 */
#include "tv/views/status_line.h"

#include <algorithm>

#include "tv/objects/streams.h"
#include "tv/views/group.h"
#include "tv/views/palettes.h"

namespace tv {

TStatusItems StdStatusKeys(TStatusItems items) {
  const TStatusItem std[] = {
      {"", kbAltX, cmQuit},     {"", kbF10, cmMenu}, {"", kbAltF3, cmClose},  {"", kbF5, cmZoom},
      {"", kbCtrlF5, cmResize}, {"", kbF6, cmNext},  {"", kbShiftF6, cmPrev},
  };
  // A key the caller has already bound keeps its command: an item with kbF10 stays as it is and no
  // second one is added. The added items have no text, so they work as keys without being drawn.
  for (const auto& s : std) {
    bool have = false;
    for (const auto& i : items) have = have || i.KeyCode == s.KeyCode;
    if (!have) items.push_back(s);
  }
  return items;
}

TStatusLine::TStatusLine(const TRect& bounds, TStatusDefs defs) : TView(bounds), Defs(std::move(defs)) {
  Options |= ofPreProcess;
  EventMask |= evBroadcast;
  // Both horizontal edges move with the owner's bottom, so the height stays the same, while only
  // the right edge stretches. When the owner grows from 80x25 to 100x30, a line at row 24 goes to
  // row 29 and becomes 100 wide.
  GrowMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  FindItems();
}

TStatusLine::TStatusLine(TStream& s) : TView(s) {
  int n = s.ReadWord();
  // Both loops also test the stream, so a count larger than the data does not keep adding empty
  // entries after a failed read.
  for (int i = 0; i < n && s.Ok(); ++i) {
    TStatusDef d;
    d.Min = s.ReadWord();
    d.Max = s.ReadWord();
    int m = s.ReadWord();
    for (int k = 0; k < m && s.Ok(); ++k) {
      TStatusItem it;
      it.Text = s.ReadStr();
      it.KeyCode = s.ReadWord();
      it.Command = s.ReadWord();
      d.Items.push_back(std::move(it));
    }
    Defs.push_back(std::move(d));
  }
  FindItems();
}

void TStatusLine::Store(TStream& s) const {
  TView::Store(s);
  s.WriteWord(static_cast<std::uint16_t>(Defs.size()));
  for (const auto& d : Defs) {
    s.WriteWord(d.Min);
    s.WriteWord(d.Max);
    s.WriteWord(static_cast<std::uint16_t>(d.Items.size()));
    for (const auto& it : d.Items) {
      s.WriteStr(it.Text);
      s.WriteWord(it.KeyCode);
      s.WriteWord(it.Command);
    }
  }
}

TPalette TStatusLine::GetPalette() const { return CStatusLine(); }

void TStatusLine::FindItems() {
  items_ = nullptr;
  // The first match wins and both ends are included, so a narrow range has to stand before a wide
  // one that covers it.
  for (const auto& d : Defs) {
    if (helpCtx_ >= d.Min && helpCtx_ <= d.Max) {
      items_ = &d.Items;
      return;
    }
  }
}

void TStatusLine::Draw() { DrawSelect(selected_); }

void TStatusLine::DrawSelect(const TStatusItem* selected) {
  FindItems();
  TDrawBuffer b;
  TAttrPair normal = GetColor(std::uint16_t{0x0301});
  TAttrPair select = GetColor(std::uint16_t{0x0604});
  TAttrPair normDisabled = GetColor(std::uint16_t{0x0202});
  TAttrPair selDisabled = GetColor(std::uint16_t{0x0505});
  b.MoveChar(0, ' ', static_cast<std::uint8_t>(normal & 0xFF), Size.X);
  // The note keeps its place at the right end; the items use what is left.
  const int noteLen = NoteLength();
  // With 80 columns and a note of 10, the note takes columns 69 to 78 and the items get 0 to 67,
  // which leaves a blank on each side of the note.
  const int room = ItemsRoom();
  if (noteLen > 0)
    b.MoveStr(Size.X - noteLen - 1, note_.substr(0, static_cast<std::size_t>(noteLen)),
              static_cast<std::uint8_t>(normal & 0xFF));
  int x = 0;
  if (items_) {
    for (const auto& it : *items_) {
      if (it.Text.empty()) continue;
      int l = CStrLen(it.Text);
      // An item takes its text and a blank on either side. The first one that does not fit ends
      // the row, even if a shorter one follows.
      if (x + l + 2 > room) break;
      bool enabled = it.Command == 0 || CommandEnabled(it.Command);
      TAttrPair color = enabled ? (&it == selected ? select : normal) : (&it == selected ? selDisabled : normDisabled);
      b.MoveChar(x, ' ', static_cast<std::uint8_t>(color & 0xFF), 1);
      b.MoveCStr(x + 1, it.Text, color);
      b.MoveChar(x + l + 1, ' ', static_cast<std::uint8_t>(color & 0xFF), 1);
      x += l + 2;
    }
  }
  std::string hint = Hint(helpCtx_);
  // The separator and a blank come before the hint, so it is drawn only if at least one column of
  // text is left.
  if (!hint.empty() && x + 2 < room) {
    b.MoveChar(x, 0xB3, static_cast<std::uint8_t>(normal & 0xFF), 1);
    b.MoveStr(x + 2, hint.substr(0, static_cast<std::size_t>(room - x - 2)), static_cast<std::uint8_t>(normal & 0xFF));
  }
  WriteLine(0, 0, Size.X, 1, b);
}

const TStatusItem* TStatusLine::ItemMouseIsIn(TPoint mouse) const {
  if (mouse.Y != 0 || !items_) return nullptr;
  int x = 0;
  for (const auto& it : *items_) {
    if (it.Text.empty()) continue;
    // Ranges are half open: a first item with 4 visible characters covers columns 0 to 5, and the
    // next begins at 6.
    int k = x + CStrLen(it.Text) + 2;
    if (k > ItemsRoom()) return nullptr;  // not drawn: the note is there
    if (mouse.X >= x && mouse.X < k) return &it;
    x = k;
  }
  return nullptr;
}

void TStatusLine::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  FindItems();
  switch (event.What) {
    case evMouseDown: {
      const TStatusItem* t = nullptr;
      do {
        TPoint mouse = MakeLocal(event.Mouse.Where);
        const TStatusItem* now = ItemMouseIsIn(mouse);
        if (now != t) DrawSelect(t = now);
      } while (MouseEvent(event, evMouseMove));
      // Where the button came up decides, moves or not.
      t = ItemMouseIsIn(MakeLocal(event.Mouse.Where));
      if (t && t->Command && CommandEnabled(t->Command)) {
        // The command is queued as a new event, and the click itself is then cleared so that
        // nobody else handles it.
        event = TEvent::Command(t->Command);
        PutEvent(event);
      }
      ClearEvent(event);
      DrawSelect(nullptr);
      break;
    }
    case evKeyDown:
      // The keys of the definition for the context now, even before the
      // next idle pass has redrawn it.
      Update();
      if (items_) {
        for (const auto& it : *items_) {
          if (it.KeyCode && it.KeyCode == event.KeyDown.KeyCode && it.Command && CommandEnabled(it.Command)) {
            // The key event becomes the command in place, so it is not queued and the caller goes
            // on with it.
            event = TEvent::Command(it.Command);
            return;
          }
        }
      }
      break;
    case evBroadcast:
      if (event.Message.Command == cmCommandSetChanged) DrawView();
      break;
    default:
      break;
  }
}

std::string TStatusLine::Hint(std::uint16_t) { return {}; }

int TStatusLine::NoteLength() const { return std::min(static_cast<int>(note_.size()), std::max(Size.X - 2, 0)); }

int TStatusLine::ItemsRoom() const { return NoteLength() > 0 ? Size.X - NoteLength() - 2 : Size.X; }

void TStatusLine::SetNote(const std::string& note) {
  if (note == note_) return;
  note_ = note;
  DrawView();
}

void TStatusLine::Update() {
  TView* p = TopView();
  std::uint16_t h = p ? p->GetHelpCtx() : std::uint16_t{hcNoContext};
  if (h != helpCtx_) {
    helpCtx_ = h;
    FindItems();
    DrawView();
  }
}

}  // namespace tv
