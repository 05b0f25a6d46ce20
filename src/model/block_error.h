// How the block engine reports a refused range: a side (source or target)
// and a reason, with the fixed German texts of the error box.
#pragma once

#include <string>
#include <string_view>

namespace model {

enum : int {
  beCutError = 1,     // source side, raised when taking lines out
  beInsertError = 2,  // target side, raised when putting lines in
};

enum : int {
  reQuelle = 1,
  reZiel = 2,
  reZeilNr = 3,
  // A rewritten reference would make a line longer than 255 bytes.
  reZeileZuLang = 4,
};

// The side words (index 1..2) and the reasons (index 1..4); index 0 is empty.
std::string_view ErrMsg1(int side);
std::string_view ErrMsg2(int reason);

// "Bei der Arbeit mit dem %sbereich ist folgender Fehler aufgetreten:"
inline constexpr std::string_view BlockErrorTemplate =
    "Bei der Arbeit mit dem %sbereich ist folgender Fehler aufgetreten:";

// The first line with the side filled in, and the reason with its full stop.
std::string BlockErrorLine1(int side);
std::string BlockErrorLine2(int reason);
// The whole box text: each line led by the centring character 3, separated
// by two carriage returns.
std::string BlockErrorBoxText(int side, int reason);

// Receives the engine's errors; the editor view shows them in its box.
class TBlockErrorSink {
 public:
  virtual ~TBlockErrorSink() = default;
  virtual void Error(int side, int reason) = 0;
};

// Keeps the last error, for callers that only need to know what happened.
class TBlockErrorRecorder : public TBlockErrorSink {
 public:
  void Error(int side, int reason) override {
    Side = side;
    Reason = reason;
    ++Count;
  }
  int Side = 0;
  int Reason = 0;
  int Count = 0;
};

}  // namespace model
