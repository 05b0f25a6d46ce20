// The root of every streamable object, and the run-time error that stops
// the program when an internal precondition is violated.
#pragma once

#include <string>

namespace tv {

// Base of all objects: a virtual destructor (the platform's Done).
class TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = default;
  TObject& operator=(const TObject&) = default;
  virtual ~TObject() = default;
};
using PObject = TObject*;

// Run-time error codes of the platform.
enum : int {
  reStreamRegistration = 212,
  reCollectionIndex = 213,
  reCollectionOverflow = 214,
  reNoData = 215,  // an operation that needs data found none
};

// Stops the program with a clear message on standard error. Before the
// message is written, the fatal hook runs (the screen layer restores the
// terminal there). Never returns.
[[noreturn]] void RunError(int code, const std::string& what);

// Installs the function RunError calls before it writes its message;
// returns the previous one. nullptr removes it.
using TFatalHook = void (*)();
TFatalHook SetFatalHook(TFatalHook hook);

}  // namespace tv
