// The edit limit of a line.
#include "model/edit_limit.h"

#include "model/basic_program.h"

namespace model {
namespace {

// Judges a stored line from its first three bytes: the line number, high byte first, then the body
// length, which is held against a limit that shrinks as the number gains digits.
std::uint16_t NumberOf(std::string_view d) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(d[0]) << 8 | static_cast<std::uint8_t>(d[1]));
}

}  // namespace

int EditLimit(std::uint16_t nr) {
  int digits = 1;
  // Number 120 is divided twice, to 12 and 1, so digits ends at 3 and the limit is 77.
  for (unsigned n = nr; n >= 10; n /= 10) ++digits;
  return EditBufferSize - digits;
}

bool IsEditable(std::string_view d) {
  return d.size() < 3 || static_cast<std::uint8_t>(d[2]) <= EditLimit(NumberOf(d));
}

// Needs at least three bytes, which holds for whatever IsEditable has turned down.
std::string NotEditableMessage(std::string_view d) {
  const std::uint16_t nr = NumberOf(d);
  return "line " + std::to_string(nr) + " has " + std::to_string(static_cast<std::uint8_t>(d[2])) +
         " bytes; the pocket computer can edit at most " + std::to_string(EditLimit(nr));
}

int CountNotEditable(const TBasicProgram& prg) {
  int n = 0;
  for (int m = 0; m < prg.Count(); ++m) {
    const TLineCollection* area = prg.Area(m);
    for (int i = 0; i < area->Count(); ++i) n += IsEditable(area->LineAt(i)->Data()) ? 0 : 1;
  }
  return n;
}

}  // namespace model
