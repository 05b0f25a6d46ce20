// Where the link's failure messages go: a box in the application, standard
// error in kobalin-conv, a list in the tests.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lnk {

// Receives a finished message in code page 437 bytes and shows it; returns
// once the user has seen it (a modal box returns when it is closed).
class TLinkErrorSink {
 public:
  virtual ~TLinkErrorSink() = default;
  virtual void ShowError(const std::string& message) = 0;
};

// Prints each message on standard error as UTF-8, one line per line break.
class TStderrErrorSink : public TLinkErrorSink {
 public:
  void ShowError(const std::string& message) override;
};

// The lines of a message in code page 437: the centring marks dropped, split
// at its line breaks (CR, LF, CR LF or CR LF CR).
std::vector<std::string> SplitMessage(std::string_view message);

// The message as plain UTF-8 text: the centring mark dropped, line breaks
// as newlines.
std::string MessageToUtf8(const std::string& message);

}  // namespace lnk
