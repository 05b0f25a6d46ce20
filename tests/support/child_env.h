// The environment for a program a test starts: the test's own, with the
// locale fixed, so what the program prints does not depend on the machine.
#pragma once

#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

// environ without LC_*, LANG and LANGUAGE, plus LC_ALL=locale.
inline std::vector<std::string> EnvironmentWithLocale(const std::string& locale) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    if (v.rfind("LC_", 0) == 0 || v.rfind("LANG=", 0) == 0 || v.rfind("LANGUAGE=", 0) == 0) continue;
    env.push_back(v);
  }
  env.push_back("LC_ALL=" + locale);
  return env;
}

// The words as the null-ended array exec and posix_spawn take; valid while
// words lives unchanged.
inline std::vector<char*> CStrings(std::vector<std::string>& words) {
  std::vector<char*> out;
  for (auto& w : words) out.push_back(w.data());
  out.push_back(nullptr);
  return out;
}

}  // namespace testsupport
