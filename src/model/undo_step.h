// One step of a program's editing history: the parts of the program that a
// change replaced. Applying the step swaps those parts with what stands there
// now, so the same step undoes the change and, applied again, redoes it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/basic_program.h"
#include "model/packed_lines.h"

namespace model {

// One merge area as it was.
struct TAreaShot {
  TPackedLines Lines;
  TCollShape Shape;
};

// A whole program as it was before a change.
struct TProgramShot {
  std::vector<TAreaShot> Areas;
  TCollShape Shape;
  std::uint16_t BasisAdr = 0;
};

TProgramShot ShotOf(const TBasicProgram& prg);

class TUndoStep {
 public:
  // The step from before to the program as it is now, keeping only what
  // differs; nullopt when nothing does. Takes the parts it keeps out of
  // before instead of copying them.
  static std::optional<TUndoStep> Between(TProgramShot&& before, const TBasicProgram& now);

  // Swaps the kept parts with the program's. Returns the row of the first
  // line that changed, or nullopt when no line did (only the base address).
  std::optional<int> Swap(TBasicProgram& prg);
  // The memory the step holds.
  std::size_t Bytes() const;

 private:
  // Lines At .. At + NowCount - 1 of merge area Area stand where Old stood.
  struct TLinesEdit {
    int Area = 0;
    int At = 0;
    TPackedLines Old;
    int NowCount = 0;
    TCollShape Shape;  // of the area as it was
  };
  // Merge areas At .. At + NowCount - 1 stand where Old stood.
  struct TAreasEdit {
    int At = 0;
    std::vector<TAreaShot> Old;
    int NowCount = 0;
  };

  std::vector<TLinesEdit> lines_;
  std::optional<TAreasEdit> areas_;
  std::optional<std::uint16_t> basisAdr_;
  std::optional<TCollShape> shape_;

  static std::optional<TLinesEdit> LinesBetween(int m, TAreaShot& before, const TLineCollection& now);
  static void SwapLines(TBasicProgram& prg, TLinesEdit& e);
  static void SwapAreas(TBasicProgram& prg, TAreasEdit& e);
};

}  // namespace model
