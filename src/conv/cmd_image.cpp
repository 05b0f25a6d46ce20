// image and split: programs to and from their memory image.
#include <cstdio>
#include <iostream>

#include "conv/common.h"
#include "conv/conv_commands.h"
#include "model/memory_image.h"
#include "model/program_file.h"
#include "sys/files.h"

namespace conv {

int CmdImage(const TArgList& args) {
  auto parsed = ParseCommand(args, {}, TArity::Exactly(2), "image needs IN.SBS and OUT.BIN");
  if (!parsed) return ExitUsage;
  const TParsedArgs& a = *parsed;
  std::string error;
  // Standard output carries the pointer block, so the image needs a file.
  if (a.Positional[1] == "-") return UsageError("image writes OUT.BIN to a file, not to standard output");
  auto prg = ReadProgram(a.Positional[0], &error);
  if (!prg) return Refuse(error);
  const model::TMemoryImage img = model::BuildMemoryImage(*prg);
  if (!img.Fits()) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "the image would end at %05X, it must end below FB00",
                  static_cast<unsigned>(img.EndAddress));
    return Refuse(a.Positional[0] + ": " + buf);
  }
  const std::string bytes(img.Bytes.begin(), img.Bytes.end());
  if (!WriteOutput(a.Positional[1], bytes, &error)) return Refuse(a.Positional[1] + ": " + error);
  std::printf("%04X %04X %04X\n", img.Pointers.Start, img.Pointers.End, img.Pointers.LastMerge);
  return ExitOk;
}

int CmdSplit(const TArgList& args) {
  auto parsed = ParseCommand(args, {}, TArity::Exactly(3), "split needs IN.BIN, START and OUT.SBS");
  if (!parsed) return ExitUsage;
  const TParsedArgs& a = *parsed;
  std::string error;
  const auto start = ParseNumber(a.Positional[1], 16, 0xFFFF);
  if (!start) return UsageError("START must be a hexadecimal address 0 to FFFF, not '" + a.Positional[1] + "'");
  // No image is larger than the pocket computer's memory.
  const sys::TReadResult in = sys::ReadFile(a.Positional[0], 0x10000u);
  if (!in) return Refuse(a.Positional[0] + ": " + in.Reason);
  const std::string* bytes = &*in.Data;
  if (*start + bytes->size() > 0x10000u) return Refuse(a.Positional[0] + ": the image runs past address FFFF");
  model::TBasicProgram prg;
  if (!model::SplitMemoryImage(prg, reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(),
                               static_cast<std::uint16_t>(*start), &error))
    return Refuse(a.Positional[0] + ": " + error);
  if (!model::SaveProgramFile(prg, a.Positional[2], &error)) return Refuse(a.Positional[2] + ": " + error);
  return ExitOk;
}

}  // namespace conv
