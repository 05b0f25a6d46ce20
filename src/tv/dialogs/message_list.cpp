// The message box with a list.
#include "tv/dialogs/message_list.h"

#include <algorithm>
#include <memory>

#include "tv/dialogs/dialog.h"
#include "tv/dialogs/list_box.h"
#include "tv/dialogs/message_box.h"
#include "tv/dialogs/static_text.h"
#include "tv/views/application.h"
#include "tv/views/desktop.h"
#include "tv/views/hot_text.h"
#include "tv/views/scroll_bar.h"

namespace tv {

namespace {

// Sizes a modal dialog around a list and runs it. MessageList counts the wrapped rows of both
// texts through TextRows, derives the width, the list height and the box height from them, then
// inserts the views from top to bottom with a running y. The size and the placing use the same row
// counts, so a change to one needs the same change in the other.
int TextRows(const std::string& text, int width) {
  return text.empty() ? 0 : static_cast<int>(LayoutStaticText(text, width).size());
}

}  // namespace

std::uint16_t MessageList(const std::string& heading, const std::vector<std::string>& rows, const std::string& footing,
                          std::uint16_t options) {
  TProgram* app = TProgram::Application;
  if (!app) return cmCancel;
  TGroup* host = (options & mfInsertInApp) || !app->DeskTop ? static_cast<TGroup*>(app) : app->DeskTop;
  // Wide enough for the longest row beside its scroll bar, as the screen
  // allows; as tall as the rows need.
  std::size_t longest = 0;
  for (const auto& r : rows) longest = std::max(longest, r.size());
  // A longest row of 50 gives w = 57, and the list from column 3 to w - 3 is 51 wide. The inner
  // max keeps the upper bound at 40 or more, since std::clamp needs ordered bounds.
  const int w = std::clamp(static_cast<int>(longest) + 7, 40, std::max(40, host->Size.X));
  const int textW = w - 5;
  const int headRows = TextRows(heading, textW), footRows = TextRows(footing, textW);
  const int fixed = headRows + footRows + 8;
  // An empty list still gets one row; on a host 25 high with fixed = 10, a hundred rows get 15 and
  // scroll.
  const int listRows = std::clamp(static_cast<int>(rows.size()), 1, std::max(1, host->Size.Y - fixed));
  const int h = fixed + listRows;

  TRect r(0, 0, w, h);
  r.Move(std::max(0, (host->Size.X - w) / 2), std::max(0, (host->Size.Y - h) / 2));
  auto dialog = std::make_unique<TDialog>(r, MessageBoxTitle(options));
  int y = 2;
  if (headRows) {
    dialog->Insert(new TStaticText(TRect(3, y, w - 2, y + headRows), heading));
    y += headRows + 1;
  }
  auto* bar = new TScrollBar(TRect(w - 3, y, w - 2, y + listRows));
  dialog->Insert(bar);
  auto* list = new TListBox(TRect(3, y, w - 3, y + listRows), 1, bar);
  dialog->Insert(list);
  list->NewList(rows);
  y += listRows + 1;
  if (footRows) dialog->Insert(new TStaticText(TRect(3, y, w - 2, y + footRows), footing));

  InsertMessageButtons(*dialog, options);
  // The list takes the arrow keys; Enter presses the default button.
  list->Select();
  return host->ExecView(dialog.get());
}

}  // namespace tv
