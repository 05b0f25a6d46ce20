// kobalin-conv and the files it must not damage or hang on: read-only and
// special outputs, inputs that are pipes, devices or too large, and the
// list of a refused import.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runconv.h"

namespace {

using conv::test::ReadFile;
using conv::test::WriteFile;

// Every test starts from a.sbs, made here by a real import, so an export, image or renum case that
// fails does so because of its output or its odd input and not for want of a program. A failing
// import stops SetUp, and the test body does not run.
class ConvSafety : public conv::test::ConvTest {
 protected:
  void SetUp() override {
    ConvTest::SetUp();
    WriteFile(P("a.asc"), "10 print 1\n20 goto 10\n");
    ASSERT_EQ(Run({"import", P("a.asc"), P("a.sbs")}).Status, 0);
  }
  // lstat does not follow a symbolic link, so a link reports S_IFLNK rather than the kind of its
  // target. For a path that does not exist st stays zeroed, and the result matches none of the
  // S_IF constants.
  mode_t Kind(const std::string& path) const {
    struct stat st {};
    ::lstat(path.c_str(), &st);
    return st.st_mode & S_IFMT;
  }
};

// What export makes of a.asc: keywords in capitals, a colon after the line number, CRLF ends and
// an empty line last, 26 bytes in all.
const std::string kExport = "10:PRINT 1\r\n20:GOTO 10\r\n\r\n";

TEST_F(ConvSafety, ReadOnlyOutputsAreRefusedWithPathAndReason) {
  // The commands that take an input and an output file; out is the path the message has to name.
  struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"export", P("a.sbs"), P("ro")}, P("ro")},
      {{"import", P("a.asc"), P("ro")}, P("ro")},
      {{"image", P("a.sbs"), P("ro")}, P("ro")},
      {{"renum", P("a.sbs"), P("ro"), "--start", "100"}, P("ro")},
  };
  for (const auto& c : cases) {
    // The file is made afresh for each case and unlinked afterwards. Its content is compared after
    // the run, because a command that truncates before it notices the refusal would still exit
    // with 1.
    WriteFile(P("ro"), "keep me");
    ::chmod(P("ro").c_str(), 0444);
    const auto r = Run(c.args);
    EXPECT_EQ(r.Status, 1) << c.args[0];
    EXPECT_EQ(r.Err, "kobalin-conv: " + c.out + ": the file is read-only\n") << c.args[0];
    EXPECT_EQ(ReadFile(P("ro")), "keep me") << c.args[0];
    ::unlink(P("ro").c_str());
  }
}

TEST_F(ConvSafety, OutputsThatAreNotPlainFilesStayWhatTheyAre) {
  // real.asc does not exist yet, so the export has to create it through the link. Writing a new
  // file and renaming it over link.asc would leave a plain file there, which the Kind check
  // catches.
  ASSERT_EQ(::symlink(P("real.asc").c_str(), P("link.asc").c_str()), 0);
  ASSERT_EQ(Run({"export", P("a.sbs"), P("link.asc")}).Status, 0);
  EXPECT_EQ(Kind(P("link.asc")), S_IFLNK);
  EXPECT_EQ(ReadFile(P("real.asc")), kExport);

  // /dev/full accepts the open and fails the write with ENOSPC, so this reaches the error path
  // after a successful open.
  const auto full = Run({"export", P("a.sbs"), "/dev/full"});
  EXPECT_EQ(full.Status, 1);
  EXPECT_EQ(full.Err, "kobalin-conv: /dev/full: cannot write: No space left on device\n");
  EXPECT_EQ(Kind("/dev/full"), S_IFCHR);

  ASSERT_EQ(::mkfifo(P("fifo").c_str(), 0600), 0);
  // A plain open for writing blocks on a pipe without a reader, so a regression here shows as a
  // hang rather than a wrong status.
  const auto lonely = Run({"export", P("a.sbs"), P("fifo")});
  EXPECT_EQ(lonely.Status, 1);
  EXPECT_EQ(lonely.Err, "kobalin-conv: " + P("fifo") + ": no program reads from the pipe\n");
  // With a reader (opened first, so the writer finds it).
  const int rd = ::open(P("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(rd, 0);
  // The export can finish before anything is read: its 26 bytes fit in the pipe's buffer and stay
  // there while rd is open.
  EXPECT_EQ(Run({"export", P("a.sbs"), P("fifo")}).Status, 0);
  char buf[256] = {};
  EXPECT_EQ(::read(rd, buf, sizeof buf), static_cast<ssize_t>(kExport.size()));
  EXPECT_EQ(std::string(buf), kExport);
  ::close(rd);
  EXPECT_EQ(Kind(P("fifo")), S_IFIFO);
}

TEST_F(ConvSafety, InputsThatAreNotFilesOrTooLargeAreRefusedUnread) {
  ASSERT_EQ(::mkfifo(P("fifo").c_str(), 0600), 0);  // no writer: reading would wait for ever
  // Larger than a program file or a text can be; sparse, so it costs no disk.
  const int fd = ::open(P("huge").c_str(), O_WRONLY | O_CREAT, 0600);
  // The shift is done in off_t because 1 << 31 does not fit an int; it gives the 2147483648 bytes
  // the message quotes.
  ASSERT_EQ(::ftruncate(fd, off_t{1} << 31), 0);
  ::close(fd);
  WriteFile(P("big.asc"), "");
  // 64 MiB plus one byte, 67108865, is the smallest size past the limit for a text.
  ASSERT_EQ(::truncate(P("big.asc").c_str(), (off_t{64} << 20) + 1), 0);
  struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"info", "/dev/zero"}, "/dev/zero: is a character device, not a file"},
      {{"info", P("fifo")}, P("fifo") + ": is a named pipe, not a file"},
      {{"export", P("huge"), "-"},
       P("huge") + ": is 2147483648 bytes long, more than the 1077642505 bytes it may have"},
      {{"import", "/dev/zero", P("x.sbs")}, "/dev/zero: is a character device, not a file"},
      {{"import", P("big.asc"), P("x.sbs")}, P("big.asc") + ": is 67108865 bytes long, more than the 67108864 bytes"},
      {{"split", P("fifo"), "8200", P("x.sbs")}, P("fifo") + ": is a named pipe, not a file"},
      {{"split", "/dev/zero", "8200", P("x.sbs")}, "/dev/zero: is a character device, not a file"},
      {{"upload", P("a.sbs"), "--sim", "/dev/zero"},
       "Die Speicherdatei /dev/zero kann nicht gelesen werden: is a character device, not a file"},
  };
  for (const auto& c : cases) {
    const auto r = Run(c.args);
    EXPECT_EQ(r.Status, 1) << c.args[1];
    // Only a part of the message is looked for, since the table leaves out the program's name and,
    // for big.asc, the end of the sentence.
    EXPECT_NE(r.Err.find(c.err), std::string::npos) << c.args[0] << ": " << r.Err;
    EXPECT_FALSE(Exists("x.sbs"));
  }
  // None of them took in more than a few megabytes.
  rusage use{};
  ::getrusage(RUSAGE_CHILDREN, &use);
  // For children ru_maxrss is the size of the largest one waited for, in kilobytes on Linux. The
  // bound is 64 MiB, so a run that had loaded big.asc whole would go over it.
  EXPECT_LT(use.ru_maxrss, 64 * 1024) << "kilobytes";
}

TEST_F(ConvSafety, ARefusedImportListsAHundredLinesAndCountsTheRest) {
  std::string text;
  for (int i = 1; i <= 250; ++i) text += "no number " + std::to_string(i) + "\n";
  WriteFile(P("bad.asc"), text);
  Locale = "C.UTF-8";  // the ellipsis is printed as UTF-8
  const auto r = Run({"import", P("bad.asc"), P("x.sbs")});
  EXPECT_EQ(r.Status, 1);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < r.Err.size();) {
    const std::size_t nl = r.Err.find('\n', at);
    lines.push_back(r.Err.substr(at, nl - at));
    at = nl + 1;
  }
  // 250 bad lines give 100 messages, one line for the other 150, and the closing refusal: 102.
  ASSERT_EQ(lines.size(), 102u);
  EXPECT_EQ(lines[0], "kobalin-conv: " + P("bad.asc") + ":1: no valid line number (1 to 65279)");
  EXPECT_EQ(lines[99], "kobalin-conv: " + P("bad.asc") + ":100: no valid line number (1 to 65279)");
  EXPECT_EQ(lines[100], "kobalin-conv: " + P("bad.asc") + ": \xE2\x80\xA6 and 150 more refused lines");
  EXPECT_EQ(lines[101], "kobalin-conv: " + P("bad.asc") + ": refused, nothing written");
  EXPECT_FALSE(Exists("x.sbs"));
}

}  // namespace
