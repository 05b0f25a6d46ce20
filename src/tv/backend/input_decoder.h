// Turns the bytes a terminal sends into key and mouse events. A pure
// function of bytes and their arrival times: no terminal, no clock, so it is
// tested with tables and can be fuzzed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>

#include "tv/backend/click_detector.h"
#include "tv/backend/driver.h"
#include "tv/backend/key_table.h"

namespace tv {

class TInputDecoder {
 public:
  // A lone ESC is the Esc key once this much silence follows it, unless
  // the environment's ESCDELAY says otherwise (see EscDelayFrom).
  static constexpr std::int64_t kDefaultEscDelayMs = 25;
  // A sequence already under way waits at least this long: its tail may
  // come in a later read (a slow link), and dropping it would turn it into
  // text.
  static constexpr std::int64_t kSequenceDelayMs = 50;
  // The longest ESCDELAY taken; a larger value would make Esc useless.
  static constexpr std::int64_t kMaxEscDelayMs = 10000;

  // The delay an ESCDELAY value asks for, in milliseconds, as curses reads
  // it: a decimal number; missing or damaged gives the default.
  static std::int64_t EscDelayFrom(const char* value);
  void SetEscDelay(std::int64_t ms);
  std::int64_t EscDelay() const { return escDelayMs_; }

  // How bytes from 0x80 up are read: as UTF-8 (the default), or, under a
  // locale with a single-byte character set, through a table of the code
  // point each byte stands for (0: the byte is no character).
  void UseUtf8();
  void UseByteCharset(const std::array<char32_t, 256>& codePoints);
  // Longest escape sequence kept; longer ones are swallowed to their end.
  static constexpr std::size_t kMaxSequence = 48;

  void Feed(std::uint8_t byte, std::int64_t nowMs);
  void Feed(std::string_view bytes, std::int64_t nowMs);
  // Tells the decoder that nowMs has come with no further byte; resolves a
  // pending ESC or drops a broken sequence when its delay has passed.
  void Timeout(std::int64_t nowMs);

  // True while a sequence waits for more bytes or for Timeout.
  bool Waiting() const { return state_ != TState::Ground; }
  // When Timeout should be called (meaningful while Waiting()).
  std::int64_t Deadline() const;

  bool Next(TInputEvent& ev);
  std::size_t Ready() const { return out_.size(); }

  // Teaches a key sequence the terminal description names (for example its
  // F1, or the Linux console's Shift-Tab ESC TAB), checked before the
  // built-in xterm and Linux console sequences. Refused (false): sequences
  // that would hide Alt with a letter or digit (ESC a), a lone ESC [ or
  // ESC O, and text (a printable byte without ESC). A single control byte
  // is taken (^H as Left on terminals that say so).
  bool AddSequence(std::string_view seq, TBaseKey key, std::uint8_t mods = 0);

  // Forgets any partial sequence and held buttons (after the terminal was
  // given away to a child process).
  void Reset();

 private:
  enum class TState : std::uint8_t { Ground, Esc, Csi, Ss3, LinuxF, X10Mouse, Utf8, Swallow, Learned };

  // One handler per state; those returning bool give false when the byte
  // cannot continue the sequence, which Feed then abandons.
  void Ground(std::uint8_t b);
  void FeedEsc(std::uint8_t b);
  void FeedEscBuiltIn(std::uint8_t b);
  bool FeedCsi(std::uint8_t b);
  bool FeedSs3(std::uint8_t b);
  void FeedX10(std::uint8_t b);
  bool FeedUtf8(std::uint8_t b);
  bool FeedSwallow(std::uint8_t b);
  void FeedLearned(std::uint8_t b);
  void Abandon(std::uint8_t b);
  // The learned sequence ESC + seq_ came: its key.
  void TakeLearned();
  // A learned sequence after ESC that did not come: the ESC and the bytes
  // are read again without it.
  void AbandonLearned();
  // How the learned sequences relate to ESC + seq_: whether one equals it
  // and whether a longer one starts with it.
  void MatchLearned(bool& exact, bool& longer) const;
  bool EmitLearned(std::string_view full, std::uint8_t extraMods = 0);
  void FinishCsi();
  void FinishSs3();
  void FinishLinuxF(std::uint8_t b);
  void FinishX10();
  bool FinishLearned(char introducer);
  void FinishUtf8();
  void PendingTimedOut();

  void EmitKeyPress(const TKeyPress& k);
  void EmitKey(TBaseKey key, std::uint8_t mods);
  void EmitChar(std::uint8_t ch, std::uint8_t mods);
  void EmitText(std::uint8_t ch, std::uint8_t mods);
  void EmitNonAscii(std::uint8_t b, std::uint8_t mods);
  void EmitCodePoint(std::uint32_t cp, std::uint8_t mods);
  void EmitMouse(int code, int x, int y, bool release);

  TState state_ = TState::Ground;
  bool escAlt_ = false;  // an ESC came before this sequence: Alt
  std::string seq_;      // bytes after ESC [ or ESC O, or of a UTF-8 character
  std::size_t utf8Need_ = 0;
  std::int64_t last_ = 0;
  std::uint8_t held_ = 0;
  TClickDetector clicks_;
  std::int64_t escDelayMs_ = kDefaultEscDelayMs;
  bool utf8_ = true;
  std::array<char32_t, 256> byteCharset_{};
  // A learned key keeps its base key, so that Alt before it gives the Alt
  // code (ESC DEL is Alt-Backspace also where DEL is the learned Backspace).
  struct TLearnedKey {
    TBaseKey Key;
    std::uint8_t Mods;
  };
  std::map<std::string, TLearnedKey, std::less<>> learned_;
  std::deque<TInputEvent> out_;
};

}  // namespace tv
