// A set of the commands 0..255: the ones the user may issue now. Commands
// outside the range are not stored and always count as members.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace tv {

class TCommandSet {
 public:
  TCommandSet() = default;
  TCommandSet(std::initializer_list<std::uint16_t> cmds) {
    for (auto c : cmds) EnableCmd(c);
  }

  bool Has(std::uint16_t cmd) const { return cmd > 255 || (bits_[Word(cmd)] & Bit(cmd)) != 0; }
  void EnableCmd(std::uint16_t cmd) {
    if (cmd <= 255) bits_[Word(cmd)] |= Bit(cmd);
  }
  void DisableCmd(std::uint16_t cmd) {
    if (cmd <= 255) bits_[Word(cmd)] &= ~Bit(cmd);
  }
  void EnableCmd(const TCommandSet& s) {
    for (std::size_t i = 0; i < bits_.size(); ++i) bits_[i] |= s.bits_[i];
  }
  void DisableCmd(const TCommandSet& s) {
    for (std::size_t i = 0; i < bits_.size(); ++i) bits_[i] &= ~s.bits_[i];
  }
  void EnableAll() { bits_.fill(~0u); }
  bool IsEmpty() const {
    for (auto b : bits_)
      if (b) return false;
    return true;
  }

  TCommandSet& operator+=(std::uint16_t cmd) {
    EnableCmd(cmd);
    return *this;
  }
  TCommandSet& operator-=(std::uint16_t cmd) {
    DisableCmd(cmd);
    return *this;
  }
  TCommandSet& operator+=(const TCommandSet& s) {
    EnableCmd(s);
    return *this;
  }
  TCommandSet& operator-=(const TCommandSet& s) {
    DisableCmd(s);
    return *this;
  }
  friend bool operator==(const TCommandSet&, const TCommandSet&) = default;

 private:
  // Command c is bit c % 32 of word c / 32.
  static std::size_t Word(std::uint16_t cmd) { return std::size_t{cmd} >> 5u; }
  static std::uint32_t Bit(std::uint16_t cmd) { return std::uint32_t{1} << (cmd & 31u); }

  std::array<std::uint32_t, 8> bits_{};
};

}  // namespace tv
