// The palettes of the program windows and their views.
#include "ui/app/edit_palette.h"

#include <array>
#include <string>

#include "tv/views/palettes.h"
#include "tv/views/window.h"

namespace ui {

namespace {

// Line number, keyword, string, remark, label, for blue, cyan and gray
// windows: readable on each background and apart from the normal text
// (yellow, yellow, black).
constexpr std::array<std::uint8_t, 3 * KindColours> kKindColours = {
    0x1B, 0x1F, 0x1A, 0x17, 0x1D,  // light cyan, white, light green, gray, light magenta on blue
    0x31, 0x3F, 0x3A, 0x38, 0x3D,  // blue, white, light green, dark gray, light magenta on cyan
    0x71, 0x7F, 0x72, 0x78, 0x75,  // blue, white, green, dark gray, magenta on gray
};

// Without colours: underline, bold, bold and underlined, underline, bold
// and underlined, as the monochrome adapter shows them.
constexpr std::array<std::uint8_t, KindColours> kMonoKinds = {0x01, 0x0F, 0x09, 0x01, 0x09};

// The slots of the scroller's normal and selected text in the blue, cyan
// and gray windows of the application palette.
constexpr std::array<int, 3> kScrollerSlots = {13, 21, 29};

tv::TPalette MakeAppPalette(bool monochrome) {
  // Without colours the platform's monochrome slots, so that selected menu
  // items, focused buttons and list items stand out.
  std::string p = (monochrome ? tv::CAppMonochrome() : tv::CAppColor()).Data();
  if (monochrome) {
    // The view's text on black, so bold and underline stand out; the mark
    // in reverse video.
    for (int slot : kScrollerSlots) {
      p[static_cast<std::size_t>(slot - 1)] = 0x07;
      p[static_cast<std::size_t>(slot)] = 0x70;
    }
    for (int w = 0; w < 3; ++w) p.append(kMonoKinds.begin(), kMonoKinds.end());
  } else {
    p.append(kKindColours.begin(), kKindColours.end());
  }
  return tv::TPalette(std::move(p));
}

tv::TPalette MakeWindowPalette(int set) {
  std::string p = (set == 1 ? tv::CCyanWindow() : set == 2 ? tv::CGrayWindow() : tv::CBlueWindow()).Data();
  // The first kind slot follows the platform's last one.
  const std::size_t first = tv::CAppColor().Size() + 1 + static_cast<std::size_t>(set * KindColours);
  for (int k = 0; k < KindColours; ++k) p.push_back(static_cast<char>(first + static_cast<std::size_t>(k)));
  return tv::TPalette(std::move(p));
}

}  // namespace

// Made once: views ask for their palettes at every colour they draw.
const tv::TPalette& AppPalette(bool monochrome) {
  static const tv::TPalette colour = MakeAppPalette(false), mono = MakeAppPalette(true);
  return monochrome ? mono : colour;
}

const tv::TPalette& ProgramWindowPalette(int windowPalette) {
  static const std::array<tv::TPalette, 3> p = {MakeWindowPalette(0), MakeWindowPalette(1), MakeWindowPalette(2)};
  return p[windowPalette == tv::wpCyanWindow ? 1 : windowPalette == tv::wpGrayWindow ? 2 : 0];
}

const tv::TPalette& ProgramViewPalette() {
  // The scroller's two entries, the window's entries 9 to 13, then its
  // spare entry 8 for lines the pocket computer cannot edit.
  static const tv::TPalette p(std::string("\x06\x07\x09\x0A\x0B\x0C\x0D\x08"));
  return p;
}

}  // namespace ui
