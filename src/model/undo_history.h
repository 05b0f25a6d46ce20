// The editing history of one program: its changes as undo steps, with the
// steps undone kept for redo, and which state was last saved, so the
// modified mark can follow undo and redo.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "model/undo_step.h"

namespace model {

class TUndoHistory {
 public:
  // At least this many steps are kept while they fit in MaxBytes.
  static constexpr int DefaultMaxSteps = 1000;
  static constexpr std::size_t DefaultMaxBytes = std::size_t{64} << 20;

  explicit TUndoHistory(int maxSteps = DefaultMaxSteps, std::size_t maxBytes = DefaultMaxBytes);

  // The program before a change, to measure the change against.
  static TProgramShot Before(const TBasicProgram& prg) { return ShotOf(prg); }
  // Keeps what changed since before as one step, which forgets the steps
  // undone. False when nothing changed: a refused command leaves no step.
  bool Record(TProgramShot&& before, const TBasicProgram& prg);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }
  // Takes back the last step, or puts the last one undone in again. The
  // result is the row of the first line that changed, if one did.
  std::optional<int> Undo(TBasicProgram& prg);
  std::optional<int> Redo(TBasicProgram& prg);

  // The program as it is now is the one in its file.
  void MarkSaved() { savedState_ = state_; }
  // Whether undo and redo have led back to the saved program.
  bool AtSaved() const { return state_ == savedState_; }
  // Forgets every step (the program was replaced from outside).
  void Clear();

  int UndoCount() const { return static_cast<int>(undo_.size()); }
  int RedoCount() const { return static_cast<int>(redo_.size()); }
  // The memory the steps hold.
  std::size_t Bytes() const { return bytes_; }

 private:
  struct TEntry {
    TUndoStep Step;
    std::uint64_t State;     // the program's state after the step
    std::uint64_t Previous;  // and before it
    std::size_t Bytes;
  };
  int maxSteps_;
  std::size_t maxBytes_;
  std::deque<TEntry> undo_;
  std::vector<TEntry> redo_;
  std::size_t bytes_ = 0;
  // Every state of the program gets a number of its own; 0 is the first.
  std::uint64_t state_ = 0;
  std::uint64_t savedState_ = 0;
  std::uint64_t nextState_ = 1;

  // Swaps e's step into prg, which then is in the given state.
  std::optional<int> Apply(TEntry& e, TBasicProgram& prg, std::uint64_t state);
  void DropRedo();
  void Trim();
};

}  // namespace model
