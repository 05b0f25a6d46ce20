// Directory listings and path completion for the file dialog.
#include "tv/dialogs/file_list.h"

#include <dirent.h>
#include <sys/stat.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "sys/cp437.h"
#include "sys/paths.h"

namespace tv {

namespace {

// Matches wildcards, reads directories and completes typed names for the file dialog, working on
// code page 437 text. ReadDirectory turns the path into UTF-8 for the system, then turns each name
// back before matching and sorting it. Matching and sorting share Cp437UpCase, so both ignore case
// in the same way. CompleteFileName relies on NormalizePath and ExtensionOf, and tests the length
// last.
bool SameLetter(char a, char b) {
  return Cp437UpCase(static_cast<std::uint8_t>(a)) == Cp437UpCase(static_cast<std::uint8_t>(b));
}

// Iterative glob with backtracking to the last '*'.
bool Glob(std::string_view p, std::string_view n) {
  std::size_t pi = 0, ni = 0, starP = std::string_view::npos, starN = 0;
  while (ni < n.size()) {
    // A '*' in the pattern is kept out of the letter test, or a name that itself contains '*'
    // would use it up as a plain character.
    if (pi < p.size() && (p[pi] == '?' || (p[pi] != '*' && SameLetter(p[pi], n[ni])))) {
      ++pi;
      ++ni;
    } else if (pi < p.size() && p[pi] == '*') {
      starP = pi++;
      starN = ni;
    } else if (starP != std::string_view::npos) {
      // On a mismatch the last '*' takes one more character and matching resumes behind it. For
      // "*ab" on "aab", 'b' fails at the second 'a', starN goes from 0 to 1, and "ab" then matches
      // the rest.
      pi = starP + 1;
      ni = ++starN;
    } else {
      return false;
    }
  }
  while (pi < p.size() && p[pi] == '*') ++pi;
  return pi == p.size();
}

int CompareNames(const std::string& a, const std::string& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const int ca = Cp437UpCase(static_cast<std::uint8_t>(a[i]));
    const int cb = Cp437UpCase(static_cast<std::uint8_t>(b[i]));
    if (ca != cb) return ca < cb ? -1 : 1;
  }
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  // Names that differ only in case are ordered by their bytes. Were they equal, std::sort could
  // leave them in either order.
  return a.compare(b);
}

// The shown form of a name from disk: its code page 437 form, or, when it
// has none, the characters that have one and '?' for the rest.
std::string ShownName(std::string_view os, bool& choosable) {
  if (auto cp = sys::Utf8ToCp437(os)) {
    choosable = true;
    return *cp;
  }
  choosable = false;
  std::string out;
  std::size_t pos = 0;
  while (pos < os.size()) {
    auto c = sys::DecodeUtf8(os, pos);
    auto b = c ? sys::UnicodeToCp437(*c) : std::nullopt;
    // Bytes below 0x20 are control characters in plain text, so they are shown as '?' too.
    out.push_back(b && *b >= 0x20 ? static_cast<char>(*b) : '?');
  }
  return out;
}

}  // namespace

bool HasWildcards(std::string_view s) { return s.find_first_of("*?") != std::string_view::npos; }

bool WildcardMatch(std::string_view pattern, std::string_view name) {
  if (Glob(pattern, name)) return true;
  // "*.*" fails on "README" for want of a dot, so the pattern is tried again as "*", which
  // matches.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" && name.find('.') == std::string_view::npos)
    return Glob(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

std::string OsPathFromCp437(std::string_view path) { return sys::Cp437ToUtf8(path); }

std::optional<std::string> Cp437FromOsPath(std::string_view path) { return sys::Utf8ToCp437(path); }

std::optional<std::vector<TSearchRec>> ReadDirectory(const std::string& dir, std::string_view wildcard,
                                                     std::string* error) {
  // An empty dir becomes "./", which also keeps osDir from being empty where its first and last
  // characters are read below.
  const std::string osDir = OsPathFromCp437(dir.empty() ? std::string("./") : dir);
  DIR* d = ::opendir(osDir.c_str());
  if (!d) {
    if (error) *error = std::strerror(errno);
    return std::nullopt;
  }
  std::vector<TSearchRec> files, dirs;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view os = e->d_name;
    // This also drops the system's own "." and ".."; the latter is added at the end of the list.
    if (os.empty() || os[0] == '.') continue;
    struct stat st {};
    const std::string full = osDir + (osDir.back() == '/' ? "" : "/") + std::string(os);
    if (::stat(full.c_str(), &st) != 0) continue;  // a dangling link offers nothing
    TSearchRec r;
    r.OsName = std::string(os);
    r.Name = ShownName(os, r.Choosable);
    r.Size = static_cast<std::int64_t>(st.st_size);
    r.Time = static_cast<std::int64_t>(st.st_mtime);
    // stat follows links, so a link to a directory counts as one. Directories are kept whatever
    // the wildcard, so the user can still move through them.
    if (S_ISDIR(st.st_mode)) {
      r.Directory = true;
      dirs.push_back(std::move(r));
    } else if (S_ISREG(st.st_mode) && WildcardMatch(wildcard, r.Name)) {
      // Devices and pipes are left out: opening one would hang or harm.
      files.push_back(std::move(r));
    }
  }
  ::closedir(d);
  auto byName = [](const TSearchRec& a, const TSearchRec& b) { return CompareNames(a.Name, b.Name) < 0; };
  std::sort(files.begin(), files.end(), byName);
  std::sort(dirs.begin(), dirs.end(), byName);
  for (auto& r : dirs) files.push_back(std::move(r));
  // The path is made absolute and normalized before the test, so "/usr/../" is seen to be the root
  // and gets no "..".
  if (NormalizePath(osDir[0] == '/' ? osDir : sys::FExpand(osDir)) != "/") {
    TSearchRec up;
    up.Name = up.OsName = "..";
    up.Directory = true;
    files.push_back(std::move(up));
  }
  return files;
}

std::string NormalizePath(std::string_view path) {
  const bool absolute = !path.empty() && path[0] == '/';
  std::vector<std::string_view> parts;
  bool trailing = false;  // whether the result names a directory
  std::size_t pos = 0;
  // The <= lets a final slash give one more, empty part: "/a/b/" ends with an empty part that sets
  // trailing, while "/a/b" ends with "b".
  while (pos <= path.size()) {
    std::size_t end = path.find('/', pos);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view part = path.substr(pos, end - pos);
    pos = end + 1;
    if (part.empty()) {
      trailing = true;
      continue;
    }
    trailing = part == "." || part == "..";
    if (part == ".") continue;
    if (part == "..") {
      // A ".." removes the name before it. With none to remove it is dropped from an absolute path
      // and kept in a relative one: "/../a" becomes "/a", but "../../a" stays as it is.
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (!absolute)
        parts.push_back(part);
      continue;
    }
    parts.push_back(part);
  }
  std::string out = absolute ? "/" : "";
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += '/';
    out += parts[i];
  }
  if (trailing && !parts.empty()) out += '/';
  if (out.empty()) out = absolute ? "/" : "./";
  return out;
}

std::string_view ExtensionOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  // A leading dot starts a name and not an extension, so ".profile" has none.
  if (dot == std::string_view::npos || dot == 0) return {};
  return name.substr(dot);
}

std::optional<std::string> CompleteFileName(std::string_view dir, std::string_view typed, std::string_view wildcard) {
  if (typed.empty()) return std::nullopt;
  std::string path(typed);
  if (path[0] != '/') {
    std::string base(dir);
    if (!base.empty() && base.back() != '/') base += '/';
    path = base + path;
  }
  path = NormalizePath(path);
  // "FOO" with "*.SBS" becomes "FOO.SBS", while "*.*" adds nothing. "FOO." counts as having an
  // extension, so it is left alone.
  if (path.back() != '/' && ExtensionOf(path).empty()) {
    const std::string_view ext = ExtensionOf(wildcard);
    if (ext.size() > 1 && !HasWildcards(ext)) path += ext;
  }
  // Tested last, because normalizing can shorten the path and the extension lengthens it.
  if (path.size() > MaxFilePath) return std::nullopt;
  return path;
}

}  // namespace tv
