/*
 * Builds the program's resource objects from one table that pairs a key with a builder function.
 * Listing the keys, making a single object and filling a resource file all walk that same table,
 * so a new row reaches all three. No object is kept here: a lookup runs the builder afresh and
 * hands the result to the caller.
 */
#include "res/resources.h"

#include "res/builders.h"

namespace res {

namespace {

struct TEntry {
  std::string_view Key;
  std::unique_ptr<tv::TObject> (*Make)();
};

const TEntry entries[] = {
    {"HauptMenu", MakeMenuBar},
    {"StatusLine", MakeStatusLine},
    {"AboutDlg", MakeAboutDlg},
    {"KommConf", MakeKommConf},
    {"LoadInfoBox", MakeLoadInfoBox},
    {"PutInfoBox", MakePutInfoBox},
    {"InputLine", MakeInputLine},
    {"ShowInfo", MakeShowInfo},
    {"InsertDlg", MakeInsertDlg},
    {"CopyDlg", MakeCopyDlg},
    {"Renum", MakeRenum},
    {"BasisAdrDlg", MakeBasisAdrDlg},
    {"GotoDlg", MakeGotoDlg},
    {"TapeNameDlg", MakeTapeNameDlg},
    {"TapePlayBox", MakeTapePlayBox},
    {"TapeRecordBox", MakeTapeRecordBox},
    {"Textdateien", MakeTextdateien},
    {"FindDlg", MakeFindDlg},
    {"ReplaceDlg", MakeReplaceDlg},
};

}  // namespace

const std::vector<std::string_view>& ResourceKeys() {
  static const std::vector<std::string_view> keys = [] {
    std::vector<std::string_view> k;
    for (const auto& e : entries) k.push_back(e.Key);
    return k;
  }();
  return keys;
}

std::unique_ptr<tv::TObject> MakeResource(std::string_view key) {
  for (const auto& e : entries)
    if (e.Key == key) return e.Make();
  return nullptr;
}

bool BuildResources(tv::TResourceFile& file) {
  bool ok = true;
  for (const auto& e : entries) {
    auto obj = e.Make();
    // Put stands before ok, so it still runs for the remaining entries after one has failed.
    ok = file.Put(obj.get(), e.Key) && ok;
  }
  return file.Flush() && ok;
}

}  // namespace res
