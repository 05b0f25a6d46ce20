// The root of every streamable object, and the run-time error codes of the
// object layer.
#pragma once

#include "sys/fatal.h"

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

// Collections, streams and views stop the program through the process-wide
// run-time error.
using sys::RunError;

}  // namespace tv
