// The editing history.
#include "model/undo_history.h"

#include <utility>

namespace model {

// Keeps two stacks of swap steps: a recorded change goes onto undo_, and Undo and Redo carry one
// entry across to the other stack, swapping its content with the program on the way. bytes_ counts
// the steps of both stacks, so whatever adds, drops or swaps an entry must adjust it too.
TUndoHistory::TUndoHistory(int maxSteps, std::size_t maxBytes) : maxSteps_(maxSteps), maxBytes_(maxBytes) {}

bool TUndoHistory::Record(TProgramShot&& before, const TBasicProgram& prg) {
  std::optional<TUndoStep> step = TUndoStep::Between(std::move(before), prg);
  if (!step) return false;
  DropRedo();
  const std::size_t bytes = step->Bytes();
  // From the initial values the first step gets State 1 and Previous 0; numbers are not reused
  // after an undo, so a new change cannot pass for the saved state.
  undo_.push_back(TEntry{std::move(*step), nextState_++, state_, bytes});
  state_ = undo_.back().State;
  bytes_ += bytes;
  Trim();
  return true;
}

std::optional<int> TUndoHistory::Apply(TEntry& e, TBasicProgram& prg, std::uint64_t state) {
  bytes_ -= e.Bytes;
  const std::optional<int> row = e.Step.Swap(prg);
  state_ = state;
  // The swap holds the other side now, which may be of another size.
  e.Bytes = e.Step.Bytes();
  bytes_ += e.Bytes;
  return row;
}

std::optional<int> TUndoHistory::Undo(TBasicProgram& prg) {
  if (undo_.empty()) return std::nullopt;
  TEntry e = std::move(undo_.back());
  undo_.pop_back();
  const std::optional<int> row = Apply(e, prg, e.Previous);
  redo_.push_back(std::move(e));
  return row;
}

std::optional<int> TUndoHistory::Redo(TBasicProgram& prg) {
  if (redo_.empty()) return std::nullopt;
  TEntry e = std::move(redo_.back());
  redo_.pop_back();
  const std::optional<int> row = Apply(e, prg, e.State);
  undo_.push_back(std::move(e));
  Trim();
  return row;
}

void TUndoHistory::Clear() {
  // state_ and savedState_ stay as they are, so AtSaved answers as before until MarkSaved or the
  // next recorded change.
  undo_.clear();
  redo_.clear();
  bytes_ = 0;
}

void TUndoHistory::DropRedo() {
  for (const TEntry& e : redo_) bytes_ -= e.Bytes;
  redo_.clear();
}

void TUndoHistory::Trim() {
  // The oldest steps go first; the newest always stays, however large.
  while (undo_.size() > 1 && (static_cast<int>(undo_.size()) > maxSteps_ || bytes_ > maxBytes_)) {
    bytes_ -= undo_.front().Bytes;
    undo_.pop_front();
  }
}

}  // namespace model
