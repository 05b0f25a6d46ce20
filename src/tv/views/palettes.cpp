#include "tv/views/palettes.h"

namespace tv {

namespace {
TPalette Make(std::initializer_list<unsigned char> bytes) {
  std::string s;
  for (auto b : bytes) s.push_back(static_cast<char>(b));
  return TPalette(std::move(s));
}
}  // namespace

// One list of all the slots in order, each group with what it colours:
// split up, the slot numbers the views rely on could no longer be read off.
const TPalette& CAppColor() {
  static const TPalette p = Make({
      // 1: desktop pattern, blue on light grey.
      0x71,
      // 2..7: menus and status line: black on light grey, dark grey when
      // disabled, red hot letters; selected items black on green.
      0x70,
      0x78,
      0x74,
      0x20,
      0x28,
      0x24,
      // 8..15: blue window: frame passive/active/icons, scroll bar page and
      // arrows, scroller yellow on blue, selected blue on light grey, spare.
      0x17,
      0x1F,
      0x1A,
      0x31,
      0x31,
      0x1E,
      0x71,
      0x1F,
      // 16..23: cyan window.
      0x37,
      0x3F,
      0x3A,
      0x13,
      0x13,
      0x3E,
      0x21,
      0x3F,
      // 24..31: gray window.
      0x70,
      0x7F,
      0x7A,
      0x13,
      0x13,
      0x70,
      0x7F,
      0x7E,
      // 32..63: dialogs: frame passive/active/icons (32..34), scroll bar
      // page/arrows (35, 36), static text (37), label normal/selected/hot
      // (38..40), button normal/default/selected/disabled/hot/shadow
      // (41..46), cluster normal/selected/hot (47..49), input line
      // normal/selected/arrows (50..52), history arrow and sides (53, 54),
      // history window scroll bar page/arrows (55, 56), list normal,
      // focused, selected, divider (57..60), information pane (61),
      // cluster disabled (62), spare (63).
      0x70,
      0x7F,
      0x7A,
      0x13,
      0x13,
      0x70,
      0x70,
      0x7F,
      0x7E,
      0x20,
      0x2B,
      0x2F,
      0x78,
      0x2E,
      0x70,
      0x30,
      0x3F,
      0x3E,
      0x1F,
      0x2F,
      0x1A,
      0x20,
      0x72,
      0x31,
      0x31,
      0x30,
      0x2F,
      0x3E,
      0x31,
      0x13,
      0x38,
      0x00,
  });
  return p;
}

const TPalette& CAppMonochrome() {
  // Normal, bold (bright text), reverse (a light background) and bold
  // reverse, as MapAttr shows them without colours; one row per group.
  constexpr unsigned char N = 0x07, B = 0x0F, R = 0x70, BR = 0x7F;
  // clang-format off
  static const TPalette p = Make({
      // 1: desktop. 2..7: menus and status line: plain items in normal
      // video with bold hot letters, the selected item reversed.
      N,
      N, N, B, R, R, BR,
      // 8..15, 16..23, 24..31: the three window colours alike: the active
      // frame bold, marked rows reversed.
      N, B, B, N, N, N, R, B,
      N, B, B, N, N, N, R, B,
      N, B, B, N, N, N, R, B,
      // 32..63 dialogs: frames, scroll bar, static text, labels (selected
      // bold); buttons reversed, the focused one bold reverse; clusters with
      // the focused item reversed; input lines reversed with their selected
      // text normal; history arrow; lists with the focused item reversed.
      N, B, B, N, N, N, N, B, B,
      R, R, BR, N, BR, N,
      N, R, B,
      R, N, BR,
      R, N, N, N,
      N, R, B, N,
      N, N, 0x00,
  });
  // clang-format on
  return p;
}

const TPalette& CBlueWindow() {
  static const TPalette p = Make({8, 9, 10, 11, 12, 13, 14, 15});
  return p;
}
const TPalette& CCyanWindow() {
  static const TPalette p = Make({16, 17, 18, 19, 20, 21, 22, 23});
  return p;
}
const TPalette& CGrayWindow() {
  static const TPalette p = Make({24, 25, 26, 27, 28, 29, 30, 31});
  return p;
}

const TPalette& CDialog() {
  static const TPalette p = [] {
    std::string s;
    for (int i = 32; i <= 63; ++i) s.push_back(static_cast<char>(i));
    return TPalette(std::move(s));
  }();
  return p;
}

const TPalette& CFrame() {
  static const TPalette p = Make({1, 1, 2, 2, 3});
  return p;
}
const TPalette& CScrollBar() {
  static const TPalette p = Make({4, 5, 5});
  return p;
}
const TPalette& CScroller() {
  static const TPalette p = Make({6, 7});
  return p;
}
const TPalette& CBackground() {
  static const TPalette p = Make({1});
  return p;
}
const TPalette& CMenuView() {
  static const TPalette p = Make({2, 3, 4, 5, 6, 7});
  return p;
}
const TPalette& CStatusLine() {
  static const TPalette p = Make({2, 3, 4, 5, 6, 7});
  return p;
}
const TPalette& CButton() {
  static const TPalette p = Make({10, 11, 12, 13, 14, 14, 14, 15});
  return p;
}
const TPalette& CStaticText() {
  static const TPalette p = Make({6});
  return p;
}

}  // namespace tv
