// The tokenizer and detokenizer. Both work in fixed buffers on the stack:
// the tokenizer reads the number, then normalizes the body once and encodes
// it once; the only allocation is the result string.
#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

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

// For each letter group and each second character, the spellings that can
// match, in the order they are tried (the group's keywords, then the other
// spellings): a name like A or Z1 is told from a keyword with one look, and
// a keyword is found among the few that share its first two characters. A
// '.' as second character abbreviates, so every spelling of the group can
// match it.
class TKeywordIndex {
 public:
  TKeywordIndex() {
    const auto& tok = TokArr();
    const auto& start = BuchStrt();
    for (std::size_t k = 0; k < Groups; ++k) {
      std::vector<TKeywordSpelling> group;
      for (std::size_t e = start[k]; e < start[k + 1]; e += tok[e] + 2u)
        group.push_back({{reinterpret_cast<const char*>(&tok[e + 1]), tok[e]}, tok[e + tok[e] + 1]});
      for (const TKeywordSpelling& a : Aliases)
        if (static_cast<std::size_t>(a.Text[0] - 'A') == k) group.push_back(a);
      for (std::size_t c = 0; c < 256; ++c) {
        first_[k][c] = static_cast<std::uint16_t>(spellings_.size());
        for (const TKeywordSpelling& w : group)
          if (c == '.' || w.Text.size() < 2 || static_cast<std::uint8_t>(w.Text[1]) == c) spellings_.push_back(w);
        // A spelling of one letter would match anything; only the second
        // characters of longer ones open the group.
        if (c != '.' && std::none_of(group.begin(), group.end(), [c](const TKeywordSpelling& w) {
              return w.Text.size() >= 2 && static_cast<std::uint8_t>(w.Text[1]) == c;
            }))
          spellings_.resize(first_[k][c]);
      }
      first_[k][256] = static_cast<std::uint16_t>(spellings_.size());
    }
  }

  // The spellings to try for text starting with letter group k and second
  // character c.
  std::span<const TKeywordSpelling> Candidates(std::size_t k, std::uint8_t c) const {
    const std::size_t from = first_[k][c];
    return {spellings_.data() + from, first_[k][c + 1u] - from};
  }

  static constexpr std::size_t Groups = 23;

 private:
  std::vector<TKeywordSpelling> spellings_;
  std::array<std::array<std::uint16_t, 257>, Groups> first_{};
};

// Built on first use: the keyword tables it reads are built on first use too.
const TKeywordIndex& KeywordIndex() {
  static const TKeywordIndex index;
  return index;
}

// Tries the spellings that can start t (at an upper-case letter); returns
// the code and the number of characters consumed, or 0.
std::uint8_t MatchKeyword(const TKeywordIndex& index, std::string_view t, std::size_t& consumed) {
  const auto k = static_cast<std::size_t>(t[0] - 'A');
  if (k >= TKeywordIndex::Groups || t.size() < 2) return 0;
  for (const TKeywordSpelling& w : index.Candidates(k, static_cast<std::uint8_t>(t[1])))
    if (Matches(t, w.Text, consumed)) return w.Code;
  return 0;
}

// What step 1 makes of a byte outside quotes: in the low half the byte to
// keep (a capital for a small letter), in the high half 1 to keep it or 0
// for a blank, which is written and then overwritten; 0 as a whole for a
// quote and the other bytes the loop decides on.
constexpr std::array<std::uint16_t, 256> kOutside = [] {
  std::array<std::uint16_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<std::uint8_t>(b);
    if (c == '"' || c == EndOfLine || SignOfDisplay[c] || HasNoCode(c)) continue;
    const int kept = c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c;
    t[c] = static_cast<std::uint16_t>((c == ' ' ? 0 : 0x100) | kept);
  }
  return t;
}();
// Inside quotes every byte stays, apart from those the loop decides on: 0.
constexpr std::array<std::uint8_t, 256> kInside = [] {
  std::array<std::uint8_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    const auto c = static_cast<std::uint8_t>(b);
    if (!(c == '"' || c == EndOfLine || SignOfDisplay[c] || HasNoCode(c))) t[c] = c;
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
// Each stretch outside or inside quotes is one tight loop up to the next
// byte that needs a decision.
TFullDataResult Normalize(std::string_view s, std::array<char, MaxBodyText>& t, std::size_t& n) {
  // The result is never longer than s, so a short s needs no bound check.
  if (s.size() > t.size()) return NormalizeChecked(s, t, n);
  const auto* in = reinterpret_cast<const std::uint8_t*>(s.data());
  const std::size_t size = s.size();
  std::size_t i = 0;
  std::size_t o = 0;
  bool quoted = false;
  while (i < size) {
    if (quoted) {
      for (std::uint8_t v; i < size && (v = kInside[in[i]]) != 0; ++i) t[o++] = static_cast<char>(v);
    } else {
      for (std::uint16_t w; i < size && (w = kOutside[in[i]]) != 0; ++i) {
        t[o] = static_cast<char>(w & 0xFF);
        o += w >> 8;
      }
    }
    if (i == size) break;
    const std::uint8_t c = in[i++];
    if (c == '"') {
      quoted = !quoted;
      t[o++] = '"';
    } else if (SignOfDisplay[c]) {
      t[o++] = static_cast<char>(SignOfDisplay[c]);
    } else if (c == EndOfLine) {
      // Stored inside a body, the end mark would cut the line short for
      // the detokenizer and for the pocket computer, hiding what follows.
      return fdEndMark;
    } else {
      return fdNoCode;
    }
  }
  n = o;
  return fdOk;
}

// Step 4: quoted stretches, signs in brackets, keywords and the rest, into
// out after the number nr and the length byte, then the end mark.
// *suspect tells that an abbreviation met a bracket that is no sign: "[SQ.]"
// stores SQR between brackets, whose text form "[ SQR ]" reads as the sign.
TFullDataResult Encode(std::string_view text, std::uint32_t nr, TStoredForm& out, bool* suspect) {
  // The write position stays in a register: a store through a char
  // pointer could change any member, so a member would be read again after
  // every byte.
  char* const begin = out.Bytes.data();
  char* const last = begin + MaxStoredLen - 1;  // the end mark's place
  char* o = begin + 3;
  // Each is false once the body would leave no room for the end mark.
  auto put = [&o, last](char c) {
    if (o == last) return false;
    *o++ = c;
    return true;
  };
  auto putRun = [&o, last](std::string_view run) {
    const std::size_t fits = std::min(run.size(), static_cast<std::size_t>(last - o));
    o = std::copy_n(run.data(), fits, o);
    return fits == run.size();
  };
  // Copies text as it stands (a quoted stretch, the rest after REM), only
  // the bracket spellings of the signs becoming their codes.
  auto putLiteral = [&](std::string_view t) {
    for (std::size_t i = 0; i < t.size();) {
      // Everything up to the next bracket goes in one copy.
      const std::size_t bracket = std::min(t.find('[', i), t.size());
      if (!putRun(t.substr(i, bracket - i))) return false;
      if (bracket == t.size()) break;
      std::size_t used = 1;
      const std::uint8_t sign = MatchBracketSign(t.substr(bracket), used);
      if (!put(sign ? static_cast<char>(sign) : '[')) return false;
      i = bracket + (sign ? used : 1);
    }
    return true;
  };

  const TKeywordIndex& keywords = KeywordIndex();
  bool abbreviated = false;
  bool bracket = false;
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    std::size_t used = 1;
    if (c == '"') {
      const std::size_t close = text.find('"', i + 1);
      const std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
      if (!putLiteral(text.substr(i, end - i))) return fdTooLong;
      i = end;
      continue;
    }
    std::uint8_t code = 0;
    if (c == '[') {
      code = MatchBracketSign(text.substr(i), used);
      bracket = bracket || !code;
    } else if (IsUpper(c)) {
      code = MatchKeyword(keywords, text.substr(i), used);
      abbreviated = abbreviated || (code && text[i + used - 1] == '.');
    }
    if (!put(code ? static_cast<char>(code) : c)) return fdTooLong;
    i += code ? used : 1;
    if (code == kwREM) {
      if (!putLiteral(text.substr(i))) return fdTooLong;
      break;
    }
  }
  *suspect = abbreviated && bracket;
  *o++ = static_cast<char>(EndOfLine);
  begin[0] = static_cast<char>(nr >> 8);
  begin[1] = static_cast<char>(nr & 0xFF);
  begin[2] = static_cast<char>(o - begin - 3);
  out.Size = static_cast<std::size_t>(o - begin);
  return fdOk;
}

TFullDataResult TokenizeOnce(std::string_view input, TStoredForm& out, bool* suspect);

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

// The text form of a stored form, built in a fixed buffer.
class TTextBuilder {
 public:
  char* Begin() { return b_.data(); }
  void SetSize(std::size_t n) { n_ = n; }
  std::string_view Text() const { return {b_.data(), n_}; }

 private:
  // "65279:" and nine characters for each of at most 252 body bytes; only
  // the first n_ are ever read.
  std::array<char, 8 + 9 * MaxStoredLen> b_;
  std::size_t n_ = 0;
};

// Appends the text form of d to t; with Track, track notes the kind of
// every character (the export goes without, and without a test per byte).
template <bool Track>
void DetokenizeInto(std::string_view d, TTextBuilder& t, TKindTrack* track) {
  // The write position stays in a register: a store through a char
  // pointer could change any member, so a member would be read again after
  // every character.
  char* const begin = t.Begin();
  char* o = begin;
  auto put = [&o](char c) { *o++ = c; };
  auto putText = [&o](std::string_view text) {
    for (const char c : text) *o++ = c;
  };
  auto mark = [&](TTextKind k) {
    if constexpr (Track) track->Mark(static_cast<std::size_t>(o - begin), k);
  };
  char digits[8];
  unsigned nr = d.size() >= 2 ? unsigned{static_cast<std::uint8_t>(d[0])} << 8 | static_cast<std::uint8_t>(d[1]) : 0;
  std::size_t k = 0;
  do {
    digits[k++] = static_cast<char>('0' + nr % 10);
    nr /= 10;
  } while (nr != 0);
  while (k > 0) put(digits[--k]);
  put(':');
  mark(TTextKind::LineNumber);
  bool quoted = false;
  // Never more body than a line can hold, whatever the string passed in.
  const std::size_t end = std::min(d.size(), MaxStoredLen);
  for (std::size_t i = 3; i < end; ++i) {
    const auto b = static_cast<std::uint8_t>(d[i]);
    if (b == EndOfLine) break;
    if (b == '"') quoted = !quoted;
    if (b < 0x80) {
      if constexpr (Track) {
        const TTextKind kind = track->OfChar(b, i);
        put(static_cast<char>(b));
        mark(kind);
      } else {
        put(static_cast<char>(b));
      }
    } else if (quoted) {
      // Blanks here would become part of the string when read back.
      putText(Token(b));
      if constexpr (Track) mark(track->OfCode(b));
    } else {
      if (!InNoBlankSet(static_cast<std::uint8_t>(o[-1]))) put(' ');
      if constexpr (Track) mark(track->Around());
      putText(Token(b));
      if constexpr (Track) mark(track->OfCode(b));
      if (b < 0xEF) put(' ');
      if constexpr (Track) mark(track->Around());
    }
  }
  t.SetSize(static_cast<std::size_t>(o - begin));
}

}  // namespace

TFullDataResult Tokenize(std::string_view input, TStoredForm& out) {
  bool suspect = false;
  const TFullDataResult r = TokenizeOnce(input, out, &suspect);
  // The full keywords of the text form decide such a line: tokenized again,
  // it reads back to itself.
  if (r == fdOk && suspect) return TokenizeOnce(Detokenize(out.View()), out, &suspect);
  return r;
}

TFullDataResult Tokenize(std::string_view input, std::string& out) {
  TStoredForm stored;
  const TFullDataResult r = Tokenize(input, stored);
  if (r == fdOk) out.assign(stored.View());
  return r;
}

namespace {

TFullDataResult TokenizeOnce(std::string_view input, TStoredForm& out, bool* suspect) {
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
  return Encode(std::string_view(text.data(), n), nr, out, suspect);
}

}  // namespace

std::string Detokenize(std::string_view d, std::vector<TTextKind>* kinds) {
  TTextBuilder t;
  if (kinds) {
    TKindTrack track(d, kinds);
    DetokenizeInto<true>(d, t, &track);
    kinds->resize(t.Text().size());
  } else {
    DetokenizeInto<false>(d, t, nullptr);
  }
  return std::string(t.Text());
}

std::size_t TextLength(std::string_view d) {
  TTextBuilder t;
  DetokenizeInto<false>(d, t, nullptr);
  return t.Text().size();
}

void AppendText(std::string& out, std::string_view d) {
  TTextBuilder t;
  DetokenizeInto<false>(d, t, nullptr);
  out += t.Text();
}

}  // namespace model
