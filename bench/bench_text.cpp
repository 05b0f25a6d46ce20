// Random BASIC lines from a small generator of our own, so the text does not
// depend on the standard library's distributions.
#include "bench_text.h"

#include <array>
#include <string_view>

namespace bench {
namespace {

// splitmix64: tiny, fast, and the same on every platform.
class TRandom {
 public:
  explicit TRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    // The state advances by an odd constant and wraps at 64 bits, so it takes every value before
    // repeating; the lines below only mix a copy of it.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // A number in 0..n-1.
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state_;
};

// Words are placed between quotation marks by PRINT and INPUT, so none may contain one.
constexpr std::array<std::string_view, 12> kWords = {"WERT",  "SUMME", "Ende",  "Nochmal?", "X=",   "Fehler",
                                                     "Taste", "OK",    "Runde", "Punkte",   "Zeit", "Messung"};
constexpr std::array<std::string_view, 8> kVars = {"A", "B", "I", "N", "X", "Y", "Z1", "K"};

// Rnd and Out are references and must outlive the maker. The order of draws decides the text:
// adding a case or moving a draw changes the output for the same seed, and timings no longer
// compare with earlier ones.
struct TLineMaker {
  TRandom& Rnd;
  int Lines;
  std::string& Out;

  std::string_view Var() { return kVars[static_cast<std::size_t>(Rnd.Below(static_cast<int>(kVars.size())))]; }
  std::string_view Word() { return kWords[static_cast<std::size_t>(Rnd.Below(static_cast<int>(kWords.size())))]; }
  void Num(int below) { Out += std::to_string(Rnd.Below(below)); }
  // A line number of the program, so a renumbering has references to rewrite.
  void Ref() { Out += std::to_string(1 + BenchLineStep * Rnd.Below(Lines)); }

  void Statement(bool last) {
    // REM makes a comment of the rest of its line, so its number, 10, can be drawn only for the
    // last statement.
    switch (Rnd.Below(last ? 11 : 10)) {
      case 0:
        Out += "PRINT \"";
        Out += Word();
        Out += "\";";
        Out += Var();
        break;
      case 1:
        Out += "IF ";
        Out += Var();
        Out += ">";
        Num(1000);
        Out += " THEN ";
        Ref();
        break;
      case 2:
        Out += Rnd.Below(2) ? "GOTO " : "GOSUB ";
        Ref();
        break;
      case 3:
        Out += "FOR I=1 TO ";
        Num(100);
        Out += " STEP 2";
        break;
      case 4:
        Out += Var();
        Out += "=";
        Out += Var();
        Out += "*";
        Num(100);
        Out += "+";
        Num(10000);
        break;
      case 5:
        Out += "A$=MID$ (B$,";
        Num(10);
        Out += ",";
        Num(10);
        Out += ")";
        break;
      case 6:
        Out += "RESTORE ";
        Ref();
        break;
      case 7:
        Out += Var();
        Out += "=SQR (";
        Out += Var();
        Out += ")+INT (";
        Out += Var();
        Out += "/3)";
        break;
      case 8:
        Out += "INPUT \"";
        Out += Word();
        Out += "\";";
        Out += Var();
        break;
      case 9:
        // One draw gives two statements here, so a line can hold more than the four that Line
        // draws.
        Out += "NEXT I:BEEP 1";
        break;
      default:
        Out += "REM ";
        Out += Word();
        break;
    }
  }

  void Line(int k) {
    // The same formula as in Ref, with k below Lines in both, so every reference meets an existing
    // line.
    Out += std::to_string(1 + BenchLineStep * k);
    Out += ':';
    const int statements = 1 + Rnd.Below(4);
    for (int s = 0; s < statements; ++s) {
      if (s) Out += ':';
      // With three statements, s = 0 and 1 pass false and s = 2 passes true.
      Statement(s + 1 == statements);
    }
    Out += "\r\n";
  }
};

}  // namespace

// The same n and seed give the same text; n = 0 gives an empty one. Another n with the same seed
// changes only the reference numbers in the lines both texts share.
std::string MakeBenchText(int n, std::uint64_t seed) {
  TRandom rnd(seed);
  std::string out;
  // Room for about 50 bytes a line, 800,000 for 16,000 lines, to spare regrowth; longer text still
  // fits, as the string grows.
  out.reserve(static_cast<std::size_t>(n) * 50);
  TLineMaker maker{rnd, n, out};
  for (int k = 0; k < n; ++k) maker.Line(k);
  return out;
}

}  // namespace bench
