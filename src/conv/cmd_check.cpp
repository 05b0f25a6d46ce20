// check: the jump targets of a program that name no line.
#include <iostream>
#include <string>

#include "conv/common.h"
#include "conv/conv_commands.h"
#include "model/reference_check.h"

namespace conv {

int CmdCheck(const TArgList& args) {
  auto parsed = ParseCommand(args, {}, TArity::Exactly(1), "check needs IN.SBS");
  if (!parsed) return ExitUsage;
  std::string error;
  auto prg = ReadProgram(parsed->Positional[0], &error);
  if (!prg) return Refuse(error);
  const std::vector<model::TMissingTarget> missing = model::MissingTargets(*prg);
  std::string out;
  for (const model::TMissingTarget& t : missing)
    out += std::to_string(t.Line) + "\t" + std::to_string(t.Merge) + "\t" + std::to_string(t.Target) + "\n";
  std::cout << out;
  // Like a failed test: a script sees at once that something is missing.
  return missing.empty() ? ExitOk : ExitRefused;
}

}  // namespace conv
