// Where a dialog goes in its owner, one axis at a time: where it was
// designed when it fits, else so that the parts that matter (its focused
// control, its default button, its title) stay in sight.
#pragma once

#include <span>

namespace tv {

// A stretch [From, To) along one axis, in the dialog's own coordinates.
struct TSpan {
  int From = 0, To = 0;
};

// room: the owner's length; size: the dialog's; wanted: its place when it
// fits (clamped into the owner); musts: what to keep in sight when it does
// not, the most important first. A dialog that does not fit always covers
// the owner's whole length; a must that cannot be seen with those before it
// is given up, and one longer than the room keeps its start in sight.
int PlaceAlong(int room, int size, int wanted, std::span<const TSpan> musts);

// The place nearest to at, for a dialog that does not fit, that shows span
// (its start, if it is longer than the room); at itself for one that fits.
int BringAlong(int room, int size, int at, TSpan span);

}  // namespace tv
