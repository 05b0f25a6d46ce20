// The locale's character set.
#include "sys/locale.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string>

namespace sys {

namespace {

bool NamesUtf8(std::string name) {
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
}

// The locale name that decides LC_CTYPE, in the order POSIX gives.
std::string CtypeName() {
  for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return v;
  }
  return {};
}

}  // namespace

bool LocaleUsesUtf8() {
  if (std::setlocale(LC_CTYPE, "") == nullptr) return NamesUtf8(CtypeName());
  const char* cs = nl_langinfo(CODESET);
  return cs && NamesUtf8(cs);
}

}  // namespace sys
