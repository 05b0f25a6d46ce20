/*
 * Checks that the input decoder learns key sequences from a terminal's description. For each case
 * the description is loaded first, then its keys are taught to a fresh decoder, the bytes are fed
 * in, and one event is expected.
 */
#include "tv/backend/terminal_keys.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tv/backend/keys.h"
#include "tv/backend/terminfo.h"

namespace {

// Keys of terminals whose sequences are not xterm's, decoded from their
// descriptions.
TEST(TerminalKeys, DecodedFromTheTerminalDescription) {
  struct TCase {
    const char* Term;
    const char* Bytes;
    std::uint16_t Code;
  };
  const TCase cases[] = {
      {"sun", "\x1B[224z", tv::kbF1},
      {"sun", "\x1B[214z", tv::kbHome},
      {"cons25", "\x1B[M", tv::kbF1},
      {"cons25", "\x1B[X", tv::kbF12},
      {"linux", "\x1B\t", tv::kbShiftTab},  // not Alt-Tab
      {"linux", "\x1B[[A", tv::kbF1},
      {"vt100", "\x1BOM", tv::kbEnter},
      {"vt52",
       "\x1B"
       "A",
       tv::kbAltA},  // ESC with a letter stays Alt
  };
  const int fd = open("/dev/null", O_RDWR);
  for (const TCase& c : cases) {
    // A missing description fails the test but not the loop, so the remaining terminals are still
    // checked.
    if (!tv::LoadTerminalDescription(c.Term, fd)) {
      ADD_FAILURE() << "no terminal description " << c.Term << " (ncurses-base)";
      continue;
    }
    tv::TInputDecoder d;
    tv::LearnTerminalKeys(d);
    d.Feed(c.Bytes, 0);
    d.Timeout(1000);
    tv::TInputEvent ev;
    ASSERT_TRUE(d.Next(ev)) << c.Term << " " << c.Bytes + 1;
    EXPECT_EQ(ev.KeyCode, c.Code) << c.Term << " " << c.Bytes + 1;
    // A second event would mean the sequence was split, for instance into Esc and the characters
    // after it.
    EXPECT_FALSE(d.Next(ev));
  }
  tv::UnloadTerminalDescription();
  close(fd);
}

}  // namespace
