// A fresh temporary directory per test, removed afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace lnktest {

class TTempDir {
 public:
  TTempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "kobalin-link-XXXXXX").string();
    // mkdtemp fills in the name inside templ; on failure the path stays empty.
    path_ = ::mkdtemp(templ.data()) ? templ : std::string();
  }
  ~TTempDir() {
    std::error_code ec;
    // A test may have taken rights away from the directory; the owner gets them back so that it
    // can be emptied. The error codes keep the destructor from throwing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same directory a second time.
  TTempDir(const TTempDir&) = delete;
  TTempDir& operator=(const TTempDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace lnktest
