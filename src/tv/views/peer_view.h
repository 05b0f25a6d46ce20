// References between sibling views in streams (a scroller's scroll bars, a
// label's link): stored as the sibling's position in the owner, resolved
// once the owning group has loaded all its subviews.
#pragma once

#include <utility>
#include <vector>

#include "tv/objects/streams.h"

namespace tv {

class TGroup;
class TView;

// Writes peer as its index in its owner plus one (0: none).
void PutPeerViewPtr(TStream& s, const TView* self, const TView* peer);

// Reads a peer index and fills target once the owner is loaded. Outside a
// group's load the reference is dropped (target stays nullptr).
template <class T>
void GetPeerViewPtr(TStream& s, T*& target);

// Collects the peer references read while one group loads.
class TPeerFixups {
 public:
  TPeerFixups();
  ~TPeerFixups();
  TPeerFixups(const TPeerFixups&) = delete;
  TPeerFixups& operator=(const TPeerFixups&) = delete;
  void Resolve(TGroup& owner);
  static void Add(int index, void (*assign)(void*, TView*), void* target);

 private:
  struct TFix {
    int Index;
    void (*Assign)(void*, TView*);
    void* Target;
  };
  std::vector<TFix> fixes_;
  TPeerFixups* outer_;
};

template <class T>
void GetPeerViewPtr(TStream& s, T*& target) {
  target = nullptr;
  int index = s.ReadWord();
  if (index > 0)
    TPeerFixups::Add(
        index - 1, [](void* t, TView* v) { *static_cast<T**>(t) = dynamic_cast<T*>(v); }, &target);
}

}  // namespace tv
