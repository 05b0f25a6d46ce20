// kobalin's command line.
#include "ui/app/start_args.h"

#include "ui/app/globals.h"

namespace ui {

// Help and version end the reading at once, so words after them are never checked: "a.sbs -h
// --bad" gives ShowHelp, with a.sbs already in Files and no complaint about --bad.
TStartArgs ParseStartArgs(const std::vector<std::string>& args) {
  TStartArgs a;
  bool optionsDone = false;
  for (const std::string& w : args) {
    // The test for an empty word must come before w[0] is looked at; an empty word counts as a
    // file name. After "--" a word such as "-x.sbs" lands here too.
    if (optionsDone || w.empty() || w[0] != '-') {
      a.Files.push_back(w);
    } else if (w == "--") {
      optionsDone = true;
    } else if (w == "-h" || w == "--help") {
      a.Action = TStartAction::ShowHelp;
      return a;
    } else if (w == "-V" || w == "--version") {
      a.Action = TStartAction::ShowVersion;
      return a;
    } else {
      a.Action = TStartAction::UsageError;
      a.Error =
          w == "-" ? "'-': programs are read from files; standard input is the terminal" : "unknown option '" + w + "'";
      return a;
    }
  }
  return a;
}

std::string StartHelpText(const std::vector<std::string>& places, const TResFileSearch& search) {
  std::string t =
      "Usage: kobalin [OPTION]... [FILE.SBS]...\n"
      "\n"
      "Edits the BASIC programs of SHARP pocket computers in a terminal and moves them\n"
      "to and from the pocket computer. Each FILE.SBS opens in a window of its own; a\n"
      "name that does not exist opens a new empty program of that name.\n"
      "\n"
      "Options:\n"
      "  -h, --help       show this text and where the resource file is looked for\n"
      "  -V, --version    print the version\n"
      "  --               end of the options: every word after it is a FILE.SBS\n"
      "\n" +
      std::string(ResFileName) + " (menus, status line and dialogs) is looked for in this order:\n";
  for (std::size_t i = 0; i < places.size(); ++i) {
    // A place without a slash is a bare file name, relative to the current directory, so it is
    // printed with "./" in front.
    const bool current = places[i].find('/') == std::string::npos;
    t += "  " + (current ? "./" + places[i] + "  (the current directory)" : places[i]);
    // The row whose index equals Place gets the mark; when no index equals it, the list is printed
    // without one.
    if (static_cast<int>(i) == search.Place) t += search.Found() ? "  <- in use" : "  <- cannot be read, not used";
    t += '\n';
  }
  if (!search.Found()) t += "Without it only the status line and Alt-X remain.\n";
  t += "\n"
       "Exit status: 0, 1 when no terminal can be used, 2 on a usage error.\n"
       "The manual page kobalin(1) lists the keys.\n";
  return t;
}

// The text ends in its own newline, so it can be written out as it is.
std::string StartUsageError(const std::string& error) { return "kobalin: " + error + "\nTry 'kobalin --help'.\n"; }

}  // namespace ui
