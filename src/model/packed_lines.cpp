// Compact runs of lines.
#include "model/packed_lines.h"

namespace model {

// Copies runs of lines out of a merge area into one string with a table of offsets, and turns them
// back into line objects. CutRun and PutRun are the matching pair for an edit and its reversal.
// They leave the delta alone and PutRun may raise the limit, so SetShape belongs after the lines
// are in place.
TCollShape ShapeOf(const tv::TCollection& c) { return {c.Limit(), c.Delta()}; }

void SetShape(tv::TCollection& c, const TCollShape& shape) {
  c.SetDelta(shape.Delta);
  c.SetLimit(shape.Limit);
}

TPackedLines::TPackedLines(const TLineCollection& area, int first, int count) {
  std::size_t total = 0;
  for (int i = first; i < first + count; ++i) total += area.LineAt(i)->Data().size();
  bytes_.reserve(total);
  starts_.reserve(static_cast<std::size_t>(count) + 1);
  for (int i = first; i < first + count; ++i) {
    bytes_ += area.LineAt(i)->Data();
    // Only ends are added, since the table starts with 0: records of 5 and 7 bytes give 0, 5, 12.
    starts_.push_back(static_cast<std::uint32_t>(bytes_.size()));
  }
}

// The view points into this run and is valid only while the run lives unchanged.
std::string_view TPackedLines::Line(int i) const {
  const auto k = static_cast<std::size_t>(i);
  return std::string_view(bytes_).substr(starts_[k], starts_[k + 1] - starts_[k]);
}

std::size_t TPackedLines::Bytes() const { return bytes_.capacity() + starts_.capacity() * sizeof(std::uint32_t); }

TPackedLines TPackedLines::Slice(int first, int count) const {
  TPackedLines out;
  const auto a = static_cast<std::size_t>(first);
  const auto b = static_cast<std::size_t>(first + count);
  out.bytes_.assign(bytes_, starts_[a], starts_[b] - starts_[a]);
  out.starts_.reserve(b - a + 1);
  for (std::size_t i = a + 1; i <= b; ++i) out.starts_.push_back(starts_[i] - starts_[a]);
  return out;
}

std::vector<TBasicLine*> TPackedLines::Unpack() const {
  std::vector<TBasicLine*> lines;
  lines.reserve(static_cast<std::size_t>(Count()));
  for (int i = 0; i < Count(); ++i) lines.push_back(new TBasicLine(Line(i)));
  return lines;
}

TPackedLines CutRun(TLineCollection& area, int at, int count) {
  TPackedLines run(area, at, count);
  // RemoveRange refuses an empty range, so a run of no lines ends here.
  if (count == 0) return run;
  std::vector<TBasicLine*> gone;
  gone.reserve(static_cast<std::size_t>(count));
  for (int i = at; i < at + count; ++i) gone.push_back(area.LineAt(i));
  area.RemoveRange(at, at + count - 1);
  for (TBasicLine* l : gone) delete l;
  return run;
}

void PutRun(TLineCollection& area, int at, const TPackedLines& run) { area.InsertRun(at, run.Unpack()); }

}  // namespace model
