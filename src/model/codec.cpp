// The tokenizer and detokenizer. Both work by index on the text instead of
// deleting from its front, so a line costs one pass.
#include <string>

#include "model/basic_line.h"
#include "model/constants.h"
#include "model/keywords.h"

namespace model {
namespace {


bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }

// Blanks outside quotes vanish and letters outside quotes become capitals.
std::string Normalize(std::string_view s) {
  std::string t;
  t.reserve(s.size());
  bool quoted = false;
  for (char c : s) {
    if (c == '"') {
      quoted = !quoted;
      t.push_back(c);
    } else if (quoted) {
      t.push_back(c);
    } else if (c == ' ') {
      continue;
    } else if (c >= 'a' && c <= 'z') {
      t.push_back(static_cast<char>(c - 'a' + 'A'));
    } else {
      t.push_back(c);
    }
  }
  return t;
}

// Tries the keyword group of text[i]; returns the code and the number of
// characters consumed, or 0.
std::uint8_t MatchKeyword(const std::string& text, std::size_t i, std::size_t& consumed) {
  const int k = text[i] - 'A';
  if (k < 0 || k > 22) return 0;
  const auto& tok = TokArr();
  const auto& start = BuchStrt();
  for (std::size_t e = start[static_cast<std::size_t>(k)]; e < start[static_cast<std::size_t>(k) + 1];) {
    const std::size_t len = tok[e];
    bool match = true;
    std::size_t used = len;
    for (std::size_t p = 2; p <= len; ++p) {
      const std::size_t idx = i + p - 1;
      if (idx >= text.size()) {
        match = false;
        break;
      }
      if (text[idx] == '.') {
        used = p;
        break;
      }
      if (static_cast<std::uint8_t>(text[idx]) != tok[e + p]) {
        match = false;
        break;
      }
    }
    if (match) {
      consumed = used;
      return tok[e + len + 1];
    }
    e += len + 2;
  }
  return 0;
}

}  // namespace

TFullDataResult Tokenize(std::string_view input, std::string& out) {
  const std::string text = Normalize(input);
  std::size_t i = 0;
  std::uint32_t nr = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
    if (nr <= MaxLineNr) nr = nr * 10 + static_cast<std::uint32_t>(text[i] - '0');
    ++i;
  }
  if (i == 0 || nr == 0 || nr > MaxLineNr) return fdNoLineNumber;
  if (i < text.size() && text[i] == ':') ++i;
  // Stored inside a body, the end mark would cut the line short for the
  // detokenizer and for the pocket computer, hiding what follows it.
  if (text.find(static_cast<char>(EndOfLine), i) != std::string::npos) return fdEndMark;

  std::string o;
  o.reserve(text.size() + 4);
  o.push_back(static_cast<char>(nr >> 8));
  o.push_back(static_cast<char>(nr & 0xFF));
  o.push_back(0);
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t close = text.find('"', i + 1);
      const std::size_t end = close == std::string::npos ? text.size() : close + 1;
      o.append(text, i, end - i);
      i = end;
      continue;
    }
    if (IsUpper(c)) {
      std::size_t consumed = 0;
      if (const std::uint8_t code = MatchKeyword(text, i, consumed)) {
        o.push_back(static_cast<char>(code));
        i += consumed;
        if (code == kwREM) {
          o.append(text, i, std::string::npos);
          i = text.size();
        }
        continue;
      }
    }
    o.push_back(c);
    ++i;
  }
  o.push_back(static_cast<char>(EndOfLine));
  if (o.size() > MaxStoredLen) return fdTooLong;
  o[2] = static_cast<char>(o.size() - 3);
  out = std::move(o);
  return fdOk;
}

std::string Detokenize(std::string_view d) {
  std::string t;
  t.reserve(64);
  const unsigned nr =
      d.size() >= 2 ? static_cast<unsigned>(static_cast<std::uint8_t>(d[0]) << 8 | static_cast<std::uint8_t>(d[1])) : 0;
  t = std::to_string(nr);
  t.push_back(':');
  for (std::size_t i = 3; i < d.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(d[i]);
    if (b == EndOfLine) break;
    if (b < 0x80) {
      t.push_back(static_cast<char>(b));
    } else {
      if (!InNoBlankSet(static_cast<std::uint8_t>(t.back()))) t.push_back(' ');
      t.append(Token(b));
      if (b < 0xEF) t.push_back(' ');
    }
    if (t.size() >= MaxStoredLen) break;
  }
  if (t.size() > MaxStoredLen) t.resize(MaxStoredLen);
  return t;
}

}  // namespace model
