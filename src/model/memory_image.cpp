// Building and splitting memory images.
#include "model/memory_image.h"

#include <memory>
#include <vector>

#include "model/basic_program.h"

namespace model {

// Converts a program to the byte image used by the pocket computer and back. An image is a mark,
// then for each merge area its records end to end and a closing mark. BuildMemoryImage lays this
// out and derives the pointers from the byte positions. SplitMemoryImage walks the marks and
// records into separate areas and touches the program only once the whole image has passed its
// checks.
std::array<std::uint8_t, 6> TMemoryImage::PointerBytes() const {
  const TProgramPointers& p = Pointers;
  return {static_cast<std::uint8_t>(p.Start & 0xFF),     static_cast<std::uint8_t>(p.Start >> 8),
          static_cast<std::uint8_t>(p.End & 0xFF),       static_cast<std::uint8_t>(p.End >> 8),
          static_cast<std::uint8_t>(p.LastMerge & 0xFF), static_cast<std::uint8_t>(p.LastMerge >> 8)};
}

bool DecodePointerBytes(const std::uint8_t* b, std::size_t length, TProgramPointers& out) {
  // On failure out keeps its old values. The words are low byte first, as PointerBytes writes
  // them: 34 12 gives 0x1234.
  if (!b || length < 6) return false;
  out.Start = static_cast<std::uint16_t>(b[0] | b[1] << 8);
  out.End = static_cast<std::uint16_t>(b[2] | b[3] << 8);
  out.LastMerge = static_cast<std::uint16_t>(b[4] | b[5] << 8);
  return true;
}

std::uint16_t UploadBase(std::uint16_t basisAdr) {
  return basisAdr >= UploadBaseThreshold ? basisAdr : DefaultBasisAdr;
}

TMemoryImage BuildMemoryImage(const TBasicProgram& prg) {
  TMemoryImage img;
  const std::uint32_t length = prg.ImageLength();
  img.Bytes.reserve(length);
  img.Bytes.push_back(CompMergeLine);
  std::uint32_t lastFront = 0;
  for (int m = 0; m < prg.Count(); ++m) {
    // The index of the mark in front of this area, taken before its lines are added; after the
    // loop it belongs to the last area. Two areas with one 5-byte record each give 13 bytes and
    // lastFront 6.
    lastFront = static_cast<std::uint32_t>(img.Bytes.size() - 1);
    const TLineCollection* area = prg.Area(m);
    for (int i = 0; i < area->Count(); ++i) {
      const std::string_view d = area->LineAt(i)->Data();
      img.Bytes.insert(img.Bytes.end(), d.begin(), d.end());
    }
    img.Bytes.push_back(CompMergeLine);
  }
  img.Base = UploadBase(prg.BasisAdr);
  // Kept in 32 bits so that Fits sees an end beyond 0xFFFF, which the cut to 16 bits in
  // Pointers.End would hide.
  img.EndAddress = img.Base + static_cast<std::uint32_t>(img.Bytes.size()) - 1;
  img.Pointers.Start = img.Base;
  img.Pointers.End = static_cast<std::uint16_t>(img.EndAddress);
  img.Pointers.LastMerge = static_cast<std::uint16_t>(img.Base + lastFront);
  return img;
}

bool SplitMemoryImage(TBasicProgram& prg, const std::uint8_t* image, std::size_t length, std::uint16_t start,
                      std::string* reason) {
  auto fail = [&](std::string why) {
    if (reason) *reason = std::move(why);
    return false;
  };
  // Two bytes are just the opening and closing mark, so there is nothing to parse; this comes
  // before the null check, so image may be null here.
  if (length == 2) return true;
  if (!image || length < 2) return fail("memory image shorter than two bytes");
  if (image[length - 1] != CompMergeLine) return fail("memory image does not end with an end mark");

  // Everything is parsed into new areas first, so a bad image changes nothing.
  std::vector<std::unique_ptr<TLineCollection>> areas;
  // Byte 0 is the mark in front of the first area.
  std::size_t pos = 1;
  while (pos < length - 1) {
    auto area = std::make_unique<TLineCollection>();
    // The first byte tells a mark from a record, where it is the high byte of the line number. The
    // last byte is known to be a mark, so this loop ends there at the latest.
    while (image[pos] != CompMergeLine) {
      // The three head bytes must lie before the final mark, or reading the length byte could
      // leave the image.
      if (pos + 3 > length - 1)
        return fail("line record at offset " + std::to_string(pos) + " runs past the end of the image");
      const std::uint8_t l = image[pos + 2];
      if (l > MaxBodyLen)
        return fail("line record at offset " + std::to_string(pos) + " has body length " + std::to_string(l) +
                    " (at most 252)");
      // The body may reach up to the final mark but not over it: in an image of 10 bytes a record
      // at offset 5 can have a body of 1 byte at most.
      if (pos + 3 + l > length - 1)
        return fail("line record at offset " + std::to_string(pos) + " runs past the end of the image");
      // A program file cannot hold such a record: taking it would give a
      // program that saves but never reads back.
      if (l == 0) return fail("line record at offset " + std::to_string(pos) + " has body length 0 (no end mark)");
      if (image[pos] == 0 && image[pos + 1] == 0)
        return fail("line record at offset " + std::to_string(pos) + " has line number 0");
      // The protocol has no checksum: a damaged end mark is the one sign of
      // a record that would show one body and renumber another.
      const std::string_view record(reinterpret_cast<const char*>(image + pos), 3u + l);
      if (!EndMarkProblem(record).empty()) return fail(RecordProblemText(record, pos));
      if (area->Count() >= tv::MaxCollectionSize)
        return fail("memory image holds more than 16380 lines in one merge area");
      auto* line = new TBasicLine(std::string_view(reinterpret_cast<const char*>(image + pos), 3u + l));
      area->Insert(line);
      pos += 3u + l;
    }
    areas.push_back(std::move(area));
    // Steps over the mark that closes this area, which is also the one in front of the next.
    ++pos;
  }
  if (areas.size() > static_cast<std::size_t>(tv::MaxCollectionSize))
    return fail("memory image holds too many merge areas");

  // The program's first area is reused; later ones are appended.
  TLineCollection* first = prg.Count() > 0 ? prg.Area(0) : nullptr;
  // Takes the area out of the program without freeing it, so that it can go back in filled.
  if (first) prg.AtDelete(0);
  prg.BasisAdr = start;
  for (std::size_t k = 0; k < areas.size(); ++k) {
    if (k == 0 && first) {
      for (int i = 0; i < areas[0]->Count(); ++i) first->Insert(areas[0]->LineAt(i));
      // Both areas hold the same line pointers at this point; emptying the temporary one without
      // freeing leaves the lines with a single owner.
      areas[0]->DeleteAll();
      prg.Insert(first);
      first = nullptr;
    } else {
      // The program owns the area from here on, so the unique_ptr has to let go of it.
      prg.Insert(areas[k].release());
    }
  }
  if (first) prg.AtInsert(0, first);
  return true;
}

}  // namespace model
