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

namespace {

// Follows the detokenizer through a line and notes the kind of what it
// appends: inside quotes, after REM, a label or a keyword.
class TKindTrack {
 public:
  TKindTrack(std::string_view d, std::vector<TTextKind>* kinds) : kinds_(kinds), labelEnd_(LabelEnd(d)) {}

  void Mark(const std::string& t, TTextKind k) {
    if (kinds_) kinds_->resize(t.size(), k);
  }
  // The kind of a character byte at index i of the stored form, which it
  // also takes into account for what follows.
  TTextKind OfChar(std::uint8_t b, std::size_t i) {
    if (remark_) return TTextKind::Remark;
    const bool opens = b == '"' && !quoted_;
    if (opens) label_ = (i == 3 && labelEnd_ != 0) || afterJump_;
    afterJump_ = false;
    const bool inString = quoted_ || b == '"';
    if (b == '"') quoted_ = !quoted_;
    if (!inString) return TTextKind::Plain;
    return label_ ? TTextKind::Label : TTextKind::String;
  }
  // The kind of a code byte's text, and of the blanks around it.
  TTextKind OfCode(std::uint8_t b) {
    if (remark_) return TTextKind::Remark;
    if (quoted_) return label_ ? TTextKind::Label : TTextKind::String;
    afterJump_ = b == kwGOTO || b == kwGOSUB || b == kwTHEN || b == kwRESTORE;
    if (b == kwREM) remark_ = true;
    const std::string_view text = Token(b);
    return !text.empty() && text[0] >= 'A' && text[0] <= 'Z' ? TTextKind::Keyword : TTextKind::Plain;
  }
  TTextKind Around() const {
    if (remark_) return TTextKind::Remark;
    if (quoted_) return label_ ? TTextKind::Label : TTextKind::String;
    return TTextKind::Plain;
  }

 private:
  std::vector<TTextKind>* kinds_;
  std::size_t labelEnd_;
  bool quoted_ = false;
  bool remark_ = false;
  bool label_ = false;
  bool afterJump_ = false;
};

}  // namespace

std::string Detokenize(std::string_view d, std::vector<TTextKind>* kinds) {
  TKindTrack track(d, kinds);
  std::string t;
  t.reserve(64);
  const unsigned nr =
      d.size() >= 2 ? static_cast<unsigned>(static_cast<std::uint8_t>(d[0]) << 8 | static_cast<std::uint8_t>(d[1])) : 0;
  t = std::to_string(nr);
  t.push_back(':');
  track.Mark(t, TTextKind::LineNumber);
  for (std::size_t i = 3; i < d.size(); ++i) {
    const auto b = static_cast<std::uint8_t>(d[i]);
    if (b == EndOfLine) break;
    if (b < 0x80) {
      const TTextKind k = track.OfChar(b, i);
      t.push_back(static_cast<char>(b));
      track.Mark(t, k);
    } else {
      const TTextKind around = track.Around();
      if (!InNoBlankSet(static_cast<std::uint8_t>(t.back()))) t.push_back(' ');
      track.Mark(t, around);
      t.append(Token(b));
      track.Mark(t, track.OfCode(b));
      if (b < 0xEF) t.push_back(' ');
      track.Mark(t, track.Around());
    }
    if (t.size() >= MaxStoredLen) break;
  }
  if (t.size() > MaxStoredLen) t.resize(MaxStoredLen);
  if (kinds) kinds->resize(t.size());
  return t;
}

}  // namespace model
