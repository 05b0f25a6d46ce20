// Resource files: objects come back by key; damaged, truncated, foreign and
// missing files give nothing instead of a crash.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>

#include "tv/objects/resource_file.h"

namespace tv {
namespace {

// A small streamable object for the tests.
struct TNote : TObject {
  std::string Text;
  std::uint16_t Value = 0;
  TNote(std::string t, std::uint16_t v) : Text(std::move(t)), Value(v) {}
  // Members are initialized in the order of their declaration, so Text is read before Value, as
  // Store writes them. Swapping the two declarations would break reading.
  explicit TNote(TStream& s) : Text(s.ReadStr()), Value(s.ReadWord()) {}
  void Store(TStream& s) const {
    s.WriteStr(Text);
    s.WriteWord(Value);
  }
};

// Registered nowhere: putting it must fail.
struct TStranger : TObject {};

constexpr std::uint16_t idNote = 9001;

class ResourceFileTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Registrations last as long as the process and a repeated one ends the program, so the guard
    // is needed when the suite is set up again, as under repeated runs.
    if (!FindStreamRec(idNote)) RegisterType(MakeStreamRec<TNote>(idNote));
  }
  void SetUp() override {
    // The test's name in the path gives each test its own file; the removal below clears what an
    // interrupted run may have left.
    path_ = ::testing::TempDir() + "kobalin_res_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() +
            ".res";
    std::remove(path_.c_str());
  }
  void TearDown() override { std::remove(path_.c_str()); }

  // Puts B before A, so that reading the keys back as A, B shows that the index is sorted and not
  // kept in order of insertion.
  void Build() {
    auto rf = TResourceFile::Create(path_);
    ASSERT_TRUE(rf->Ok());
    TNote a("Alpha", 1), b("Bravo \x81", 0xBEEF);
    ASSERT_TRUE(rf->Put(&b, "B"));
    ASSERT_TRUE(rf->Put(&a, "A"));
    ASSERT_TRUE(rf->Flush());
  }
  std::string Bytes() const {
    std::ifstream f(path_, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
  }
  // Truncating matters when a shorter form replaces a longer one: no old tail may remain.
  void WriteBytes(const std::string& b) const {
    std::ofstream f(path_, std::ios::binary | std::ios::trunc);
    f << b;
  }
  // True when every key reads back exactly as built.
  bool AllIntact() {
    auto rf = TResourceFile::OpenRead(path_);
    if (!rf->Ok() || rf->Count() != 2) return false;
    auto a = rf->GetAs<TNote>("A");
    auto b = rf->GetAs<TNote>("B");
    // A damaged object comes back as null, so both pointers are tested before their fields are
    // read.
    return a && b && a->Text == "Alpha" && a->Value == 1 && b->Text == "Bravo \x81" && b->Value == 0xBEEF;
  }

  std::string path_;
};

TEST_F(ResourceFileTest, ObjectsComeBackByKey) {
  Build();
  auto rf = TResourceFile::OpenRead(path_);
  ASSERT_TRUE(rf->Ok());
  EXPECT_EQ(rf->Count(), 2);
  EXPECT_EQ(rf->KeyAt(0), "A");
  EXPECT_EQ(rf->KeyAt(1), "B");
  EXPECT_EQ(rf->KeyAt(2), "");
  EXPECT_TRUE(AllIntact());
  // Every Get is a fresh object.
  auto x = rf->GetAs<TNote>("A"), y = rf->GetAs<TNote>("A");
  // The file keeps no hold on what it returned; each caller owns a separate object.
  EXPECT_NE(x.get(), y.get());
}

TEST_F(ResourceFileTest, MissingKeyOrFileGivesNothing) {
  Build();
  auto rf = TResourceFile::OpenRead(path_);
  EXPECT_EQ(rf->Get("a"), nullptr);  // keys are case sensitive
  EXPECT_EQ(rf->Get(""), nullptr);
  // Opening never returns null here: the failure is held in the object, which then answers as an
  // empty file and refuses Put.
  auto none = TResourceFile::OpenRead(path_ + ".missing");
  EXPECT_EQ(none->Error(), reNoFile);
  EXPECT_EQ(none->Count(), 0);
  EXPECT_EQ(none->Get("A"), nullptr);
  EXPECT_FALSE(none->Put(nullptr, "A"));
}

// A named pipe or a device of that name is no resource file, and opening
// it does not wait for a writer.
TEST_F(ResourceFileTest, PipesAndDevicesAreRefusedWithoutWaiting) {
  // Nobody opens this pipe for writing, so an ordinary blocking open for reading would hang the
  // test. The device in the same loop would supply bytes without end.
  const std::string fifo = path_ + ".fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::string& p : {fifo, std::string("/dev/zero")}) {
    auto rf = TResourceFile::OpenRead(p);
    EXPECT_EQ(rf->Error(), reNoFile) << p;
    EXPECT_EQ(rf->Count(), 0) << p;
  }
  std::remove(fifo.c_str());
}

TEST_F(ResourceFileTest, PutReplacesAndDeleteRemoves) {
  {
    auto rf = TResourceFile::Create(path_);
    TNote a("old", 1), b("new", 2), c("gone", 3);
    ASSERT_TRUE(rf->Put(&a, "K"));
    // The second Put under the same key takes the place of the first, which is why one key remains
    // after X is deleted.
    ASSERT_TRUE(rf->Put(&b, "K"));
    ASSERT_TRUE(rf->Put(&c, "X"));
    ASSERT_TRUE(rf->Delete("X"));
    EXPECT_FALSE(rf->Delete("X"));
    // The destructor writes the index.
  }
  auto rf = TResourceFile::OpenRead(path_);
  ASSERT_TRUE(rf->Ok());
  ASSERT_EQ(rf->Count(), 1);
  auto k = rf->GetAs<TNote>("K");
  ASSERT_TRUE(k);
  EXPECT_EQ(k->Text, "new");
}

TEST_F(ResourceFileTest, UnregisteredTypesAreRefused) {
  auto rf = TResourceFile::Create(path_);
  TStranger s;
  // A refused object leaves neither a key nor an error behind, so the file stays usable.
  EXPECT_FALSE(rf->Put(&s, "S"));
  EXPECT_FALSE(rf->Contains("S"));
  EXPECT_TRUE(rf->Ok());
}

TEST_F(ResourceFileTest, EmptyBuiltFileHasNoKeys) {
  { auto rf = TResourceFile::Create(path_); }
  // No Flush was called, so the destructor alone must have produced a complete file.
  EXPECT_EQ(Bytes().size(), 24u);  // header and an index of no keys
  auto rf = TResourceFile::OpenRead(path_);
  EXPECT_TRUE(rf->Ok());
  EXPECT_EQ(rf->Count(), 0);
}

TEST_F(ResourceFileTest, EveryTruncationIsRefused) {
  Build();
  const std::string whole = Bytes();
  for (std::size_t n = 0; n < whole.size(); ++n) {
    // Each pass rewrites the file with a shorter form than the whole, from no bytes to all but the
    // last. Every such form must fail at opening, before any key is looked up.
    WriteBytes(whole.substr(0, n));
    auto rf = TResourceFile::OpenRead(path_);
    EXPECT_FALSE(rf->Ok()) << "cut at " << n;
    EXPECT_EQ(rf->Get("A"), nullptr);
  }
}

TEST_F(ResourceFileTest, EveryDamagedByteIsNoticed) {
  Build();
  const std::string whole = Bytes();
  for (std::size_t i = 0; i < whole.size(); ++i) {
    std::string bad = whole;
    // Flips a single bit. Depending on where it lies, the damage shows when the file is opened or
    // when an object is fetched, and AllIntact covers both.
    bad[i] = static_cast<char>(bad[i] ^ 0x10);
    WriteBytes(bad);
    EXPECT_FALSE(AllIntact()) << "byte " << i;
  }
  // Restoring the bytes shows that the failures came from the flips and not from the rewriting.
  WriteBytes(whole);
  EXPECT_TRUE(AllIntact());
}

TEST_F(ResourceFileTest, DamagedObjectSparesTheOthers) {
  Build();
  std::string bytes = Bytes();
  const std::size_t at = bytes.find("Alpha");
  ASSERT_NE(at, std::string::npos);
  // The length stays the same and the note would still decode, so only a check over the object's
  // bytes can notice the change. The index is untouched, which is why the file opens and B still
  // loads.
  bytes[at] = 'a';
  WriteBytes(bytes);
  auto rf = TResourceFile::OpenRead(path_);
  ASSERT_TRUE(rf->Ok());
  EXPECT_EQ(rf->Get("A"), nullptr);
  EXPECT_NE(rf->GetAs<TNote>("B"), nullptr);
}

TEST_F(ResourceFileTest, ForeignFilesAreRefused) {
  // The cases show the order of the checks. Text shorter than the signature counts as a bad
  // signature; version 2 is refused before the rest is examined; version 1 followed by zeros
  // passes both checks and is then found damaged. Explicit lengths keep the zero bytes in the
  // literals.
  struct Case {
    std::string bytes;
    TResError error;
  } cases[] = {
      {"hello world, not a resource file at all", reBadSignature},
      {"KOBAL", reBadSignature},
      {std::string("KOBALRES\x02\x00", 10) + std::string(12, '\0'), reBadVersion},
      {std::string("KOBALRES\x01\x00", 10) + std::string(12, '\0'), reDamaged},
      {"", reDamaged},
  };
  for (const auto& c : cases) {
    WriteBytes(c.bytes);
    auto rf = TResourceFile::OpenRead(path_);
    EXPECT_EQ(rf->Error(), c.error) << c.bytes;
    EXPECT_EQ(rf->Count(), 0);
  }
}

TEST(Crc32Test, KnownValue) {
  // The digits 1 to 9 are the customary check input for CRC-32, and this is its published result.
  EXPECT_EQ(Crc32("123456789"), 0xCBF43926u);
  EXPECT_EQ(Crc32(""), 0u);
}

}  // namespace
}  // namespace tv
