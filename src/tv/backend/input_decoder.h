// Turns the bytes a terminal sends into key and mouse events. A pure
// function of bytes and their arrival times: no terminal, no clock, so it is
// tested with tables and can be fuzzed.
#pragma once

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
  // A lone ESC is the Esc key once this much silence follows it.
  static constexpr std::int64_t kEscDelayMs = 10;
  // A sequence already under way waits longer: its tail may come in a later
  // read (a slow link), and dropping it would turn it into text.
  static constexpr std::int64_t kSequenceDelayMs = 50;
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
  // F1), checked before the built-in xterm and Linux console sequences. Only
  // sequences that start with ESC [ or ESC O are taken.
  bool AddSequence(std::string_view seq, TBaseKey key, std::uint8_t mods = 0);

  // Forgets any partial sequence and held buttons (after the terminal was
  // given away to a child process).
  void Reset();

 private:
  enum class TState : std::uint8_t { Ground, Esc, Csi, Ss3, LinuxF, X10Mouse, Utf8, Swallow };

  void Ground(std::uint8_t b);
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
  void EmitCodePoint(std::uint32_t cp, std::uint8_t mods);
  void EmitMouse(int code, int x, int y, bool release);

  TState state_ = TState::Ground;
  bool escAlt_ = false;  // an ESC came before this sequence: Alt
  std::string seq_;      // bytes after ESC [ or ESC O, or of a UTF-8 character
  std::size_t utf8Need_ = 0;
  std::int64_t last_ = 0;
  std::uint8_t held_ = 0;
  TClickDetector clicks_;
  std::map<std::string, TKeyPress, std::less<>> learned_;
  std::deque<TInputEvent> out_;
};

}  // namespace tv
