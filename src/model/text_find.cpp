// Find and replace on text forms.
#include "model/text_find.h"

#include <algorithm>

#include "sys/cp437_case.h"

namespace model {
namespace {

// Searches and replaces in the text form of the lines, not in their stored bytes. A matcher holds
// the wanted text, folded to upper case when case is ignored, and both operations ask it for one
// match after another. FindText turns a row into an area and a position, looks from there to the
// end of the scope and then wraps round. ReplaceText builds a new text for each line, tokenizes it
// and stores it only if all checks pass.
void Fold(std::string_view in, std::string& out) {
  out.resize(in.size());
  for (std::size_t i = 0; i < in.size(); ++i)
    out[i] = static_cast<char>(tv::Cp437UpCase(static_cast<std::uint8_t>(in[i])));
}

// The areas a search runs through, and the row of each area's first line.
struct TScope {
  int First = 0;
  int Last = 0;
  // Holds every area of the program, not just those between First and Last, so it can be indexed
  // by area number.
  std::vector<int> FirstRow;
};

TScope ScopeOf(const TBasicProgram& prg, const TFindOptions& o) {
  TScope s;
  s.FirstRow.resize(static_cast<std::size_t>(prg.Count()));
  int row = 0;
  for (int m = 0; m < prg.Count(); ++m) {
    s.FirstRow[static_cast<std::size_t>(m)] = row;
    // The extra row is the separator: areas of 3 and 2 lines start at rows 0 and 4.
    row += prg.Area(m)->Count() + 1;
  }
  // OnlyArea is taken over unchecked; FindText and ReplaceText each deal with a number outside the
  // program.
  s.First = o.OnlyArea ? *o.OnlyArea : 0;
  s.Last = o.OnlyArea ? *o.OnlyArea : prg.Count() - 1;
  return s;
}

// A line of the program by area and position.
struct TLinePos {
  int Area = 0;
  int Pos = 0;
};

// Where in the scope a search from row starts: a line and a column.
TLinePos StartOf(const TBasicProgram& prg, const TScope& s, int row, int& column) {
  int rel = 0;
  const int m = prg.CalcMerge(row, rel);
  if (m >= 0 && rel < prg.Area(m)->Count() && m >= s.First && m <= s.Last) return {m, rel};
  // The column belongs to the row asked for, so a start moved to another line begins at column 0.
  column = 0;
  // A start behind the scope leaves the downward pass nothing to do, and the wrapped pass then
  // covers the whole scope.
  if (m == CalcMergePastEnd || (m >= 0 && m > s.Last) || (m < 0 && -m > s.Last)) return {s.Last + 1, 0};
  const int next = m >= 0 ? m : -m;  // a separator: the area after it
  if (next < s.First) return {s.First, 0};
  return {next, 0};
}

bool Before(const TLinePos& a, const TLinePos& b) { return a.Area < b.Area || (a.Area == b.Area && a.Pos < b.Pos); }

}  // namespace

TTextMatcher::TTextMatcher(const TFindOptions& o) : case_(o.Case), whole_(o.Whole) {
  if (case_ == TMatchCase::Ignore)
    Fold(o.Text, needle_);
  else
    needle_ = o.Text;
}

bool TTextMatcher::Whole(const std::vector<TTextKind>& kinds, std::size_t at) const {
  const std::size_t end = at + needle_.size();
  // Positions past the end count as no keyword, so a match may end with the text. TO in GOTO fails
  // because the character before it is still keyword.
  auto keyword = [&](std::size_t i) { return i < kinds.size() && kinds[i] == TTextKind::Keyword; };
  return keyword(at) && (at == 0 || !keyword(at - 1)) && keyword(end - 1) && !keyword(end);
}

std::size_t TTextMatcher::Next(std::string_view text, const std::vector<TTextKind>& kinds, std::size_t from) const {
  // An empty needle would match everywhere, and Whole would look at the character before the
  // match.
  if (needle_.empty()) return std::string_view::npos;
  std::string_view hay = text;
  if (case_ == TMatchCase::Ignore) {
    // Folding keeps the length, so a position in the folded copy is valid in text too. The buffer
    // is reused by each call, so one matcher must not be used by two threads at once.
    Fold(text, folded_);
    hay = folded_;
  }
  for (std::size_t at = hay.find(needle_, from); at != std::string_view::npos; at = hay.find(needle_, at + 1))
    if (whole_ == TMatchWhole::Anywhere || Whole(kinds, at)) return at;
  return std::string_view::npos;
}

std::optional<TFound> FindText(const TBasicProgram& prg, const TFindOptions& o, int row, int column) {
  const TTextMatcher matcher(o);
  if (matcher.Length() == 0 || prg.Count() == 0) return std::nullopt;
  const TScope s = ScopeOf(prg, o);
  // Turns away an OnlyArea the program does not have, before StartOf and the loops index by it.
  if (s.First < 0 || s.Last >= prg.Count()) return std::nullopt;
  int from = std::max(column, 0);
  const TLinePos start = StartOf(prg, s, row, from);
  std::vector<TTextKind> kinds;
  std::string text;
  auto look = [&](TLinePos p, std::size_t col, bool wrapped) -> std::optional<TFound> {
    const TBasicLine* line = prg.Area(p.Area)->LineAt(p.Pos);
    text = matcher.NeedsKinds() ? line->GetFullStr(kinds) : line->GetFullStr();
    const std::size_t at = matcher.Next(text, kinds, col);
    if (at == std::string_view::npos) return std::nullopt;
    return TFound{s.FirstRow[static_cast<std::size_t>(p.Area)] + p.Pos, static_cast<int>(at), wrapped};
  };
  // Down from the start, then from the top up to and with the start line.
  for (TLinePos p = start; p.Area <= s.Last; ++p.Area, p.Pos = 0)
    for (; p.Pos < prg.Area(p.Area)->Count(); ++p.Pos)
      if (auto f = look(p, Before(start, p) ? 0 : static_cast<std::size_t>(from), false)) return f;
  // Goes up to and including the start line, now from column 0: with a start at column 10, a match
  // at column 3 of that line is found last and marked as wrapped.
  for (TLinePos p{s.First, 0}; p.Area <= s.Last && !Before(start, p); ++p.Area, p.Pos = 0)
    for (; p.Pos < prg.Area(p.Area)->Count() && !Before(start, p); ++p.Pos)
      if (auto f = look(p, 0, true)) return f;
  return std::nullopt;
}

namespace {

std::optional<TReplaceRefusal> RefusalOf(TFullDataResult r) {
  switch (r) {
    case fdOk:
      return std::nullopt;
    case fdTooLong:
      return TReplaceRefusal::TooLong;
    case fdEndMark:
      return TReplaceRefusal::EndMark;
    case fdNoLineNumber:
      return TReplaceRefusal::NumberChanged;
    case fdNoCode:
      return TReplaceRefusal::NoCode;
  }
  // Any other tokenizer result counts as NotText.
  return TReplaceRefusal::NotText;
}

// The text with every match outside the line number replaced; places counts
// them.
std::string Replaced(const TTextMatcher& matcher, const std::string& text, const std::vector<TTextKind>& kinds,
                     std::string_view with, int& places) {
  std::string out;
  std::size_t copied = 0;
  places = 0;
  for (std::size_t at = matcher.Next(text, kinds, 0); at != std::string_view::npos;) {
    // Only the first character of the match decides; the search goes on one column later.
    if (kinds[at] == TTextKind::LineNumber) {
      at = matcher.Next(text, kinds, at + 1);
      continue;
    }
    out.append(text, copied, at - copied);
    out += with;
    copied = at + matcher.Length();
    ++places;
    // Goes on behind the match in the old text, so inserted text is never searched: replacing A by
    // AA ends, and AA in AAA counts once.
    at = matcher.Next(text, kinds, copied);
  }
  if (places == 0) return text;
  out.append(text, copied, std::string::npos);
  return out;
}

}  // namespace

TReplaceResult ReplaceText(TBasicProgram& prg, const TFindOptions& o, std::string_view with) {
  TReplaceResult result;
  const TTextMatcher matcher(o);
  if (matcher.Length() == 0) return result;
  const TScope s = ScopeOf(prg, o);
  std::vector<TTextKind> kinds;
  // With an OnlyArea outside the program the loop does not run and the result stays empty.
  for (int m = std::max(s.First, 0); m <= s.Last && m < prg.Count(); ++m) {
    TLineCollection& area = *prg.Area(m);
    for (int i = 0; i < area.Count(); ++i) {
      TBasicLine& line = *area.LineAt(i);
      const std::string text = line.GetFullStr(kinds);
      int places = 0;
      const std::string changed = Replaced(matcher, text, kinds, with, places);
      if (places == 0) continue;
      auto refuse = [&](TReplaceRefusal why) { result.Refused.push_back({line.GetNummer(), m, why}); };
      std::string again;
      // The unchanged text must first give back exactly the stored bytes; otherwise tokenizing the
      // new text would also alter parts of the line that no match touched.
      if (Tokenize(text, again) != fdOk || again != line.Data()) {
        refuse(TReplaceRefusal::NotText);
        continue;
      }
      std::string stored;
      if (auto why = RefusalOf(Tokenize(changed, stored))) {
        refuse(*why);
        continue;
      }
      // Digits inserted right behind the number could join it. The line is changed in place, so a
      // new number would break the order of its area.
      if (TBasicLine(stored).GetNummer() != line.GetNummer()) {
        refuse(TReplaceRefusal::NumberChanged);
        continue;
      }
      line.SetData(stored);
      // Counted only here, so refused lines add nothing to Lines or Places.
      ++result.Lines;
      result.Places += places;
    }
  }
  return result;
}

}  // namespace model
