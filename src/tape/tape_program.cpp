// Programs to tape bytes and back.
#include "tape/tape_program.h"

#include "model/basic_program.h"
#include "model/memory_image.h"
#include "tape/tape_name.h"
#include "tape/tape_text.h"

namespace tape {

namespace {

// The line whose record holds data[index]: its number, or 0 for a merge
// area's end mark.
std::uint16_t LineAtOffset(const std::vector<std::uint8_t>& data, std::size_t index) {
  // Records are walked from the front because a 0xFF is a merge mark only where a record would
  // start; inside a record it is ordinary content.
  std::size_t pos = 0;
  while (pos < data.size()) {
    if (data[pos] == model::CompMergeLine) {
      if (index == pos) return 0;
      ++pos;
      continue;
    }
    // A record is a line number of two bytes, high byte first, a length byte and then that many
    // bytes. With length 5 at pos 10 it covers 10 to 17, and end is 18.
    const std::size_t end = pos + 3u + data[pos + 2];
    if (index < end) return static_cast<std::uint16_t>(data[pos] << 8 | data[pos + 1]);
    pos = end;
  }
  return 0;
}

// Body offset p as a program byte index (blocks of 120 bytes, each but the
// last followed by its checksum).
std::size_t DataIndexOfBody(std::size_t p) { return p / (BlockLength + 1) * BlockLength + p % (BlockLength + 1); }

// The body repeats in steps of 121, 120 program bytes and a checksum, so offsets 120, 241 and 362
// are checksums.
bool IsChecksumOffset(std::size_t p) { return p % (BlockLength + 1) == BlockLength; }

// Why the bytes at body offsets p and p + 1, both 0xFF, stop the loader.
std::string EarlyEndMessage(const std::vector<std::uint8_t>& data, std::size_t p) {
  if (!IsChecksumOffset(p) && !IsChecksumOffset(p + 1)) {
    // The body offset counts the checksums before it, which data does not hold: offset 122 is
    // program byte 1 * 120 + 1 = 121.
    const std::uint16_t line = LineAtOffset(data, DataIndexOfBody(p));
    return "line " + std::to_string(line) +
           " holds two bytes FF in a row, which the pocket computer takes as the end of the recording; "
           "change that line";
  }
  const std::size_t checksumAt = IsChecksumOffset(p) ? p : p + 1;
  // For a checksum at body offset 241 this gives (241 / 121 + 1) * 120 = 240.
  const std::size_t blockEnd = (checksumAt / (BlockLength + 1) + 1) * BlockLength;  // program bytes before it
  // If the checksum is the first of the pair, the program's 0xFF is the first byte of the next
  // block; otherwise it is the last byte of the block just summed.
  const std::size_t ffIndex = IsChecksumOffset(p) ? blockEnd : blockEnd - 1;
  const std::uint16_t line = LineAtOffset(data, ffIndex);
  const std::string where = line ? "in line " + std::to_string(line) : "the end mark of a merge area";
  return "the block checksum after program byte " + std::to_string(blockEnd) + " comes out as FF next to a byte FF (" +
         where +
         "), and the pocket computer takes two FF in a row as the end of the recording. To get round it, make a "
         "line before that point one character longer or shorter (for example one blank more in a REM or a "
         "string) and write it again";
}

}  // namespace

std::optional<TTapeProgram> ProgramToTape(const model::TBasicProgram& prg, std::string_view name, std::string* why) {
  auto fail = [&](std::string reason) -> std::optional<TTapeProgram> {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  // CheckTapeName puts its own reason in *why, so this refusal does not go through fail.
  const auto checked = CheckTapeName(name, why);
  if (!checked) return std::nullopt;

  TTapeProgram out;
  std::vector<std::uint8_t> data;
  for (int m = 0; m < prg.Count(); ++m) {
    const model::TLineCollection* area = prg.Area(m);
    if (area->Count() == 0) {
      out.Notices.push_back("merge area " + std::to_string(m + 1) +
                            " is empty and was left out: an empty merge area would end the recording");
      continue;
    }
    // The mark goes in front of an area, and only when data already holds something. Empty areas
    // skipped at the start, in the middle or at the end therefore leave neither an outer mark nor
    // two marks in a row.
    if (!data.empty()) data.push_back(model::CompMergeLine);
    for (int i = 0; i < area->Count(); ++i) {
      const std::string_view d = area->LineAt(i)->Data();
      data.insert(data.end(), d.begin(), d.end());
    }
  }
  if (data.empty()) return fail("the program holds no line, so there is nothing to record");

  const std::uint32_t base = model::UploadBase(prg.BasisAdr);
  // This is the address of the image's last byte: the image adds a mark before and after data, so
  // 10 program bytes fill base to base + 11. An end exactly at ImageEndLimit is reported as 1 byte
  // too large.
  const std::uint32_t endAddress = base + static_cast<std::uint32_t>(data.size()) + 1;
  if (endAddress >= model::ImageEndLimit)
    return fail("the program is " + std::to_string(endAddress + 1 - model::ImageEndLimit) +
                " bytes too large for the pocket computer: at " + HexWord(base) + " its image would end at " +
                HexWord(endAddress) + ", and it must end below FB00");

  out.Bytes = BuildTapeBytes(*checked, data);
  // This check needs the finished body, because a block checksum that comes out as 0xFF can form
  // an end mark that data alone does not show.
  if (const auto early = EarlyEndInBody(out.Bytes.Body)) return fail(EarlyEndMessage(data, *early));
  return out;
}

namespace {

// The first fault of the line structure in rec, with its time, or "".
std::string StructureFault(const TTapeRecord& rec) {
  const std::vector<std::uint8_t>& d = rec.Data;
  std::size_t pos = 0;
  std::uint32_t last = 0;
  while (pos < d.size()) {
    // Times runs parallel to Data, so pos serves as the index into both; the parser appends to the
    // two together.
    const double at = rec.Times[pos];
    if (d[pos] == model::CompMergeLine) {
      last = 0;
      ++pos;
      continue;
    }
    // The number and the length can be read only if all three bytes are there.
    if (pos + 3 > d.size()) return AtTime(at) + "a line record is cut short by the end mark";
    const std::uint32_t number = static_cast<std::uint32_t>(d[pos] << 8 | d[pos + 1]);
    const std::uint8_t length = d[pos + 2];
    const std::string line = "line " + std::to_string(number);
    if (number == 0) return AtTime(at) + "line number 0";
    if (number <= last) return AtTime(at) + line + " follows line " + std::to_string(last);
    if (length == 0 || length > model::MaxBodyLen)
      return AtTime(at) + line + " has length " + std::to_string(length) + " (1 to 252)";
    // This has to come before the test of the end mark, which reads the record's last byte: at pos
    // 0 with length 5 that is index 7, so data must hold at least 8 bytes.
    if (pos + 3u + length > d.size()) return AtTime(at) + line + " is cut short by the end mark";
    if (d[pos + 2u + length] != model::EndOfLine)
      return AtTime(rec.Times[pos + 2u + length]) + line + " does not end with its end mark 0D";
    last = number;
    pos += 3u + length;
  }
  return {};
}

}  // namespace

bool TapeToProgram(model::TBasicProgram& prg, const TTapeRecord& rec, std::string* why, std::uint16_t base) {
  if (std::string fault = StructureFault(rec); !fault.empty()) {
    if (why) *why = std::move(fault);
    return false;
  }
  std::vector<std::uint8_t> image;
  image.reserve(rec.Data.size() + 2);
  // A recording leaves out the two outer marks, and SplitMemoryImage gets them back here. The
  // image is thus two bytes longer than Data, the same size ProgramToTape reckons with for its end
  // address.
  image.push_back(model::CompMergeLine);
  image.insert(image.end(), rec.Data.begin(), rec.Data.end());
  image.push_back(model::CompMergeLine);
  return model::SplitMemoryImage(prg, image.data(), image.size(), base, why);
}

}  // namespace tape
