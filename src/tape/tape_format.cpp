// The framings of the cassette format.
#include "tape/tape_format.h"

namespace tape {

// The framings differ only after the low nibble, where FirstRom has one stop bit fewer; the high
// nibble gets one stop bit throughout.
TNibbleStops HeaderStops(TTapeFraming f) {
  return f == TTapeFraming::Standard ? TNibbleStops{1, 5} : TNibbleStops{1, 4};
}

TNibbleStops BodyStops(TTapeFraming f) { return f == TTapeFraming::Standard ? TNibbleStops{1, 2} : TNibbleStops{1, 1}; }

std::string_view FramingName(TTapeFraming f) { return f == TTapeFraming::Standard ? "standard" : "first PC-1401 ROM"; }

}  // namespace tape
