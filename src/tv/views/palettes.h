// The standard palettes. The application palette maps slots to PC text
// attributes: 1 desktop, 2..7 menus and status line, 8..15 blue windows,
// 16..23 cyan windows, 24..31 gray windows, 32..63 dialogs and controls.
// Window palettes map a window's eight colours into their range; the
// dialog palette maps its 32 colours to slots 32..63.
#pragma once

#include "tv/views/palette.h"

namespace tv {

// The colour application palette (63 slots).
const TPalette& CAppColor();
// The same slots for terminals without colours: only normal, bold,
// reverse and bold reverse, so what is selected or focused (menu items,
// buttons, list and cluster items, marked rows) stands out from the rest.
const TPalette& CAppMonochrome();
// Slots of the window ranges.
const TPalette& CBlueWindow();
const TPalette& CCyanWindow();
const TPalette& CGrayWindow();
const TPalette& CDialog();

// Views' own palettes (indices into their owner's palette).
const TPalette& CFrame();       // passive frame, passive title, active frame, active title, icons
const TPalette& CScrollBar();   // page, arrows, indicator
const TPalette& CScroller();    // normal text, selected text
const TPalette& CBackground();  // the pattern
const TPalette& CMenuView();    // normal, disabled, hot, selected, selected disabled, selected hot
const TPalette& CStatusLine();  // as the menus
const TPalette& CButton();      // normal, default, selected, disabled, hot (x3), shadow
const TPalette& CStaticText();  // text

}  // namespace tv
