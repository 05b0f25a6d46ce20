// The start hint on the desktop.
#include "ui/app/start_hint.h"

#include <algorithm>

#include "tv/views/group.h"

namespace ui {

TStartHintBackground::TStartHintBackground(const tv::TRect& bounds, std::uint8_t pattern,
                                           std::function<std::string()> hint)
    : TBackground(bounds, pattern), hint_(std::move(hint)) {}

// The background is itself a subview of its owner, so a count of 1 means that nothing else is
// there. Testing hint_ as well lets Draw call it without a further check.
bool TStartHintBackground::HintShown() const { return Owner && Owner->SubViewCount() == 1 && hint_; }

void TStartHintBackground::Draw() {
  TBackground::Draw();
  if (!HintShown() || Size.Y < 1) return;
  const std::string hint = hint_();
  if (hint.empty()) return;
  const std::string text = " " + hint + " ";
  // Cutting to Size.X keeps the start column from going negative: 42 characters on 80 columns
  // start at 19.
  const int width = std::min(static_cast<int>(text.size()), Size.X);
  tv::TDrawBuffer b;
  b.MoveStr(0, std::string_view(text).substr(0, static_cast<std::size_t>(width)), GetColor(std::uint8_t{1}));
  WriteLine((Size.X - width) / 2, Size.Y / 2, width, 1, b);
}

}  // namespace ui
