/*
 * Stands between the application and its real dialog host, passing most calls straight through.
 * FileDialog is answered here from random draws without showing anything, and Print is forwarded
 * but counted. The public counters are read by the run once it ends.
 */
#include "monkey_host.h"

#include "tv/views/commands.h"

namespace monkey {

// Neither real nor rng is owned, so both must outlive the calls made here. Draws advance the
// caller's generator, so an extra one shifts everything the seed produces afterwards.
TMonkeyHost::TMonkeyHost(ui::TDialogHost* real, TMonkeyRng& rng, std::string dir)
    : real_(real), rng_(rng), dir_(std::move(dir)) {}

// FileDialog picks by index, so adding or reordering names changes what a given seed does.
const std::vector<std::string>& TMonkeyHost::FileChoices() {
  // Good files, a missing one, a damaged one, a directory in a file's
  // place, a file in a subdirectory and the text files for the import.
  static const std::vector<std::string> names = {
      "A.SBS", "B.SBS", "missing.SBS", "junk.SBS",  "dir.SBS",       "sub/C.SBS",
      "A.ASC", "T.ASC", "bad.ASC",     "sub/U.ASC", "dir.SBS/X.SBS",
  };
  return names;
}

std::uint16_t TMonkeyHost::ExecResDialog(std::string_view key, void* data) { return real_->ExecResDialog(key, data); }

bool TMonkeyHost::HasDialog(std::string_view key) { return real_->HasDialog(key); }

std::uint16_t TMonkeyHost::ExecResDialogTitled(std::string_view key, const std::string& title, void* data) {
  return real_->ExecResDialogTitled(key, title, data);
}

std::uint16_t TMonkeyHost::MessageBox(const std::string& text, ui::TBoxKind kind, std::uint16_t buttons) {
  return real_->MessageBox(text, kind, buttons);
}

std::uint16_t TMonkeyHost::MessageBoxRect(const tv::TRect& r, const std::string& text, ui::TBoxKind kind,
                                          std::uint16_t buttons) {
  return real_->MessageBoxRect(r, text, kind, buttons);
}

std::uint16_t TMonkeyHost::FileDialog(const std::string&, const std::string&, const std::string&,
                                      ui::TFileButton button, std::string& path) {
  ++FileDialogs;
  // A cancelled dialog is already counted and leaves path untouched.
  if (rng_.Chance(25)) return tv::cmCancel;
  const auto& names = FileChoices();
  // With 11 names the index runs from 0 to 10; a draw of 5 gives dir_ plus "/sub/C.SBS".
  path = dir_ + "/" + names[static_cast<std::size_t>(rng_.Below(static_cast<int>(names.size())))];
  return button == ui::fbOpen ? tv::cmFileOpen : tv::cmOK;
}

std::string TMonkeyHost::Print(std::string_view text) {
  ++Prints;
  std::string r = real_->Print(text);
  // A non-empty result counts as a failure and still goes back to the caller unchanged.
  if (!r.empty()) ++PrintFailures;
  return r;
}

}  // namespace monkey
