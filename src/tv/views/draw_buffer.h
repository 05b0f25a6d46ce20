// A row of cells that a view fills before it writes the row to the screen
// with WriteLine or WriteBuf.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "tv/backend/driver.h"

namespace tv {

// The widest row a view can write in one piece.
inline constexpr int maxViewWidth = 512;

// Two attributes in one word: the low byte for normal text, the high byte
// for text between ~tildes~ (hot letters).
using TAttrPair = std::uint16_t;
inline TAttrPair MakeAttrPair(std::uint8_t normal, std::uint8_t hot) {
  return static_cast<TAttrPair>(normal | (hot << 8));
}

class TDrawBuffer {
 public:
  // count cells from indent set to c (0: keep the character) and attr (0:
  // keep the attribute).
  void MoveChar(int indent, std::uint8_t c, std::uint8_t attr, int count);
  // Copies str; attr 0 keeps the attributes. Returns the cells written.
  int MoveStr(int indent, std::string_view str, std::uint8_t attr);
  // Copies str, switching between the two attributes at each '~'. Returns the
  // cells written.
  int MoveCStr(int indent, std::string_view str, TAttrPair attrs);
  void MoveBuf(int indent, const TCell* src, int count);
  void PutAttribute(int indent, std::uint8_t attr);
  void PutChar(int indent, std::uint8_t c);

  TCell& operator[](int i) { return cells_[static_cast<std::size_t>(i)]; }
  const TCell& operator[](int i) const { return cells_[static_cast<std::size_t>(i)]; }
  const TCell* Data() const { return cells_.data(); }

 private:
  std::array<TCell, maxViewWidth> cells_{};
};

// The length of a text without its '~' marks.
int CStrLen(std::string_view s);

}  // namespace tv
