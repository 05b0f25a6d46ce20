// tokenize and detokenize: single lines between text and stored form.
#include <iostream>

#include "conv/common.h"
#include "conv/conv_commands.h"
#include "model/basic_line.h"
#include "model/constants.h"
#include "model/edit_limit.h"
#include "model/text_encoding.h"
#include "model/text_import.h"

namespace conv {
namespace {

// One word to work on, and what a message about it names: the word itself
// in quotes, or the line of standard input it came from.
struct TWord {
  std::string Text;
  std::string Name;
};

// The words, each "-" replaced by the lines of standard input (line ends
// LF or CR LF; a last line without its end counts). False after the reading
// failure was reported.
bool CollectWords(const std::vector<std::string>& positional, std::vector<TWord>& out) {
  for (const std::string& arg : positional) {
    if (arg != "-") {
      out.push_back({arg, "'" + arg + "'"});
      continue;
    }
    std::string error;
    auto text = ReadInput("-", model::MaxImportTextBytes, &error);
    if (!text) {
      Refuse(error);
      return false;
    }
    int line = 0;
    for (std::size_t pos = 0; pos < text->size();) {
      std::size_t eol = text->find('\n', pos);
      if (eol == std::string::npos) eol = text->size();
      std::string word = text->substr(pos, eol - pos);
      if (!word.empty() && word.back() == '\r') word.pop_back();
      out.push_back({std::move(word), InputName("-") + ":" + std::to_string(++line)});
      pos = eol + 1;
    }
  }
  return true;
}

}  // namespace

int CmdTokenize(const TArgList& args) {
  auto parsed = ParseCommand(args, {{"--utf8", false}}, TArity::AtLeast(1), "tokenize needs at least one TEXT");
  if (!parsed) return ExitUsage;
  std::vector<TWord> words;
  if (!CollectWords(parsed->Positional, words)) return ExitRefused;
  int status = ExitOk;
  for (const TWord& w : words) {
    std::string why;
    std::string stored;
    // A UTF-8 terminal passes its signs (π, √, ♠ ...) as UTF-8, even where
    // the locale does not say so; --cp437 takes the bytes as they are.
    const bool utf8 = PrintedCode() == TTextCode::Utf8 ||
                      (!parsed->Has("--cp437") && model::DetectEncoding(w.Text) == model::TTextEncoding::Utf8);
    auto text = InputText(w.Text, utf8, &why);
    if (text) {
      const model::TFullDataResult r = model::Tokenize(*text, stored);
      if (r != model::fdOk) why = std::string(model::FullDataMessage(r));
    }
    if (!why.empty()) {
      std::cout << "refused\n";
      std::cout.flush();
      Refuse(w.Name, why);
      status = ExitRefused;
    } else {
      std::cout << HexBytes(stored) << '\n';
      if (!model::IsEditable(stored)) {
        std::cout.flush();
        ErrorLine(w.Name + ": " + Printed(model::NotEditableMessage(stored)));
      }
    }
  }
  return status;
}

int CmdDetokenize(const TArgList& args) {
  auto parsed = ParseCommand(args, {{"--utf8", false}}, TArity::AtLeast(1), "detokenize needs at least one HEX");
  if (!parsed) return ExitUsage;
  std::vector<TWord> words;
  if (!CollectWords(parsed->Positional, words)) return ExitRefused;
  // Check every word first, so a refusal prints nothing.
  std::vector<std::string> stored;
  for (const TWord& w : words) {
    auto bytes = ParseHexBytes(w.Text);
    if (!bytes) return Refuse(w.Name, "not a sequence of hexadecimal bytes");
    if (bytes->size() < 2 || bytes->size() > model::MaxStoredLen)
      return Refuse(w.Name, "a stored line has 2 to 255 bytes");
    stored.push_back(std::move(*bytes));
  }
  for (const std::string& s : stored) std::cout << Printed(model::Detokenize(s)) << '\n';
  return ExitOk;
}

}  // namespace conv
