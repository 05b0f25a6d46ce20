// The link commands of kobalin-conv: a program file into the pocket computer
// and the pocket computer's program into a program file.
#pragma once

#include <string>
#include <vector>

namespace conv {

// upload IN.SBS [--port N | --sim FILE] [--timeout F]
// download OUT.SBS [--port N | --sim FILE] [--timeout F]
// args are the words after the command. Result: 0 success, 1 refused or
// link failure, 2 usage error.
int CmdUpload(const std::vector<std::string>& args);
int CmdDownload(const std::vector<std::string>& args);

}  // namespace conv
