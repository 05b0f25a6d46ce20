// Run-time errors.
#include "sys/fatal.h"

#include <cstdio>
#include <cstdlib>

#include "sys/temp_cleanup.h"

namespace sys {
namespace {
TFatalHook g_fatalHook = nullptr;
}

TFatalHook SetFatalHook(TFatalHook hook) {
  TFatalHook old = g_fatalHook;
  g_fatalHook = hook;
  return old;
}

void RunError(int code, const std::string& what) {
  // A write cut short here leaves its old file; its temporary file goes.
  RemoveTempNow();
  if (TFatalHook hook = g_fatalHook) {
    g_fatalHook = nullptr;  // a failing hook must not recurse
    hook();
  }
  std::fprintf(stderr, "kobalin: runtime error %d: %s\n", code, what.c_str());
  std::fflush(stderr);
  std::_Exit(code);
}

}  // namespace sys
