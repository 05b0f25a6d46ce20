/*
 * Checks the byte form of streams, first for plain values, then for registered objects and
 * collections, and last for files on disk. Put writes a type's identifier followed by what its
 * Store writes; Get looks the identifier up and builds the object through its stream constructor.
 * The tests share one process-wide registration table, so those that use it call RegisterOnce
 * first. A failed read or write is recorded in the stream's Status, while a bad registration ends
 * the program.
 */
#include "tv/objects/streams.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "tv/objects/collections.h"

namespace {

struct TPoint : tv::TObject {
  TPoint(int x, int y) : X(x), Y(y) {}
  // X is declared before Y and is therefore read first, matching Store.
  explicit TPoint(tv::TStream& s) : X(s.ReadInt16()), Y(s.ReadInt16()) {}
  void Store(tv::TStream& s) const {
    s.WriteInt16(static_cast<std::int16_t>(X));
    s.WriteInt16(static_cast<std::int16_t>(Y));
  }
  int X, Y;
};
struct TPointB : TPoint {
  using TPoint::TPoint;
};

void RegisterOnce() {
  // Several tests call this in one process, and registering an identifier twice would end it.
  static bool done = false;
  if (done) return;
  done = true;
  tv::RegisterType(tv::MakeStreamRec<TPoint>(4000));
  tv::RegisterType(tv::MakeStreamRec<TPointB>(4001));
  tv::RegisterType(tv::MakeStreamRec<TPointB>(4002));  // later one wins
}

TEST(Stream, WordsLowByteFirstAndStrings) {
  tv::TMemoryStream s;
  s.WriteWord(0x1234);
  s.WriteLong(0xA1B2C3D4u);
  s.WriteStr("abc");
  // Two, four, one and three bytes make 10. The literal is split because a, b and c would
  // otherwise extend the hex escape.
  EXPECT_EQ(s.Data(), std::string("\x34\x12\xD4\xC3\xB2\xA1\x03"
                                  "abc",
                                  10));
  s.Seek(0);
  EXPECT_EQ(s.ReadWord(), 0x1234);
  EXPECT_EQ(s.ReadLong(), 0xA1B2C3D4u);
  EXPECT_EQ(s.ReadStr(), "abc");
  EXPECT_TRUE(s.Ok());
  // Reading past the end yields 0, so only Status tells it from a stored zero.
  EXPECT_EQ(s.ReadByte(), 0);
  EXPECT_EQ(s.Status, tv::stReadError);
}

TEST(Stream, PutAndGetRegisteredObjects) {
  RegisterOnce();
  tv::TMemoryStream s;
  TPoint p(3, -4);
  TPointB q(5, 6);
  s.Put(&p);
  s.Put(nullptr);
  s.Put(&q);
  // Identifier 4000 is 0x0FA0, stored as A0 0F; then come 3 and -4 as 16-bit words.
  EXPECT_EQ(s.Data().substr(0, 6), std::string("\xA0\x0F\x03\x00\xFC\xFF", 6));
  EXPECT_EQ(s.Data().substr(6, 4), std::string("\x00\x00\xA2\x0F", 4));  // 4002: the latest
  s.Seek(0);
  std::unique_ptr<tv::TObject> a(s.Get());
  // A stored null is the identifier 0 alone and comes back as null without an error, so Status
  // must be consulted to tell it from a failure.
  std::unique_ptr<tv::TObject> none(s.Get());
  std::unique_ptr<tv::TObject> b(s.Get());
  ASSERT_TRUE(s.Ok());
  EXPECT_EQ(dynamic_cast<TPoint*>(a.get())->Y, -4);
  EXPECT_EQ(none, nullptr);
  EXPECT_NE(dynamic_cast<TPointB*>(b.get()), nullptr);
}

TEST(Stream, UnknownTypeAndTruncationAreErrors) {
  RegisterOnce();
  // These bytes form 0x0539, which is not registered. The next stream has a known identifier but
  // ends inside X, giving a read error instead.
  tv::TMemoryStream unknown(std::string("\x39\x05", 2));
  EXPECT_EQ(unknown.Get(), nullptr);
  EXPECT_EQ(unknown.Status, tv::stGetError);
  tv::TMemoryStream cut(std::string("\xA0\x0F\x03", 3));
  EXPECT_EQ(cut.Get(), nullptr);
  EXPECT_EQ(cut.Status, tv::stReadError);
  struct TUnregistered : tv::TObject {};
  TUnregistered u;
  tv::TMemoryStream out;
  out.Put(&u);
  EXPECT_EQ(out.Status, tv::stPutError);
}

TEST(StreamDeath, DuplicateOrZeroIdentifierIsRefused) {
  RegisterOnce();
  EXPECT_EXIT(tv::RegisterType(tv::MakeStreamRec<TPoint>(4000)), testing::ExitedWithCode(212), "twice");
  EXPECT_EXIT(tv::RegisterType(tv::MakeStreamRec<TPoint>(0)), testing::ExitedWithCode(212), "identifier 0");
}

TEST(Stream, CollectionRoundTripAndBadHeader) {
  RegisterOnce();
  tv::TMemoryStream s;
  {
    tv::TCollection c(5, 10);
    c.Insert(new TPoint(1, 2));
    c.Insert(new TPoint(3, 4));
    c.Store(s);
  }
  // The header holds count 2, limit 5 and delta 10.
  EXPECT_EQ(s.Data().substr(0, 6), std::string("\x02\x00\x05\x00\x0A\x00", 6));
  struct TLoaded : tv::TCollection {
    // The base constructor reads the header, so the items can only be loaded after it.
    explicit TLoaded(tv::TStream& st) : TCollection(st) { LoadItems(st); }
  };
  s.Seek(0);
  TLoaded back(s);
  ASSERT_TRUE(s.Ok());
  EXPECT_EQ(back.Count(), 2);
  EXPECT_EQ(back.Limit(), 5);
  EXPECT_EQ(back.AtAs<TPoint>(1)->X, 3);

  tv::TMemoryStream bad(std::string("\x07\x00\x05\x00\x0A\x00", 6));  // count above limit
  TLoaded refused(bad);
  EXPECT_EQ(bad.Status, tv::stReadError);
  EXPECT_EQ(refused.Count(), 0);
}

TEST(DosStream, WriteReadSeekAndMissingFile) {
  auto dir = std::filesystem::temp_directory_path() / ("kobalin_stream_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string name = (dir / "x.bin").string();
  {
    tv::TDosStream out(name, tv::stCreate, 16);
    ASSERT_TRUE(out.Ok());
    for (int i = 0; i < 100; ++i) out.WriteWord(static_cast<std::uint16_t>(i));
    EXPECT_EQ(out.GetPos(), 200);
  }
  {
    tv::TDosStream in(name, tv::stOpenRead, 16);
    EXPECT_EQ(in.GetSize(), 200);
    // Word 99 starts at byte 198; the seek to 2 then tests moving backwards.
    in.Seek(198);
    EXPECT_EQ(in.ReadWord(), 99);
    in.Seek(2);
    EXPECT_EQ(in.ReadWord(), 1);
    EXPECT_EQ(in.GetPos(), 4);
    in.Seek(200);
    in.ReadByte();
    EXPECT_EQ(in.Status, tv::stReadError);
  }
  tv::TDosStream missing((dir / "none").string(), tv::stOpenRead);
  EXPECT_EQ(missing.Status, tv::stInitError);
  // Error 2 is the system's code for a file that does not exist.
  EXPECT_EQ(missing.ErrorInfo, 2);
  std::filesystem::remove_all(dir);
}

}  // namespace
