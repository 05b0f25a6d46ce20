// kobalin-conv: the BASIC program model without a screen, for scripts.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "conv/common.h"
#include "conv/conv_commands.h"
#include "model/program_file.h"
#include "sys/temp_cleanup.h"

#include "conv/link_commands.h"
#include "conv/tape_commands.h"

namespace conv {

const char* HelpText() {
  return "Usage: kobalin-conv COMMAND [ARGUMENTS]\n"
         "\n"
         "Converts and edits BASIC programs of SHARP pocket computers without a screen.\n"
         "Texts are code page 437 bytes unless --utf8 is given; a text to read in\n"
         "(tokenize, import) that is UTF-8 with characters beyond ASCII is read as UTF-8.\n"
         "\n"
         "Commands:\n"
         "  tokenize [--utf8] TEXT...          print the stored form of each typed line\n"
         "                                     as hexadecimal bytes, or 'refused'\n"
         "  detokenize [--utf8] HEX...         print the text form of each stored line\n"
         "  import [--utf8] IN.ASC OUT.SBS     make a program file from a text file\n"
         "  export [--utf8] IN.SBS OUT.ASC|-   write the text export of a program\n"
         "  image IN.SBS OUT.BIN               write the memory image, print START END LAST\n"
         "  split IN.BIN START OUT.SBS         make a program from a memory image at START (hex)\n"
         "  renum IN.SBS OUT.SBS [--merge M] [--from A] [--to B] [--start S] [--end E]\n"
         "        [--mode move|step|spread] [--step D] [--copy] [--utf8]\n"
         "                                     renumber lines A..B of merge area M to S..E,\n"
         "                                     keeping every jump reference right (0 = not given;\n"
         "                                     defaults: merge 0, mode step, step 10, move)\n"
         "  labels [--utf8] IN.SBS             list LABEL, LINE and MERGE of every label\n"
         "  info IN.SBS                        print base, bytes, rows, merges and the lines\n"
         "                                     the pocket computer cannot edit\n"
         "  upload IN.SBS [--port N | --sim FILE] [--timeout F]\n"
         "                                     write a program into the pocket computer\n"
         "  download OUT.SBS [--port N | --sim FILE] [--timeout F]\n"
         "                                     read the program out of the pocket computer\n"
         "  tape-write IN.SBS OUT.wav [--name NAME] [--first-rom] [--rate HZ] [--lead-in SECONDS]\n"
         "        [--8bit]                     write the program as a cassette recording\n"
         "                                     (.wav, .flac or .ogg; defaults: the file's name,\n"
         "                                     48000 Hz, 2 s of lead-in, 16 bit)\n"
         "  tape-read IN.wav OUT.SBS [--channel left|right] [--base HEX]\n"
         "                                     read a program from a cassette recording,\n"
         "                                     print its name and framing\n"
         "  tape-play IN.SBS [--device D] [--name NAME] [--first-rom] [--lead-in SECONDS]\n"
         "                                     play the program to the pocket computer's CLOAD\n"
         "  tape-record OUT.SBS [--device D] [--channel left|right] [--base HEX]\n"
         "                                     record the pocket computer's CSAVE (device:\n"
         "                                     an ALSA name, default 'default')\n"
         "  --help                             show this text\n"
         "\n"
         "Exit status: 0 on success, 1 when the input is refused (nothing is written),\n"
         "2 on a usage error.\n";
}

}  // namespace conv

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
  const TArgList args(argv + 2, argv + argc);
  for (const std::string& a : args)
    if (a == "--help") {
      std::cout << HelpText();
      return ExitOk;
    }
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
  };
  for (const auto& c : commands)
    if (cmd == c.name) return c.fn(args);
  return UsageError("unknown command '" + cmd + "'");
}
