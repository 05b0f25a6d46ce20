// Opening the command layer on a printer port, the way the application and
// kobalin-conv both do it.
#pragma once

#include <cstdint>
#include <memory>

#include "link/kommun.h"
#include "link/ppdev.h"

namespace lnk {

// A TSharpK on printer port Port with time-out factor ToT, or nullptr after
// the sink has shown why the port was refused. Nothing is sent either way.
std::unique_ptr<TSharpK> OpenSharpLink(int Port, std::uint16_t ToT, TLinkErrorSink* sink,
                                       const TPpdevPaths& paths = {});

}  // namespace lnk
