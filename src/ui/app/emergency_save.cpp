// Writing and finding emergency copies.
#include "ui/app/emergency_save.h"

#include <dirent.h>

#include <cstdlib>

#include "model/program_file.h"
#include "sys/files.h"
#include "sys/paths.h"
#include "ui/app/basic_window.h"
#include "ui/app/names.h"

namespace ui {
namespace {

// More copies of one file than this mean something else is wrong.
constexpr int kMaxCopies = 1000;

// Matches anywhere in the name, so NONAME with a number or extension counts too. EmergencyBase
// uses it to tell unnamed programs from those with a file.
bool IsNoName(const std::string& name) { return name.find("NONAME") != std::string::npos; }

// The number of an emergency name of bare ("" for .save itself), or -1.
int CopyNumber(const std::string& entry, const std::string& bare) {
  // For bare "A.SBS", "A.SBS.save" gives 0, "A.SBS.save.12" gives 12, and "A.SBS.save.x" gives -1.
  // This must stay in step with the names EmergencyName builds.
  const std::string first = bare + ".save";
  if (entry == first) return 0;
  if (entry.rfind(first + ".", 0) != 0) return -1;
  const std::string digits = entry.substr(first.size() + 1);
  // At most four digits, so atoi cannot overflow.
  if (digits.empty() || digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) return -1;
  return std::atoi(digits.c_str());
}

}  // namespace

std::string EmergencyName(const std::string& path, int n) {
  return n == 0 ? path + ".save" : path + ".save." + std::to_string(n);
}

std::optional<std::string> WriteEmergencyCopy(const model::TBasicProgram& prg, const std::string& path,
                                              std::string* why) {
  sys::TWriteOptions options;
  // Keep makes a taken name come back as Exists instead of being overwritten; the loop below
  // counts on that to move to the next number.
  options.Existing = sys::TExisting::Keep;
  const std::string bytes = model::ProgramFileBytes(prg);
  for (int n = 0; n < kMaxCopies; ++n) {
    const std::string name = EmergencyName(path, n);
    const sys::TWriteResult r = sys::WriteFileSafely(name, bytes, options);
    if (r.Ok()) return name;
    // Only a taken name is worth another number. Any other failure ends the search at once, with
    // its reason in why if the caller passed one.
    if (r.Status != sys::TWriteStatus::Exists) {
      if (why) *why = r.Reason;
      return std::nullopt;
    }
  }
  if (why) *why = "too many emergency copies";
  return std::nullopt;
}

std::optional<std::string> NewestEmergencyCopy(const std::string& path) {
  const sys::TPathParts parts = sys::FSplit(path);
  const std::string bare = parts.Name + parts.Ext;
  // opendir needs a directory name, but the result below is built from parts.Dir, so a path given
  // without a directory comes back without one.
  const std::string dir = parts.Dir.empty() ? std::string("./") : parts.Dir;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return std::nullopt;
  std::optional<std::string> newest;
  sys::TFileStamp newestStamp;
  while (const dirent* e = ::readdir(d)) {
    // The number only tells whether the entry is a copy. The modification time decides which is
    // newest, since a low number may be freed and used again later.
    if (CopyNumber(e->d_name, bare) < 0) continue;
    const std::string full = parts.Dir + e->d_name;
    const sys::TFileStamp s = sys::StampOf(full);
    // The entry can vanish between readdir and the stamp.
    if (!s.Exists) continue;
    if (!newest || s.MtimeSec > newestStamp.MtimeSec ||
        (s.MtimeSec == newestStamp.MtimeSec && s.MtimeNsec > newestStamp.MtimeNsec)) {
      newest = full;
      newestStamp = s;
    }
  }
  ::closedir(d);
  return newest;
}

std::string EmergencyBase(const TBasicEdit& e) { return IsNoName(e.Name) ? sys::FExpand(e.Name) : e.FilePath; }

std::string EmergencySaveAll(tv::TGroup& desk) {
  std::string report;
  for (int i = 0; i < desk.SubViewCount(); ++i) {
    auto* w = dynamic_cast<TBasicWindow*>(desk.At(i));
    if (!w || dynamic_cast<TClipWindow*>(w) || !w->Editor || !w->Editor->Modified) continue;
    const TBasicEdit& e = *w->Editor;
    const std::string base = EmergencyBase(e);
    std::string why;
    std::optional<std::string> written = WriteEmergencyCopy(*e.Prg, base, &why);
    // Beside the file may be impossible (a directory that became
    // read-only, a name too long for the suffix): the current directory.
    const std::string here = sys::FExpand(BareName(base));
    // Tried only if it is a different path, as the same one would fail again. A second failure
    // replaces why, so the report gives the last reason.
    if (!written && here != base) written = WriteEmergencyCopy(*e.Prg, here, &why);
    report += "kobalin: " + e.Name +
              (written ? ": unsaved changes written to " + *written : ": unsaved changes lost: " + why) + "\n";
  }
  return report;
}

}  // namespace ui
