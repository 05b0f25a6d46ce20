#include "tv/views/group.h"

#include <algorithm>

#include "tv/objects/streams.h"
#include "tv/views/peer_view.h"
#include "tv/views/screen_buffer.h"

namespace tv {

TGroup::TGroup(const TRect& bounds) : TView(bounds) {
  Options |= ofSelectable | ofBuffered;
  EventMask = 0xFFFF;
}

TGroup::TGroup(TStream& s) : TView(s) {
  TPeerFixups fixups;
  int count = s.ReadWord();
  for (int i = 0; i < count && s.Ok(); ++i) {
    TObject* o = s.Get();
    auto* v = dynamic_cast<TView*>(o);
    if (!v) {
      delete o;
      if (s.Ok()) s.Error(stReadError, 0);
      break;
    }
    v->Owner = this;
    subViews_.emplace_back(v);
  }
  int cur = s.ReadWord();
  // A failed load has freed the view that asked for a fixup: resolve only a
  // complete one.
  if (s.Ok()) fixups.Resolve(*this);
  // The stored form names the current view; selecting it again gives it
  // the selected state the stored form leaves out.
  if (cur > 0 && cur <= SubViewCount()) SetCurrent(At(cur - 1), normalSelect);
}

void TGroup::Store(TStream& s) const {
  TView::Store(s);
  s.WriteWord(static_cast<std::uint16_t>(subViews_.size()));
  for (const auto& v : subViews_) s.Put(v.get());
  s.WriteWord(static_cast<std::uint16_t>(Current ? IndexOf(Current) + 1 : 0));
}

TGroup::~TGroup() {
  if (Owner) Owner->Delete(this).release();
  Current = nullptr;
  while (!subViews_.empty()) {
    std::unique_ptr<TView> p = std::move(subViews_.back());
    subViews_.pop_back();
    p->Owner = nullptr;
  }
}

int TGroup::IndexOf(const TView* p) const {
  for (std::size_t i = 0; i < subViews_.size(); ++i)
    if (subViews_[i].get() == p) return static_cast<int>(i);
  return -1;
}

std::vector<TView*> TGroup::Snapshot() const {
  std::vector<TView*> v;
  v.reserve(subViews_.size());
  for (auto it = subViews_.rbegin(); it != subViews_.rend(); ++it) v.push_back(it->get());
  return v;
}

void TGroup::Insert(TView* p) { InsertBefore(p, First()); }

void TGroup::InsertBefore(TView* p, TView* target) {
  if (!p || p->Owner || (target && target->Owner != this)) return;
  bool visible = p->State & sfVisible;
  p->State &= static_cast<std::uint16_t>(~sfVisible);
  int at = target ? IndexOf(target) + 1 : 0;
  subViews_.insert(subViews_.begin() + at, std::unique_ptr<TView>(p));
  p->Owner = this;
  p->PlaceInOwner();
  if (visible) p->SetState(sfVisible, true);
  if (State & sfActive) p->SetState(sfActive, true);
}

std::unique_ptr<TView> TGroup::Delete(TView* p) {
  int i = IndexOf(p);
  if (i < 0) return nullptr;
  bool visible = p->State & sfVisible;
  if (visible) p->Hide();
  if (Current == p) SetCurrent(nullptr, normalSelect);
  i = IndexOf(p);
  std::unique_ptr<TView> out = std::move(subViews_[static_cast<std::size_t>(i)]);
  subViews_.erase(subViews_.begin() + i);
  p->Owner = nullptr;
  if (visible) p->State |= sfVisible;
  return out;
}

void TGroup::RemoveDying(TView* p) {
  int i = IndexOf(p);
  if (i < 0) return;
  bool wasCurrent = Current == p;
  if (wasCurrent) Current = nullptr;
  subViews_[static_cast<std::size_t>(i)].release();
  subViews_.erase(subViews_.begin() + i);
  if (p->State & sfVisible) DrawView();
  if (wasCurrent) ResetCurrent();
}

void TGroup::ForEach(const std::function<void(TView*)>& action) {
  for (TView* v : Snapshot())
    if (Contains(v)) action(v);
}

TView* TGroup::FirstThat(const std::function<bool(TView*)>& test) const {
  for (auto it = subViews_.rbegin(); it != subViews_.rend(); ++it)
    if (test(it->get())) return it->get();
  return nullptr;
}

TView* TGroup::FirstMatch(std::uint16_t aState, std::uint16_t aOptions) const {
  return FirstThat([&](TView* v) { return (v->State & aState) == aState && (v->Options & aOptions) == aOptions; });
}

// ---- drawing ---------------------------------------------------------------

void TGroup::Draw() { Redraw(); }

void TGroup::Redraw() {
  for (auto& v : subViews_)
    if (v->State & sfVisible) v->Draw();
}

void TGroup::Unlock() {
  if (lockFlag_ > 0 && --lockFlag_ == 0 && drawPending_) {
    drawPending_ = false;
    DrawView();
  }
}

TScreenBuffer* TGroup::ScreenBuffer() { return buffer_ ? buffer_ : TView::ScreenBuffer(); }

// ---- events ----------------------------------------------------------------

void TGroup::DoHandleEvent(TView* p, TEvent& event) {
  if (!p || !Contains(p)) return;
  if ((p->State & sfDisabled) && (event.What & (positionalEvents | focusedEvents))) return;
  if (Phase == phPreProcess && !(p->Options & ofPreProcess)) return;
  if (Phase == phPostProcess && !(p->Options & ofPostProcess)) return;
  if (event.What & p->EventMask) p->HandleEvent(event);
}

void TGroup::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  if (event.What == evNothing) return;
  if (event.What & focusedEvents) {
    Phase = phPreProcess;
    for (TView* v : Snapshot()) DoHandleEvent(v, event);
    Phase = phFocused;
    DoHandleEvent(Current, event);
    Phase = phPostProcess;
    for (TView* v : Snapshot()) DoHandleEvent(v, event);
  } else {
    Phase = phFocused;
    if (event.What & positionalEvents) {
      TView* p = FirstThat([&](TView* v) { return v->ContainsMouse(event); });
      DoHandleEvent(p, event);
    } else {
      for (TView* v : Snapshot()) DoHandleEvent(v, event);
    }
  }
  Phase = phFocused;
}

void TGroup::EventError(TEvent& event) {
  if (Owner) Owner->EventError(event);
}

// ---- state -----------------------------------------------------------------

void TGroup::SetState(std::uint16_t aState, bool enable) {
  TView::SetState(aState, enable);
  if (aState & (sfActive | sfDragging)) {
    Lock();
    ForEach([&](TView* v) { v->SetState(aState & (sfActive | sfDragging), enable); });
    Unlock();
  }
  if ((aState & sfFocused) && Current) Current->SetState(sfFocused, enable);
}

bool TGroup::Valid(std::uint16_t command) {
  if (command == cmReleasedFocus) {
    if (Current && (Current->Options & ofValidate)) return Current->Valid(command);
    return true;
  }
  for (TView* v : Snapshot())
    if (Contains(v) && !v->Valid(command)) return false;
  return true;
}

std::uint16_t TGroup::GetHelpCtx() {
  std::uint16_t h = Current ? Current->GetHelpCtx() : std::uint16_t{hcNoContext};
  return h == hcNoContext ? TView::GetHelpCtx() : h;
}

void TGroup::ChangeBounds(const TRect& bounds) {
  TPoint d = (bounds.B - bounds.A) - Size;
  SetBounds(bounds);
  if (d == TPoint{0, 0}) {
    DrawView();
    return;
  }
  Lock();
  ForEach([&](TView* v) {
    TRect r;
    v->CalcBounds(r, d);
    v->ChangeBounds(r);
  });
  drawPending_ = true;
  Unlock();
}

// ---- data ------------------------------------------------------------------

std::size_t TGroup::DataSize() {
  std::size_t n = 0;
  for (auto& v : subViews_) n += v->DataSize();
  return n;
}

void TGroup::GetData(void* rec) {
  auto* p = static_cast<std::uint8_t*>(rec);
  for (auto& v : subViews_) {
    v->GetData(p);
    p += v->DataSize();
  }
}

void TGroup::SetData(const void* rec) {
  auto* p = static_cast<const std::uint8_t*>(rec);
  for (auto& v : subViews_) {
    v->SetData(p);
    p += v->DataSize();
  }
}

// ---- focus -----------------------------------------------------------------

void TGroup::FocusView(TView* p, bool enable) {
  if ((State & sfFocused) && p) p->SetState(sfFocused, enable);
}

void TGroup::SelectView(TView* p, bool enable) {
  if (p) p->SetState(sfSelected, enable);
}

void TGroup::SetCurrent(TView* p, TSelectMode mode) {
  if (Current == p) return;
  Lock();
  TView* old = Current;
  FocusView(old, false);
  if (mode != enterSelect) SelectView(old, false);
  if (mode != leaveSelect) SelectView(p, true);
  FocusView(p, true);
  Current = p;
  Unlock();
}

void TGroup::ResetCurrent() { SetCurrent(FirstMatch(sfVisible, ofSelectable), normalSelect); }

TView* TGroup::FindNext(bool forwards) const {
  int n = SubViewCount();
  if (n == 0) return nullptr;
  int start = Current ? IndexOf(Current) : (forwards ? n : -1);
  int i = start;
  for (int k = 0; k < n; ++k) {
    i = forwards ? (i - 1 + n) % n : (i + 1) % n;
    if (i < 0) i += n;
    TView* p = At(i);
    if (p == Current) break;
    if ((p->State & (sfVisible | sfDisabled)) == sfVisible && (p->Options & ofSelectable)) return p;
  }
  return nullptr;
}

void TGroup::SelectNext(bool forwards) {
  if (TView* p = FindNext(forwards)) p->Select();
}

bool TGroup::FocusNext(bool forwards) {
  TView* p = FindNext(forwards);
  return p ? p->Focus() : true;
}

// ---- modal loop ------------------------------------------------------------

std::uint16_t TGroup::ExecView(TView* p) {
  if (!p) return cmCancel;
  std::uint16_t saveOptions = p->Options;
  TGroup* saveOwner = p->Owner;
  TView* saveCurrent = Current;
  TCommandSet saveCommands;
  GetCommands(saveCommands);
  p->Options &= static_cast<std::uint16_t>(~ofSelectable);
  p->SetState(sfModal, true);
  SetCurrent(p, enterSelect);
  if (!saveOwner) Insert(p);
  std::uint16_t result = p->Execute();
  if (!saveOwner) Delete(p).release();  // the caller keeps it
  if (saveCurrent && !Contains(saveCurrent)) saveCurrent = nullptr;
  SetCurrent(saveCurrent, leaveSelect);
  p->SetState(sfModal, false);
  p->Options = saveOptions;
  SetCommands(saveCommands);
  return result;
}

std::uint16_t TGroup::Execute() {
  do {
    EndState = 0;
    do {
      TEvent e;
      GetEvent(e);
      if (e.What == evNothing) {
        if (InputExhausted()) {
          EndState = cmCancel;
          return EndState;
        }
        continue;
      }
      HandleEvent(e);
      if (e.What != evNothing) EventError(e);
    } while (EndState == 0);
  } while (!Valid(EndState));
  return EndState;
}

void TGroup::EndModal(std::uint16_t command) {
  if (State & sfModal)
    EndState = command;
  else
    TView::EndModal(command);
}

}  // namespace tv
