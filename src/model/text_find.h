// Finding a text in the text forms of a program's lines, as the view shows
// them, and replacing it there with the changed lines tokenized again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/basic_program.h"
#include "model/text_kind.h"

namespace model {

enum class TMatchCase { Ignore, Exact };
// Keywords: a match must begin where a keyword begins and end where one
// ends, so TO finds neither GOTO nor a name or a string holding TO.
enum class TMatchWhole { Anywhere, Keywords };

struct TFindOptions {
  std::string Text;
  TMatchCase Case = TMatchCase::Ignore;
  TMatchWhole Whole = TMatchWhole::Anywhere;
  // Only this merge area, or every one.
  std::optional<int> OnlyArea;
};

// Finds the options' text in one text form.
class TTextMatcher {
 public:
  explicit TTextMatcher(const TFindOptions& options);

  // Whether Next needs the kinds of the characters.
  bool NeedsKinds() const { return whole_ == TMatchWhole::Keywords; }
  std::size_t Length() const { return needle_.size(); }
  // The first match starting at column from or later; npos when none.
  std::size_t Next(std::string_view text, const std::vector<TTextKind>& kinds, std::size_t from) const;

 private:
  std::string needle_;
  TMatchCase case_;
  TMatchWhole whole_;
  mutable std::string folded_;
  bool Whole(const std::vector<TTextKind>& kinds, std::size_t at) const;
};

struct TFound {
  int Row = 0;
  int Column = 0;
  // Found only after the search went on from the top.
  bool Wrapped = false;
  friend bool operator==(const TFound&, const TFound&) = default;
};

// Searches from column of row down to the last line, then once from the top
// back to where it began. Separator rows hold nothing to find.
std::optional<TFound> FindText(const TBasicProgram& prg, const TFindOptions& options, int row, int column);

enum class TReplaceRefusal {
  NotText,  // the text form does not give the line back (too long, or read from the pocket computer)
  TooLong,
  EndMark,
  NumberChanged,
  NoCode,  // would hold a character the pocket computer cannot store
};

struct TRefusedReplace {
  std::uint16_t Line = 0;
  int Merge = 0;
  TReplaceRefusal Why = TReplaceRefusal::NotText;
};

struct TReplaceResult {
  int Lines = 0;   // lines changed
  int Places = 0;  // matches replaced in them
  std::vector<TRefusedReplace> Refused;
};

// Replaces every match (outside the line numbers, which renumbering
// changes) by with; each changed line is tokenized again. A line whose new
// text the tokenizer refuses, or whose text form does not stand for it,
// stays as it was and is listed.
TReplaceResult ReplaceText(TBasicProgram& prg, const TFindOptions& options, std::string_view with);

}  // namespace model
