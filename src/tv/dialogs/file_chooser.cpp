// File dialog behaviour.
#include "tv/dialogs/file_chooser.h"

#include <sys/stat.h>
#include <unistd.h>

namespace tv {
namespace {

// Keeps a directory, a wildcard and the listing they give, and turns typed text or a picked entry
// into a new listing, a chosen path or a refusal. Accept and Choose clear Message first, then set
// Path, relist, or leave the reason for refusing in Message. Refresh lists whatever dir_ and
// wildCard_ hold, so both are set before it runs. dir_ ends in '/', which lets names be appended
// to it directly.
bool IsDirectory(const std::string& cp437Path) {
  struct stat st {};
  return ::stat(OsPathFromCp437(cp437Path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string WithSlash(std::string d) {
  if (d.empty() || d.back() != '/') d += '/';
  return d;
}

}  // namespace

std::string CurrentDirCp437() {
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) return "/";
  auto cp = Cp437FromOsPath(buf);
  return cp ? WithSlash(*cp) : std::string("/");
}

TFileChooser::TFileChooser(std::string_view aWildCard) {
  std::string w(aWildCard.empty() ? std::string_view("*.*") : aWildCard);
  const std::size_t slash = w.rfind('/');
  std::string dir = CurrentDirCp437();
  if (slash != std::string::npos) {
    const std::string part = w.substr(0, slash + 1);
    dir = NormalizePath(part[0] == '/' ? part : dir + part);
    w = w.substr(slash + 1);
  }
  wildCard_ = w.empty() ? "*.*" : w;
  dir_ = WithSlash(dir);
  Refresh();
}

void TFileChooser::Refresh() {
  readError_.clear();
  auto list = ReadDirectory(dir_, wildCard_, &readError_);
  if (list) {
    items_ = std::move(*list);
  } else {
    // A failed read empties the list, so that entries of the former directory are not shown under
    // the new one.
    items_.clear();
  }
}

TFileChooser::TAction TFileChooser::ChangeDir(const std::string& dir) {
  const std::string d = WithSlash(NormalizePath(dir));
  if (!IsDirectory(d)) {
    Message = "Invalid directory";
    return TAction::Refused;
  }
  dir_ = d;
  Refresh();
  return TAction::ChangedDir;
}

TFileChooser::TAction TFileChooser::Accept(std::string_view typedText) {
  Message.clear();
  std::string typed(typedText);
  while (!typed.empty() && typed.back() == ' ') typed.pop_back();
  while (!typed.empty() && typed.front() == ' ') typed.erase(0, 1);
  if (typed.empty()) {
    Message = "Invalid file name";
    return TAction::Refused;
  }
  const std::string full = typed[0] == '/' ? typed : dir_ + typed;
  if (HasWildcards(typed)) {
    // A slash is found in any case: full starts with one or with dir_, which ends in one.
    const std::size_t slash = full.rfind('/');
    const std::string dirPart = full.substr(0, slash + 1);
    const std::string pattern = full.substr(slash + 1);
    if (HasWildcards(dirPart) || pattern.empty()) {
      Message = "Invalid file name";
      return TAction::Refused;
    }
    if (!IsDirectory(dirPart)) {
      Message = "Invalid directory";
      return TAction::Refused;
    }
    dir_ = WithSlash(NormalizePath(dirPart));
    wildCard_ = pattern;
    Refresh();
    return TAction::NewWildcard;
  }
  // A trailing '/' asks for a directory even if none exists, so the refusal speaks of the
  // directory and not of a file name.
  if (typed.back() == '/' || IsDirectory(full)) return ChangeDir(full);
  auto path = CompleteFileName(dir_, typed, wildCard_);
  if (!path) {
    Message = "File name too long";
    return TAction::Refused;
  }
  // The file itself need not exist, but its directory must, so a new name can be given.
  const std::size_t slash = path->rfind('/');
  if (!IsDirectory(path->substr(0, slash + 1))) {
    Message = "Invalid directory";
    return TAction::Refused;
  }
  Path = *path;
  return TAction::Chosen;
}

TFileChooser::TAction TFileChooser::Choose(int i) {
  Message.clear();
  if (i < 0 || i >= static_cast<int>(items_.size())) {
    Message = "No file chosen";
    return TAction::Refused;
  }
  const TSearchRec& r = items_[static_cast<std::size_t>(i)];
  if (!r.Choosable) {
    Message = "This name cannot be used";
    return TAction::Refused;
  }
  if (r.Directory) return ChangeDir(dir_ + r.Name);
  const std::string path = dir_ + r.Name;
  if (path.size() > MaxFilePath) {
    Message = "File name too long";
    return TAction::Refused;
  }
  Path = path;
  return TAction::Chosen;
}

}  // namespace tv
