// tokenize and detokenize: single lines between text and stored form.
#include <iostream>

#include "conv/common.h"
#include "conv/conv_commands.h"
#include "model/basic_line.h"
#include "model/constants.h"
#include "model/edit_limit.h"
#include "model/text_encoding.h"

namespace conv {

int CmdTokenize(const TArgList& args) {
  auto parsed = ParseCommand(args, {{"--utf8", false}}, TArity::AtLeast(1), "tokenize needs at least one TEXT");
  if (!parsed) return ExitUsage;
  const TParsedArgs& a = *parsed;
  const bool utf8 = a.Has("--utf8");
  int status = ExitOk;
  for (const std::string& arg : a.Positional) {
    std::string why;
    std::string stored;
    // A UTF-8 terminal passes its signs (π, √, ♠ ...) as UTF-8.
    auto text = InputText(arg, utf8 || model::DetectEncoding(arg) == model::TTextEncoding::Utf8, &why);
    if (text) {
      const model::TFullDataResult r = model::Tokenize(*text, stored);
      if (r != model::fdOk) why = std::string(model::FullDataMessage(r));
    }
    if (!why.empty()) {
      std::cout << "refused\n";
      std::cout.flush();
      Refuse("'" + OutputText(arg, false) + "': " + why);
      status = ExitRefused;
    } else {
      std::cout << HexBytes(stored) << '\n';
      if (!model::IsEditable(stored)) {
        std::cout.flush();
        ErrorLine("kobalin-conv: '" + arg + "': " + model::NotEditableMessage(stored));
      }
    }
  }
  return status;
}

int CmdDetokenize(const TArgList& args) {
  auto parsed = ParseCommand(args, {{"--utf8", false}}, TArity::AtLeast(1), "detokenize needs at least one HEX");
  if (!parsed) return ExitUsage;
  const TParsedArgs& a = *parsed;
  const bool utf8 = a.Has("--utf8");
  // Check every argument first, so a refusal prints nothing.
  std::vector<std::string> stored;
  for (const std::string& arg : a.Positional) {
    auto bytes = ParseHexBytes(arg);
    if (!bytes) return Refuse("'" + arg + "': not a sequence of hexadecimal bytes");
    if (bytes->size() < 2 || bytes->size() > model::MaxStoredLen)
      return Refuse("'" + arg + "': a stored line has 2 to 255 bytes");
    stored.push_back(std::move(*bytes));
  }
  for (const std::string& s : stored) std::cout << OutputText(model::Detokenize(s), utf8) << '\n';
  return ExitOk;
}

}  // namespace conv
