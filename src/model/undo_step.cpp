// Undo steps: finding what a change replaced, and swapping it back.
#include "model/undo_step.h"

#include <algorithm>
#include <utility>

namespace model {
namespace {

// Compares a snapshot with the program and keeps the parts that differ, then exchanges those parts
// with the program on each Swap. With an equal number of merge areas Between looks for one changed
// run of lines per area; otherwise it keeps whole areas. Every edit holds the old content and the
// count of what replaced it, and each swap renews both, so undo and redo must alternate on a
// program that is exactly as the previous swap or the change left it.
bool SameArea(const TAreaShot& s, const TLineCollection& a) {
  if (s.Shape != ShapeOf(a) || s.Lines.Count() != a.Count()) return false;
  for (int i = 0; i < a.Count(); ++i)
    if (!s.Lines.SameLine(i, a, i)) return false;
  return true;
}

TAreaShot ShotOfArea(const TLineCollection& a) { return {TPackedLines(a, 0, a.Count()), ShapeOf(a)}; }

// The row of line pos of merge area m, within the rows there are.
int RowOf(const TBasicProgram& prg, int m, int pos) {
  int row = pos;
  for (int k = 0; k < m && k < prg.Count(); ++k) row += prg.Area(k)->Count() + 1;
  const int rows = prg.GetAnzLine();
  return rows == 0 ? 0 : std::min(row, rows - 1);
}

}  // namespace

TProgramShot ShotOf(const TBasicProgram& prg) {
  TProgramShot s;
  s.Areas.reserve(static_cast<std::size_t>(prg.Count()));
  for (int m = 0; m < prg.Count(); ++m) s.Areas.push_back(ShotOfArea(*prg.Area(m)));
  s.Shape = ShapeOf(prg);
  s.BasisAdr = prg.BasisAdr;
  return s;
}

std::optional<TUndoStep::TLinesEdit> TUndoStep::LinesBetween(int m, TAreaShot& before, const TLineCollection& now) {
  const TPackedLines& old = before.Lines;
  const int cb = old.Count();
  const int ca = now.Count();
  int p = 0;
  while (p < cb && p < ca && old.SameLine(p, now, p)) ++p;
  // The common tail may not reach into the common head. From A B B C to A B C, p is 2 and q stops
  // at 1, so one old line is kept and NowCount is 0; without the bound the counts would turn
  // negative.
  int q = 0;
  while (q < cb - p && q < ca - p && old.SameLine(cb - 1 - q, now, ca - 1 - q)) ++q;
  // With equal lines but another shape the step still gets an edit, one with no old lines and
  // NowCount 0.
  if (p == cb && p == ca && before.Shape == ShapeOf(now)) return std::nullopt;
  TLinesEdit e;
  e.Area = m;
  e.At = p;
  // A change of every line (a renumbering of the whole area) keeps the
  // copy taken before; only a part is copied again.
  e.Old = p == 0 && q == 0 ? std::move(before.Lines) : old.Slice(p, cb - p - q);
  e.NowCount = ca - p - q;
  e.Shape = before.Shape;
  return e;
}

std::optional<TUndoStep> TUndoStep::Between(TProgramShot&& before, const TBasicProgram& now) {
  TUndoStep step;
  const int nb = static_cast<int>(before.Areas.size());
  const int na = now.Count();
  if (nb == na) {
    for (int m = 0; m < na; ++m)
      if (auto e = LinesBetween(m, before.Areas[static_cast<std::size_t>(m)], *now.Area(m)))
        step.lines_.push_back(std::move(*e));
  } else {
    int p = 0;
    while (p < nb && p < na && SameArea(before.Areas[static_cast<std::size_t>(p)], *now.Area(p))) ++p;
    int q = 0;
    while (q < nb - p && q < na - p &&
           SameArea(before.Areas[static_cast<std::size_t>(nb - 1 - q)], *now.Area(na - 1 - q)))
      ++q;
    TAreasEdit e;
    e.At = p;
    for (int k = p; k < nb - q; ++k) e.Old.push_back(std::move(before.Areas[static_cast<std::size_t>(k)]));
    e.NowCount = na - p - q;
    step.areas_ = std::move(e);
  }
  if (before.BasisAdr != now.BasisAdr) step.basisAdr_ = before.BasisAdr;
  if (before.Shape != ShapeOf(now)) step.shape_ = before.Shape;
  if (step.lines_.empty() && !step.areas_ && !step.basisAdr_ && !step.shape_) return std::nullopt;
  return step;
}

void TUndoStep::SwapLines(TBasicProgram& prg, TLinesEdit& e) {
  TLineCollection& area = *prg.Area(e.Area);
  // The present run must leave before the old one goes in at the same position, and its length is
  // e.NowCount, not that of e.Old.
  TPackedLines now = CutRun(area, e.At, e.NowCount);
  const TCollShape nowShape = ShapeOf(area);
  PutRun(area, e.At, e.Old);
  SetShape(area, e.Shape);
  e.NowCount = e.Old.Count();
  e.Old = std::move(now);
  e.Shape = nowShape;
}

void TUndoStep::SwapAreas(TBasicProgram& prg, TAreasEdit& e) {
  std::vector<TAreaShot> now;
  now.reserve(static_cast<std::size_t>(e.NowCount));
  // The index stays at e.At because each AtFree lets the next area move up into that place; the
  // shot has to be taken before the area is freed.
  for (int k = 0; k < e.NowCount; ++k) {
    now.push_back(ShotOfArea(*prg.Area(e.At)));
    prg.AtFree(e.At);
  }
  for (std::size_t k = 0; k < e.Old.size(); ++k) {
    const TAreaShot& s = e.Old[k];
    auto* area = new TLineCollection(s.Shape.Limit, s.Shape.Delta);
    PutRun(*area, 0, s.Lines);
    SetShape(*area, s.Shape);
    prg.AtInsert(e.At + static_cast<int>(k), area);
  }
  e.NowCount = static_cast<int>(e.Old.size());
  e.Old = std::move(now);
}

std::optional<int> TUndoStep::Swap(TBasicProgram& prg) {
  std::optional<int> row;
  for (TLinesEdit& e : lines_) SwapLines(prg, e);
  if (areas_) SwapAreas(prg, *areas_);
  if (basisAdr_) std::swap(*basisAdr_, prg.BasisAdr);
  if (shape_) {
    const TCollShape now = ShapeOf(prg);
    SetShape(prg, *shape_);
    shape_ = now;
  }
  // Worked out after the swaps, so the row is counted in the program as it now stands.
  if (!lines_.empty()) row = RowOf(prg, lines_.front().Area, lines_.front().At);
  if (areas_) row = RowOf(prg, areas_->At, 0);
  return row;
}

std::size_t TUndoStep::Bytes() const {
  std::size_t n = sizeof(*this) + lines_.capacity() * sizeof(TLinesEdit);
  for (const TLinesEdit& e : lines_) n += e.Old.Bytes();
  if (areas_) {
    n += areas_->Old.capacity() * sizeof(TAreaShot);
    for (const TAreaShot& s : areas_->Old) n += s.Lines.Bytes();
  }
  return n;
}

}  // namespace model
