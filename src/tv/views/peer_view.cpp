/*
 * Holds back sibling references read from a stream until Resolve can look them up by index in the
 * loaded owner; an index out of range leaves its target untouched.
 */
#include "tv/views/peer_view.h"

#include "tv/views/group.h"

namespace tv {

namespace {
thread_local TPeerFixups* currentFixups = nullptr;
}

TPeerFixups::TPeerFixups() : outer_(currentFixups) { currentFixups = this; }
// Collectors nest like a stack, so they must be destroyed in reverse order of creation.
TPeerFixups::~TPeerFixups() { currentFixups = outer_; }

void TPeerFixups::Add(int index, void (*assign)(void*, TView*), void* target) {
  if (currentFixups) currentFixups->fixes_.push_back({index, assign, target});
}

void TPeerFixups::Resolve(TGroup& owner) {
  for (const auto& f : fixes_)
    if (f.Index >= 0 && f.Index < owner.SubViewCount()) f.Assign(f.Target, owner.At(f.Index));
  fixes_.clear();
}

void PutPeerViewPtr(TStream& s, const TView* self, const TView* peer) {
  int index = (peer && self && self->Owner) ? self->Owner->IndexOf(peer) + 1 : 0;
  s.WriteWord(static_cast<std::uint16_t>(index));
}

}  // namespace tv
