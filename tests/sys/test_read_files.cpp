// The readers: a regular file is read whole; a pipe, a device or a file
// above the caller's limit is refused before anything is read, without
// waiting and without taking in more than the limit.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "sys/files.h"
#include "sys_test_util.h"

namespace {

using namespace systest;
using sys::TReadError;

TEST(ReadFile, RefusesWhatItCannotHoldBeforeReading) {
  TTempDir d;
  Put(d.File("small"), "12345");
  Put(d.File("big"), std::string(70000, 'b'));
  ASSERT_EQ(::mkfifo(d.File("fifo").c_str(), 0600), 0);  // nobody writes: open would wait for ever
  std::filesystem::create_directory(d.File("dir"));
  ASSERT_EQ(::symlink("/dev/zero", d.File("zero").c_str()), 0);
  // The reason is matched as a substring, so the empty one accepts any text. The first two rows
  // put the limit on both sides of the size: 5 bytes pass with a limit of 5 and fail with 4.
  struct {
    std::string path;
    std::uint64_t max;
    TReadError error;
    const char* reason;
  } cases[] = {
      {d.File("small"), 5, TReadError::None, ""},
      {d.File("small"), 4, TReadError::TooLarge, "is 5 bytes long, more than the 4 bytes it may have"},
      {d.File("big"), 65536, TReadError::TooLarge, "is 70000 bytes long"},
      {d.File("missing"), 10, TReadError::Missing, "No such file or directory"},
      {d.File("fifo"), 10, TReadError::NotRegular, "is a named pipe, not a file"},
      {d.File("dir"), 10, TReadError::NotRegular, "is a directory, not a file"},
      {"/dev/zero", sys::DefaultReadLimit, TReadError::NotRegular, "is a character device, not a file"},
      {d.File("zero"), 65536, TReadError::NotRegular, "is a character device, not a file"},
  };
  for (const auto& c : cases) {
    const sys::TReadResult r = sys::ReadFile(c.path, c.max);
    EXPECT_EQ(r.Error, c.error) << c.path;
    EXPECT_EQ(r.Data.has_value(), c.error == TReadError::None) << c.path;
    EXPECT_NE(r.Reason.find(c.reason), std::string::npos) << c.path << ": " << r.Reason;
  }
  // Read again outside the loop, since the table checks only that data is present, not what it
  // holds.
  const sys::TReadResult ok = sys::ReadFile(d.File("small"), 5);
  EXPECT_EQ(*ok.Data, "12345");
  // Nothing writes to the file in between, so a stamp taken by path afterwards must equal the one
  // the read returned.
  EXPECT_EQ(ok.Stamp, sys::StampOf(d.File("small")));
  // A refusal for length still reports the full size, 70000, although only 10 bytes were allowed.
  EXPECT_EQ(sys::ReadFile(d.File("big"), 10).Size, 70000u);
}

TEST(ReadFd, ReadsAPipeUpToItsLimit) {
  // Empty, exactly at the limit and one byte above it. The empty pipe must give an empty string,
  // not a missing one.
  for (const std::size_t size : {std::size_t{0}, std::size_t{100}, std::size_t{101}}) {
    int p[2];
    ASSERT_EQ(::pipe(p), 0);
    // These few bytes fit into the pipe's buffer, so the write returns although nobody reads yet;
    // closing this end then lets the reader see the end of the data.
    ASSERT_EQ(::write(p[1], std::string(size, 'p').data(), size), static_cast<ssize_t>(size));
    ::close(p[1]);
    const sys::TReadResult r = sys::ReadFd(p[0], 100);
    ::close(p[0]);
    EXPECT_EQ(r.Data.has_value(), size <= 100) << size;
    if (size > 100) {
      EXPECT_EQ(r.Error, TReadError::TooLarge);
    }
  }
  // This device never ends, so it has to be refused by its kind; reading up to the limit first
  // would give TooLarge instead.
  const int zero = ::open("/dev/zero", O_RDONLY);
  EXPECT_EQ(sys::ReadFd(zero, sys::DefaultReadLimit).Error, TReadError::NotRegular);
  ::close(zero);
}

TEST(ReadInput, DashIsStandardInputOnlyWhenAsked) {
  TTempDir d;
  Put(d.File("-"), "a file named dash");
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  ASSERT_EQ(::write(p[1], "from stdin", 10), 10);
  ::close(p[1]);
  // Standard input belongs to the whole test process, so it is put back before the first assertion
  // that could leave the test early.
  const int savedIn = ::dup(STDIN_FILENO);
  ::dup2(p[0], STDIN_FILENO);
  ::close(p[0]);
  const sys::TReadResult in = sys::ReadInput("-", 100, sys::TDash::StandardInput);
  ::dup2(savedIn, STDIN_FILENO);
  ::close(savedIn);
  ASSERT_TRUE(in);
  EXPECT_EQ(*in.Data, "from stdin");
  const std::string cwd = std::filesystem::current_path();
  // "-" is a relative name and finds the file only from inside the scratch directory. The old
  // working directory returns before the assertions, as other tests share it.
  std::filesystem::current_path(d.Path());
  const sys::TReadResult file = sys::ReadInput("-", 100, sys::TDash::FileName);
  std::filesystem::current_path(cwd);
  ASSERT_TRUE(file);
  EXPECT_EQ(*file.Data, "a file named dash");
}

}  // namespace
