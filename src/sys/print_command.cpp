// Printing through a command that reads the text on its standard input.
#include "sys/print_command.h"

#include "sys/print_job.h"

namespace sys {

std::vector<std::string> SplitCommandLine(std::string_view command) {
  std::vector<std::string> args;
  std::size_t i = 0;
  while (i < command.size()) {
    while (i < command.size() && (command[i] == ' ' || command[i] == '\t')) ++i;
    std::size_t start = i;
    while (i < command.size() && command[i] != ' ' && command[i] != '\t') ++i;
    // Blanks at the end leave start equal to i, so "lpr -s " gives two arguments and no empty
    // third.
    if (i > start) args.emplace_back(command.substr(start, i - start));
  }
  return args;
}

std::string RunPrintCommand(const std::string& command, std::string_view text) {
  // Start returns a job even when nothing could be started; Wait then returns at once and the
  // result carries the reason.
  auto job = TPrintJob::Start(command, std::string(text));
  job->Wait();
  return PrintResultText(job->Result(), TLanguage::English);
}

}  // namespace sys
