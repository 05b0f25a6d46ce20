// Key sequences from the terminal description.
#include "tv/backend/terminal_keys.h"

#include <string>

#include "tv/backend/keys.h"
#include "tv/backend/terminfo.h"

namespace tv {

void LearnTerminalKeys(TInputDecoder& decoder) {
  struct TCap {
    const char* Name;
    TBaseKey Key;
    std::uint8_t Mods;
  };
  static constexpr TCap kCaps[] = {
      {"kcuu1", TBaseKey::Up, 0},         {"kcud1", TBaseKey::Down, 0},      {"kcub1", TBaseKey::Left, 0},
      {"kcuf1", TBaseKey::Right, 0},      {"khome", TBaseKey::Home, 0},      {"kend", TBaseKey::End, 0},
      {"kpp", TBaseKey::PgUp, 0},         {"knp", TBaseKey::PgDn, 0},        {"kich1", TBaseKey::Ins, 0},
      {"kdch1", TBaseKey::Del, 0},        {"kcbt", TBaseKey::Tab, kbShift},  {"kLFT", TBaseKey::Left, kbShift},
      {"kRIT", TBaseKey::Right, kbShift}, {"kHOM", TBaseKey::Home, kbShift}, {"kEND", TBaseKey::End, kbShift},
      {"kIC", TBaseKey::Ins, kbShift},    {"kDC", TBaseKey::Del, kbShift},   {"kf1", TBaseKey::F1, 0},
      {"kf2", TBaseKey::F2, 0},           {"kf3", TBaseKey::F3, 0},          {"kf4", TBaseKey::F4, 0},
      {"kf5", TBaseKey::F5, 0},           {"kf6", TBaseKey::F6, 0},          {"kf7", TBaseKey::F7, 0},
      {"kf8", TBaseKey::F8, 0},           {"kf9", TBaseKey::F9, 0},          {"kf10", TBaseKey::F10, 0},
      {"kf11", TBaseKey::F11, 0},         {"kf12", TBaseKey::F12, 0},        {"kent", TBaseKey::Enter, 0},
      {"kbs", TBaseKey::Back, 0},
  };
  for (const TCap& c : kCaps) decoder.AddSequence(TermString(c.Name), c.Key, c.Mods);
  // The extended names of ncurses: a suffix 2..8 is the xterm modifier.
  struct TExt {
    const char* Stem;
    TBaseKey Key;
  };
  static constexpr TExt kExt[] = {
      {"kUP", TBaseKey::Up},    {"kDN", TBaseKey::Down}, {"kLFT", TBaseKey::Left}, {"kRIT", TBaseKey::Right},
      {"kHOM", TBaseKey::Home}, {"kEND", TBaseKey::End}, {"kPRV", TBaseKey::PgUp}, {"kNXT", TBaseKey::PgDn},
      {"kIC", TBaseKey::Ins},   {"kDC", TBaseKey::Del},
  };
  for (const TExt& e : kExt)
    for (int m = 2; m <= 8; ++m) {
      const std::string name = std::string(e.Stem) + static_cast<char>('0' + m);
      const int bits = m - 1;
      std::uint8_t mods = 0;
      if (bits & 1) mods |= kbShift;
      if (bits & 2) mods |= kbAltShift;
      if (bits & 4) mods |= kbCtrlShift;
      decoder.AddSequence(TermString(name.c_str()), e.Key, mods);
    }
}

}  // namespace tv
