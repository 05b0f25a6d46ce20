// Opening the link on a printer port.
#include "link/link_open.h"

namespace lnk {

std::unique_ptr<TSharpK> OpenSharpLink(int Port, std::uint16_t ToT, TLinkErrorSink* sink, const TPpdevPaths& paths) {
  std::string message;
  auto port = OpenPrinterPort(Port, &message, paths);
  // A refusal is shown before a TSharpK exists, because the destructor of one would send the
  // terminate command while AutoTerm is set.
  if (!port) {
    if (sink) {
      sink->ShowError(message);
    } else {
      TStderrErrorSink().ShowError(message);
    }
    return nullptr;
  }
  return std::make_unique<TSharpK>(std::move(port), ToT, sink);
}

}  // namespace lnk
