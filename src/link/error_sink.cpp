// Messages of the link on standard error.
#include "link/error_sink.h"

#include <cstdio>

#include "sys/cp437.h"

namespace lnk {

std::string MessageToUtf8(const std::string& message) {
  std::string plain;
  plain.reserve(message.size());
  for (std::size_t i = 0; i < message.size(); ++i) {
    char c = message[i];
    if (c == '\x03') continue;  // centring mark of a message box line
    if (c == '\r') {
      // CR LF CR is one line break in a box; so is a lone CR.
      plain += '\n';
      if (i + 1 < message.size() && message[i + 1] == '\n') ++i;
      if (i + 1 < message.size() && message[i + 1] == '\r') ++i;
      continue;
    }
    plain += c;
  }
  std::string out;
  std::size_t start = 0;
  while (start <= plain.size()) {
    std::size_t nl = plain.find('\n', start);
    if (nl == std::string::npos) nl = plain.size();
    out += sys::Cp437ToUtf8(std::string_view(plain).substr(start, nl - start));
    if (nl < plain.size()) out += '\n';
    start = nl + 1;
  }
  return out;
}

void TStderrErrorSink::ShowError(const std::string& message) {
  std::string text = MessageToUtf8(message);
  std::fprintf(stderr, "%s\n", text.c_str());
  std::fflush(stderr);
}

}  // namespace lnk
