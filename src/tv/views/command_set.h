// A set of the commands 0..255: the ones the user may issue now. Commands
// outside the range are not stored and always count as members.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

namespace tv {

class TCommandSet {
 public:
  TCommandSet() = default;
  TCommandSet(std::initializer_list<std::uint16_t> cmds) {
    for (auto c : cmds) EnableCmd(c);
  }

  bool Has(std::uint16_t cmd) const { return cmd > 255 || (bits_[cmd >> 5] >> (cmd & 31)) & 1u; }
  void EnableCmd(std::uint16_t cmd) {
    if (cmd <= 255) bits_[cmd >> 5] |= 1u << (cmd & 31);
  }
  void DisableCmd(std::uint16_t cmd) {
    if (cmd <= 255) bits_[cmd >> 5] &= ~(1u << (cmd & 31));
  }
  void EnableCmd(const TCommandSet& s) {
    for (int i = 0; i < 8; ++i) bits_[i] |= s.bits_[i];
  }
  void DisableCmd(const TCommandSet& s) {
    for (int i = 0; i < 8; ++i) bits_[i] &= ~s.bits_[i];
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
  std::array<std::uint32_t, 8> bits_{};
};

}  // namespace tv
