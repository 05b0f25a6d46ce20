// The texts of the block error box, in code page 437.
#include "model/block_error.h"

namespace model {

// Builds the error box from two codes: the side selects a word that goes into the template's
// placeholder, the reason a sentence that gets its full stop. Unknown codes give empty texts
// instead of failing.
std::string_view ErrMsg1(int side) {
  switch (side) {
    case beCutError:
      return "Quell";
    case beInsertError:
      return "Ziel";
    default:
      return "";
  }
}

std::string_view ErrMsg2(int reason) {
  switch (reason) {
    case reQuelle:
      // A hex escape runs on over following hex digits, so the letter after each code must not be
      // one of 0-9 or a-f.
      return "Quellbereich ist unm\x94glich oder zu ungenau";
    case reZiel:
      return "Zielbereich zu klein oder belegt";
    case reZeilNr:
      return "Zeilennummer(n) ausserhalb des g\x81ltigen Bereiches";
    case reZeileZuLang:
      return "Eine Zeile w\x81rde l\x84nger als 255 Bytes";
    default:
      return "";
  }
}

std::string BlockErrorLine1(int side) {
  const std::size_t at = BlockErrorTemplate.find("%s");
  std::string s(BlockErrorTemplate.substr(0, at));
  s += ErrMsg1(side);
  // Skips the two characters of the placeholder.
  s += BlockErrorTemplate.substr(at + 2);
  return s;
}

std::string BlockErrorLine2(int reason) { return std::string(ErrMsg2(reason)) + "."; }

std::string BlockErrorBoxText(int side, int reason) {
  std::string s(1, '\x03');
  s += BlockErrorLine1(side);
  s += "\r\r\x03";
  s += BlockErrorLine2(reason);
  return s;
}

}  // namespace model
