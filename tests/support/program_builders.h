// Small builders for model tests: hex notation and programs from typed text.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "model/basic_line.h"
#include "model/basic_program.h"

namespace model::test {

inline std::string Hex(std::string_view s) {
  std::string out;
  char buf[4];
  for (const char c : s) {
    // Without the cast a byte from 0x80 up could be sign-extended, and E5 would print as FFFFFFE5,
    // cut to fit buf.
    std::snprintf(buf, sizeof buf, "%02X", static_cast<unsigned char>(c));
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

// The reverse of Hex. For "41 0D" it reads 41 at index 0, skips the blank at 2, reads 0D at 3 and
// ends at 5. Blanks between the pairs are optional.
inline std::string Bytes(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size() + 1;) {
    while (i < hex.size() && hex[i] == ' ') ++i;
    // Blanks at the end leave no digits to read, and stoi would throw on an empty string.
    if (i >= hex.size()) break;
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    i += 2;
  }
  return out;
}

// Text that does not tokenize fails the test but does not stop it; out is returned as Tokenize
// left it.
inline std::string Stored(std::string_view typed) {
  std::string out;
  EXPECT_EQ(Tokenize(typed, out), fdOk) << typed;
  return out;
}

inline TBasicLine* NewLine(std::string_view typed) { return new TBasicLine(Stored(typed)); }

// A program whose merge areas hold the typed lines given.
inline std::unique_ptr<TBasicProgram> MakePrg(std::initializer_list<std::vector<std::string>> areas) {
  auto prg = std::make_unique<TBasicProgram>();
  bool first = true;
  for (const auto& lines : areas) {
    // A new program already has area 0, so the first list fills that one and each later list gets
    // an area of its own. Two lists give areas 0 and 1.
    TLineCollection* area = first ? prg->Area(0) : new TLineCollection();
    if (!first) prg->Insert(area);
    first = false;
    for (const auto& l : lines) area->InsLine(NewLine(l));
  }
  return prg;
}

// The text forms of one merge area.
inline std::vector<std::string> Texts(const TBasicProgram& prg, int m) {
  std::vector<std::string> out;
  for (int i = 0; i < prg.Area(m)->Count(); ++i) out.push_back(prg.Area(m)->LineAt(i)->GetFullStr());
  return out;
}

// The line numbers of one merge area in stored order, not sorted here, so a test can check the
// order as well.
inline std::vector<int> Numbers(const TBasicProgram& prg, int m) {
  std::vector<int> out;
  for (int i = 0; i < prg.Area(m)->Count(); ++i) out.push_back(prg.Area(m)->LineAt(i)->GetNummer());
  return out;
}

}  // namespace model::test
