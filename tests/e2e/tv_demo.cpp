// A small program on the view layer for the end-to-end test: a menu bar, a
// status line, a desktop and two numbered windows with scrolling text.
#include <cstdio>
#include <memory>
#include <string>

#include "tv/backend/terminal_driver.h"
#include "tv/dialogs/message_box.h"
#include "tv/views/application.h"
#include "tv/views/desktop.h"
#include "tv/views/menu_bar.h"
#include "tv/views/scroller.h"
#include "tv/views/status_line.h"
#include "tv/views/window.h"

namespace {

using namespace tv;

// The menus, the status line and TDemoApp::HandleEvent share these two commands; the other
// commands used below come from the view layer.
enum : std::uint16_t { cmNewWin = 101, cmAbout = 1000 };

// Numbered lines of text.
class TLines : public TScroller {
 public:
  TLines(const TRect& r, TScrollBar* h, TScrollBar* v, std::string name) : TScroller(r, h, v), name_(std::move(name)) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    // Delta can then range over 80 columns and 200 rows; Draw also takes Limit.Y as the number of
    // the last row that has text.
    SetLimit(80, 200);
  }
  void Draw() override {
    std::uint8_t c = GetColor(std::uint8_t{1});
    TDrawBuffer b;
    for (int y = 0; y < Size.Y; ++y) {
      // Blanking the whole width first wipes what an earlier, longer row left behind, and leaves
      // rows past the limit empty.
      b.MoveChar(0, ' ', c, Size.X);
      // Row numbers start at 1: with Delta.Y at 10, the top line of the view shows row 11.
      int row = Delta.Y + y + 1;
      if (row <= Limit.Y) {
        std::string t = name_ + " Zeile " + std::to_string(row);
        // substr throws when its start lies past the end, so a row scrolled out to the left stays
        // blank. "Eins Zeile 7" has 12 characters and shows nothing from Delta.X 12 on.
        if (static_cast<int>(t.size()) > Delta.X)
          b.MoveStr(0, std::string_view(t).substr(static_cast<std::size_t>(Delta.X)), c);
      }
      WriteLine(0, y, Size.X, 1, b);
    }
  }

 private:
  std::string name_;
};

class TDemoWindow : public TWindow {
 public:
  TDemoWindow(const TRect& r, const std::string& title, int number) : TWindow(r, title, number) {
    Options |= ofTileable;
    TScrollBar* h = StandardScrollBar(sbHorizontal | sbHandleKeyboard);
    TScrollBar* v = StandardScrollBar(sbVertical | sbHandleKeyboard);
    TRect in = GetExtent();
    // One cell less on each side keeps the text off the window's frame, where the scroll bars sit.
    in.Grow(-1, -1);
    Insert(new TLines(in, h, v, title));
  }
};

class TDemoApp : public TApplication {
 public:
  using TApplication::TApplication;

  TMenuBar* InitMenuBar(const TRect& r) override {
    return new TMenuBar(
        TRect(r.A.X, r.A.Y, r.B.X, r.A.Y + 1),
        MakeMenu(
            NewSubMenu("~F~ile", hcNoContext,
                       MakeMenu(NewItem("~N~ew window", "F3", kbF3, cmNewWin), NewLine(),
                                NewItem("E~x~it", "Alt-X", kbAltX, cmQuit))),
            NewSubMenu("~W~indow", hcNoContext,
                       MakeMenu(NewItem("~T~ile", "", kbNoKey, cmTile), NewItem("C~a~scade", "", kbNoKey, cmCascade),
                                NewItem("~Z~oom", "F5", kbF5, cmZoom), NewItem("~N~ext", "F6", kbF6, cmNext),
                                NewItem("~C~lose", "Alt-F3", kbAltF3, cmClose))),
            NewSubMenu("~H~elp", hcNoContext, MakeMenu(NewItem("~A~bout", "", kbNoKey, cmAbout)))));
  }

  TStatusLine* InitStatusLine(const TRect& r) override {
    TStatusDefs defs;
    // One definition spans the full 16-bit range of help contexts, so the same keys show whatever
    // view has the focus.
    defs.push_back(TStatusDef(
        0, 0xFFFF,
        StdStatusKeys({TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit), TStatusItem("~F3~ New", kbF3, cmNewWin),
                       TStatusItem("~F6~ Next", kbF6, cmNext), TStatusItem("~Alt-F3~ Close", kbAltF3, cmClose)})));
    return new TStatusLine(TRect(r.A.X, r.B.Y - 1, r.B.X, r.B.Y), std::move(defs));
  }

  void HandleEvent(TEvent& e) override {
    // The base class goes first; an event it has handled and cleared is no longer an evCommand and
    // stops at the next line.
    TApplication::HandleEvent(e);
    if (e.What != evCommand) return;
    if (e.Message.Command == cmNewWin) {
      ++count_;
      // The position steps through eight places and then repeats: window 3 opens at (13, 5),
      // window 8 at (4, 2) and window 11 at (13, 5) again. The size stays 40 by 12.
      int k = count_ % 8;
      InsertWindow(new TDemoWindow(TRect(4 + 3 * k, 2 + k, 44 + 3 * k, 14 + k), "Neu " + std::to_string(count_),
                                   count_ <= 9 ? count_ : 0));
      ClearEvent(e);
    } else if (e.Message.Command == cmAbout) {
      MessageBox(
          "\x03Kobalin view demo\n\x03"
          "a window layer of our own",
          {}, mfInformation | mfOKButton);
      ClearEvent(e);
    }
  }

  void Windows() {
    InsertWindow(new TDemoWindow(TRect(2, 1, 40, 15), "Eins", 1));
    InsertWindow(new TDemoWindow(TRect(30, 6, 76, 21), "Zwei", 2));
    // Counts the two windows just opened, so the first F3 gives "Neu 3" with number 3.
    count_ = 2;
  }

 private:
  int count_ = 0;
};

}  // namespace

int main() {
  std::string error;
  std::unique_ptr<TScreenDriver> driver = CreateTerminalDriver(&error);
  if (!driver) {
    std::fprintf(stderr, "tv_demo: %s\n", error.c_str());
    return 2;
  }
  {
    // The application takes over the driver. The inner block ends its life before the closing
    // message is printed, so that text does not land on a screen still in use.
    TDemoApp app(std::move(driver));
    app.Init();
    app.Windows();
    app.Run();
  }
  std::printf("tv_demo: ended\n");
  return 0;
}
