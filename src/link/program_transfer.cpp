// Download and upload of a whole program.
#include "link/program_transfer.h"

#include <vector>

#include "model/basic_program.h"
#include "model/memory_image.h"

namespace lnk {

std::string TooLargeMessage(std::uint32_t excessBytes) {
  return "\x03"
         "Das Programm ist um " +
         std::to_string(excessBytes) + (excessBytes == 1 ? " Byte" : " Bytes") +
         " zu gro\xE1 f\x81r den SHARP.\r\n\r\x03"
         "Es wurde nichts gesendet.";
}

std::string BadImageMessage(const std::string& reason) {
  return "\x03"
         "Das Programm im SHARP ist fehlerhaft und wurde nicht \x81"
         "bernommen.\r\n\r\x03" +
         reason;
}

TGetResult GetBasicPrg(model::TBasicProgram& prg, TSharpK& Verb, std::uint32_t* imageBytes) {
  std::uint8_t block[6];
  if (!Verb.Lesen(model::BasicPnt, sizeof block, block)) return TGetResult::Failed;
  model::TProgramPointers ptr;
  model::DecodePointerBytes(block, sizeof block, ptr);
  // An image needs its start mark and one end mark; a block that describes
  // less, or more than the 16-bit count can carry, comes from a broken
  // transfer or a broken machine, and must never turn into a 0 or wrapped
  // count on the cable.
  const std::int32_t length = static_cast<std::int32_t>(ptr.End) - static_cast<std::int32_t>(ptr.Start) + 1;
  if (length < 2 || length > 0xFFFF) {
    Verb.Error(ksError);
    return TGetResult::Failed;
  }
  if (imageBytes) *imageBytes = static_cast<std::uint32_t>(length);
  if (length == 2) return TGetResult::NoProgram;
  std::vector<std::uint8_t> image(static_cast<std::size_t>(length));
  if (!Verb.Lesen(ptr.Start, static_cast<std::uint16_t>(length), image.data())) return TGetResult::Failed;
  std::string reason;
  if (!model::SplitMemoryImage(prg, image.data(), image.size(), ptr.Start, &reason)) {
    Verb.ShowMessage(BadImageMessage(reason));
    return TGetResult::Failed;
  }
  Verb.Bell();
  return TGetResult::Loaded;
}

TPutResult PutBasicPrg(const model::TBasicProgram& prg, TSharpK& Verb) {
  const model::TMemoryImage image = model::BuildMemoryImage(prg);
  if (!image.Fits()) {
    Verb.ShowMessage(TooLargeMessage(image.EndAddress + 1 - model::ImageEndLimit));
    return TPutResult::TooLarge;
  }
  const auto pointers = image.PointerBytes();
  if (!Verb.Schreiben(image.Base, static_cast<std::uint16_t>(image.Bytes.size()), image.Bytes.data()) ||
      !Verb.Schreiben(model::BasicPnt, static_cast<std::uint16_t>(pointers.size()), pointers.data())) {
    return TPutResult::Failed;
  }
  Verb.Bell();
  return TPutResult::Sent;
}

}  // namespace lnk
