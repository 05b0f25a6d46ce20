// kobalin-conv: the BASIC program model without a screen, for scripts.
#include <iostream>
#include <string>
#include <vector>

#include "conv/common.h"
#include "conv/conv_commands.h"
#include "conv/link_commands.h"
#include "conv/tape_commands.h"
#include "model/program_file.h"
#include "sys/temp_cleanup.h"
#include "sys/version.h"

// Dispatches on the first word and ends with the status the chosen command returns. Help and
// version are answered first, then other words starting with a dash are refused, and last the name
// is looked up in a table of functions that get the remaining words.
int main(int argc, char** argv) {
  using namespace conv;
  // Killed while writing, the command leaves no temporary file behind.
  sys::InstallTempCleanupOnSignals();
  if (argc < 2) return UsageError("no command given");
  const std::string cmd = argv[1];
  if (cmd == "--help" || cmd == "-h" || cmd == "help") {
    std::cout << HelpText();
    return ExitOk;
  }
  if (cmd == "--version" || cmd == "-V") {
    std::cout << "kobalin " << sys::ProgramVersion << '\n';
    return ExitOk;
  }
  // Options follow the command name, so "--utf8 tokenize" ends here. A lone "-" passes and fails
  // as an unknown command.
  if (cmd.size() > 1 && cmd[0] == '-') return UsageError("unknown option '" + cmd + "'");
  // Each command reads its own options, --help among them, up to "--".
  const TArgList args(argv + 2, argv + argc);
  model::RegisterBasic();
  struct {
    const char* name;
    int (*fn)(const TArgList&);
  } const commands[] = {
      {"tokenize", CmdTokenize},  {"detokenize", CmdDetokenize}, {"import", CmdImport},
      {"export", CmdExport},      {"image", CmdImage},           {"split", CmdSplit},
      {"renum", CmdRenum},        {"labels", CmdLabels},         {"info", CmdInfo},
      {"upload", CmdUpload},      {"download", CmdDownload},     {"tape-write", CmdTapeWrite},
      {"tape-read", CmdTapeRead}, {"tape-play", CmdTapePlay},    {"tape-record", CmdTapeRecord},
      {"check", CmdCheck},
  };
  // Names match whole and in exact case: "Import" is unknown.
  for (const auto& c : commands)
    if (cmd == c.name) return c.fn(args);
  return UsageError("unknown command '" + cmd + "'");
}
