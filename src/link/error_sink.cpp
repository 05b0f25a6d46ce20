// Messages of the link on standard error.
#include "link/error_sink.h"

#include <cstdio>

#include "sys/cp437.h"

namespace lnk {

std::vector<std::string> SplitMessage(std::string_view message) {
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < message.size(); ++i) {
    const char c = message[i];
    if (c == '\x03') continue;  // centring mark of a message box line
    if (c == '\r' || c == '\n') {
      // CR LF CR is one line break in a box; so is a lone CR or LF.
      if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\n') ++i;
      if (c == '\r' && i + 1 < message.size() && message[i + 1] == '\r') ++i;
      lines.emplace_back();
      continue;
    }
    lines.back() += c;
  }
  return lines;
}

std::string MessageToUtf8(const std::string& message) {
  std::string out;
  bool first = true;
  for (const std::string& line : SplitMessage(message)) {
    if (!first) out += '\n';
    first = false;
    out += sys::Cp437ToUtf8(line);
  }
  return out;
}

void TStderrErrorSink::ShowError(const std::string& message) {
  std::string text = MessageToUtf8(message);
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

}  // namespace lnk
