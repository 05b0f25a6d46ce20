// The terminal input decoder: xterm and Linux console escape sequences,
// SGR and X10 mouse reports, UTF-8 text and control bytes.
#include "tv/backend/input_decoder.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "sys/cp437.h"
#include "tv/backend/keys.h"

namespace tv {
namespace {

constexpr std::uint8_t kEsc = 0x1B;
constexpr std::uint8_t kAllMods = kbShift | kbCtrlShift | kbAltShift;

// The xterm modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8).
std::uint8_t ModsFromParam(int p) {
  if (p < 2) return 0;
  const int m = p - 1;
  std::uint8_t mods = 0;
  if (m & 1) mods |= kbShift;
  if (m & (2 | 8)) mods |= kbAltShift;
  if (m & 4) mods |= kbCtrlShift;
  return mods;
}

// Numbers of a parameter string; a missing number is -1. Sub-parameters
// after ':' belong to their parameter and are ignored.
std::vector<int> Params(std::string_view s) {
  std::vector<int> out;
  int cur = -1;
  bool sub = false;
  for (char c : s) {
    if (c == ';') {
      out.push_back(cur);
      cur = -1;
      sub = false;
    } else if (c == ':') {
      sub = true;
    } else if (c >= '0' && c <= '9' && !sub) {
      cur = (cur < 0 ? 0 : cur);
      if (cur < 100000) cur = cur * 10 + (c - '0');
    }
  }
  out.push_back(cur);
  return out;
}

int ParamAt(const std::vector<int>& p, std::size_t i, int dflt) { return i < p.size() && p[i] >= 0 ? p[i] : dflt; }

std::optional<TBaseKey> LetterKey(char c) {
  switch (c) {
    case 'A':
      return TBaseKey::Up;
    case 'B':
      return TBaseKey::Down;
    case 'C':
      return TBaseKey::Right;
    case 'D':
      return TBaseKey::Left;
    case 'H':
      return TBaseKey::Home;
    case 'F':
      return TBaseKey::End;
    case 'P':
      return TBaseKey::F1;
    case 'Q':
      return TBaseKey::F2;
    case 'R':
      return TBaseKey::F3;
    case 'S':
      return TBaseKey::F4;
    default:
      return std::nullopt;
  }
}

struct TTildeKey {
  TBaseKey Key;
  std::uint8_t Mods;
};

// CSI n ~ of xterm, the Linux console and rxvt. 25..34 are the Linux
// console's and rxvt's Shift-F3..Shift-F10.
std::optional<TTildeKey> TildeKey(int n) {
  switch (n) {
    case 1:
    case 7:
      return TTildeKey{TBaseKey::Home, 0};
    case 2:
      return TTildeKey{TBaseKey::Ins, 0};
    case 3:
      return TTildeKey{TBaseKey::Del, 0};
    case 4:
    case 8:
      return TTildeKey{TBaseKey::End, 0};
    case 5:
      return TTildeKey{TBaseKey::PgUp, 0};
    case 6:
      return TTildeKey{TBaseKey::PgDn, 0};
    case 11:
      return TTildeKey{TBaseKey::F1, 0};
    case 12:
      return TTildeKey{TBaseKey::F2, 0};
    case 13:
      return TTildeKey{TBaseKey::F3, 0};
    case 14:
      return TTildeKey{TBaseKey::F4, 0};
    case 15:
      return TTildeKey{TBaseKey::F5, 0};
    case 17:
      return TTildeKey{TBaseKey::F6, 0};
    case 18:
      return TTildeKey{TBaseKey::F7, 0};
    case 19:
      return TTildeKey{TBaseKey::F8, 0};
    case 20:
      return TTildeKey{TBaseKey::F9, 0};
    case 21:
      return TTildeKey{TBaseKey::F10, 0};
    case 23:
      return TTildeKey{TBaseKey::F11, 0};
    case 24:
      return TTildeKey{TBaseKey::F12, 0};
    case 25:
      return TTildeKey{TBaseKey::F3, kbShift};
    case 26:
      return TTildeKey{TBaseKey::F4, kbShift};
    case 28:
      return TTildeKey{TBaseKey::F5, kbShift};
    case 29:
      return TTildeKey{TBaseKey::F6, kbShift};
    case 31:
      return TTildeKey{TBaseKey::F7, kbShift};
    case 32:
      return TTildeKey{TBaseKey::F8, kbShift};
    case 33:
      return TTildeKey{TBaseKey::F9, kbShift};
    case 34:
      return TTildeKey{TBaseKey::F10, kbShift};
    default:
      return std::nullopt;
  }
}

std::uint8_t ButtonBit(int low) {
  switch (low) {
    case 0:
      return mbLeftButton;
    case 1:
      return mbMiddleButton;
    case 2:
      return mbRightButton;
    default:
      return 0;
  }
}

bool IsFinal(std::uint8_t b) { return b >= 0x40 && b <= 0x7E; }

}  // namespace

void TInputDecoder::Feed(std::string_view bytes, std::int64_t nowMs) {
  for (char c : bytes) Feed(static_cast<std::uint8_t>(c), nowMs);
}

std::int64_t TInputDecoder::EscDelayFrom(const char* value) {
  if (!value || !*value) return kDefaultEscDelayMs;
  std::int64_t ms = 0;
  for (const char* p = value; *p; ++p) {
    if (*p < '0' || *p > '9') return kDefaultEscDelayMs;
    ms = std::min<std::int64_t>(ms * 10 + (*p - '0'), kMaxEscDelayMs);
  }
  return ms;
}

void TInputDecoder::SetEscDelay(std::int64_t ms) { escDelayMs_ = std::clamp<std::int64_t>(ms, 0, kMaxEscDelayMs); }

void TInputDecoder::UseUtf8() { utf8_ = true; }

void TInputDecoder::UseByteCharset(const std::array<char32_t, 256>& codePoints) {
  utf8_ = false;
  byteCharset_ = codePoints;
}

std::int64_t TInputDecoder::Deadline() const {
  return last_ + (state_ == TState::Esc ? escDelayMs_ : std::max(kSequenceDelayMs, escDelayMs_));
}

void TInputDecoder::Timeout(std::int64_t nowMs) {
  if (state_ != TState::Ground && nowMs >= Deadline()) PendingTimedOut();
}

bool TInputDecoder::Next(TInputEvent& ev) {
  if (out_.empty()) return false;
  ev = out_.front();
  out_.pop_front();
  return true;
}

void TInputDecoder::Reset() {
  state_ = TState::Ground;
  escAlt_ = false;
  seq_.clear();
  held_ = 0;
  clicks_.Reset();
}

bool TInputDecoder::AddSequence(std::string_view seq, TBaseKey key, std::uint8_t mods) {
  if (seq.empty() || seq.size() > kMaxSequence) return false;
  const auto b0 = static_cast<std::uint8_t>(seq[0]);
  if (b0 != kEsc) {
    if (seq.size() != 1 || b0 == 0 || (b0 >= 0x20 && b0 != 0x7F)) return false;
  } else {
    if (seq.size() < 2) return false;
    const auto b1 = static_cast<std::uint8_t>(seq[1]);
    if (b1 == '[' || b1 == 'O') {
      if (seq.size() < 3) return false;
    } else if ((b1 >= '0' && b1 <= '9') || (b1 >= 'A' && b1 <= 'Z') || (b1 >= 'a' && b1 <= 'z') || b1 == kEsc ||
               b1 >= 0x80) {
      return false;  // Alt with a letter, digit or character, or Alt with a sequence
    }
  }
  learned_[std::string(seq)] = {key, static_cast<std::uint8_t>(mods & kAllMods)};
  return true;
}

void TInputDecoder::PendingTimedOut() {
  if (state_ == TState::Learned) {
    bool exact = false, longer = false;
    MatchLearned(exact, longer);
    if (exact) {
      TakeLearned();
    } else {
      AbandonLearned();
      // What was read again may itself wait; it has had its time.
      if (state_ != TState::Ground) PendingTimedOut();
    }
    return;
  }
  const TState st = state_;
  const bool alt = escAlt_;
  state_ = TState::Ground;
  escAlt_ = false;
  switch (st) {
    case TState::Esc:
      // ESC ESC with nothing after it is how terminals send Alt-Esc.
      EmitKey(TBaseKey::Esc, alt ? kbAltShift : 0);
      break;
    case TState::Csi:
    case TState::Ss3:
      // ESC [ or ESC O alone was Alt-[ or Alt-O; a cut-off sequence is lost
      // rather than shown as text.
      if (seq_.empty()) {
        if (alt) EmitKey(TBaseKey::Esc, 0);
        EmitChar(st == TState::Csi ? '[' : 'O', kbAltShift);
      }
      break;
    default:
      break;
  }
  seq_.clear();
}

// One handler per state keeps the rules of each kind of sequence together;
// a handler that cannot take the byte leaves it to Abandon, which reads it
// afresh.
void TInputDecoder::Feed(std::uint8_t b, std::int64_t nowMs) {
  last_ = nowMs;
  bool taken = true;
  switch (state_) {
    case TState::Ground:
      Ground(b);
      break;
    case TState::Esc:
      FeedEsc(b);
      break;
    case TState::Csi:
      taken = FeedCsi(b);
      break;
    case TState::Ss3:
      taken = FeedSs3(b);
      break;
    case TState::LinuxF:
      FinishLinuxF(b);
      break;
    case TState::X10Mouse:
      FeedX10(b);
      break;
    case TState::Utf8:
      taken = FeedUtf8(b);
      break;
    case TState::Swallow:
      taken = FeedSwallow(b);
      break;
    case TState::Learned:
      FeedLearned(b);
      break;
  }
  if (!taken) Abandon(b);
}

void TInputDecoder::Abandon(std::uint8_t b) {
  // The byte ended a sequence that cannot be completed; drop what came so
  // far and read the byte afresh.
  state_ = TState::Ground;
  escAlt_ = false;
  seq_.clear();
  Ground(b);
}

void TInputDecoder::FeedEsc(std::uint8_t b) {
  // The terminal's own sequences after ESC (the Linux console's Shift-Tab
  // is ESC TAB) come before what the byte would mean with Alt.
  if (b != '[' && b != 'O' && b != kEsc && !learned_.empty()) {
    seq_.assign(1, static_cast<char>(b));
    bool exact = false, longer = false;
    MatchLearned(exact, longer);
    if (longer) {
      state_ = TState::Learned;
      return;
    }
    if (exact) {
      TakeLearned();
      return;
    }
    seq_.clear();
  }
  FeedEscBuiltIn(b);
}

void TInputDecoder::FeedEscBuiltIn(std::uint8_t b) {
  if (b == '[' || b == 'O') {
    state_ = b == '[' ? TState::Csi : TState::Ss3;
    seq_.clear();
    return;
  }
  if (b == kEsc) {
    if (escAlt_) EmitKey(TBaseKey::Esc, 0);  // a third ESC: the first was a key
    escAlt_ = true;
    return;
  }
  state_ = TState::Ground;
  if (escAlt_) EmitKey(TBaseKey::Esc, 0);
  escAlt_ = false;
  if (b >= 0x80) {
    if (!utf8_ || (b >= 0xC2 && b <= 0xF4)) {
      escAlt_ = true;  // Alt with a non-ASCII character
      Ground(b);
      return;
    }
    EmitKey(TBaseKey::Esc, 0);  // the ESC was real; the stray byte is not text
    return;
  }
  if ((b < 0x20 || b == 0x7F) && EmitLearned(std::string(1, static_cast<char>(b)), kbAltShift)) return;
  EmitChar(b, kbAltShift);
}

bool TInputDecoder::FeedCsi(std::uint8_t b) {
  if (seq_.empty() && b == '[') {
    state_ = TState::LinuxF;
    return true;
  }
  if (seq_.empty() && b == 'M' && !learned_.contains("\x1B[M")) {
    // An X10 mouse report, unless the terminal uses ESC [ M for a key
    // (F1 on the FreeBSD console).
    state_ = TState::X10Mouse;
    return true;
  }
  if (b < 0x20 || b > 0x7E) return false;  // not part of a sequence
  seq_.push_back(static_cast<char>(b));
  // rxvt ends Shift-modified editing keys with '$' after a number
  // ("ESC [ 3 $"); elsewhere it is an intermediate byte of replies.
  if (IsFinal(b) || (b == '$' && seq_.size() > 1 && seq_[0] >= '0' && seq_[0] <= '9')) {
    FinishCsi();
    return true;
  }
  if (seq_.size() >= kMaxSequence) state_ = TState::Swallow;
  return true;
}

bool TInputDecoder::FeedSs3(std::uint8_t b) {
  if (b < 0x20 || b > 0x7E) return false;
  seq_.push_back(static_cast<char>(b));
  if (IsFinal(b)) {
    FinishSs3();
    return true;
  }
  if (seq_.size() >= kMaxSequence) state_ = TState::Swallow;
  return true;
}

void TInputDecoder::FeedX10(std::uint8_t b) {
  seq_.push_back(static_cast<char>(b));
  if (seq_.size() == 3) FinishX10();
}

bool TInputDecoder::FeedUtf8(std::uint8_t b) {
  if ((b & 0xC0) != 0x80) return false;  // a broken character: drop it
  seq_.push_back(static_cast<char>(b));
  if (--utf8Need_ == 0) FinishUtf8();
  return true;
}

bool TInputDecoder::FeedSwallow(std::uint8_t b) {
  if (b < 0x20 || b > 0x7E) return false;
  if (IsFinal(b)) {
    state_ = TState::Ground;
    seq_.clear();
    escAlt_ = false;
  }
  return true;
}

void TInputDecoder::FeedLearned(std::uint8_t b) {
  seq_.push_back(static_cast<char>(b));
  bool exact = false, longer = false;
  MatchLearned(exact, longer);
  if (longer && seq_.size() < kMaxSequence) return;  // wait for the rest
  if (exact) {
    TakeLearned();
    return;
  }
  AbandonLearned();
}

void TInputDecoder::TakeLearned() {
  state_ = TState::Ground;
  EmitLearned("\x1B" + seq_);
  seq_.clear();
  escAlt_ = false;
}

void TInputDecoder::AbandonLearned() {
  const std::string bytes = seq_;
  seq_.clear();
  state_ = TState::Esc;
  if (bytes.empty()) return;
  FeedEscBuiltIn(static_cast<std::uint8_t>(bytes[0]));
  for (std::size_t i = 1; i < bytes.size(); ++i) Feed(static_cast<std::uint8_t>(bytes[i]), last_);
}

void TInputDecoder::MatchLearned(bool& exact, bool& longer) const {
  const std::string full = "\x1B" + seq_;
  auto it = learned_.lower_bound(full);
  exact = it != learned_.end() && it->first == full;
  if (exact) ++it;
  longer = it != learned_.end() && it->first.size() > full.size() && it->first.compare(0, full.size(), full) == 0;
}

bool TInputDecoder::EmitLearned(std::string_view full, std::uint8_t extraMods) {
  const auto it = learned_.find(full);
  if (it == learned_.end()) return false;
  const TLearnedKey& k = it->second;
  EmitKey(k.Key, static_cast<std::uint8_t>(k.Mods | extraMods | (escAlt_ ? kbAltShift : 0)));
  return true;
}

void TInputDecoder::Ground(std::uint8_t b) {
  const std::uint8_t mods = escAlt_ ? kbAltShift : 0;
  if (b == kEsc) {
    state_ = TState::Esc;
    escAlt_ = false;
    return;
  }
  if (b < 0x80) {
    if ((b < 0x20 || b == 0x7F) && EmitLearned(std::string(1, static_cast<char>(b)))) {
      escAlt_ = false;
      return;
    }
    escAlt_ = false;
    EmitChar(b, mods);
    return;
  }
  if (!utf8_) {
    escAlt_ = false;
    EmitNonAscii(b, mods);
    return;
  }
  if (b >= 0xC2 && b <= 0xF4) {
    state_ = TState::Utf8;
    utf8Need_ = b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    seq_.assign(1, static_cast<char>(b));
    return;  // escAlt_ stays for the character
  }
  escAlt_ = false;  // a stray continuation byte or an invalid lead: nothing
}

void TInputDecoder::FinishUtf8() {
  const std::uint8_t mods = escAlt_ ? kbAltShift : 0;
  state_ = TState::Ground;
  escAlt_ = false;
  std::size_t pos = 0;
  const std::optional<char32_t> cp = sys::DecodeUtf8(seq_, pos);
  seq_.clear();
  if (cp) EmitCodePoint(*cp, mods);
}

bool TInputDecoder::FinishLearned(char introducer) {
  if (learned_.empty()) return false;
  std::string full;
  full.reserve(seq_.size() + 2);
  full.push_back(static_cast<char>(kEsc));
  full.push_back(introducer);
  full += seq_;
  return EmitLearned(full);
}

void TInputDecoder::FinishCsi() {
  state_ = TState::Ground;
  const bool alt = escAlt_;
  if (!FinishLearned('[')) {
    const char final = seq_.back();
    std::string_view body(seq_.data(), seq_.size() - 1);
    char marker = 0;
    if (!body.empty() && body[0] >= 0x3C && body[0] <= 0x3F) {
      marker = body[0];
      body.remove_prefix(1);
    }
    const std::vector<int> p = Params(body);
    const std::uint8_t extra = alt ? kbAltShift : 0;
    if (marker == '<') {
      if ((final == 'M' || final == 'm') && p.size() >= 3)
        EmitMouse(ParamAt(p, 0, 0), ParamAt(p, 1, 1) - 1, ParamAt(p, 2, 1) - 1, final == 'm');
    } else if (marker == 0) {
      const std::uint8_t mods = static_cast<std::uint8_t>(ModsFromParam(ParamAt(p, 1, 1)) | extra);
      if (auto key = LetterKey(final)) {
        EmitKey(*key, mods);
      } else if (final == 'Z') {
        EmitKey(TBaseKey::Tab, static_cast<std::uint8_t>(mods | kbShift));
      } else if (final >= 'a' && final <= 'd' && p.size() == 1 && p[0] < 0) {
        // rxvt: Shift with the arrows.
        EmitKey(*LetterKey(static_cast<char>(final - 'a' + 'A')), static_cast<std::uint8_t>(extra | kbShift));
      } else if (final == '~' || final == '$' || final == '^' || final == '@') {
        const int n = ParamAt(p, 0, 0);
        if (final == '~' && n == 27 && p.size() >= 3) {
          // xterm's modifyOtherKeys: CSI 27 ; mods ; char ~
          EmitCodePoint(static_cast<std::uint32_t>(ParamAt(p, 2, 0)), mods);
        } else if (auto tk = TildeKey(n)) {
          std::uint8_t m = static_cast<std::uint8_t>(mods | tk->Mods);
          if (final == '$') m |= kbShift;
          if (final == '^') m |= kbCtrlShift;
          if (final == '@') m |= kbCtrlShift | kbShift;
          EmitKey(tk->Key, m);
        }
      } else if (final == 'u') {
        // The "CSI u" keyboard protocol: code point ; mods.
        EmitCodePoint(static_cast<std::uint32_t>(ParamAt(p, 0, 0)), mods);
      }
      // Anything else (focus reports, keypad 5, replies) is swallowed.
    }
  }
  seq_.clear();
  escAlt_ = false;
}

void TInputDecoder::FinishSs3() {
  state_ = TState::Ground;
  const bool alt = escAlt_;
  if (!FinishLearned('O')) {
    const char final = seq_.back();
    const std::vector<int> p = Params(std::string_view(seq_.data(), seq_.size() - 1));
    // Some terminals put the modifier straight after ESC O ("ESC O 5 P").
    std::uint8_t mods = ModsFromParam(p.size() >= 2 ? ParamAt(p, 1, 1) : ParamAt(p, 0, 1));
    if (alt) mods |= kbAltShift;
    if (auto key = LetterKey(final)) {
      EmitKey(*key, mods);
    } else if (final >= 'a' && final <= 'd') {
      // rxvt: Ctrl with the arrows.
      EmitKey(*LetterKey(static_cast<char>(final - 'a' + 'A')), static_cast<std::uint8_t>(mods | kbCtrlShift));
    } else if (final == 'M') {
      EmitKey(TBaseKey::Enter, mods);
    } else if (final >= 'j' && final <= 'y') {
      // The keypad in application mode sends its characters this way.
      static constexpr char kKeypad[] = "*+,-./0123456789";
      EmitChar(static_cast<std::uint8_t>(kKeypad[final - 'j']), mods);
    } else if (final == 'X') {
      EmitChar('=', mods);
    }
  }
  seq_.clear();
  escAlt_ = false;
}

void TInputDecoder::FinishLinuxF(std::uint8_t b) {
  state_ = TState::Ground;
  const std::uint8_t mods = escAlt_ ? kbAltShift : 0;
  escAlt_ = false;
  seq_.clear();
  const char full[] = {static_cast<char>(kEsc), '[', '[', static_cast<char>(b)};
  if (EmitLearned(std::string_view(full, sizeof full), mods)) return;
  // The Linux console sends F1..F5 as ESC [ [ A..E.
  if (b >= 'A' && b <= 'E') {
    EmitKey(static_cast<TBaseKey>(static_cast<int>(TBaseKey::F1) + (b - 'A')), mods);
    return;
  }
  if (b < 0x20 || b > 0x7E) Ground(b);
}

void TInputDecoder::FinishX10() {
  state_ = TState::Ground;
  escAlt_ = false;
  const int code = static_cast<std::uint8_t>(seq_[0]) - 32;
  const int x = static_cast<std::uint8_t>(seq_[1]) - 33;
  const int y = static_cast<std::uint8_t>(seq_[2]) - 33;
  seq_.clear();
  if (code < 0) return;
  // X10 reports say "released" without saying which button.
  const bool release = (code & 3) == 3 && !(code & (32 | 64));
  EmitMouse(code, x, y, release);
}

void TInputDecoder::EmitMouse(int code, int x, int y, bool release) {
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  TInputEvent ev;
  ev.X = x;
  ev.Y = y;
  if (code & 4) ev.ShiftState |= kbShift;
  if (code & 8) ev.ShiftState |= kbAltShift;
  if (code & 16) ev.ShiftState |= kbCtrlShift;
  const int low = code & 3;
  if (code & 64) {
    if (release || low > 1) return;  // horizontal wheels are not used
    ev.What = TInputEvent::MouseWheel;
    ev.Wheel = low == 0 ? -1 : 1;
    ev.Buttons = held_;
  } else if (code & 32) {
    ev.What = TInputEvent::MouseMove;
    if (low == 3)
      held_ = 0;
    else
      held_ |= ButtonBit(low);
    ev.Buttons = held_;
  } else if (release) {
    ev.What = TInputEvent::MouseUp;
    const std::uint8_t b = low == 3 ? held_ : ButtonBit(low);
    if (b == 0) return;  // a release of nothing we saw pressed
    held_ = static_cast<std::uint8_t>(held_ & ~b);
    ev.Buttons = b;
  } else {
    const std::uint8_t b = ButtonBit(low);
    if (b == 0) return;
    ev.What = TInputEvent::MouseDown;
    held_ |= b;
    ev.Buttons = b;
    ev.Double = clicks_.Press(b, x, y, last_);
  }
  out_.push_back(ev);
}

void TInputDecoder::EmitKeyPress(const TKeyPress& k) {
  TInputEvent ev;
  ev.What = TInputEvent::Key;
  ev.KeyCode = k.KeyCode;
  ev.CharCode = k.CharCode;
  ev.ShiftState = k.ShiftState;
  out_.push_back(ev);
}

void TInputDecoder::EmitKey(TBaseKey key, std::uint8_t mods) { EmitKeyPress(NormalizeKey(key, mods)); }

void TInputDecoder::EmitChar(std::uint8_t ch, std::uint8_t mods) {
  TKeyPress k;
  if (NormalizeChar(ch, mods, k)) EmitKeyPress(k);
}

void TInputDecoder::EmitText(std::uint8_t ch, std::uint8_t mods) { EmitKeyPress({ch, ch, mods}); }

void TInputDecoder::EmitNonAscii(std::uint8_t b, std::uint8_t mods) {
  if (const char32_t cp = byteCharset_[b]) EmitCodePoint(cp, mods);
}

void TInputDecoder::EmitCodePoint(std::uint32_t cp, std::uint8_t mods) {
  if (cp < 0x80) {
    // Ctrl with a letter, as the keyboard protocols report it, is the
    // control byte the letter stands for.
    if ((mods & kbCtrlShift) && ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z'))) cp &= 0x1F;
    EmitChar(static_cast<std::uint8_t>(cp), mods);
    return;
  }
  // A character outside code page 437 cannot be stored: it is dropped. The
  // control glyphs (U+263A and the like) are text, not Ctrl keys.
  if (const auto b = sys::UnicodeToCp437(static_cast<char32_t>(cp))) EmitText(*b, mods);
}

}  // namespace tv
