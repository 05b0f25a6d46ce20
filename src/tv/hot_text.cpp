// Hot letters and static text layout.
#include "tv/hot_text.h"

#include "tv/backend/keys.h"
#include "tv/file_list.h"

namespace tv {

// Finds and matches the letter marked by tildes, and breaks static text into rows. IsHotKey
// compares a key with the upper-case result of HotLetter, so case does not matter.
// LayoutStaticText works on its own: it splits the text into paragraphs at line breaks, then wraps
// each to the width.
char HotLetter(std::string_view s) {
  const std::size_t p = s.find('~');
  if (p == std::string_view::npos || p + 1 >= s.size() || s[p + 1] == '~') return 0;
  return static_cast<char>(Cp437UpCase(static_cast<std::uint8_t>(s[p + 1])));
}

bool IsHotKey(std::string_view s, std::uint16_t keyCode, std::uint8_t charCode, bool plainOk) {
  const char hot = HotLetter(s);
  if (!hot) return false;
  const std::uint16_t alt = GetAltCode(hot);
  if (alt && keyCode == alt) return true;
  return plainOk && charCode && Cp437UpCase(charCode) == static_cast<std::uint8_t>(hot);
}

std::vector<TTextRow> LayoutStaticText(std::string_view text, int width) {
  std::vector<TTextRow> rows;
  // With a width of 0 the wrapping loop below would take nothing and not end.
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
      // CR LF counts as one break, but LF CR as two, with an empty row between.
      if (text[end] == '\r' && i < text.size() && text[i] == '\n') ++i;
      if (i == text.size()) break;
    } else {
      i = end;
    }
  }
  return rows;
}

}  // namespace tv
