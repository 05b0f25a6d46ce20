// Writes the seed corpus: sound inputs of every target made by the model's
// own writers, so the fuzzer starts from the real formats.
// Usage: fuzz_make_seeds CORPUS_DIR [Kobalin.RES]
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "model/basic_line.h"
#include "model/basic_program.h"
#include "model/constants.h"
#include "model/memory_image.h"
#include "model/program_file.h"
#include "model/text_import.h"
#include "resfile_bytes.h"
#include "sys/files.h"
#include "tv/dialogs/range_validator.h"
#include "tv/objects/resource_file.h"
#include "tv/objects/streams.h"

namespace {

namespace fs = std::filesystem;

// main sets this from its first argument before any seed is written.
fs::path gRoot;

// Makes the target's folder if needed and replaces a seed of the same name, so a second run renews
// the corpus in place. The target must be a name from FuzzTargets.
void Write(const std::string& target, const std::string& name, const std::string& bytes) {
  const fs::path dir = gRoot / target;
  fs::create_directories(dir);
  std::ofstream out(dir / ("seed-" + name), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The seeds below pick lines by index, so add new ones at the end: one put in the middle would
// change what other seeds hold.
const std::vector<std::string> kTyped = {
    "10 for i=1 to 10:print i:next i",
    "60 on x goto 100,200,300",
    "70 a$=mid$(b$,1,2)",
    "40 rem this is it",
    "50 p.x:gos.200",
    "10 a=total",
    "20 \"ABCDEFGHIJ\"print \"hallo  welt",
    "30 if a>b then goto 10 else gosub 900",
    "65279 deg.:a.:i.:r.:re.",
    "100",
    "10:20",
    "15 data 1,2,print,3",
    "25 right$ rigth$",
    "35 beep 1:wait 64:cls:poke 33000,255",
    "45 \"S\" input \"name\";n$:lprint n$",
};

// Typed lines into merge areas, one string of lines per area.
std::unique_ptr<model::TBasicProgram> Program(const std::vector<std::vector<std::string>>& areas) {
  // An empty area comes out as two merge lines in a row: {a}, {}, {b} becomes a, merge, merge, b.
  std::string text;
  for (std::size_t m = 0; m < areas.size(); ++m) {
    if (m > 0) text += std::string(model::MergeLine) + "\r\n";
    for (const auto& l : areas[m]) text += l + "\r\n";
  }
  auto imported = model::ImportText(text);
  if (!imported.Prg) {
    // A refused line ends the whole run with status 1, so callers use the result without a null
    // check.
    std::fprintf(stderr, "a seed line was refused: %s\n",
                 model::ImportRefusalMessage(imported.Refused.front()).c_str());
    std::exit(1);
  }
  return std::move(imported.Prg);
}

// Low byte first: 0x8200 becomes the bytes 00 82.
std::string Word(std::uint16_t w) { return {static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)}; }

std::string ImageBytes(const model::TBasicProgram& prg) {
  const auto img = model::BuildMemoryImage(prg);
  return std::string(img.Bytes.begin(), img.Bytes.end());
}

void ProgramFiles() {
  Write("progfile", "empty", model::ProgramFileBytes(model::TBasicProgram()));
  auto two = Program({{kTyped[0], kTyped[1], kTyped[2]}, {kTyped[3], kTyped[4]}});
  Write("progfile", "two-areas", model::ProgramFileBytes(*two));
  auto mid = Program({{kTyped[5]}, {}, {kTyped[6], kTyped[7], kTyped[8]}});
  mid->SetBasisAdr(0x7FFF);
  Write("progfile", "empty-middle", model::ProgramFileBytes(*mid));
  const std::string all = model::ProgramFileBytes(*Program({kTyped}));
  Write("progfile", "all-lines", all);
  // Half of a sound file, so the reader also meets data that stops too early.
  Write("progfile", "cut-short", all.substr(0, all.size() / 2));
}

void MemoryImages() {
  // Each seed here is the start address as a word, then the image; this image is written by hand.
  Write("memimage", "empty", Word(0x8200) + "\xFF\xFF");
  Write("memimage", "one-area", Word(0x8200) + ImageBytes(*Program({{kTyped[0], kTyped[4]}})));
  Write("memimage", "empty-middle", Word(0x8000) + ImageBytes(*Program({{kTyped[1]}, {}, {kTyped[2]}})));
  Write("memimage", "empty-last", Word(0xC000) + ImageBytes(*Program({{kTyped[3]}, {}})));
  Write("memimage", "all-lines", Word(0x8200) + ImageBytes(*Program({kTyped})));
}

void Texts() {
  for (std::size_t i = 0; i < kTyped.size(); ++i) Write("codec", "typed-" + std::to_string(i), kTyped[i]);
  // Stored forms with codes from 0x80 up and the cp437 signs of 0xF5..0xFC.
  Write("codec", "codes", std::string("10 \xB9\xEF\xF5\xF9x\xFC", 10));

  std::string text;
  for (const auto& l : kTyped) text += l + "\r\n";
  Write("import", "lines", text);
  // Bare line feeds here, not the CR LF of the seed above. The two merge lines in a row leave an
  // empty area, and the last area gets number 10 twice, first with text, then alone.
  Write("import", "areas",
        kTyped[0] + "\n" + std::string(model::MergeLine) + "\n" + std::string(model::MergeLine) + "\n" + kTyped[1] +
            "\n10 replaced\n10\n");
  model::TBasicProgram prg;
  auto two = Program({{kTyped[0], kTyped[2]}, {kTyped[9], kTyped[10]}});
  Write("import", "export", model::ExportText(*two));
}

std::string Stored(const tv::TObject& o) {
  tv::TMemoryStream s;
  s.Put(&o);
  return s.TakeData();
}

void ResourceFiles() {
  // Must come before the Stored calls, since the streams know an object's type by its
  // registration.
  fuzz::RegisterFuzzStreamTypes();
  auto prg = Program({{kTyped[0], kTyped[3]}, {kTyped[4]}});
  model::TBasicLine line;
  line.SetFullData(kTyped[6]);
  tv::TRangeValidator range(1, 65279);
  tv::TFilterValidator filter("0123456789ABCDEF");
  const std::map<std::string, std::string> entries = {
      {"Program", Stored(*prg)}, {"Line", Stored(line)}, {"Range", Stored(range)}, {"Filter", Stored(filter)}};
  // Wrapped form: entries in the order key, word length, bytes.
  std::string wrapped = "\x01";
  // The key's length takes one byte and the object's length two: the entry for "Line" starts with
  // 04 and the four letters.
  for (const auto& [key, bytes] : entries) {
    wrapped += static_cast<char>(key.size());
    wrapped += key;
    wrapped += Word(static_cast<std::uint16_t>(bytes.size()));
    wrapped += bytes;
  }
  Write("resfile", "wrapped", wrapped);
  // A first byte of 0 marks a whole file, 1 the wrapped entries. The zero is built by count
  // because the literal "\0" would convert to an empty string.
  Write("resfile", "file", std::string(1, '\0') + fuzz::ResourceFileBytes(entries));
  Write("resfile", "empty-file", std::string(1, '\0') + fuzz::ResourceFileBytes({}));
}

// The application's own resource file: whole, and each object wrapped on
// its own, so the fuzzer starts from every stored dialog, menu and line.
void ApplicationResources(const std::string& path) {
  const auto bytes = sys::ReadWholeFile(path);
  auto res = tv::TResourceFile::OpenRead(path);
  if (!bytes || !res->Ok()) {
    std::fprintf(stderr, "%s is not a resource file\n", path.c_str());
    std::exit(1);
  }
  Write("resfile", "application", std::string(1, '\0') + *bytes);
  for (int i = 0; i < res->Count(); ++i) {
    const std::string key = res->KeyAt(i);
    std::unique_ptr<tv::TObject> obj(res->Get(key));
    if (!obj) continue;
    // Storing the loaded object again gives the bytes the writer makes now, not a copy of those in
    // the file.
    const std::string stored = Stored(*obj);
    Write("resfile", "key-" + key,
          "\x01" + std::string(1, static_cast<char>(key.size())) + key +
              Word(static_cast<std::uint16_t>(stored.size())) + stored);
  }
}

void Downloads() {
  auto prg = Program({{kTyped[0], kTyped[1]}, {}, {kTyped[4]}});
  const std::string image = ImageBytes(*prg);
  const std::uint16_t start = 0x8200;
  // The second word is the address of the last byte, not one past it: 100 bytes at 0x8200 end at
  // 0x8263.
  const std::string pointers = Word(start) + Word(static_cast<std::uint16_t>(start + image.size() - 1)) + Word(start);
  // Fault 0 at position 0. The length is given because the first zero would otherwise end the
  // string.
  const std::string none = std::string("\0\0\0", 3);
  Write("download", "program", none + pointers + image);
  Write("download", "empty", none + Word(start) + Word(start + 1) + Word(start) + "\xFF\xFF");
  // The end lies ten below the start, so the target works out a length of -10 + 1 = -9.
  Write("download", "backwards", none + Word(start) + Word(start - 10) + Word(start) + "\xFF\xFF");
  // The first byte picks the fault and the next two, low byte first, say where: stop after 0x78 =
  // 120 edges here, then flip bit 0x140 = 320, then drop edge 0x3D = 61.
  Write("download", "stop", std::string("\x01\x78\x00", 3) + pointers + image);
  Write("download", "flip", std::string("\x02\x40\x01", 3) + pointers + image);
  Write("download", "drop", std::string("\x03\x3D\x00", 3) + pointers + image);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: fuzz_make_seeds CORPUS_DIR [Kobalin.RES]\n");
    return 2;
  }
  gRoot = argv[1];
  model::RegisterBasic();
  ProgramFiles();
  MemoryImages();
  Texts();
  ResourceFiles();
  Downloads();
  // Stays after ResourceFiles, which registers the stream types this needs.
  if (argc == 3) ApplicationResources(argv[2]);
  return 0;
}
