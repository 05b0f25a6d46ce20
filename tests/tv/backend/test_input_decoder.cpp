/*
 * Byte streams go into the decoder with invented timestamps, and the events that come out are
 * turned into short strings and compared with expected ones. Feed takes bytes, Timeout settles
 * whatever has waited too long, and Next hands out the finished events, so the tests move the
 * clock by hand and never sleep. Some tests keep one decoder for several rows because it has been
 * configured first; there each row must leave nothing pending for the next.
 */
#include "tv/backend/input_decoder.h"

#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using tv::TInputDecoder;
using tv::TInputEvent;

// Both sides of most comparisons pass through this text, so a field left out here goes unchecked;
// a wheel event's shift state is one.
std::string Describe(const TInputEvent& ev) {
  char buf[64];
  switch (ev.What) {
    case TInputEvent::Key:
      std::snprintf(buf, sizeof buf, "key %04X c%02X s%02X", ev.KeyCode, ev.CharCode, ev.ShiftState);
      break;
    case TInputEvent::MouseDown:
    case TInputEvent::MouseUp:
    case TInputEvent::MouseMove:
      std::snprintf(buf, sizeof buf, "%s b%d %d,%d s%02X%s",
                    ev.What == TInputEvent::MouseDown ? "down"
                    : ev.What == TInputEvent::MouseUp ? "up"
                                                      : "move",
                    ev.Buttons, ev.X, ev.Y, ev.ShiftState, ev.Double ? " double" : "");
      break;
    case TInputEvent::MouseWheel:
      std::snprintf(buf, sizeof buf, "wheel %d %d,%d", ev.Wheel, ev.X, ev.Y);
      break;
    default:
      std::snprintf(buf, sizeof buf, "kind %d", ev.What);
  }
  return buf;
}

// The expected character is the low byte of the key code, so K('[', A) stands for code 005B with
// character 5B. A code whose low byte is zero expects no character.
std::string K(std::uint16_t code, std::uint8_t shift = 0) {
  TInputEvent ev;
  ev.What = TInputEvent::Key;
  ev.KeyCode = code;
  ev.CharCode = static_cast<std::uint8_t>(code & 0xFF);
  ev.ShiftState = shift;
  return Describe(ev);
}

// Text: key code and character are the byte (a blank is kbSpace).
std::string T(std::uint8_t ch, std::uint8_t shift = 0) {
  TInputEvent ev;
  ev.What = TInputEvent::Key;
  ev.KeyCode = ch == ' ' ? std::uint16_t{tv::kbSpace} : std::uint16_t{ch};
  ev.CharCode = ch;
  ev.ShiftState = shift;
  return Describe(ev);
}

// This empties the queue but does not end an unfinished sequence; call Timeout first if one may be
// pending.
std::vector<std::string> Drain(TInputDecoder& d) {
  std::vector<std::string> out;
  TInputEvent ev;
  while (d.Next(ev)) out.push_back(Describe(ev));
  return out;
}

// Feeds all bytes at once, then lets enough time pass for any pending ESC.
std::vector<std::string> Decode(std::string_view bytes) {
  TInputDecoder d;
  d.Feed(bytes, 0);
  d.Timeout(1000);
  return Drain(d);
}

constexpr std::uint8_t S = tv::kbShift, C = tv::kbCtrlShift, A = tv::kbAltShift;

struct TCase {
  const char* Name;
  // A std::string keeps its own length, which lets a row contain a NUL byte.
  std::string Bytes;
  std::vector<std::string> Events;
};

TEST(InputDecoder, Keys) {
  // In the xterm forms the modifier parameter is one more than a sum of Shift 1, Alt 2, Ctrl 4 and
  // Meta 8. So in "1;6D" the 6 gives 5, Shift with Ctrl, and the 9 in "1;9R" gives 8, Meta. In
  // "27;3;120~" the 3 means Alt and 120 is the code of x. Literals are split where a hex digit
  // follows an escape, since "\x1B" and "a" in one piece would be read as a single longer escape.
  const TCase cases[] = {
      {"plain text", "aZ5", {T('a'), T('Z'), T('5')}},
      {"blank", " ", {T(' ')}},
      {"control bytes", "\x19\x01\x0A", {K(tv::kbCtrlY, C), K(tv::kbCtrlA, C), K(tv::kbCtrlJ, C)}},
      {"backspace both ways", "\x7F\x08", {K(tv::kbBack), K(tv::kbBack)}},
      {"enter and tab", "\r\t", {K(tv::kbEnter), K(tv::kbTab)}},
      {"NUL is no key", std::string("\0", 1), {}},
      {"lone ESC after silence", "\x1B", {K(tv::kbEsc)}},
      {"Alt-x", "\x1Bx", {K(tv::kbAltX, A)}},
      {"Alt-X", "\x1BX", {K(tv::kbAltX, A)}},
      {"Alt-1",
       "\x1B"
       "1",
       {K(tv::kbAlt1, A)}},
      {"Alt-Backspace", "\x1B\x7F", {K(tv::kbAltBack, A)}},
      {"Alt-Esc", "\x1B\x1B", {K(tv::kbEsc, A)}},
      {"Esc then Alt-a",
       "\x1B\x1B"
       "a",
       {K(tv::kbEsc), K(tv::kbAltA, A)}},
      {"Alt-[ alone", "\x1B[", {K('[', A)}},
      {"Alt-O alone", "\x1BO", {K(tv::kbAltO, A)}},
      {"arrows CSI", "\x1B[A\x1B[B\x1B[C\x1B[D", {K(tv::kbUp), K(tv::kbDown), K(tv::kbRight), K(tv::kbLeft)}},
      {"arrows SS3", "\x1BOA\x1BOD", {K(tv::kbUp), K(tv::kbLeft)}},
      {"Shift-arrows keep kbShift", "\x1B[1;2D\x1B[1;2C", {K(tv::kbLeft, S), K(tv::kbRight, S)}},
      {"Ctrl-Shift-Left", "\x1B[1;6D", {K(tv::kbCtrlLeft, S | C)}},
      {"Home End xterm", "\x1B[H\x1B[F\x1BOH\x1BOF", {K(tv::kbHome), K(tv::kbEnd), K(tv::kbHome), K(tv::kbEnd)}},
      {"Home End vt", "\x1B[1~\x1B[4~\x1B[7~\x1B[8~", {K(tv::kbHome), K(tv::kbEnd), K(tv::kbHome), K(tv::kbEnd)}},
      {"editing keys", "\x1B[2~\x1B[3~\x1B[5~\x1B[6~", {K(tv::kbIns), K(tv::kbDel), K(tv::kbPgUp), K(tv::kbPgDn)}},
      {"Ctrl-PgDn Ctrl-PgUp", "\x1B[6;5~\x1B[5;5~", {K(tv::kbCtrlPgDn, C), K(tv::kbCtrlPgUp, C)}},
      {"Ctrl-Home Ctrl-End", "\x1B[1;5H\x1B[1;5F", {K(tv::kbCtrlHome, C), K(tv::kbCtrlEnd, C)}},
      {"Shift-Del Shift-Ins", "\x1B[3;2~\x1B[2;2~", {K(tv::kbShiftDel, S), K(tv::kbShiftIns, S)}},
      {"Ctrl-Ins Ctrl-Del", "\x1B[2;5~\x1B[3;5~", {K(tv::kbCtrlIns, C), K(tv::kbCtrlDel, C)}},
      {"Alt-PgUp", "\x1B[5;3~", {K(tv::kbAltPgUp, A)}},
      {"F1-F4 SS3", "\x1BOP\x1BOQ\x1BOR\x1BOS", {K(tv::kbF1), K(tv::kbF2), K(tv::kbF3), K(tv::kbF4)}},
      {"F1-F4 vt", "\x1B[11~\x1B[14~", {K(tv::kbF1), K(tv::kbF4)}},
      {"F5-F12",
       "\x1B[15~\x1B[17~\x1B[21~\x1B[23~\x1B[24~",
       {K(tv::kbF5), K(tv::kbF6), K(tv::kbF10), K(tv::kbF11), K(tv::kbF12)}},
      {"Shift-F1 xterm", "\x1B[1;2P", {K(tv::kbShiftF1, S)}},
      {"Shift-F6", "\x1B[17;2~", {K(tv::kbShiftF6, S)}},
      {"Ctrl-F5", "\x1B[15;5~", {K(tv::kbCtrlF5, C)}},
      {"Alt-F3", "\x1B[1;3R", {K(tv::kbAltF3, A)}},
      {"Alt-F3 old SS3", "\x1BO3R", {K(tv::kbAltF3, A)}},
      {"Meta counts as Alt", "\x1B[1;9R", {K(tv::kbAltF3, A)}},
      {"Linux console F1 F5", "\x1B[[A\x1B[[E", {K(tv::kbF1), K(tv::kbF5)}},
      {"Linux console Shift-F6", "\x1B[29~", {K(tv::kbShiftF6, S)}},
      {"rxvt Ctrl-PgDn Shift-Del", "\x1B[6^\x1B[3$", {K(tv::kbCtrlPgDn, C), K(tv::kbShiftDel, S)}},
      {"rxvt Shift and Ctrl arrows", "\x1B[a\x1BOd", {K(tv::kbUp, S), K(tv::kbCtrlLeft, C)}},
      {"Shift-Tab", "\x1B[Z", {K(tv::kbShiftTab, S)}},
      {"Alt with a sequence", "\x1B\x1B[A", {K(tv::kbAltUp, A)}},
      {"keypad in application mode", "\x1BOM\x1BOk\x1BOp", {K(tv::kbEnter), T('+'), T('0')}},
      {"modifyOtherKeys Alt-x", "\x1B[27;3;120~", {K(tv::kbAltX, A)}},
      {"CSI u Ctrl-a", "\x1B[97;5u", {K(tv::kbCtrlA, C)}},
      {"unknown CSI swallowed", "\x1B[?1;2c\x1B[I\x1B[200~x", {T('x')}},
      {"a reply with '$' swallowed whole", "\x1B[?1000;1$yq", {T('q')}},
      {"unknown SS3 swallowed", "\x1BOzq", {T('q')}},
      {"overlong CSI swallowed to its end", "\x1B[" + std::string(200, '1') + "~y", {T('y')}},
      {"broken CSI does not leak text", "\x1B[1;\x1B[B", {K(tv::kbDown)}},
      {"cut-off CSI dropped after delay", "\x1B[1;5", {}},
  };
  // Every row gets a fresh decoder through Decode, so the rows are independent and may be
  // reordered.
  for (const TCase& c : cases) EXPECT_EQ(Decode(c.Bytes), c.Events) << c.Name;
}

TEST(InputDecoder, Utf8Text) {
  // Bytes become a Unicode character first and a code page 437 byte second: C3 BC is U+00FC, which
  // is 0x81 there. The z after each bad or unmappable character shows that the decoder drops just
  // the broken part and picks up again at the next valid byte.
  const TCase cases[] = {
      {"u umlaut", "\xC3\xBC", {T(0x81)}},
      {"U umlaut and o umlaut", "\xC3\x9C\xC3\xB6", {T(0x9A), T(0x94)}},
      {"sharp s", "\xC3\x9F", {T(0xE1)}},
      {"box drawing", "\xE2\x95\x94", {T(0xC9)}},
      {"control glyph is text, not Ctrl-A", "\xE2\x98\xBA", {T(0x01)}},
      {"outside the code page dropped", "\xE2\x82\xACz", {T('z')}},
      {"four-byte character dropped", "\xF0\x9F\x98\x80z", {T('z')}},
      {"stray continuation dropped", "\x80\xBFz", {T('z')}},
      {"truncated sequence dropped", "\xC3z", {T('z')}},
      {"overlong encoding dropped", "\xE0\x80\xAFz", {T('z')}},
      {"Alt with a non-ASCII letter", "\x1B\xC3\xBC", {T(0x81, A)}},
  };
  for (const TCase& c : cases) EXPECT_EQ(Decode(c.Bytes), c.Events) << c.Name;
}

// The format repeats the mouse branch of Describe by hand, so the two have to be changed together.
std::string Mouse(const char* what, int buttons, int x, int y, std::uint8_t shift = 0, bool dbl = false) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s b%d %d,%d s%02X%s", what, buttons, x, y, shift, dbl ? " double" : "");
  return buf;
}

TEST(InputDecoder, MouseReports) {
  // Terminal coordinates start at 1, so "11;6" becomes 10,5. In the button number the low two bits
  // select the button, with 3 for none, and 16 adds Ctrl, 32 motion and 64 the wheel; 35 is thus
  // motion with no button held. X10 reports add 32 to each value, so '!' is 33, or column 1, and
  // '#' is 3, a release. That release does not name its button, so the decoder has to remember the
  // one that went down.
  const TCase cases[] = {
      {"SGR press and release", "\x1B[<0;11;6M\x1B[<0;11;6m", {Mouse("down", 1, 10, 5), Mouse("up", 1, 10, 5)}},
      {"right button", "\x1B[<2;1;1M\x1B[<2;1;1m", {Mouse("down", 2, 0, 0), Mouse("up", 2, 0, 0)}},
      {"drag carries the held button",
       "\x1B[<0;5;5M\x1B[<32;6;5M\x1B[<0;6;5m",
       {Mouse("down", 1, 4, 4), Mouse("move", 1, 5, 4), Mouse("up", 1, 5, 4)}},
      {"move without button", "\x1B[<35;3;4M", {Mouse("move", 0, 2, 3)}},
      {"wheel", "\x1B[<64;2;3M\x1B[<65;2;3M", {"wheel -1 1,2", "wheel 1 1,2"}},
      {"horizontal wheel ignored", "\x1B[<66;2;3M", {}},
      {"Ctrl-click", "\x1B[<16;2;2M", {Mouse("down", 1, 1, 1, C)}},
      {"release of nothing pressed", "\x1B[<3;2;2m", {}},
      {"X10 report", "\x1B[M !!\x1B[M#!!", {Mouse("down", 1, 0, 0), Mouse("up", 1, 0, 0)}},
      {"bad coordinates clamp", "\x1B[<0;0;0M", {Mouse("down", 1, 0, 0)}},
  };
  for (const TCase& c : cases) EXPECT_EQ(Decode(c.Bytes), c.Events) << c.Name;
}

TEST(InputDecoder, DoubleClickFromTimestamps) {
  TInputDecoder d;
  // Both reports in one Feed share its timestamp. The second press comes 300 ms after the first
  // and is double; the third comes 1700 ms after the second and is not.
  d.Feed("\x1B[<0;4;4M\x1B[<0;4;4m", 0);
  d.Feed("\x1B[<0;4;4M\x1B[<0;4;4m", 300);
  d.Feed("\x1B[<0;4;4M", 2000);
  EXPECT_EQ(Drain(d),
            (std::vector<std::string>{Mouse("down", 1, 3, 3), Mouse("up", 1, 3, 3), Mouse("down", 1, 3, 3, 0, true),
                                      Mouse("up", 1, 3, 3), Mouse("down", 1, 3, 3)}));
}

TEST(InputDecoder, EscWaitsForSilence) {
  TInputDecoder d;
  d.Feed(0x1B, 100);
  EXPECT_TRUE(d.Waiting());
  // The deadline counts from the arrival of the ESC byte, and a caller can use it to know how long
  // it may sleep before calling Timeout.
  EXPECT_EQ(d.Deadline(), 100 + TInputDecoder::kDefaultEscDelayMs);
  d.Timeout(105);
  EXPECT_EQ(d.Ready(), 0u);  // still too early: it may be the start of a key
  d.Feed('x', 106);
  EXPECT_EQ(Drain(d), std::vector<std::string>{K(tv::kbAltX, A)});
  d.Feed(0x1B, 200);
  // Silence of exactly the delay is enough. The ESC is then a key by itself, so the x that follows
  // is plain text and not Alt-x.
  d.Timeout(200 + TInputDecoder::kDefaultEscDelayMs);
  EXPECT_FALSE(d.Waiting());
  d.Feed('x', 211);
  EXPECT_EQ(Drain(d), (std::vector<std::string>{K(tv::kbEsc), T('x')}));
}

TEST(InputDecoder, SequenceSplitAcrossReadsStillDecodes) {
  TInputDecoder d;
  d.Feed("\x1B[6", 0);
  // A sequence that has got past ESC [ is given more time than a lone ESC. If it were dropped
  // here, the rest would come out as the text ";5~".
  d.Timeout(TInputDecoder::kDefaultEscDelayMs + 1);  // a slow link, not a lone ESC
  d.Feed(";5~", 20);
  EXPECT_EQ(Drain(d), std::vector<std::string>{K(tv::kbCtrlPgDn, C)});
}

TEST(InputDecoder, LearnedSequencesComeFirst) {
  TInputDecoder d;
  EXPECT_TRUE(d.AddSequence("\x1B[224z", tv::TBaseKey::F1));  // a Sun terminal's F1
  // These bytes mean F1 by default, so the F12 expected below proves that a learned sequence
  // overrides the built-in one.
  EXPECT_TRUE(d.AddSequence("\x1B[11~", tv::TBaseKey::F12));
  EXPECT_FALSE(
      d.AddSequence("\x1B"
                    "a",
                    tv::TBaseKey::F2));  // would hide Alt-a
  // A printable character is refused, as learning it would make that character impossible to type.
  EXPECT_FALSE(d.AddSequence("x", tv::TBaseKey::F2));
  // An extra ESC before a learned sequence adds Alt, which turns the third one into Alt-F1. The
  // last two bytes show that the refused sequence left Alt-a working.
  d.Feed(
      "\x1B[224z\x1B[11~\x1B\x1B[224z\x1B"
      "a",
      0);
  EXPECT_EQ(Drain(d), (std::vector<std::string>{K(tv::kbF1), K(tv::kbF12), K(tv::kbAltF1, A), K(tv::kbAltA, A)}));
}

TEST(InputDecoder, EscDelayComesFromTheEnvironmentAsCursesReadsIt) {
  // A value must be a number as a whole: "300ms" falls back to 25 and is not read as 300. Negative
  // values fall back too, while a huge one is limited to 10000 ms.
  const struct {
    const char* Value;
    std::int64_t Ms;
  } cases[] = {{nullptr, 25}, {"", 25}, {"100", 100}, {"0", 0}, {"300ms", 25}, {"-5", 25}, {"99999999999", 10000}};
  for (const auto& c : cases) EXPECT_EQ(TInputDecoder::EscDelayFrom(c.Value), c.Ms) << (c.Value ? c.Value : "(unset)");
}

TEST(InputDecoder, ALongEscDelayWaitsForTheKeyAfterEsc) {
  TInputDecoder d;
  d.SetEscDelay(300);  // over a slow ssh link
  d.Feed(0x1B, 1000);
  // This is 299 ms after the ESC, one short of the delay, so the x can still join it as Alt-x.
  d.Timeout(1299);
  EXPECT_TRUE(d.Waiting());
  d.Feed('x', 1299);
  EXPECT_EQ(Drain(d), std::vector<std::string>{K(tv::kbAltX, A)});
  d.Feed(0x1B, 2000);
  d.Timeout(2300);
  EXPECT_EQ(Drain(d), std::vector<std::string>{K(tv::kbEsc)});
  // A sequence under way waits at least as long as a lone ESC.
  d.Feed("\x1B[1;", 3000);
  // Only 200 of the 300 ms have passed, so the started sequence survives and "5H" completes it as
  // Ctrl-Home.
  d.Timeout(3200);
  d.Feed("5H", 3250);
  EXPECT_EQ(Drain(d), std::vector<std::string>{K(tv::kbCtrlHome, C)});
}

// Sequences a terminal description names, outside the CSI and SS3 forms.
TEST(InputDecoder, LearnedSequencesOfOtherFormsComeFirst) {
  TInputDecoder d;
  // The third argument is the shift state the sequence itself implies; it picks the Shift-Tab code
  // and appears in the event.
  EXPECT_TRUE(d.AddSequence("\x1B\t", tv::TBaseKey::Tab, S));  // the Linux console's Shift-Tab
  EXPECT_TRUE(d.AddSequence("\x1B#A", tv::TBaseKey::F5));
  // Byte 0x08 is Backspace by default. Once learned as Left it loses that meaning, and 0x7F still
  // gives Backspace.
  EXPECT_TRUE(d.AddSequence("\x08", tv::TBaseKey::Left));  // a terminal whose Left is ^H
  // These three already have a meaning: Alt-Esc, the start of every escape sequence, and a byte
  // that gives no key.
  EXPECT_FALSE(d.AddSequence("\x1B\x1B", tv::TBaseKey::F6));
  EXPECT_FALSE(d.AddSequence("\x1B", tv::TBaseKey::F6));
  EXPECT_FALSE(d.AddSequence(std::string("\0", 1), tv::TBaseKey::F6));
  // While ESC # could still become the learned F5, its bytes are held back. If the next byte does
  // not fit, they are decoded again as Alt-# and that byte is handled afresh, so B comes out as
  // text and an ESC may open a new sequence.
  const TCase cases[] = {
      {"ESC TAB", "\x1B\t", {K(tv::kbShiftTab, S)}},
      {"with Alt", "\x1B\x1B\t", {K(tv::kbShiftTab, S | A)}},  // no Alt code of its own
      {"three bytes", "\x1B#A", {K(tv::kbF5)}},
      {"a prefix that goes elsewhere", "\x1B#B", {T('#', A), T('B')}},
      {"a prefix that goes into a sequence", "\x1B#\x1B[B", {T('#', A), K(tv::kbDown)}},
      {"a prefix cut off", "\x1B#", {T('#', A)}},
      {"control byte", "\x08", {K(tv::kbLeft)}},
      {"control byte with Alt", "\x1B\x08", {K(tv::kbAltLeft, A)}},
      {"others unchanged", "\x7F\t\x1B[Z", {K(tv::kbBack), K(tv::kbTab), K(tv::kbShiftTab, S)}},
  };
  for (const TCase& c : cases) {
    // Each row starts at time 0 again, which works because the Timeout of the row before has
    // settled everything.
    d.Feed(c.Bytes, 0);
    d.Timeout(1000);
    EXPECT_EQ(Drain(d), c.Events) << c.Name;
  }
}

TEST(InputDecoder, SingleByteLocaleTextThroughItsTable) {
  // The table is indexed by byte and holds Unicode characters; a zero entry means the locale has
  // none. Latin-1 matches Unicode from 0xA0 up, so those entries equal their index. ASCII is left
  // at zero and z still decodes, so plain letters do not depend on the table.
  std::array<char32_t, 256> latin1{};
  for (int b = 0xA0; b < 256; ++b) latin1[static_cast<std::size_t>(b)] = static_cast<char32_t>(b);
  TInputDecoder d;
  d.UseByteCharset(latin1);
  const TCase cases[] = {
      {"a umlaut", "\xE4", {T(0x84)}},
      {"sharp s and U umlaut", "\xDF\xDC", {T(0xE1), T(0x9A)}},
      {"Alt with a umlaut", "\x1B\xE4", {T(0x84, A)}},
      {"no code page 437 glyph: dropped", "\xA4z", {T('z')}},
      {"a byte the locale lacks: dropped", "\x85z", {T('z')}},
      {"not read as UTF-8", "\xC3\xBC", {T(0xAC)}},  // Latin-1 A tilde (not in code page 437), one quarter
  };
  for (const TCase& c : cases) {
    d.Feed(c.Bytes, 0);
    d.Timeout(1000);
    EXPECT_EQ(Drain(d), c.Events) << c.Name;
  }
}

TEST(InputDecoder, AKeyOnEscBracketMIsNotAMouseReport) {
  TInputDecoder d;
  d.AddSequence("\x1B[M", tv::TBaseKey::F1);
  // ESC [ M normally opens an X10 mouse report that takes the next three bytes, so the learned key
  // has to win or a and b would vanish into a report. No Timeout is needed, since the match is
  // complete at once.
  d.Feed("\x1B[Mab", 0);
  EXPECT_EQ(Drain(d), (std::vector<std::string>{K(tv::kbF1), T('a'), T('b')}));
}

TEST(InputDecoder, ArbitraryBytesNeverCrashOrLeakEscapes) {
  // A cheap stand-in for fuzzing: every byte pair after ESC [ decodes to
  // something or nothing, and no event carries ESC as text.
  TInputDecoder d;
  std::int64_t t = 0;
  // The second byte moves in steps of 7, which gives 37 values for each first byte and 9472
  // sequences in all.
  for (int a = 0; a < 256; ++a)
    for (int b = 0; b < 256; b += 7) {
      const char bytes[] = {'\x1B', '[', static_cast<char>(a), static_cast<char>(b)};
      // The length is passed explicitly because either byte may be zero, which would end a C
      // string early.
      d.Feed(std::string_view(bytes, 4), t);
      t += 100;
      // The pause of 100 ms after each group settles what is pending, so one pair does not run
      // into the next.
      d.Timeout(t);
      TInputEvent ev;
      while (d.Next(ev)) {
        // The Esc key is the one key event that may carry 0x1B as its character.
        if (ev.What == TInputEvent::Key && ev.KeyCode != tv::kbEsc) {
          ASSERT_NE(ev.CharCode, 0x1B);
        }
      }
    }
}

}  // namespace
