// TGroup, a view made of subviews: it owns them, keeps them in Z-order,
// routes events to them (pre-process, focused, post-process phases), keeps
// the current (selected) one, runs modal loops, and passes data records
// through its subviews in insertion order.
//
// Z-order: Insert puts a view in front of all others. The views are kept
// back to front; At(0) is the back-most, the first inserted. ForEach and
// FirstThat run front to back. Tab order is insertion order, which is the
// direction FocusNext(false) / SelectNext(false) go.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "tv/views/view.h"

namespace tv {

enum class TPhase : std::uint8_t { phFocused, phPreProcess, phPostProcess };
using enum TPhase;

enum class TSelectMode : std::uint8_t { normalSelect, enterSelect, leaveSelect };
using enum TSelectMode;

class TGroup : public TView {
 public:
  explicit TGroup(const TRect& bounds);
  explicit TGroup(TStream& s);
  void Store(TStream& s) const override;
  ~TGroup() override;

  TView* Current = nullptr;
  TPhase Phase = phFocused;
  std::uint16_t EndState = 0;

  // Takes ownership; the view goes in front of all others.
  void Insert(TView* p);
  void Insert(std::unique_ptr<TView> p) { Insert(p.release()); }
  // Takes ownership; the view goes in front of target (nullptr: to the back).
  void InsertBefore(TView* p, TView* target);
  // Removes p and gives it back to the caller; dropping the result destroys it.
  std::unique_ptr<TView> Delete(TView* p);

  int SubViewCount() const { return static_cast<int>(subViews_.size()); }
  TView* At(int i) const { return subViews_[static_cast<std::size_t>(i)].get(); }
  int IndexOf(const TView* p) const;
  TView* First() const { return subViews_.empty() ? nullptr : subViews_.back().get(); }  // front-most
  TView* Last() const { return subViews_.empty() ? nullptr : subViews_.front().get(); }  // back-most
  void ForEach(const std::function<void(TView*)>& action);
  TView* FirstThat(const std::function<bool(TView*)>& test) const;
  // The front-most subview with all bits of aState and aOptions set.
  TView* FirstMatch(std::uint16_t aState, std::uint16_t aOptions) const;

  void Draw() override;
  void Redraw();
  // Defers drawing until the matching Unlock.
  void Lock() { ++lockFlag_; }
  void Unlock();
  bool Locked() const { return lockFlag_ > 0; }

  void HandleEvent(TEvent& event) override;
  virtual void EventError(TEvent& event);
  void SetState(std::uint16_t aState, bool enable) override;
  bool Valid(std::uint16_t command) override;
  std::uint16_t GetHelpCtx() override;
  void ChangeBounds(const TRect& bounds) override;

  std::size_t DataSize() override;
  void GetData(void* rec) override;
  void SetData(const void* rec) override;

  // Focus among the subviews.
  void SetCurrent(TView* p, TSelectMode mode);
  void ResetCurrent();
  // The next selectable visible view from Current; forwards=false goes in
  // insertion (Tab) order.
  TView* FindNext(bool forwards) const;
  void SelectNext(bool forwards);
  bool FocusNext(bool forwards);

  // Runs p modally (inserting it for the run if it has no owner) and
  // returns its end command. The caller keeps ownership of p.
  std::uint16_t ExecView(TView* p);
  // The modal loop: handles events until EndModal and Valid(EndState). A
  // headless run told to stop when input runs out ends it with cmCancel.
  std::uint16_t Execute() override;
  void EndModal(std::uint16_t command) override;

  // A root group draws into this buffer (not owned).
  void SetScreenBuffer(TScreenBuffer* buffer) { buffer_ = buffer; }
  TScreenBuffer* ScreenBuffer() override;

 private:
  friend class TView;
  std::vector<std::unique_ptr<TView>> subViews_;
  int lockFlag_ = 0;
  bool drawPending_ = false;
  TScreenBuffer* buffer_ = nullptr;
  void DoHandleEvent(TView* p, TEvent& event);
  // A subview being destroyed while still inserted leaves quietly.
  void RemoveDying(TView* p);
  bool Contains(const TView* p) const { return IndexOf(p) >= 0; }
  void FocusView(TView* p, bool enable);
  void SelectView(TView* p, bool enable);
  std::vector<TView*> Snapshot() const;
};
using PGroup = TGroup*;

}  // namespace tv
