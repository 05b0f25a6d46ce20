// Hot letters and the layout of static text.
#include <gtest/gtest.h>

#include "tv/backend/keys.h"
#include "tv/views/hot_text.h"

namespace tv {
namespace {

TEST(HotTextTest, Letter) {
  EXPECT_EQ(HotKeyLetter("~N~ame"), 'N');
  // The letter comes back in upper case, whatever its case in the text.
  EXPECT_EQ(HotKeyLetter("O~p~en"), 'P');
  EXPECT_EQ(HotKeyLetter("plain"), 0);
  EXPECT_EQ(HotKeyLetter("~"), 0);
}

TEST(HotTextTest, AltAlwaysPlainOnlyWhenAllowed) {
  EXPECT_TRUE(IsHotKey("~N~ame", kbAltN, 0, false));
  EXPECT_FALSE(IsHotKey("~N~ame", 'n', 'n', false));
  EXPECT_TRUE(IsHotKey("~N~ame", 'n', 'n', true));
  EXPECT_FALSE(IsHotKey("~N~ame", kbAltM, 0, true));
  EXPECT_FALSE(IsHotKey("Name", kbAltN, 0, true));
}

// Marks centred rows with a leading "^" so that text and alignment are compared together.
std::vector<std::string> Rows(std::string_view text, int width) {
  std::vector<std::string> out;
  for (const auto& r : LayoutStaticText(text, width)) out.push_back((r.Centred ? "^" : "") + r.Text);
  return out;
}

TEST(HotTextTest, Layout) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Rows("one two three", 7), (V{"one two", "three"}));
  // A word longer than the width is cut into full rows.
  EXPECT_EQ(Rows("abcdefghij", 4), (V{"abcd", "efgh", "ij"}));
  EXPECT_EQ(Rows("a\r\nb\nc\rd", 10), (V{"a", "b", "c", "d"}));
  // The blank line is kept, but the final break adds no empty row.
  EXPECT_EQ(Rows("a\n\nb\n", 10), (V{"a", "", "b"}));
  // The literal is split because the hex escape would otherwise swallow the "ce" of "centred".
  // Centring lasts for both wrapped rows and ends at the line break.
  EXPECT_EQ(Rows("\x03"
                 "centred text\nleft",
                 8),
            (V{"^centred", "^text", "left"}));
  EXPECT_EQ(Rows("x", 0), V{});
}

}  // namespace
}  // namespace tv
