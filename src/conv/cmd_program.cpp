// renum, labels and info: commands on a whole program file.
#include <cstdio>
#include <iostream>

#include "conv/common.h"
#include "conv/conv_commands.h"
#include "model/block.h"
#include "model/edit_limit.h"
#include "model/labels.h"

namespace conv {
namespace {

// Shows the block engine's box as two messages about the program file.
class TStderrSink : public model::TBlockErrorSink {
 public:
  explicit TStderrSink(std::string file) : file_(std::move(file)) {}
  // One call prints two lines but counts once. CmdRenum learns of a refusal only through Count.
  void Error(int side, int reason) override {
    ErrorLine(file_ + ": " + Printed(model::BlockErrorLine1(side)));
    ErrorLine(file_ + ": " + Printed(model::BlockErrorLine2(reason)));
    ++Count;
  }
  int Count = 0;

 private:
  std::string file_;
};

}  // namespace

// Options are checked in full before the file is read, and the renumbering works on the program in
// memory. The output is written only when the engine reported nothing.
int CmdRenum(const TArgList& args) {
  const std::vector<TOptionDef> options = {{"--merge", true}, {"--from", true},  {"--to", true},
                                           {"--start", true}, {"--end", true},   {"--mode", true},
                                           {"--step", true},  {"--copy", false}, {"--utf8", false}};
  auto parsed = ParseCommand(args, options, TArity::Exactly(2), "renum needs IN.SBS and OUT.SBS");
  if (!parsed) return ExitUsage;
  const TParsedArgs& a = *parsed;
  std::string error;

  model::RenDlgRec data;
  // Modus holds the rn constant less one, here and in each --mode branch below. This default
  // equals --mode step.
  data.Modus = model::rnDiff - 1;
  // An option that was not given leaves its default in place and counts as success. Only a
  // malformed or too large value returns false, with the message left in error.
  auto number = [&](const char* name, std::uint32_t max, std::uint32_t& out) {
    auto it = a.Values.find(name);
    if (it == a.Values.end()) return true;
    auto v = ParseNumber(it->second, 10, max);
    if (!v) {
      error = std::string(name) + " must be a number 0 to " + std::to_string(max) + ", not '" + it->second + "'";
      return false;
    }
    out = *v;
    return true;
  };
  std::uint32_t merge = 0, from = 0, to = 0, start = 0, end = 0, step = 10;
  // The chain stops at the first bad option, so error describes that one. The limits match the
  // field widths of the record: --step 256 is refused here instead of wrapping to 0 in the 8-bit
  // cast below.
  if (!number("--merge", 255, merge) || !number("--from", 65535, from) || !number("--to", 65535, to) ||
      !number("--start", 65535, start) || !number("--end", 65535, end) || !number("--step", 255, step))
    return UsageError(error);
  if (auto it = a.Values.find("--mode"); it != a.Values.end()) {
    if (it->second == "move")
      data.Modus = model::rnMove - 1;
    else if (it->second == "step")
      data.Modus = model::rnDiff - 1;
    else if (it->second == "spread")
      data.Modus = model::rnPut - 1;
    else
      return UsageError("--mode must be move, step or spread, not '" + it->second + "'");
  }
  data.Merge = static_cast<std::uint8_t>(merge);
  data.QAnfZ = static_cast<std::uint16_t>(from);
  data.QEndZ = static_cast<std::uint16_t>(to);
  data.ZAnfZ = static_cast<std::uint16_t>(start);
  data.ZEndZ = static_cast<std::uint16_t>(end);
  data.Diff = static_cast<std::uint8_t>(step);
  data.Copy = a.Has("--copy") ? 1 : 0;

  auto prg = ReadProgram(a.Positional[0], &error);
  if (!prg) return Refuse(error);
  TStderrSink sink(InputName(a.Positional[0]));
  // Renum needs this variable, but the command does not look at it: the output is written even if
  // no line number changed.
  bool modified = false;
  model::Renum(*prg, data, sink, modified);
  // A single reported box is enough to end the command before the output is opened. The sink has
  // already printed the reason, so nothing is added.
  if (sink.Count != 0) return ExitRefused;
  if (!WriteProgram(*prg, a.Positional[1], &error)) return Refuse(error);
  return ExitOk;
}

int CmdLabels(const TArgList& args) {
  auto parsed = ParseCommand(args, {{"--utf8", false}}, TArity::Exactly(1), "labels needs IN.SBS");
  if (!parsed) return ExitUsage;
  const TParsedArgs& a = *parsed;
  std::string error;
  auto prg = ReadProgram(a.Positional[0], &error);
  if (!prg) return Refuse(error);
  // make_unique clears the three bytes, so the two after the kind stay zero. The buffer is handed
  // over to GetLabelList and must not be used afterwards.
  auto key = std::make_unique<std::uint8_t[]>(3);
  key[0] = model::skLab;
  auto list = prg->GetLabelList(std::move(key));
  // No list means no labels: nothing is printed and the command still succeeds.
  if (!list) return ExitOk;
  std::string out;
  // One row for each label with tabs between name, line and merge number. Only the name needs
  // converting to the output code.
  for (int i = 0; i < list->Count(); ++i) {
    const model::LabelRec& r = list->LabelAt(i);
    out += Printed(r.Lab) + "\t" + std::to_string(r.LineNr) + "\t" + std::to_string(r.Merge) + "\n";
  }
  std::cout << out;
  return ExitOk;
}

// Reads without changing anything. The program is loaded before the first figure is printed, so a
// refusal leaves standard output empty.
int CmdInfo(const TArgList& args) {
  auto parsed = ParseCommand(args, {}, TArity::Exactly(1), "info needs IN.SBS");
  if (!parsed) return ExitUsage;
  const TParsedArgs& a = *parsed;
  std::string error;
  auto prg = ReadProgram(a.Positional[0], &error);
  if (!prg) return Refuse(error);
  // The full length: the 16-bit CalcPrgLen wraps for programs past 64 KiB.
  std::cout << "base: " << prg->BasisAdr << "\nbytes: " << prg->ImageLength() << "\nrows: " << prg->GetAnzLine()
            << "\nmerges: " << prg->Count() << "\nnot editable: " << model::CountNotEditable(*prg) << '\n';
  return ExitOk;
}

}  // namespace conv
