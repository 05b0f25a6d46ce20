// The program text of the speed benchmarks: BASIC lines of keywords,
// numbers, strings and jump references, made from a fixed seed so every run
// on every machine reads the same file.
#pragma once

#include <cstdint>
#include <string>

namespace bench {

// The size of the benchmark program: as many lines as a merge area of a
// large program holds, numbered 1, 5, 9, ... below 64000.
inline constexpr int BenchLines = 16000;
inline constexpr int BenchLineStep = 4;
inline constexpr std::uint64_t BenchSeed = 0x4B6F62616C696E31;

// The text of a program of n lines in the form of the text export (upper
// case, blanks around keywords, lines ended by CR LF). The same n and seed
// always give the same text.
std::string MakeBenchText(int n = BenchLines, std::uint64_t seed = BenchSeed);

}  // namespace bench
