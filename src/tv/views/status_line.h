// TStatusLine, the bottom row: for the help context of the view on top it
// shows the items of the matching definition (text with ~hot~ part, key,
// command) and turns their keys and clicks into commands; disabled commands
// are shown dimmed and do nothing.
#pragma once

#include <string>
#include <vector>

#include "tv/views/view.h"

namespace tv {

struct TStatusItem {
  std::string Text;  // empty: a key binding that is not shown
  std::uint16_t KeyCode = 0;
  std::uint16_t Command = 0;
  TStatusItem() = default;
  TStatusItem(std::string text, std::uint16_t keyCode, std::uint16_t command)
      : Text(std::move(text)), KeyCode(keyCode), Command(command) {}
};
using TStatusItems = std::vector<TStatusItem>;

// The items shown while the help context lies in Min..Max.
struct TStatusDef {
  std::uint16_t Min = 0, Max = 0xFFFF;
  TStatusItems Items;
  TStatusDef() = default;
  TStatusDef(std::uint16_t aMin, std::uint16_t aMax, TStatusItems items)
      : Min(aMin), Max(aMax), Items(std::move(items)) {}
};
using TStatusDefs = std::vector<TStatusDef>;

// items plus the hidden standard window keys (Alt-X quits, F10 menu, Alt-F3
// close, F5 zoom, Ctrl-F5 resize, F6/Shift-F6 next/previous).
TStatusItems StdStatusKeys(TStatusItems items);

class TStatusLine : public TView {
 public:
  TStatusLine(const TRect& bounds, TStatusDefs defs);
  explicit TStatusLine(TStream& s);
  void Store(TStream& s) const override;

  TStatusDefs Defs;

  void Draw() override;
  TPalette GetPalette() const override;
  void HandleEvent(TEvent& event) override;
  // A hint shown after the items for the help context; none by default.
  virtual std::string Hint(std::uint16_t helpCtx);
  // A note of the program's state, shown at the right end (before items
  // that would not leave room for it): a print running, the link open.
  void SetNote(const std::string& note);
  const std::string& Note() const { return note_; }
  // Follows the help context of the view on top.
  void Update();
  // The items in use now (nullptr when no definition matches).
  const TStatusItems* Items() const { return items_; }

 private:
  const TStatusItems* items_ = nullptr;
  std::uint16_t helpCtx_ = 0xFFFF;
  const TStatusItem* selected_ = nullptr;
  std::string note_;
  void FindItems();
  int NoteLength() const;
  // The columns the items may use beside the note.
  int ItemsRoom() const;
  void DrawSelect(const TStatusItem* selected);
  const TStatusItem* ItemMouseIsIn(TPoint mouse) const;
};
using PStatusLine = TStatusLine*;

}  // namespace tv
