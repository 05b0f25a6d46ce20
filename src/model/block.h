// The block engine: taking a range of lines out of a merge area, putting
// lines into one under new numbers with their jump references rewritten,
// and the renumber command built from both.
#pragma once

#include <cstdint>
#include <memory>

#include "model/basic_program.h"
#include "model/block_error.h"
#include "model/renum_record.h"

namespace model {

// A line range by line numbers; 0 = not given.
struct BlockRec {
  std::uint16_t AnfZ = 0;
  std::uint16_t EndZ = 0;
  int Merge = 0;
};

// Renumbering modes, as the dialogs store them (plus one).
enum : int {
  rnMove = 1,  // every line moves by the same offset
  rnDiff = 2,  // fixed step Diff
  rnPut = 3,   // spread evenly over the given range
};

// How a put numbers the lines: the renumbering modes above.
enum class TNumbering : int { Move = rnMove, Step = rnDiff, Spread = rnPut };

// Whether taking a block copies its lines or removes them from the program.
enum class TTake { Copy, Remove };

// Whether jump references in the target area to the put lines' old numbers
// follow them to their new numbers (a renumbering within one area) or stay
// as they are (an insert of lines from the clipboard).
enum class TReferences { Stay, Follow };

// Takes the lines of block out of the program (del) or copies them into a
// new collection lc, which the caller owns. lc stays empty on a source error
// (reported through sink) and for an empty area. Returns the row count.
int GetPartPrg(TBasicProgram& prg, const BlockRec& block, TTake take, std::unique_ptr<TLineCollection>& lc,
               TBlockErrorSink& sink, bool& modified);

// The same for callers that keep the collection as a plain owning pointer
// (the clipboard); lc is set to nullptr first and owned by the caller.
int GetPartPrg(TBasicProgram& prg, const BlockRec& block, TTake take, TLineCollection*& lc, TBlockErrorSink& sink,
               bool& modified);

// Puts copies of lc's lines into merge area block.Merge (a new last area
// when there is none) under new numbers; lc is only read. A target error,
// and a rewrite that would push a line past 255 bytes (reZeileZuLang),
// changes nothing. Returns the row count.
int PutPartPrg(TBasicProgram& prg, const BlockRec& block, TNumbering mode, int diff, TReferences refs,
               const TLineCollection* lc, TBlockErrorSink& sink, bool& modified);

// The renumber command on the dialog's record. A refused target leaves the
// program exactly as it was. Returns the row count.
int Renum(TBasicProgram& prg, const RenDlgRec& data, TBlockErrorSink& sink, bool& modified);

// The new line numbers of count lines numbered from qAnf to qEnd (olds in
// order) in a completed target range; shared with tests.
std::uint16_t PutNumber(TNumbering mode, int i, int count, std::int32_t oldN, std::int32_t qAnf, std::int32_t anf,
                        std::int32_t end, int diff);

}  // namespace model
