// Placing a dialog along one axis.
#include "tv/dialogs/dialog_place.h"

#include <algorithm>

namespace tv {

namespace {

// The places at which span (or its start, if longer than the room) is seen.
void SeenFrom(int room, TSpan span, int& lo, int& hi) {
  const int w = std::min(std::max(span.To - span.From, 0), room);
  lo = -span.From;
  hi = room - span.From - w;
}

}  // namespace

int PlaceAlong(int room, int size, int wanted, std::span<const TSpan> musts) {
  if (size <= room) return std::clamp(wanted, 0, room - size);
  int lo = room - size, hi = 0;
  for (const TSpan& m : musts) {
    int a = 0, b = 0;
    SeenFrom(room, m, a, b);
    a = std::max(a, lo);
    b = std::min(b, hi);
    if (a <= b) {
      lo = a;
      hi = b;
    }
  }
  // Of what is left, the place nearest to showing the dialog's own start.
  return std::clamp(0, lo, hi);
}

int BringAlong(int room, int size, int at, TSpan span) {
  if (size <= room) return at;
  int lo = 0, hi = 0;
  SeenFrom(room, span, lo, hi);
  return std::clamp(std::clamp(at, lo, hi), room - size, 0);
}

}  // namespace tv
