// The file dialog's behaviour without its views: the current directory and
// wildcard, the listing, and what becomes of a typed name or a chosen entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tv/dialogs/file_list.h"

namespace tv {

class TFileChooser {
 public:
  // What accepting a name or an entry did.
  enum class TAction {
    Refused,      // nothing chosen; Message says why
    NewWildcard,  // the name was a wildcard: the listing shows it now
    ChangedDir,   // the name or entry was a directory: it is listed now
    Chosen,       // Path holds the full path of the chosen file
  };

  // aWildCard may carry a directory ("/home/u/*.SBS"); without one the
  // current directory is listed.
  explicit TFileChooser(std::string_view aWildCard);

  const std::string& Dir() const { return dir_; }  // ends in '/'
  const std::string& WildCard() const { return wildCard_; }
  const std::vector<TSearchRec>& Items() const { return items_; }
  // Why the directory could not be read, or "".
  const std::string& ReadError() const { return readError_; }

  // Lists the directory again.
  void Refresh();

  // The user confirmed the typed text.
  TAction Accept(std::string_view typed);
  // The user chose entry i of Items.
  TAction Choose(int i);

  std::string Path;     // after Chosen
  std::string Message;  // after Refused

 private:
  TAction ChangeDir(const std::string& dir);

  std::string dir_;
  std::string wildCard_;
  std::vector<TSearchRec> items_;
  std::string readError_;
};

// The current directory as code page 437 text ending in '/'; "/" when it
// has no code page 437 form.
std::string CurrentDirCp437();

}  // namespace tv
