/*
 * Fills a row of cells in memory, clipping every write to columns 0 to maxViewWidth - 1, so
 * callers may pass a start column that is negative or too far right.
 */
#include "tv/views/draw_buffer.h"

namespace tv {

void TDrawBuffer::MoveChar(int indent, std::uint8_t c, std::uint8_t attr, int count) {
  for (int i = indent; i < indent + count && i < maxViewWidth; ++i) {
    if (i < 0) continue;
    if (c) cells_[static_cast<std::size_t>(i)].Ch = c;
    if (attr) cells_[static_cast<std::size_t>(i)].Attr = attr;
  }
}

int TDrawBuffer::MoveStr(int indent, std::string_view str, std::uint8_t attr) {
  int n = 0;
  for (char ch : str) {
    int i = indent + n;
    if (i >= maxViewWidth) break;
    if (i >= 0) {
      cells_[static_cast<std::size_t>(i)].Ch = static_cast<std::uint8_t>(ch);
      if (attr) cells_[static_cast<std::size_t>(i)].Attr = attr;
    }
    // Cells clipped on the left count too: "abcd" at indent -2 stores c and d in columns 0 and 1
    // and returns 4.
    ++n;
  }
  return n;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view str, TAttrPair attrs) {
  bool hot = false;
  int n = 0;
  for (char ch : str) {
    if (ch == '~') {
      hot = !hot;
      continue;
    }
    int i = indent + n;
    if (i >= maxViewWidth) break;
    if (i >= 0) {
      cells_[static_cast<std::size_t>(i)].Ch = static_cast<std::uint8_t>(ch);
      // Unlike MoveStr, an attribute of 0 is stored here, not taken as "keep".
      cells_[static_cast<std::size_t>(i)].Attr = static_cast<std::uint8_t>(hot ? attrs >> 8 : attrs & 0xFF);
    }
    ++n;
  }
  return n;
}

void TDrawBuffer::MoveBuf(int indent, const TCell* src, int count) {
  for (int k = 0; k < count; ++k) {
    int i = indent + k;
    if (i >= maxViewWidth) break;
    if (i >= 0) cells_[static_cast<std::size_t>(i)] = src[k];
  }
}

// Zero is an ordinary value here and in PutChar, whereas MoveChar would leave the cell's old
// value.
void TDrawBuffer::PutAttribute(int indent, std::uint8_t attr) {
  if (indent >= 0 && indent < maxViewWidth) cells_[static_cast<std::size_t>(indent)].Attr = attr;
}

void TDrawBuffer::PutChar(int indent, std::uint8_t c) {
  if (indent >= 0 && indent < maxViewWidth) cells_[static_cast<std::size_t>(indent)].Ch = c;
}

int CStrLen(std::string_view s) {
  int n = 0;
  // Matches what MoveCStr returns for text that is not cut at the right edge: "~F~ile" gives 4.
  for (char c : s)
    if (c != '~') ++n;
  return n;
}

}  // namespace tv
