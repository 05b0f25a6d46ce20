// The text import of a program.
#include "model/text_import.h"

#include <sched.h>

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

#include "model/constants.h"
#include "model/edit_limit.h"
#include "model/line_collection.h"
#include "sys/cp437.h"
#include "tv/objects/collections.h"

namespace model {
namespace {

bool IsBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// What one text line gives before it goes into the program.
struct TParsedLine {
  enum class TKind : std::uint8_t { Skipped, Separator, Line, Refused };
  TKind Kind = TKind::Skipped;
  bool NotEditable = false;
  int TextLine = 0;                  // 1-based, within the text being read
  std::unique_ptr<TBasicLine> Line;  // for Line
};

// Reads one line (without its line end); a refusal goes to r.
TParsedLine ParseLine(std::string_view line, const TImportFilter& filter, TRefusedLine& r) {
  TParsedLine p;
  p.Kind = TParsedLine::TKind::Refused;
  std::optional<std::string> converted;
  if (filter) {
    converted = filter(line, &r.Detail);
    if (!converted) {
      r.Reason = irText;
      return p;
    }
    line = *converted;
  }
  if (IsBlank(line)) {
    p.Kind = TParsedLine::TKind::Skipped;
  } else if (line == MergeLine) {
    p.Kind = TParsedLine::TKind::Separator;
  } else {
    auto pl = std::make_unique<TBasicLine>();
    r.Line = pl->SetFullData(line);
    if (r.Line != fdOk) {
      r.Reason = irLine;
      return p;
    }
    p.Kind = TParsedLine::TKind::Line;
    p.NotEditable = !IsEditable(pl->Data());
    p.Line = std::move(pl);
  }
  return p;
}

// Calls fn(line, n) for each text line of text, n counting from 1.
template <class Fn>
int ForEachLine(std::string_view text, Fn&& fn) {
  std::size_t pos = 0;
  int n = 0;
  while (pos < text.size()) {
    std::size_t eol = text.find('\n', pos);
    if (eol == std::string_view::npos) eol = text.size();
    std::string_view line = text.substr(pos, eol - pos);
    pos = eol + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    fn(line, ++n);
  }
  return n;
}

// Keeps a refused line among the first KeptRefusals; counts it either way.
void Keep(std::vector<TRefusedLine>& kept, std::size_t& count, TRefusedLine r) {
  if (kept.size() < KeptRefusals) kept.push_back(std::move(r));
  ++count;
}

void Refuse(TImportResult& res, TRefusedLine r) { Keep(res.Refused, res.RefusedCount, std::move(r)); }

// Puts a separator or an accepted line into the program (text line n):
// a separator opens the next merge area, a line goes into the current one.
void Assemble(TImportResult& res, TBasicProgram& prg, TLineCollection*& area, TParsedLine& p, int n) {
  if (p.Kind == TParsedLine::TKind::Separator) {
    if (prg.Count() >= tv::MaxCollectionSize) return Refuse(res, {n, irTooManyAreas, fdOk, {}});
    area = new TLineCollection();
    prg.Insert(area);
    return;
  }
  int at = 0;
  // A line number already there replaces its line, so only a new one needs room.
  if (area->Count() >= tv::MaxCollectionSize && !area->ExistLineNr(p.Line->GetNummer(), at))
    return Refuse(res, {n, irAreaFull, fdOk, {}});
  if (p.NotEditable) res.NotEditable.push_back({n, std::string(p.Line->Data())});
  area->InsLine(p.Line.release());
}

// A stretch of whole text lines, read on a thread of its own: its lines
// tokenized, in text order, and its refusals. Only putting the lines into
// the program is left, which needs the pieces before it.
struct TPiece {
  std::string_view Text;
  int Lines = 0;
  std::vector<TParsedLine> Parsed;    // separators and accepted lines
  std::vector<TRefusedLine> Refused;  // the first KeptRefusals
  std::size_t RefusedCount = 0;
  std::exception_ptr Failure;

  void Parse(const TImportFilter& filter) {
    // A kept line takes two bytes of text at least. The room is only
    // reserved: pages never written cost nothing.
    Parsed.reserve(Text.size() / 2 + 1);
    Lines = ForEachLine(Text, [&](std::string_view line, int n) {
      TRefusedLine r;
      r.TextLine = n;
      TParsedLine p = ParseLine(line, filter, r);
      if (p.Kind == TParsedLine::TKind::Refused) {
        Keep(Refused, RefusedCount, std::move(r));
      } else if (p.Kind != TParsedLine::TKind::Skipped) {
        p.TextLine = n;
        Parsed.push_back(std::move(p));
      }
    });
  }
};

// Parses the pieces, each on a thread of its own but the first, which this
// thread takes; where no thread can be started, this thread parses it.
void ParseAll(std::vector<TPiece>& pieces, const TImportFilter& filter) {
  auto parse = [&filter](TPiece& p) {
    try {
      p.Parse(filter);
    } catch (...) {
      p.Failure = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  std::vector<TPiece*> left;
  for (std::size_t k = 1; k < pieces.size(); ++k) {
    try {
      threads.emplace_back(parse, std::ref(pieces[k]));
    } catch (const std::system_error&) {
      left.push_back(&pieces[k]);
    }
  }
  parse(pieces[0]);
  for (TPiece* p : left) parse(*p);
  for (std::thread& t : threads) t.join();
}

// Puts a parsed piece into the program, its first line being text line
// base + 1. Its refusals and those only this step finds are kept in text
// order.
void AssemblePiece(TImportResult& res, TBasicProgram& prg, TLineCollection*& area, TPiece& piece, int base) {
  std::size_t next = 0;
  auto refusalsBefore = [&](int textLine) {
    for (; next < piece.Refused.size() && piece.Refused[next].TextLine < textLine; ++next) {
      TRefusedLine r = std::move(piece.Refused[next]);
      r.TextLine += base;
      Refuse(res, std::move(r));
    }
  };
  for (TParsedLine& p : piece.Parsed) {
    refusalsBefore(p.TextLine);
    Assemble(res, prg, area, p, base + p.TextLine);
  }
  refusalsBefore(piece.Lines + 1);
  // The refusals the piece only counted come after all it kept.
  res.RefusedCount += piece.RefusedCount - piece.Refused.size();
}

// The processors this process may run on.
unsigned UsableProcessors() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
  return static_cast<unsigned>(std::max(CPU_COUNT(&set), 1));
}

// A text is read on at most this many threads; a piece of it is at least
// MinPieceBytes (below that a thread costs more than it saves) and at most
// MaxPieceBytes (so that a round of pieces of a huge text of tiny lines
// holds a bounded number of them before they go into the program).
constexpr unsigned MaxThreads = 8;
constexpr std::size_t MinPieceBytes = 96 << 10;
constexpr std::size_t MaxPieceBytes = 256 << 10;

// Cuts the next piece of about size bytes off text at pos, after a line end.
std::string_view NextPiece(std::string_view text, std::size_t& pos, std::size_t size) {
  const std::size_t from = pos;
  const std::size_t eol = text.size() - from <= size ? std::string_view::npos : text.find('\n', from + size - 1);
  pos = eol == std::string_view::npos ? text.size() : eol + 1;
  return text.substr(from, pos - from);
}

}  // namespace

TImportResult ImportText(std::string_view text, const TImportFilter& filter, unsigned threads) {
  TImportResult res;
  auto prg = std::make_unique<TBasicProgram>();
  TLineCollection* area = prg->Area(0);
  if (threads == 0) threads = std::min(UsableProcessors(), MaxThreads);
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, text.size() / MinPieceBytes));
  if (threads <= 1) {
    // Each line goes into the program as soon as it is read.
    ForEachLine(text, [&](std::string_view line, int n) {
      TRefusedLine r;
      r.TextLine = n;
      TParsedLine p = ParseLine(line, filter, r);
      if (p.Kind == TParsedLine::TKind::Refused)
        Refuse(res, std::move(r));
      else if (p.Kind != TParsedLine::TKind::Skipped)
        Assemble(res, *prg, area, p, n);
    });
  } else {
    // Rounds of one piece per thread, each round put into the program in
    // text order once all its pieces are read.
    const std::size_t pieceBytes = std::min(text.size() / threads + 1, MaxPieceBytes);
    int base = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
      std::vector<TPiece> pieces;
      while (pieces.size() < threads && pos < text.size())
        pieces.emplace_back().Text = NextPiece(text, pos, pieceBytes);
      ParseAll(pieces, filter);
      for (TPiece& p : pieces) {
        if (p.Failure) std::rethrow_exception(p.Failure);
        AssemblePiece(res, *prg, area, p, base);
        base += p.Lines;
      }
    }
  }
  if (res.RefusedCount == 0) res.Prg = std::move(prg);
  return res;
}

TImportResult ImportText(std::string_view text, TImportEncoding encoding) {
  text = SkipByteOrderMark(text);
  const bool utf8 = encoding == TImportEncoding::Utf8 ||
                    (encoding == TImportEncoding::Detect && DetectEncoding(text) == TTextEncoding::Utf8);
  if (!utf8) return ImportText(text);
  return ImportText(text, [](std::string_view line, std::string* why) -> std::optional<std::string> {
    std::size_t bad = 0;
    auto out = sys::Utf8ToCp437(line, &bad);
    if (!out && why) *why = "byte " + std::to_string(bad + 1) + " is not UTF-8 of a character in code page 437";
    return out;
  });
}

namespace {

// Reads the file, then imports its text with import.
template <class Fn>
TImportResult ImportRead(const std::string& path, sys::TDash dash, Fn&& import) {
  const sys::TReadResult text = sys::ReadInput(path, MaxImportTextBytes, dash);
  if (!text) {
    TImportResult res;
    res.ReadFailed = true;
    res.ReadError = text.Reason;
    return res;
  }
  return import(std::string_view(*text.Data));
}

}  // namespace

TImportResult ImportTextFile(const std::string& path, TImportEncoding encoding, sys::TDash dash) {
  return ImportRead(path, dash, [encoding](std::string_view text) { return ImportText(text, encoding); });
}

TImportResult ImportTextFile(const std::string& path, const TImportFilter& filter, sys::TDash dash) {
  return ImportRead(path, dash, [&filter](std::string_view text) { return ImportText(text, filter); });
}

std::string ImportRefusalMessage(const TRefusedLine& r) {
  switch (r.Reason) {
    case irLine:
      return std::string(FullDataMessage(r.Line));
    case irText:
      return r.Detail;
    case irTooManyAreas:
      return "too many merge areas";
    case irAreaFull:
      return "merge area full (16380 lines)";
  }
  return {};
}

}  // namespace model
