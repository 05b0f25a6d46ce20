// Palettes: a byte string whose entry i (counted from 1) maps a view's
// colour index to an index of its owner's palette, or at the top of the
// view tree to a PC text attribute.
#pragma once

#include <cstdint>
#include <string>

namespace tv {

class TPalette {
 public:
  TPalette() = default;
  explicit TPalette(std::string entries) : data_(std::move(entries)) {}
  TPalette(const char* entries, std::size_t len) : data_(entries, len) {}

  std::size_t Size() const { return data_.size(); }
  bool Empty() const { return data_.empty(); }
  // Entry index (1-based); 0 for an index outside the palette.
  std::uint8_t operator[](std::size_t index) const {
    return index >= 1 && index <= data_.size() ? static_cast<std::uint8_t>(data_[index - 1]) : 0;
  }
  const std::string& Data() const { return data_; }

 private:
  std::string data_;
};

}  // namespace tv
