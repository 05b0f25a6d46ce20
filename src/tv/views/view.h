// TView, the base of everything on the screen: a rectangle in its owner,
// state and option flags, drawing through palettes mapped by the owners,
// event handling, focus, dragging and the data-record interface.
//
// Coordinates: Origin is relative to the owner, Size is the extent; local
// coordinates start at (0,0). Writes are clipped to the view, its owners and
// the views in front of it, and darkened where a shadow falls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tv/objects/objects.h"
#include "tv/views/command_set.h"
#include "tv/views/commands.h"
#include "tv/views/draw_buffer.h"
#include "tv/views/event.h"
#include "tv/views/palette.h"
#include "tv/views/rect.h"

namespace tv {

class TGroup;
class TStream;
struct TScreenBuffer;

// State flags.
enum : std::uint16_t {
  sfVisible = 0x001,
  sfCursorVis = 0x002,
  sfCursorIns = 0x004,  // block cursor instead of underline
  sfShadow = 0x008,
  sfActive = 0x010,
  sfSelected = 0x020,
  sfFocused = 0x040,
  sfDragging = 0x080,
  sfDisabled = 0x100,
  sfModal = 0x200,
  sfDefault = 0x400,
  sfExposed = 0x800,
};

// Option flags.
enum : std::uint16_t {
  ofSelectable = 0x001,
  ofTopSelect = 0x002,   // selecting brings the view to the front
  ofFirstClick = 0x004,  // the click that selects is also handled
  ofFramed = 0x008,
  ofPreProcess = 0x010,
  ofPostProcess = 0x020,
  ofBuffered = 0x040,
  ofTileable = 0x080,
  ofCenterX = 0x100,
  ofCenterY = 0x200,
  ofCentered = 0x300,
  ofValidate = 0x400,  // Valid(cmReleasedFocus) is asked before focus leaves
};

// Grow modes: which edges follow a change of the owner's size.
enum : std::uint8_t {
  gfGrowLoX = 0x01,
  gfGrowLoY = 0x02,
  gfGrowHiX = 0x04,
  gfGrowHiY = 0x08,
  gfGrowAll = 0x0F,
  gfGrowRel = 0x10,  // keep the position relative to the owner's size
};

// Drag modes.
enum : std::uint8_t {
  dmDragMove = 0x01,
  dmDragGrow = 0x02,
  dmLimitLoX = 0x10,
  dmLimitLoY = 0x20,
  dmLimitHiX = 0x40,
  dmLimitHiY = 0x80,
  dmLimitAll = 0xF0,
};

// Help context of a view without help.
enum : std::uint16_t { hcNoContext = 0, hcDragging = 1 };

// The attribute of a colour index no palette maps (a visible fault).
inline constexpr std::uint8_t errorAttr = 0xCF;
// The largest width or height a view read from a stream keeps.
inline constexpr int MaxViewExtent = 1024;
// The attribute of cells in a shadow, and its size.
inline constexpr std::uint8_t shadowAttr = 0x08;
inline constexpr TPoint shadowSize{2, 1};

class TView : public TObject {
 public:
  explicit TView(const TRect& bounds);
  TView(const TView&) = delete;
  TView& operator=(const TView&) = delete;
  ~TView() override;

  // Loading constructor and store (the group restores Owner links).
  explicit TView(TStream& s);
  virtual void Store(TStream& s) const;

  TGroup* Owner = nullptr;
  TPoint Origin;
  TPoint Size;
  TPoint Cursor;
  std::uint8_t GrowMode = 0;
  std::uint8_t DragMode = dmLimitLoY;
  std::uint16_t HelpCtx = hcNoContext;
  std::uint16_t State = sfVisible;
  std::uint16_t Options = 0;
  std::uint16_t EventMask = evMouseDown | evKeyDown | evCommand;

  // Drawing.
  virtual void Draw();
  void DrawView();
  // The palette this view's colour indices go through; empty: unmapped.
  virtual TPalette GetPalette() const;
  // The attribute of colour index (1-based), mapped through the owners.
  std::uint8_t GetColor(std::uint8_t index) const;
  // Two colours: index low byte for normal text, high byte for hot text.
  TAttrPair GetColor(std::uint16_t indexPair) const;
  void WriteBuf(int x, int y, int w, int h, const TCell* buf);
  void WriteBuf(int x, int y, int w, int h, const TDrawBuffer& buf);
  // The same w cells of buf on each of h rows.
  void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);
  void WriteStr(int x, int y, std::string_view str, std::uint8_t color);
  void WriteChar(int x, int y, std::uint8_t c, std::uint8_t color, int count);
  // True when some cell of the view can be seen.
  bool Exposed() const;
  // True when the local cell (x, y) can be seen.
  bool ExposedAt(int x, int y) const;

  // Events.
  virtual void HandleEvent(TEvent& event);
  virtual void GetEvent(TEvent& event);
  virtual void PutEvent(const TEvent& event);
  bool EventAvail();
  void ClearEvent(TEvent& event);
  // Waits for a mouse event in mask; false once the button is released.
  bool MouseEvent(TEvent& event, std::uint16_t mask);
  bool MouseInView(TPoint mouse) const;
  bool ContainsMouse(const TEvent& event) const;
  // True in a headless run that was told to stop once input runs out.
  virtual bool InputExhausted();

  // State.
  virtual void SetState(std::uint16_t aState, bool enable);
  bool GetState(std::uint16_t aState) const { return (State & aState) == aState; }
  virtual bool Valid(std::uint16_t command);
  virtual std::uint16_t GetHelpCtx();
  virtual void Awaken() {}

  // Data records: a view contributes DataSize() bytes.
  virtual std::size_t DataSize();
  virtual void GetData(void* rec);
  virtual void SetData(const void* rec);

  // Geometry.
  TRect GetBounds() const;
  TRect GetExtent() const;
  // The part of the view its owners let it draw, in local coordinates.
  TRect GetClipRect() const;
  void SetBounds(const TRect& bounds);
  virtual void ChangeBounds(const TRect& bounds);
  // New bounds when the owner's size changes by delta, after GrowMode.
  virtual void CalcBounds(TRect& bounds, TPoint delta);
  // Called when an owner takes the view in: a centred view (ofCenterX,
  // ofCenterY) goes to its middle.
  virtual void PlaceInOwner();
  // The part of the view, in its owner's coordinates, that must be seen for
  // it to be used; a dialog larger than the screen keeps it in sight.
  virtual TRect EssentialBounds() const { return GetBounds(); }
  virtual void SizeLimits(TPoint& min, TPoint& max);
  // Moves and resizes within the size limits, redrawing what changed.
  void Locate(TRect bounds);
  void MoveTo(int x, int y);
  void GrowTo(int x, int y);
  TPoint MakeGlobal(TPoint source) const;
  TPoint MakeLocal(TPoint source) const;
  // Moves or resizes the view with the mouse (event is the press) or with
  // the keyboard (arrows move, Shift-arrows resize, Enter keeps, Esc undoes).
  void DragView(TEvent& event, std::uint8_t mode, const TRect& limits, TPoint minSize, TPoint maxSize);

  // Focus and Z-order.
  void Select();
  bool Focus();
  void MakeFirst();
  // Moves this view in front of target in the owner (nullptr: to the back).
  void PutInFrontOf(TView* target);
  void Show();
  void Hide();
  TView* NextView() const;  // the view behind this one, or nullptr
  TView* PrevView() const;  // the view in front of this one, or nullptr
  TView* TopView();         // the innermost modal view

  // Cursor.
  void SetCursor(int x, int y);
  void ShowCursor() { SetState(sfCursorVis, true); }
  void HideCursor() { SetState(sfCursorVis, false); }
  void NormalCursor() { SetState(sfCursorIns, false); }
  void BlockCursor() { SetState(sfCursorIns, true); }

  // Modal views.
  virtual std::uint16_t Execute();
  virtual void EndModal(std::uint16_t command);

  // The application-wide set of enabled commands 0..255.
  static bool CommandEnabled(std::uint16_t command);
  static void EnableCommands(const TCommandSet& commands);
  static void DisableCommands(const TCommandSet& commands);
  static void EnableCommand(std::uint16_t command);
  static void DisableCommand(std::uint16_t command);
  static void GetCommands(TCommandSet& commands);
  static void SetCommands(const TCommandSet& commands);
  // Set by the functions above when the set really changed; the program
  // broadcasts cmCommandSetChanged and clears it.
  static bool CommandSetChanged;

  // The cell buffer of the root of this view's tree, or nullptr.
  virtual TScreenBuffer* ScreenBuffer();

 protected:
  // Writes one row of cells at local (x, y).
  void WriteRow(int x, int y, int count, const TCell* src);

 private:
  static TCommandSet curCommandSet_;
  friend class TProgram;
};
using PView = TView*;

// Sends a command or broadcast to receiver; returns the InfoPtr of the view
// that handled it (ClearEvent stores it), or nullptr when nobody did.
void* Message(TView* receiver, std::uint16_t what, std::uint16_t command, void* infoPtr = nullptr);
void* MessageInt(TView* receiver, std::uint16_t what, std::uint16_t command, long infoInt);

}  // namespace tv
