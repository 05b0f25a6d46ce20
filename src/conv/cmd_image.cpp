// image and split: programs to and from their memory image.
#include <cstdio>

#include "conv/common.h"
#include "conv/conv_commands.h"
#include "model/memory_image.h"

namespace conv {

// Converts a program file to the bytes it occupies in memory and back again. CmdImage builds the
// whole image, checks that it fits, writes it and then reports three addresses. CmdSplit checks
// the start address and the length before it decodes, and writes the program only after decoding
// succeeded. Both leave at the first failure with a message and an exit code, so a failed check
// never touches the output.
int CmdImage(const TArgList& args) {
  auto parsed = ParseCommand(args, {}, TArity::Exactly(2), "image needs IN.SBS and OUT.BIN");
  if (!parsed) return ExitUsage;
  const TParsedArgs& a = *parsed;
  std::string error;
  const std::string& out = a.Positional[1];
  auto prg = ReadProgram(a.Positional[0], &error);
  if (!prg) return Refuse(error);
  const model::TMemoryImage img = model::BuildMemoryImage(*prg);
  if (!img.Fits()) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "the image would end at %05X, it must end below FB00",
                  static_cast<unsigned>(img.EndAddress));
    return Refuse(InputName(a.Positional[0]), buf);
  }
  const std::string bytes(img.Bytes.begin(), img.Bytes.end());
  if (!WriteBinaryOutput(out, bytes, &error)) return Refuse(error);
  char pointers[32];
  std::snprintf(pointers, sizeof pointers, "%04X %04X %04X", img.Pointers.Start, img.Pointers.End,
                img.Pointers.LastMerge);
  // Printed only after the write succeeded. When the image itself goes to standard output, Summary
  // sends this line to standard error so it cannot mix with the bytes.
  Summary(out, pointers);
  return ExitOk;
}

int CmdSplit(const TArgList& args) {
  auto parsed = ParseCommand(args, {}, TArity::Exactly(3), "split needs IN.BIN, START and OUT.SBS");
  if (!parsed) return ExitUsage;
  const TParsedArgs& a = *parsed;
  std::string error;
  // START is checked before the input is read, so a mistyped address is a usage error whatever the
  // file holds.
  const auto start = ParseNumber(a.Positional[1], 16, 0xFFFF);
  if (!start) return UsageError("START must be a hexadecimal address 0 to FFFF, not '" + a.Positional[1] + "'");
  const std::string in = InputName(a.Positional[0]);
  // No image is larger than the pocket computer's memory.
  auto bytes = ReadInput(a.Positional[0], 0x10000u, &error);
  if (!bytes) return Refuse(error);
  // The sum may reach 10000 hexadecimal but not pass it: one byte at FFFF is accepted, two are
  // refused.
  if (*start + bytes->size() > 0x10000u) return Refuse(in, "the image runs past address FFFF");
  model::TBasicProgram prg;
  if (!model::SplitMemoryImage(prg, reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(),
                               static_cast<std::uint16_t>(*start), &error))
    return Refuse(in, error);
  if (!WriteProgram(prg, a.Positional[2], &error)) return Refuse(error);
  return ExitOk;
}

}  // namespace conv
