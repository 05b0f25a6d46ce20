/*
 * Runs the root of the view tree: it turns driver input into events, hands them to the views and
 * sends the cell buffer to the screen. Init builds the desktop, status line and menu bar once, and
 * Run then enters the group's Execute loop. GetEvent is the hub: it serves put-back events first,
 * then the driver, and does idle work and flushes the screen before it waits. Dialogs and windows
 * come in through ExecuteDialog and InsertWindow, which take over the views passed to them.
 */
#include "tv/views/application.h"

#include "tv/views/desktop.h"
#include "tv/views/menu_bar.h"
#include "tv/views/palettes.h"
#include "tv/views/status_line.h"
#include "tv/views/window.h"

namespace tv {

TProgram* TProgram::Application = nullptr;

// The base is built before driver_ takes over the pointer, so the size is read through the
// parameter while that still holds the driver, which must not be null.
TProgram::TProgram(std::unique_ptr<TScreenDriver> driver)
    : TGroup(TRect(0, 0, driver->Width(), driver->Height())), driver_(std::move(driver)) {
  screen_.Resize(driver_->Width(), driver_->Height());
  // The root starts out selected and modal, which ends the upward climb in TView::Focus and gives
  // TopView a modal view to find.
  State = sfVisible | sfSelected | sfFocused | sfModal | sfExposed;
  Options = 0;
  Application = this;
}

TProgram::~TProgram() {
  // Windows may still look at the application while they close.
  while (TView* v = First()) delete v;
  if (Application == this) Application = nullptr;
}

void TProgram::Init() {
  if (initialized_) return;
  initialized_ = true;
  TRect r = GetExtent();
  if ((DeskTop = InitDeskTop(r))) Insert(DeskTop);
  if ((StatusLine = InitStatusLine(r))) Insert(StatusLine);
  if ((MenuBar = InitMenuBar(r))) Insert(MenuBar);
  Redraw();
}

// Leaves the first row to the menu bar and the last to the status line: 25 rows give the desktop
// rows 1 to 23. On a screen too low for that it becomes empty instead of inverted.
TDeskTop* TProgram::InitDeskTop(const TRect& r) {
  TRect d = r;
  d.A.Y += 1;
  d.B.Y -= 1;
  if (d.B.Y < d.A.Y) d.B.Y = d.A.Y;
  return new TDeskTop(d);
}

TMenuBar* TProgram::InitMenuBar(const TRect& r) {
  return new TMenuBar(TRect(r.A.X, r.A.Y, r.B.X, r.A.Y + 1), std::make_unique<TMenu>());
}

TStatusLine* TProgram::InitStatusLine(const TRect& r) {
  TStatusDefs defs;
  defs.push_back(TStatusDef(0, 0xFFFF, StdStatusKeys({TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit)})));
  return new TStatusLine(TRect(r.A.X, r.B.Y - 1, r.B.X, r.B.Y), std::move(defs));
}

TPalette TProgram::GetPalette() const { return Monochrome() ? CAppMonochrome() : CAppColor(); }

void TProgram::EventError(TEvent& event) {
  // Unless a view binds Ctrl-Z, it does what it does in any terminal
  // program: the job stops, and the shell comes back.
  if (event.What == evKeyDown && event.KeyDown.KeyCode == kbCtrlZ) {
    ClearEvent(event);
    StopProgram();
  }
}

void TProgram::StopProgram() {
  FlushScreen();
  // The screen is drawn afresh only if the driver reports true.
  if (driver_->StopProgram()) Redraw();
}

void TProgram::Run() {
  Init();
  Execute();
}

// Returns true with one key or mouse event translated. A resize is carried out here and reading
// goes on, as it does after unknown input.
bool TProgram::ReadDriver(TEvent& event, int timeoutMs) {
  TInputEvent in;
  while (driver_->GetEvent(in, timeoutMs)) {
    event = TEvent{};
    switch (in.What) {
      case TInputEvent::Key:
        event.What = evKeyDown;
        event.KeyDown.KeyCode = in.KeyCode;
        event.KeyDown.CharCode = in.CharCode;
        event.KeyDown.ScanCode = static_cast<std::uint8_t>(in.KeyCode >> 8);
        event.KeyDown.ShiftState = in.ShiftState;
        return true;
      case TInputEvent::MouseDown:
      case TInputEvent::MouseUp:
      case TInputEvent::MouseMove:
      case TInputEvent::MouseWheel:
        event.What = in.What == TInputEvent::MouseDown   ? evMouseDown
                     : in.What == TInputEvent::MouseUp   ? evMouseUp
                     : in.What == TInputEvent::MouseMove ? evMouseMove
                                                         : evMouseWheel;
        event.Mouse.Where = {in.X, in.Y};
        event.Mouse.Buttons = in.Buttons;
        event.Mouse.Double = in.Double;
        event.Mouse.ShiftState = in.ShiftState;
        event.Mouse.Wheel = in.Wheel;
        // The held button and the last mouse event are kept for GetEvent, which makes evMouseAuto
        // events from them.
        if (event.What == evMouseDown) buttonHeld_ = true;
        if (event.What == evMouseUp) buttonHeld_ = false;
        lastMouse_ = event;
        return true;
      case TInputEvent::Resize:
        SetScreenSize(driver_->Width(), driver_->Height());
        // The caller's wait is not started again after a resize; input already there is still
        // read.
        timeoutMs = 0;
        break;
      case TInputEvent::End:
        EndOnSignal(in.X);
        return false;
      default:
        break;
    }
  }
  return false;
}

// Tries the put-back queue, then the driver without waiting. Idle work and the flush happen only
// when both are empty, so a burst of input is handled before the screen is sent.
void TProgram::GetEvent(TEvent& event) {
  event = TEvent{};
  if (!pending_.Get(event)) {
    if (!ReadDriver(event, 0)) {
      Idle();
      FlushScreen();
      if (!ReadDriver(event, EventTimeout)) {
        event.What = evNothing;
        // Only a real wait repeats: a headless run out of input must end.
        if (buttonHeld_ && !stopWhenIdle_ && EventTimeout > 0) {
          event = lastMouse_;
          event.What = evMouseAuto;
        }
      }
    }
  }
  exhausted_ = event.What == evNothing;
  if (StatusLine) {
    // The status line sees keys and its clicks first, also in dialogs.
    if (event.What == evKeyDown ||
        (event.What == evMouseDown && FirstThat([&](TView* v) { return v->ContainsMouse(event); }) == StatusLine))
      StatusLine->HandleEvent(event);
  }
}

bool TProgram::PollEvent(TEvent& event) {
  event = TEvent{};
  return pending_.Get(event) || ReadDriver(event, 0);
}

void TProgram::PutEvent(const TEvent& event) { pending_.Put(event); }

void TProgram::EndOnSignal(int sig) {
  // The drivers deliver the request until the program ends; it is carried
  // out once.
  if (ended_) return;
  // Set before saving, so that a further request arriving during SaveBeforeEnd is ignored.
  ended_ = true;
  const std::string farewell = SaveBeforeEnd(sig);
  driver_->EndWithSignal(sig, farewell);
}

std::string TProgram::SaveBeforeEnd(int /*sig*/) { return {}; }

void TProgram::HandleEvent(TEvent& event) {
  if (event.What == evKeyDown) {
    char c = GetAltChar(event.KeyDown.KeyCode);
    if (c >= '1' && c <= '9') {
      // Alt-3 sends the number 3 to the desktop. The key stops here even if no window answers, but
      // is cleared only if one does.
      if (MessageInt(DeskTop, evBroadcast, cmSelectWindowNum, c - '0')) ClearEvent(event);
      return;
    }
  }
  TGroup::HandleEvent(event);
  if (event.What == evKeyDown) {
    // The standard window keys, if no view wanted them.
    std::uint16_t cmd = 0;
    switch (event.KeyDown.KeyCode) {
      case kbF6:
        cmd = cmNext;
        break;
      case kbShiftF6:
        cmd = cmPrev;
        break;
      case kbF5:
        cmd = cmZoom;
        break;
      case kbCtrlF5:
        cmd = cmResize;
        break;
      case kbAltF3:
        cmd = cmClose;
        break;
      default:
        break;
    }
    if (cmd && CommandEnabled(cmd)) {
      // The key becomes a command and goes through the views again. This goes one level deep,
      // since the event is no longer a key.
      event = TEvent::Command(cmd);
      HandleEvent(event);
      return;
    }
  }
  if (event.What == evCommand && event.Message.Command == cmQuit) {
    EndModal(cmQuit);
    ClearEvent(event);
  }
}

void TProgram::Idle() {
  if (StatusLine) StatusLine->Update();
  if (CommandSetChanged) {
    // Cleared before the broadcast, so a change of commands made by a handler is announced in the
    // next idle pass and not lost.
    CommandSetChanged = false;
    Message(this, evBroadcast, cmCommandSetChanged);
  }
}

// Deletes a view that refuses cmValid, so the caller must go on with the returned pointer and not
// with the one it passed.
TView* TProgram::ValidView(TView* p) {
  if (!p) return nullptr;
  if (!p->Valid(cmValid)) {
    delete p;
    return nullptr;
  }
  return p;
}

// Takes ownership whatever the outcome: a window that is invalid, or that the desktop's current
// state does not let in, is deleted and null returned.
TWindow* TProgram::InsertWindow(TWindow* w) {
  if (!ValidView(w)) return nullptr;
  if (!DeskTop || !DeskTop->Valid(cmReleasedFocus)) {
    delete w;
    return nullptr;
  }
  DeskTop->Insert(w);
  return w;
}

// data fills the dialog before it runs and is written back unless it ends with cmCancel. The
// dialog is deleted in either case, so results must be taken through data or the returned command.
std::uint16_t TProgram::ExecuteDialog(TView* dialog, void* data) {
  TView* p = ValidView(dialog);
  if (!p) return cmCancel;
  if (data) p->SetData(data);
  std::uint16_t c = DeskTop ? DeskTop->ExecView(p) : ExecView(p);
  if (c != cmCancel && data) p->GetData(data);
  delete p;
  return c;
}

void TProgram::Redraw() {
  for (auto& c : screen_.Cells) c = TCell{};
  TGroup::Redraw();
  FlushScreen();
}

// Follows the current views down as long as they are focused, and shows the cursor of the last one
// if that cell is not covered or clipped.
void TProgram::UpdateCursor() {
  TView* v = this;
  for (;;) {
    auto* g = dynamic_cast<TGroup*>(v);
    if (!g || !g->Current || !(g->Current->State & sfFocused)) break;
    v = g->Current;
  }
  if (v != this && (v->State & sfCursorVis) && v->ExposedAt(v->Cursor.X, v->Cursor.Y)) {
    TPoint p = v->MakeGlobal(v->Cursor);
    driver_->SetCursor(p.X, p.Y, (v->State & sfCursorIns) ? TCursorShape::Block : TCursorShape::Underline);
  } else {
    driver_->SetCursor(0, 0, TCursorShape::Hidden);
  }
}

void TProgram::FlushScreen() {
  UpdateCursor();
  driver_->Flush(screen_.Cells);
}

void TProgram::SetScreenSize(int width, int height) {
  // The buffer is resized first, because ChangeBounds can already draw into it.
  screen_.Resize(width, height);
  ChangeBounds(TRect(0, 0, width, height));
  Redraw();
}

// ---- TApplication ----------------------------------------------------------

void TApplication::HandleEvent(TEvent& event) {
  // The program and its views go first; a command they cleared is no longer evCommand and is left
  // alone.
  TProgram::HandleEvent(event);
  if (event.What != evCommand) return;
  switch (event.Message.Command) {
    case cmTile:
      Tile();
      ClearEvent(event);
      break;
    case cmCascade:
      Cascade();
      ClearEvent(event);
      break;
    default:
      break;
  }
}

TRect TApplication::GetTileRect() { return DeskTop ? DeskTop->GetTileRect() : GetExtent(); }

void TApplication::Tile() {
  if (DeskTop) DeskTop->Tile(GetTileRect());
}

void TApplication::Cascade() {
  if (DeskTop) DeskTop->Cascade(GetTileRect());
}

}  // namespace tv
