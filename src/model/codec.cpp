// The tokenizer and detokenizer. Both work in fixed buffers on the stack:
// the tokenizer reads the number, then normalizes the body once and encodes
// it once; the only allocation is the result string.
#include <algorithm>
#include <array>
#include <string>

#include "model/basic_line.h"
#include "model/constants.h"
#include "model/keywords.h"

namespace model {
namespace {

// No spelling takes more than nine characters per stored byte ([DIAMOND]),
// so a normalized body longer than this can never fit a line.
constexpr std::size_t MaxBodyText = 9 * MaxStoredLen;

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Bytes a typed line cannot hold: the pocket computer's text has no code
// for a byte from 0x80 up that shows no sign (a keyword code is reached by
// typing its keyword), a 0x00 reads back as a blank, a 0x0A splits the line
// of a text file.
constexpr bool HasNoCode(std::uint8_t b) { return b >= 0x80 || b == 0x00 || b == 0x0A; }

// Whether t holds keyword kw from its second character on, or an
// abbreviation of it ending in '.'; sets the characters consumed.
bool Matches(std::string_view t, std::string_view kw, std::size_t& consumed) {
  for (std::size_t p = 1; p < kw.size(); ++p) {
    if (p >= t.size()) return false;  // a position beyond the text never matches
    if (t[p] == '.') {
      consumed = p + 1;
      return true;
    }
    if (t[p] != kw[p]) return false;
  }
  consumed = kw.size();
  return true;
}

// For each letter group the characters its keywords can have second (and
// the '.' of an abbreviation): a name like A or Z1 is told from a keyword
// with one look instead of a try of every keyword of the group.
struct TSecondChars {
  std::array<std::array<bool, 256>, 23> can{};
  TSecondChars() {
    const auto& tok = TokArr();
    const auto& start = BuchStrt();
    for (std::size_t k = 0; k < 23; ++k) {
      can[k]['.'] = true;
      for (std::size_t e = start[k]; e < start[k + 1]; e += tok[e] + 2u)
        if (tok[e] > 1) can[k][tok[e + 2]] = true;
    }
    for (const TKeywordSpelling& a : Aliases)
      can[static_cast<std::size_t>(a.Text[0] - 'A')][static_cast<std::uint8_t>(a.Text[1])] = true;
  }
};

// Built on first use: the keyword tables it reads are built on first use too.
const TSecondChars& Second() {
  static const TSecondChars table;
  return table;
}

// True when a keyword may start at t[i]: a letter of a group followed by a
// character that a keyword of the group has second (every keyword has two
// characters at least).
bool MayStartKeyword(std::string_view t, std::size_t i, const TSecondChars& second) {
  const auto k = static_cast<unsigned>(t[i] - 'A');
  return k <= 22 && i + 1 < t.size() && second.can[k][static_cast<std::uint8_t>(t[i + 1])];
}

// Tries the keyword group of t[0] (an upper-case letter), then the other
// spellings; returns the code and the number of characters consumed, or 0.
std::uint8_t MatchKeyword(std::string_view t, std::size_t& consumed) {
  if (!MayStartKeyword(t, 0, Second())) return 0;
  const int k = t[0] - 'A';
  const auto& tok = TokArr();
  const auto& start = BuchStrt();
  for (std::size_t e = start[static_cast<std::size_t>(k)]; e < start[static_cast<std::size_t>(k) + 1];) {
    const std::size_t len = tok[e];
    const std::string_view kw(reinterpret_cast<const char*>(&tok[e + 1]), len);
    if (Matches(t, kw, consumed)) return tok[e + len + 1];
    e += len + 2;
  }
  for (const TKeywordSpelling& a : Aliases)
    if (a.Text[0] == t[0] && Matches(t, a.Text, consumed)) return a.Code;
  return 0;
}

// The stored form being built: number, length byte, body, end mark.
class TStoredBuilder {
 public:
  explicit TStoredBuilder(std::uint32_t nr) {
    b_[0] = static_cast<char>(nr >> 8);
    b_[1] = static_cast<char>(nr & 0xFF);
  }
  // False once the body would leave no room for the end mark.
  bool Put(char c) {
    if (n_ >= MaxStoredLen - 1) return false;
    b_[n_++] = c;
    return true;
  }

  // Copies text as it stands (a quoted stretch, the rest after REM), only
  // the bracket spellings of the signs becoming their codes.
  bool PutLiteral(std::string_view t) {
    for (std::size_t i = 0; i < t.size();) {
      std::size_t used = 1;
      const std::uint8_t sign = t[i] == '[' ? MatchBracketSign(t.substr(i), used) : 0;
      if (!Put(sign ? static_cast<char>(sign) : t[i])) return false;
      i += sign ? used : 1;
    }
    return true;
  }
  void Finish(std::string& out) {
    b_[n_++] = static_cast<char>(EndOfLine);
    b_[2] = static_cast<char>(n_ - 3);
    out.assign(b_.data(), n_);
  }

 private:
  std::array<char, MaxStoredLen> b_;
  std::size_t n_ = 3;
};

// What step 1 makes of a byte outside and inside quotes: the byte to keep
// (a capital for a small letter outside), Drop for a blank outside, or
// Special for a quote and the bytes the loop decides on.
constexpr std::uint16_t Drop = 0x100;
constexpr std::uint16_t Special = 0x101;

constexpr std::array<std::array<std::uint16_t, 256>, 2> kStep1 = [] {
  std::array<std::array<std::uint16_t, 256>, 2> t{};
  for (int quoted = 0; quoted < 2; ++quoted)
    for (int b = 0; b < 256; ++b) {
      const auto c = static_cast<std::uint8_t>(b);
      std::uint16_t v = c;
      if (c == '"' || c == EndOfLine || SignOfDisplay[c] || HasNoCode(c))
        v = Special;
      else if (!quoted && c == ' ')
        v = Drop;
      else if (!quoted && c >= 'a' && c <= 'z')
        v = static_cast<std::uint16_t>(c - 'a' + 'A');
      t[static_cast<std::size_t>(quoted)][c] = v;
    }
  return t;
}();

TFullDataResult Normalize(std::string_view s, std::array<char, MaxBodyText>& t, std::size_t& n);

// Normalize for a text longer than the buffer: only its blanks outside
// quotes can make it fit, so it is done in pieces.
TFullDataResult NormalizeChecked(std::string_view s, std::array<char, MaxBodyText>& t, std::size_t& n) {
  // Blanks outside quotes go first; what is left must fit the buffer.
  std::string kept;
  kept.reserve(t.size() + 1);
  bool quoted = false;
  for (const char ch : s) {
    if (ch == '"') quoted = !quoted;
    if (ch == ' ' && !quoted) continue;
    if (kept.size() == t.size()) return fdTooLong;
    kept += ch;
  }
  return Normalize(kept, t, n);
}

// Step 1 on the body: blanks outside quotes vanish, letters outside quotes
// become capitals, the display bytes of the signs become the signs' codes.
TFullDataResult Normalize(std::string_view s, std::array<char, MaxBodyText>& t, std::size_t& n) {
  // The result is never longer than s, so a short s needs no bound check.
  if (s.size() > t.size()) return NormalizeChecked(s, t, n);
  std::size_t quoted = 0;
  n = 0;
  for (const char ch : s) {
    const auto c = static_cast<std::uint8_t>(ch);
    std::uint16_t v = kStep1[quoted][c];
    if (v == Special) {
      // Stored inside a body, the end mark would cut the line short for
      // the detokenizer and for the pocket computer, hiding what follows.
      if (c == EndOfLine) return fdEndMark;
      if (c == '"') {
        quoted ^= 1;
        v = c;
      } else if (SignOfDisplay[c]) {
        v = SignOfDisplay[c];
      } else {
        return fdNoCode;
      }
    }
    // A dropped blank is written and then overwritten: no branch for it.
    t[n] = static_cast<char>(v);
    n += v != Drop ? 1 : 0;
  }
  return fdOk;
}

// Step 4: quoted stretches, signs in brackets, keywords and the rest.
// *suspect tells that an abbreviation met a bracket that is no sign: "[SQ.]"
// stores SQR between brackets, whose text form "[ SQR ]" reads as the sign.
TFullDataResult Encode(std::string_view text, TStoredBuilder& o, bool* suspect) {
  bool abbreviated = false;
  bool bracket = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    std::size_t used = 1;
    if (c == '"') {
      const std::size_t close = text.find('"', i + 1);
      const std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
      if (!o.PutLiteral(text.substr(i, end - i))) return fdTooLong;
      i = end;
      continue;
    }
    std::uint8_t code = 0;
    if (c == '[') {
      code = MatchBracketSign(text.substr(i), used);
      bracket = bracket || !code;
    } else if (IsUpper(c)) {
      code = MatchKeyword(text.substr(i), used);
      abbreviated = abbreviated || (code && text[i + used - 1] == '.');
    }
    if (!o.Put(code ? static_cast<char>(code) : c)) return fdTooLong;
    i += code ? used : 1;
    if (code == kwREM) {
      if (!o.PutLiteral(text.substr(i))) return fdTooLong;
      break;
    }
  }
  *suspect = abbreviated && bracket;
  return fdOk;
}

TFullDataResult TokenizeOnce(std::string_view input, std::string& out, bool* suspect);

// Follows the detokenizer through a line and notes the kind of what it
// appends: inside quotes, after REM, a label or a keyword.
class TKindTrack {
 public:
  TKindTrack(std::string_view d, std::vector<TTextKind>* kinds) : kinds_(kinds), labelEnd_(LabelEnd(d)) {}

  // The text now holds size characters; the new ones are of kind k.
  void Mark(std::size_t size, TTextKind k) { kinds_->resize(size, k); }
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

// Appends the text form of a stored form to a fixed buffer.
class TTextBuilder {
 public:
  void Put(char c) { b_[n_++] = c; }
  void Put(std::string_view s) {
    for (const char c : s) b_[n_++] = c;
  }
  char Last() const { return b_[n_ - 1]; }
  std::string_view Text() const { return {b_.data(), n_}; }

 private:
  // "65279:" and nine characters for each of at most 252 body bytes; only
  // the first n_ are ever read.
  std::array<char, 8 + 9 * MaxStoredLen> b_;
  std::size_t n_ = 0;
};

void DetokenizeInto(std::string_view d, TTextBuilder& t, TKindTrack* track) {
  char digits[8];
  unsigned nr = d.size() >= 2 ? unsigned{static_cast<std::uint8_t>(d[0])} << 8 | static_cast<std::uint8_t>(d[1]) : 0;
  std::size_t k = 0;
  do {
    digits[k++] = static_cast<char>('0' + nr % 10);
    nr /= 10;
  } while (nr != 0);
  while (k > 0) t.Put(digits[--k]);
  t.Put(':');
  if (track) track->Mark(t.Text().size(), TTextKind::LineNumber);
  bool quoted = false;
  // Never more body than a line can hold, whatever the string passed in.
  const std::size_t end = std::min(d.size(), MaxStoredLen);
  for (std::size_t i = 3; i < end; ++i) {
    const auto b = static_cast<std::uint8_t>(d[i]);
    if (b == EndOfLine) break;
    if (b == '"') quoted = !quoted;
    if (b < 0x80) {
      const TTextKind kind = track ? track->OfChar(b, i) : TTextKind::Plain;
      t.Put(static_cast<char>(b));
      if (track) track->Mark(t.Text().size(), kind);
    } else if (quoted) {
      // Blanks here would become part of the string when read back.
      t.Put(Token(b));
      if (track) track->Mark(t.Text().size(), track->OfCode(b));
    } else {
      if (!InNoBlankSet(static_cast<std::uint8_t>(t.Last()))) t.Put(' ');
      if (track) track->Mark(t.Text().size(), track->Around());
      t.Put(Token(b));
      if (track) track->Mark(t.Text().size(), track->OfCode(b));
      if (b < 0xEF) t.Put(' ');
      if (track) track->Mark(t.Text().size(), track->Around());
    }
  }
}

}  // namespace

TFullDataResult Tokenize(std::string_view input, std::string& out) {
  bool suspect = false;
  const TFullDataResult r = TokenizeOnce(input, out, &suspect);
  // The full keywords of the text form decide such a line: tokenized again,
  // it reads back to itself.
  if (r == fdOk && suspect) return TokenizeOnce(Detokenize(out), out, &suspect);
  return r;
}

namespace {

TFullDataResult TokenizeOnce(std::string_view input, std::string& out, bool* suspect) {
  // Step 2 first: the number is made of digits and the blanks between them.
  std::size_t i = 0;
  std::uint32_t nr = 0;
  bool digits = false;
  for (; i < input.size() && (input[i] == ' ' || IsDigit(input[i])); ++i) {
    if (input[i] == ' ') continue;
    digits = true;
    if (nr <= MaxLineNr) nr = nr * 10 + static_cast<std::uint32_t>(input[i] - '0');
  }
  if (!digits || nr == 0 || nr > MaxLineNr) return fdNoLineNumber;
  if (i < input.size() && input[i] == ':') ++i;

  std::array<char, MaxBodyText> text;
  std::size_t n = 0;
  if (const TFullDataResult r = Normalize(input.substr(i), text, n); r != fdOk) return r;
  TStoredBuilder o(nr);
  if (const TFullDataResult r = Encode(std::string_view(text.data(), n), o, suspect); r != fdOk) return r;
  o.Finish(out);
  return fdOk;
}

}  // namespace

std::string Detokenize(std::string_view d, std::vector<TTextKind>* kinds) {
  TTextBuilder t;
  if (kinds) {
    TKindTrack track(d, kinds);
    DetokenizeInto(d, t, &track);
    kinds->resize(t.Text().size());
  } else {
    DetokenizeInto(d, t, nullptr);
  }
  return std::string(t.Text());
}

std::size_t TextLength(std::string_view d) {
  TTextBuilder t;
  DetokenizeInto(d, t, nullptr);
  return t.Text().size();
}

void AppendText(std::string& out, std::string_view d) {
  TTextBuilder t;
  DetokenizeInto(d, t, nullptr);
  out += t.Text();
}

}  // namespace model
