// The text of kobalin-conv --help. Each command has its lines under
// "Commands:"; the manual page and the shell completion list the same
// commands and options (a test compares them).
#include "conv/conv_commands.h"

namespace conv {

// Builds the whole help as one string literal, which the compiler joins from adjacent pieces, so
// the caller gets a pointer to static storage and frees nothing. Each line carries its own
// newline, the last one too, so main streams it as it stands. The text is plain ASCII and
// therefore reads the same as UTF-8 and as code page 437, which is why it needs no pass through
// Printed(). Defaults, ranges and the exit statuses 0, 1 and 2 are prose here, not taken from the
// constants: a change in a command or in the Exit values must be repeated by hand.
const char* HelpText() {
  return "Usage: kobalin-conv COMMAND [OPTIONS] [ARGUMENTS]\n"
         "       kobalin-conv --help | --version\n"
         "\n"
         "Converts and edits BASIC programs of SHARP pocket computers without a screen.\n"
         "A file name - is standard input where a command reads a file and standard\n"
         "output where it writes one; -- ends the options. Files hold code page 437\n"
         "text unless --utf8 is given. What is printed is UTF-8 in a UTF-8 locale and\n"
         "code page 437 bytes with --cp437 or in any other locale.\n"
         "\n"
         "Commands:\n"
         "  tokenize [--utf8] TEXT...          print the stored form of each typed line\n"
         "                                     as hexadecimal bytes, or 'refused'\n"
         "                                     (- stands for the lines of standard input)\n"
         "  detokenize [--utf8] HEX...         print the text form of each stored line\n"
         "  import [--utf8] IN.ASC OUT.SBS     make a program file from a text file\n"
         "  export [--utf8] IN.SBS OUT.ASC     write the text export of a program\n"
         "  image IN.SBS OUT.BIN               write the memory image, print START END LAST\n"
         "  split IN.BIN START OUT.SBS         make a program from a memory image at START (hex)\n"
         "  renum IN.SBS OUT.SBS [--merge M] [--from A] [--to B] [--start S] [--end E]\n"
         "        [--mode move|step|spread] [--step D] [--copy] [--utf8]\n"
         "                                     renumber lines A..B of merge area M to S..E,\n"
         "                                     keeping every jump reference right (0 = not given;\n"
         "                                     defaults: merge 0, mode step, step 10, move)\n"
         "  labels [--utf8] IN.SBS             list LABEL, LINE and MERGE of every label\n"
         "  info IN.SBS                        print base, bytes, rows and merges\n"
         "  upload IN.SBS [--port N | --sim FILE] [--timeout F]\n"
         "                                     write a program into the pocket computer\n"
         "  download OUT.SBS [--port N | --sim FILE] [--timeout F]\n"
         "                                     read the program out of the pocket computer\n"
         "                                     (the memory file of --sim must exist)\n"
         "\n"
         "Options of every command:\n"
         "  -h, --help                         show this text\n"
         "  --cp437                            print texts as code page 437 bytes\n"
         "\n"
         "Without a command:\n"
         "  -h, --help                         show this text\n"
         "  -V, --version                      print the version\n"
         "\n"
         "Exit status: 0 on success, 1 when the input is refused (nothing is written),\n"
         "2 on a usage error. The manual page kobalin-conv(1) has the details.\n";
}

}  // namespace conv
