// Texts with a hot letter marked as ~X~, and the layout of static text:
// line breaks, word wrap and the centring mark (character 3). Inline, so
// every view library that draws text has them without linking more.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sys/cp437_case.h"
#include "tv/backend/keys.h"

namespace tv {

// One laid-out row of static text.
struct TTextRow {
  std::string Text;
  bool Centred = false;
};

// The hot letter of a ~marked~ text in upper case, or 0.
inline char HotKeyLetter(std::string_view s) {
  const std::size_t p = s.find('~');
  if (p == std::string_view::npos || p + 1 >= s.size() || s[p + 1] == '~') return 0;
  return static_cast<char>(Cp437UpCase(static_cast<std::uint8_t>(s[p + 1])));
}

// Whether a key event (key code and character) chooses this hot letter:
// Alt with the letter, or, when plainOk, the letter alone.
inline bool IsHotKey(std::string_view s, std::uint16_t keyCode, std::uint8_t charCode, bool plainOk) {
  const char hot = HotKeyLetter(s);
  if (!hot) return false;
  const std::uint16_t alt = GetAltCode(hot);
  if (alt && keyCode == alt) return true;
  return plainOk && charCode && Cp437UpCase(charCode) == static_cast<std::uint8_t>(hot);
}

// Breaks text into rows of at most width characters: CR, LF and CR LF end a
// row, words wrap at blanks (a word longer than a row is cut), and a row
// that starts with character 3 is centred up to the next line break.
inline std::vector<TTextRow> LayoutStaticText(std::string_view text, int width) {
  std::vector<TTextRow> rows;
  if (width <= 0) return rows;
  const auto w = static_cast<std::size_t>(width);
  std::size_t i = 0;
  bool centred = false;
  while (i < text.size()) {
    // One paragraph: up to the next line break.
    std::size_t end = text.find_first_of("\r\n", i);
    if (end == std::string_view::npos) end = text.size();
    std::string_view para = text.substr(i, end - i);
    if (!para.empty() && para[0] == '\x03') {
      centred = true;
      para.remove_prefix(1);
    }
    if (para.empty()) rows.push_back({"", centred});
    while (!para.empty()) {
      std::size_t take = para.size();
      if (take > w) {
        // Break after the last blank that fits, else cut the word.
        const std::size_t blank = para.substr(0, w + 1).rfind(' ');
        take = (blank != std::string_view::npos && blank > 0) ? blank : w;
      }
      std::string_view row = para.substr(0, take);
      while (!row.empty() && row.back() == ' ') row.remove_suffix(1);
      rows.push_back({std::string(row), centred});
      para.remove_prefix(take);
      while (!para.empty() && para[0] == ' ') para.remove_prefix(1);
    }
    // Centring lasts to the end of its paragraph.
    centred = false;
    if (end < text.size()) {
      i = end + 1;
      if (text[end] == '\r' && i < text.size() && text[i] == '\n') ++i;
      if (i == text.size()) break;
    } else {
      i = end;
    }
  }
  return rows;
}

}  // namespace tv
