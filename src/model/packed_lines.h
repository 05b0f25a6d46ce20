// A run of lines of one merge area kept compactly (the stored forms end to
// end), together with the merge area's capacity figures, so that the run can
// leave a program and come back byte for byte.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/line_collection.h"

namespace model {

// Limit and delta of a collection: both are part of a program file.
struct TCollShape {
  int Limit = 0;
  int Delta = 0;
  friend bool operator==(const TCollShape&, const TCollShape&) = default;
};

TCollShape ShapeOf(const tv::TCollection& c);
// Sets limit and delta; the limit never drops below the item count.
void SetShape(tv::TCollection& c, const TCollShape& shape);

class TPackedLines {
 public:
  TPackedLines() = default;
  // Lines first .. first + count - 1 of area.
  TPackedLines(const TLineCollection& area, int first, int count);

  int Count() const { return static_cast<int>(starts_.size()) - 1; }
  std::string_view Line(int i) const;
  // The heap the run occupies.
  std::size_t Bytes() const;
  // True when line i of the run is the line at position at of area.
  bool SameLine(int i, const TLineCollection& area, int at) const { return Line(i) == area.LineAt(at)->Data(); }
  // Lines first .. first + count - 1 of this run.
  TPackedLines Slice(int first, int count) const;
  // New line objects in order; the caller owns them.
  std::vector<TBasicLine*> Unpack() const;

 private:
  std::string bytes_;
  // Where each line starts in bytes_, and one entry for the end.
  std::vector<std::uint32_t> starts_{0};
};

// Takes lines at .. at + count - 1 out of area and frees them; returns what
// they were.
TPackedLines CutRun(TLineCollection& area, int at, int count);
// Puts the lines of run into area at position at.
void PutRun(TLineCollection& area, int at, const TPackedLines& run);

}  // namespace model
