// Building and splitting memory images.
#include <gtest/gtest.h>

#include "model/memory_image.h"
#include "support/program_builders.h"

using namespace model;
using model::test::Bytes;
using model::test::Hex;
using model::test::MakePrg;
using model::test::Stored;
using model::test::Texts;

namespace {

// Checks the conversion between a program and the flat byte image of its lines. BuildMemoryImage
// writes an FF in front of each merge area and one FF at the end, and derives the start, end and
// last-merge addresses from the program's BasisAdr. SplitMemoryImage goes the other way and must
// either fill the program or refuse the image and leave the program as it was. Fixed images cover
// the limits, and generated ones cover combinations nobody listed.
std::string ImageHex(const TMemoryImage& img) { return Hex(std::string(img.Bytes.begin(), img.Bytes.end())); }

TEST(MemoryImage, NewProgram) {
  TBasicProgram prg;
  const TMemoryImage img = BuildMemoryImage(prg);
  EXPECT_EQ(ImageHex(img), "FF FF");
  EXPECT_EQ(img.Pointers.Start, 0x8200);
  // End is the address of the closing FF itself, not the one after it, so a two-byte image at
  // 0x8200 ends at 0x8201.
  EXPECT_EQ(img.Pointers.End, 0x8201);
  EXPECT_EQ(img.Pointers.LastMerge, 0x8200);
  const auto ptr = img.PointerBytes();
  // Start, End and LastMerge in this order, low byte first.
  EXPECT_EQ(Hex(std::string(ptr.begin(), ptr.end())), "00 82 01 82 00 82");
  EXPECT_TRUE(img.Fits());
}

TEST(MemoryImage, OneAndTwoMergeAreas) {
  auto one = MakePrg({{"10 a"}});
  one->BasisAdr = 0x9000;
  TMemoryImage img = BuildMemoryImage(*one);
  // A record is the line number with its high byte first, a length byte, and a body whose length
  // counts the closing 0D: 00 0A, 02, 41 0D.
  EXPECT_EQ(ImageHex(img), "FF 00 0A 02 41 0D FF");
  EXPECT_EQ(img.Pointers.End, 0x9000 + 5 + 1);
  EXPECT_EQ(img.Pointers.LastMerge, 0x9000);

  auto two = MakePrg({{"10 a", "20 b"}, {"30 c"}});
  img = BuildMemoryImage(*two);
  EXPECT_EQ(ImageHex(img), "FF 00 0A 02 41 0D 00 14 02 42 0D FF 00 1E 02 43 0D FF");
  // LastMerge points at the FF in front of the last area: one leading FF and two records of five
  // bytes put it at offset 11.
  EXPECT_EQ(img.Pointers.LastMerge, 0x8200 + 1 + 5 + 5);
  EXPECT_EQ(img.EndAddress, 0x8200u + 17);
}

TEST(MemoryImage, UploadBase) {
  const struct {
    std::uint16_t basis, base;
  } cases[] = {{0, 0x8200}, {0x7FFF, 0x8200}, {0x8000, 0x8000}, {0xC000, 0xC000}};
  for (const auto& c : cases) EXPECT_EQ(UploadBase(c.basis), c.base);
}

TEST(MemoryImage, FitsOnlyBelowFB00WithoutWrap) {
  TBasicProgram prg;
  prg.BasisAdr = 0xFAFE;
  EXPECT_TRUE(BuildMemoryImage(prg).Fits());  // ends at FAFF
  prg.BasisAdr = 0xFAFF;
  // One byte higher the closing FF lands on FB00, the first address that no longer fits.
  EXPECT_FALSE(BuildMemoryImage(prg).Fits());
  prg.BasisAdr = 0xFFFF;
  const TMemoryImage img = BuildMemoryImage(prg);
  // The end address is held wider than 16 bits. Cut to 16 bits it would be 0 and look like a low
  // address that fits.
  EXPECT_EQ(img.EndAddress, 0x10000u);
  EXPECT_FALSE(img.Fits());
}

TEST(MemoryImage, SplitRoundTrip) {
  auto src = MakePrg({{"10 a", "20 b"}, {}, {"30 c"}});
  const TMemoryImage img = BuildMemoryImage(*src);
  TBasicProgram prg;
  std::string why;
  // The new basis is the address passed in, not the one the source program had.
  ASSERT_TRUE(SplitMemoryImage(prg, img.Bytes.data(), img.Bytes.size(), 0x8100, &why)) << why;
  EXPECT_EQ(prg.BasisAdr, 0x8100);
  ASSERT_EQ(prg.Count(), 3);
  EXPECT_EQ(Texts(prg, 0), Texts(*src, 0));
  // Two FF in a row between areas stand for an empty area, which has to survive so that the third
  // area keeps its index.
  EXPECT_EQ(prg.Area(1)->Count(), 0);
  EXPECT_EQ(Texts(prg, 2), Texts(*src, 2));
}

TEST(MemoryImage, SplitEmptyAndTrailingEmptyArea) {
  TBasicProgram prg;
  const std::string ff = Bytes("FF FF");
  ASSERT_TRUE(SplitMemoryImage(prg, reinterpret_cast<const std::uint8_t*>(ff.data()), 2, 0x9000, nullptr));
  EXPECT_EQ(prg.Count(), 1);
  // An image without lines leaves the default basis in place; the 0x9000 passed in is not taken
  // over.
  EXPECT_EQ(prg.BasisAdr, DefaultBasisAdr);

  const std::string img = Bytes("FF 00 0A 02 41 0D FF FF");
  ASSERT_TRUE(SplitMemoryImage(prg, reinterpret_cast<const std::uint8_t*>(img.data()), img.size(), 0x9000, nullptr));
  // The last FF is the end mark and the one before it would open an empty area at the end, which
  // is not kept.
  EXPECT_EQ(prg.Count(), 1);
  EXPECT_EQ(Texts(prg, 0), (std::vector<std::string>{"10:A"}));
}

TEST(MemoryImage, SplitSkipsARepeatedNumber) {
  const std::string img = Bytes("FF 00 0A 02 41 0D 00 0A 02 42 0D FF");
  TBasicProgram prg;
  ASSERT_TRUE(SplitMemoryImage(prg, reinterpret_cast<const std::uint8_t*>(img.data()), img.size(), 0x8200, nullptr));
  // The second record also has number 10; the first one stays and the split still succeeds.
  EXPECT_EQ(Texts(prg, 0), (std::vector<std::string>{"10:A"}));
}

TEST(MemoryImage, BadImagesAreRefusedAndChangeNothing) {
  const char* bad[] = {
      "FF 00 0A 05 41 0D FF",  // record runs past the end
      "FF 00 0A FF",           // header cut by the end mark
      "FF 00 0A 02 41 0D",     // no end mark at the end
      "FF",                    // too short
  };
  for (const char* hex : bad) {
    const std::string img = Bytes(hex);
    // A fresh program per image, so the checks below show that a refusal left its one empty area
    // and default basis alone.
    TBasicProgram prg;
    std::string why;
    EXPECT_FALSE(SplitMemoryImage(prg, reinterpret_cast<const std::uint8_t*>(img.data()), img.size(), 0x9000, &why))
        << hex;
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(prg.Count(), 1);
    EXPECT_EQ(prg.Area(0)->Count(), 0);
    EXPECT_EQ(prg.BasisAdr, DefaultBasisAdr);
  }
  // A body length above 252 inside a large enough image.
  std::string img = Bytes("FF 00 0A FD") + std::string(253, 'A') + "\xFF";
  TBasicProgram prg;
  std::string why;
  EXPECT_FALSE(SplitMemoryImage(prg, reinterpret_cast<const std::uint8_t*>(img.data()), img.size(), 0x9000, &why));
  // The body has no 0D either, so a message naming 252 shows that the length limit is what refused
  // it.
  EXPECT_NE(why.find("252"), std::string::npos);
  img = Bytes("FF 00 0A FC") + std::string(251, 'A') + "\x0D\xFF";
  EXPECT_TRUE(SplitMemoryImage(prg, reinterpret_cast<const std::uint8_t*>(img.data()), img.size(), 0x9000, &why));
  // The largest record: 3 header bytes and a body of 252, that is 251 letters and the 0D.
  EXPECT_EQ(prg.Area(0)->LineAt(0)->GetSize(), 255);
}

TEST(MemoryImage, PointerBytesDecode) {
  const std::uint8_t b[6] = {0x00, 0x82, 0x34, 0x91, 0x10, 0x85};
  TProgramPointers p;
  ASSERT_TRUE(DecodePointerBytes(b, 6, p));
  EXPECT_EQ(p.Start, 0x8200);
  EXPECT_EQ(p.End, 0x9134);
  EXPECT_EQ(p.LastMerge, 0x8510);
  EXPECT_FALSE(DecodePointerBytes(b, 5, p));
}

}  // namespace

namespace {

// Random images: every one is either refused or split into well-formed
// records, and never read beyond its end (the sanitizers watch).
TEST(MemoryImage, RandomImagesAreSplitOrRefusedSafely) {
  // A fixed seed gives the same images on each run, so a failure can be repeated.
  std::uint32_t seed = 7;
  auto next = [&] { return seed = seed * 1664525u + 1013904223u; };
  int accepted = 0;
  for (int round = 0; round < 2000; ++round) {
    std::vector<std::uint8_t> img(2 + next() % 40);
    for (auto& b : img) b = static_cast<std::uint8_t>(next() >> 24);
    img.front() = 0xFF;
    if (next() % 2) img.back() = 0xFF;
    // Half the images are laid out as records with fitting lengths and end
    // marks, then one byte of them is changed, or none.
    if (next() >> 31) {
      img.back() = 0xFF;
      std::size_t pos = 1;
      // Room is needed for three header bytes, one body byte and the closing FF. This also keeps
      // the modulus in the next line at 1 or more.
      while (pos + 4 < img.size()) {
        // The length is capped so that the last byte stays free for the end mark: with 10 bytes
        // and pos 1 it is at most 5, and the record then stops at offset 9.
        const std::size_t l = 1 + next() % std::min<std::size_t>(img.size() - pos - 4, 20);
        // The modulus keeps the high byte of the line number below FF, which would read as a mark.
        img[pos] = static_cast<std::uint8_t>(next() % 0xFF);
        img[pos + 2] = static_cast<std::uint8_t>(l);
        img[pos + 2 + l] = 0x0D;
        pos += 3 + l;
      }
      // The rest is too short for another record, so it becomes marks.
      for (; pos + 1 < img.size(); ++pos) img[pos] = 0xFF;
      if (next() >> 31) img[next() % img.size()] = static_cast<std::uint8_t>(next() >> 24);
    }
    TBasicProgram prg;
    std::string why;
    if (model::SplitMemoryImage(prg, img.data(), img.size(), 0x8200, &why)) {
      ++accepted;
      for (int m = 0; m < prg.Count(); ++m)
        for (int i = 0; i < prg.Area(m)->Count(); ++i) {
          const std::string_view d = prg.Area(m)->LineAt(i)->Data();
          EXPECT_EQ(static_cast<std::uint8_t>(d[2]), d.size() - 3);
          // The first 0D after the header must be the last byte, so none sits inside the body.
          EXPECT_EQ(d.find('\x0D', 3), d.size() - 1);
        }
    } else {
      EXPECT_FALSE(why.empty());
      EXPECT_EQ(prg.Area(0)->Count(), 0);
    }
  }
  // Without this the test would also pass if each image were refused.
  EXPECT_GT(accepted, 0);
}

TEST(MemoryImage, LengthPast64KiBIsNotCut) {
  auto prg = std::make_unique<TBasicProgram>();
  const std::string body(200, 'A');
  for (int i = 1; i <= 400; ++i) prg->Area(0)->InsLine(model::test::NewLine(std::to_string(i) + " \"" + body));
  const std::uint32_t len = 2 + 400u * (3 + 1 + 201);
  EXPECT_EQ(prg->ImageLength(), len);
  EXPECT_EQ(prg->CalcPrgLen(), static_cast<std::uint16_t>(len));
  const TMemoryImage img = BuildMemoryImage(*prg);
  EXPECT_EQ(img.Bytes.size(), len);
  EXPECT_FALSE(img.Fits());
}

}  // namespace
