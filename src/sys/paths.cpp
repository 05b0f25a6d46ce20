// Paths of the program and of the files it names.
#include "sys/paths.h"

#include <sys/stat.h>
#include <unistd.h>

namespace sys {

std::string GetProgramDir() {
  char buf[4096];
  // readlink adds no terminating zero, so the string is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "./";
  std::string path(buf, static_cast<std::size_t>(n));
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return "./";
  return path.substr(0, slash + 1);
}

std::string FExpand(std::string_view name) {
  std::string n(name);
  if (!n.empty() && n[0] == '/') return n;
  char buf[4096];
  if (!::getcwd(buf, sizeof buf)) return n;
  std::string cwd(buf);
  // In the root directory getcwd gives "/", which already ends in a slash; "a" then becomes "/a",
  // not "//a".
  if (cwd.empty() || cwd.back() != '/') cwd += '/';
  return cwd + n;
}

TPathParts FSplit(std::string_view path) {
  TPathParts p;
  auto slash = path.rfind('/');
  std::string_view rest = path;
  if (slash != std::string_view::npos) {
    p.Dir = std::string(path.substr(0, slash + 1));
    rest = path.substr(slash + 1);
  }
  auto dot = rest.rfind('.');
  // A leading dot belongs to the name: ".kcf" has no extension, while "/a/b.tar.gz" splits into
  // "/a/", "b.tar" and ".gz".
  if (dot != std::string_view::npos && dot != 0) {
    p.Name = std::string(rest.substr(0, dot));
    p.Ext = std::string(rest.substr(dot));
  } else {
    p.Name = std::string(rest);
  }
  return p;
}

// True for a directory too; false for a symbolic link whose target is gone.
bool FileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace sys
