// The block engine. A put is planned completely (numbers, rewritten
// references, lengths) before the program is touched, so every refusal
// leaves it unchanged.
#include "model/block.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/renum_bez.h"

namespace model {
namespace {

// Takes line ranges out of a program, puts copies back under new numbers, and renumbers by doing
// one after the other. TakePart hands over a separate collection, which PutPartPrg only reads: it
// settles the target range, checks that it is free, builds every new line and every rewritten
// neighbour, and only then changes the area. Renum removes the lines before the put, so a new
// range may overlap the old one, and reinserts them if the put is refused. Errors go to the sink,
// while the return value is just the row count.
int TakePart(TBasicProgram& prg, const BlockRec& block, TTake take, bool keepEmptyArea,
             std::unique_ptr<TLineCollection>& lc, TBlockErrorSink& sink, bool& modified) {
  lc.reset();
  const int rows = prg.GetAnzLine();
  if (block.Merge < 0 || block.Merge >= prg.Count()) {
    sink.Error(beCutError, reQuelle);
    return rows;
  }
  TLineCollection* area = prg.Area(block.Merge);
  if (area->Count() == 0) return rows;
  int first = 0;
  int last = area->Count() - 1;
  if (block.AnfZ != 0 && !area->ExistLineNr(block.AnfZ, first)) {
    sink.Error(beCutError, reQuelle);
    return rows;
  }
  if (block.EndZ != 0 && !area->ExistLineNr(block.EndZ, last)) {
    sink.Error(beCutError, reQuelle);
    return rows;
  }
  // Catches a reversed range such as 200 to 100, which would otherwise give a count n of zero or
  // less.
  if (area->LineAt(first)->GetNummer() > area->LineAt(last)->GetNummer()) {
    sink.Error(beCutError, reQuelle);
    return rows;
  }
  const bool del = take == TTake::Remove;
  const int n = last - first + 1;
  auto out = std::make_unique<TLineCollection>(n, LineCollDelta);
  std::vector<TBasicLine*> run;
  run.reserve(static_cast<std::size_t>(n));
  // Remove hands over the line objects themselves, while Copy builds new ones from the stored
  // form. Either way out ends up holding the run.
  for (int i = first; i <= last; ++i) run.push_back(del ? area->LineAt(i) : new TBasicLine(area->LineAt(i)->Data()));
  out->InsertRun(0, run);
  if (del) {
    area->RemoveRange(first, last);
    // Freeing an emptied area shifts the indexes of those behind it. Renum asks to keep it,
    // because it puts the lines back by the same index; the program's last area stays in any case.
    if (!keepEmptyArea && area->Count() == 0 && prg.Count() > 1) prg.AtFree(block.Merge);
    modified = true;
  }
  lc = std::move(out);
  return prg.GetAnzLine();
}

// Appends the referenced numbers within bAnf..bEnd, both included, duplicates as well; PutPartPrg
// only asks whether the result is empty.
void CollectReferences(const TLineCollection& col, std::uint16_t bAnf, std::uint16_t bEnd,
                       std::vector<std::uint16_t>& out) {
  for (int i = 0; i < col.Count(); ++i)
    ScanReferences(col.LineAt(i)->Data(), [&](std::uint16_t nr, std::size_t, std::size_t) {
      if (nr >= bAnf && nr <= bEnd) out.push_back(nr);
    });
}

}  // namespace

std::uint16_t PutNumber(TNumbering mode, int i, int count, std::int32_t oldN, std::int32_t qAnf, std::int32_t anf,
                        std::int32_t end, int diff) {
  switch (mode) {
    case TNumbering::Move:
      return static_cast<std::uint16_t>(oldN + (anf - qAnf));
    case TNumbering::Step:
      return static_cast<std::uint16_t>(anf + i * diff);
    default: {
      // A single line takes the start of the range; the division below would have a zero divisor.
      if (count < 2) return static_cast<std::uint16_t>(anf);
      const std::int32_t span = end - anf;
      // Spreading 4 lines over 100 to 110 gives span 10, step 9 / 3 = 3 and kZs 4 * 3 - 10 = 2:
      // two steps of 3, then one of 4, so 100, 103, 106, 110. The last line lands exactly on end.
      // PutPartPrg makes sure that span is at least count, which keeps step at 1 or more and the
      // numbers distinct.
      const std::int32_t step = (span - 1) / (count - 1);
      const std::int32_t kZs = (step + 1) * (count - 1) - span;
      // Steps after indexes below kZs are step, the later ones step + 1.
      const std::int32_t small = std::min<std::int32_t>(i, kZs);
      const std::int32_t large = i - small;
      return static_cast<std::uint16_t>(anf + small * step + large * (step + 1));
    }
  }
}

int GetPartPrg(TBasicProgram& prg, const BlockRec& block, TTake take, std::unique_ptr<TLineCollection>& lc,
               TBlockErrorSink& sink, bool& modified) {
  return TakePart(prg, block, take, false, lc, sink, modified);
}

int GetPartPrg(TBasicProgram& prg, const BlockRec& block, TTake take, TLineCollection*& lc, TBlockErrorSink& sink,
               bool& modified) {
  std::unique_ptr<TLineCollection> owned;
  lc = nullptr;
  const int rows = TakePart(prg, block, take, false, owned, sink, modified);
  lc = owned.release();
  return rows;
}

int PutPartPrg(TBasicProgram& prg, const BlockRec& block, TNumbering mode, int diff, TReferences references,
               const TLineCollection* lc, TBlockErrorSink& sink, bool& modified) {
  const bool gPrg = references == TReferences::Follow;
  const int rows = prg.GetAnzLine();
  if (!lc || lc->Count() == 0) return rows;
  // The row count taken at the start is still right, since every refusal comes before the first
  // change.
  auto refuse = [&](int reason) {
    sink.Error(beInsertError, reason);
    return rows;
  };
  const int count = lc->Count();
  const std::int32_t qAnf = lc->LineAt(0)->GetNummer();
  const std::int32_t qEnd = lc->LineAt(count - 1)->GetNummer();
  std::int32_t anf = block.AnfZ;
  std::int32_t end = block.EndZ;
  if (anf == 0 && end == 0) return refuse(reZeilNr);
  if (block.Merge < 0) return refuse(reZiel);
  const bool newArea = block.Merge >= prg.Count();
  if (newArea && prg.Count() >= tv::MaxCollectionSize) return refuse(reZiel);

  switch (mode) {
    case TNumbering::Move:
      if (anf != 0)
        end = anf + (qEnd - qAnf);
      else
        anf = end - (qEnd - qAnf);
      break;
    case TNumbering::Step:
      // A zero step would give several lines the same number; for a single line it does no harm.
      if (diff == 0 && count > 1) return refuse(reZiel);
      if (anf != 0)
        end = anf + (count - 1) * diff;
      else
        anf = end - (count - 1) * diff;
      break;
    case TNumbering::Spread:
      // Spread needs both ends. Without an end, anf exceeds it and is refused here; without a
      // start, anf stays 0 and fails the range check below.
      if (anf > end || count > end - anf) return refuse(reZiel);
      break;
    default:
      return refuse(reZiel);
  }
  // Checked in 32 bits, before the numbers are cut to 16, so a start counted back below 1 or an
  // end beyond the limit cannot wrap into a valid number.
  if (end > MaxLineNr || anf < 1) return refuse(reZeilNr);

  TLineCollection* area = newArea ? nullptr : prg.Area(block.Merge);
  int at = 0;
  if (area) {
    if (area->ExistLineNr(static_cast<std::uint16_t>(anf), at)) return refuse(reZiel);
    // The search leaves at on the first line above anf, so the new range must end before that
    // line. In an area with 10, 20, 30, the range 21 to 29 fits at index 2, but 21 to 30 is
    // refused.
    if (at < area->Count() && end >= area->LineAt(at)->GetNummer()) return refuse(reZiel);
    // More lines than a merge area can hold: the target is too small.
    if (area->Count() + count > tv::MaxCollectionSize) return refuse(reZiel);
  }

  // Whether any reference points into the put lines at all.
  std::vector<std::uint16_t> refs;
  if (gPrg && area) CollectReferences(*area, static_cast<std::uint16_t>(qAnf), static_cast<std::uint16_t>(qEnd), refs);
  // References among the put lines themselves are followed in both modes; TReferences decides only
  // about the lines already in the target area.
  CollectReferences(*lc, static_cast<std::uint16_t>(qAnf), static_cast<std::uint16_t>(qEnd), refs);
  // A reference to a number that is no put line keeps it (its new number
  // stays 0); one to a put line follows it. All looked up without a search.
  TRenumMap renum;
  std::vector<std::uint16_t> newNumbers(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::uint16_t oldN = lc->LineAt(i)->GetNummer();
    const std::uint16_t newN = PutNumber(mode, i, count, oldN, qAnf, anf, end, diff);
    newNumbers[static_cast<std::size_t>(i)] = newN;
    renum.Set(oldN, newN);
  }

  // Make every new line before anything changes.
  std::vector<std::unique_ptr<TBasicLine>> planned;
  planned.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const std::string_view old = lc->LineAt(i)->Data();
    // With no reference into the old range the scan for rewriting is skipped. The line's own
    // number is changed separately, after its references.
    auto rewritten = refs.empty() ? std::nullopt : RewriteReferences(old, renum);
    const std::string_view form = rewritten ? std::string_view(*rewritten) : old;
    // Leaving here also frees the lines planned so far, which are still held by unique pointers.
    if (form.size() > MaxStoredLen) return refuse(reZeileZuLang);
    auto line = std::make_unique<TBasicLine>(form);
    line->ChgNummer(newNumbers[static_cast<std::size_t>(i)]);
    planned.push_back(std::move(line));
  }
  std::vector<std::pair<int, std::string>> rewrites;
  if (gPrg && area && !refs.empty()) {
    for (int i = 0; i < area->Count(); ++i) {
      auto rewritten = RewriteReferences(area->LineAt(i)->Data(), renum);
      if (!rewritten) continue;
      if (rewritten->size() > MaxStoredLen) return refuse(reZeileZuLang);
      rewrites.emplace_back(i, std::move(*rewritten));
    }
  }

  if (!area) {
    area = new TLineCollection();
    prg.Insert(area);
    at = 0;
  }
  // Must come before InsertRun: the stored indexes count the area's lines without the new ones,
  // and inserting would shift those from at onwards.
  for (auto& [i, form] : rewrites) area->LineAt(i)->SetData(form);
  std::vector<TBasicLine*> run;
  run.reserve(planned.size());
  for (auto& line : planned) run.push_back(line.release());
  area->InsertRun(at, run);
  modified = true;
  return prg.GetAnzLine();
}

int Renum(TBasicProgram& prg, const RenDlgRec& data, TBlockErrorSink& sink, bool& modified) {
  // Only the low byte of Copy counts; zero means the lines are moved.
  const bool move = (data.Copy & 0xFF) == 0;
  const bool wasModified = modified;
  BlockRec bereich{data.QAnfZ, data.QEndZ, data.Merge};
  std::unique_ptr<TLineCollection> zwColl;
  int rows = TakePart(prg, bereich, move ? TTake::Remove : TTake::Copy, true, zwColl, sink, modified);
  if (!zwColl) return rows;

  bereich.AnfZ = data.ZAnfZ;
  bereich.EndZ = data.ZEndZ;
  // PutPartPrg's return value does not tell a refusal from a success, so the errors are counted
  // here as well as passed on to the caller's sink.
  TBlockErrorRecorder seen;
  struct TForward : TBlockErrorSink {
    TBlockErrorSink& a;
    TBlockErrorSink& b;
    TForward(TBlockErrorSink& x, TBlockErrorSink& y) : a(x), b(y) {}
    void Error(int side, int reason) override {
      a.Error(side, reason);
      b.Error(side, reason);
    }
  } both(sink, seen);
  // The dialog counts modes from 0 and TNumbering from 1. A value outside the enumeration reaches
  // PutPartPrg's default case and is refused.
  rows = PutPartPrg(prg, bereich, static_cast<TNumbering>(data.Modus + 1), data.Diff,
                    move ? TReferences::Follow : TReferences::Stay, zwColl.get(), both, modified);
  if (seen.Count != 0) {
    if (move) {
      // The lines taken out go back where they were; nothing else moved.
      TLineCollection* area = prg.Area(data.Merge);
      int at;
      // The number is known to be absent, so only the insertion index matters. It is right for the
      // whole run, which was contiguous when taken out.
      area->ExistLineNr(zwColl->LineAt(0)->GetNummer(), at);
      std::vector<TBasicLine*> run;
      for (int i = 0; i < zwColl->Count(); ++i) run.push_back(zwColl->LineAt(i));
      // zwColl has to let go of the lines before the area takes them, or both would own the same
      // objects.
      zwColl->DeleteAll();
      area->InsertRun(at, run);
    }
    // TakePart has already set the flag for the removal, which is now undone, so the caller's
    // earlier value returns.
    modified = wasModified;
    return prg.GetAnzLine();
  }
  modified = true;
  return rows;
}

}  // namespace model
