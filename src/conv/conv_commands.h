// The commands of kobalin-conv. Each takes the words after its name and
// returns the exit status.
#pragma once

#include <string>
#include <vector>

namespace conv {

using TArgList = std::vector<std::string>;

int CmdTokenize(const TArgList& args);
int CmdDetokenize(const TArgList& args);
int CmdImport(const TArgList& args);
int CmdExport(const TArgList& args);
int CmdImage(const TArgList& args);
int CmdSplit(const TArgList& args);
int CmdRenum(const TArgList& args);
int CmdLabels(const TArgList& args);
int CmdInfo(const TArgList& args);
int CmdCheck(const TArgList& args);

// The text of --help.
const char* HelpText();

}  // namespace conv
