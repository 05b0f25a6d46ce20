// The menu bar the menu and command tests use.
#pragma once

#include "tv/views/menu_bar.h"
#include "tv/views/status_line.h"

namespace tvtest {

using namespace tv;

// Tests tell the items apart by these numbers alone, so they must differ from each other and from
// the standard commands used beside them.
enum : std::uint16_t { cmNewT = 30, cmOpenT = 31, cmDeep = 200, cmZap = 201, cmAboutT = 1000 };

// Takes only the top row of r: for 0,0,80,25 that is row 0. Deep sits in a menu inside Window, and
// Open has no key of its own here.
inline TMenuBar* TestMenuBar(const TRect& r) {
  return new TMenuBar(
      TRect(r.A.X, r.A.Y, r.B.X, r.A.Y + 1),
      MakeMenu(NewSubMenu("~F~ile", hcNoContext,
                          MakeMenu(NewItem("~N~ew", "F2", kbF2, cmNewT), NewItem("~O~pen", "", kbNoKey, cmOpenT),
                                   NewLine(), NewItem("E~x~it", "Alt-X", kbAltX, cmQuit))),
               NewSubMenu("~W~indow", hcNoContext,
                          MakeMenu(NewItem("~T~ile", "", kbNoKey, cmTile), NewItem("~Z~ap", "", kbNoKey, cmZap),
                                   NewSubMenu("~S~ub", hcNoContext, MakeMenu(NewItem("~D~eep", "", kbNoKey, cmDeep))))),
               NewSubMenu("~H~elp", hcNoContext, MakeMenu(NewItem("~A~bout", "", kbNoKey, cmAboutT)))));
}

// Takes the last row of r, 24 on a screen of 25, as B.Y is exclusive. The single definition spans
// 0 to 0xFFFF, so it covers every 16-bit help context.
inline TStatusLine* TestStatusLine(const TRect& r) {
  TStatusDefs defs;
  defs.push_back(TStatusDef(
      0, 0xFFFF,
      StdStatusKeys({TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit), TStatusItem("~F3~ Open", kbF3, cmOpenT)})));
  return new TStatusLine(TRect(r.A.X, r.B.Y - 1, r.B.X, r.B.Y), std::move(defs));
}

}  // namespace tvtest
