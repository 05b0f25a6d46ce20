// Where the application looks for its resource file, and opening the first
// place that holds one.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tv/objects/resource_file.h"

namespace ui {

// The places of Kobalin.RES in the order they are tried: beside the
// program (prgDir, ending in '/'), in ../share/kobalin/ relative to it (the
// installed layout), and in the current directory.
std::vector<std::string> ResFilePlaces(const std::string& prgDir);

struct TResFileSearch {
  // The file of the place that ended the search (refused and empty when
  // none opened); never null.
  std::unique_ptr<tv::TResourceFile> File;
  // Index of that place, -1 when no place had a file to open.
  int Place = -1;
  bool Found() const { return Place >= 0 && File->Ok(); }
};

// Tries the places in order. A place where the file does not open leads to
// the next; a file that opens ends the search, usable or not.
TResFileSearch OpenResFile(const std::vector<std::string>& places);

}  // namespace ui
