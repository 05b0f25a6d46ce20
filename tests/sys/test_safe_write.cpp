// The safe writer: what it writes to each kind of target, what it keeps of
// the old file (links, mode, owner), what it refuses, and that a failure at
// any step leaves the old contents and no temporary file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "sys/files.h"
#include "sys/write_faults.h"
#include "sys_test_util.h"

namespace {

using namespace systest;
using sys::TWriteStatus;

// 45 bytes against the 12 of kNew: a write in place that did not cut the file would leave a tail
// of these behind, and the comparison with kNew would show it.
constexpr char kOld[] = "old contents, rather longer than the new ones";
constexpr char kNew[] = "new contents";

// Leaves the other options at their defaults, so a test that needs one of them, such as Existing,
// calls WriteFileSafely itself.
sys::TWriteResult Write(const std::string& path, const std::string& data = kNew,
                        sys::TReadOnly ro = sys::TReadOnly::Refuse) {
  sys::TWriteOptions o;
  o.ReadOnly = ro;
  return sys::WriteFileSafely(path, data, o);
}

TEST(SafeWrite, NewFileGetsTheModeOfANewFile) {
  TTempDir d;
  // The umask makes the expected mode certain: 0666 without the bits of 027 is 0640. It holds for
  // the whole process, so it is put back before anything can end the test.
  const mode_t old = ::umask(027);
  const auto r = Write(d.File("f"));
  ::umask(old);
  ASSERT_TRUE(r.Ok()) << r.Reason;
  EXPECT_EQ(Get(d.File("f")), kNew);
  EXPECT_EQ(Stat(d.File("f")).st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(d.Path()), std::vector<std::string>{"f"});
  // The stamp returned must describe the file as it now stands under its name, so that a caller
  // can compare it later to notice a change.
  EXPECT_EQ(r.Stamp, sys::StampOf(d.File("f")));
}

TEST(SafeWrite, ReplacingKeepsTheModeAndLeavesNoTemporaryFile) {
  TTempDir d;
  Put(d.File("f"), kOld);
  ::chmod(d.File("f").c_str(), 0604);
  const auto r = Write(d.File("f"));
  ASSERT_TRUE(r.Ok()) << r.Reason;
  EXPECT_EQ(Get(d.File("f")), kNew);
  // 0604 is not what a new file gets under a usual umask (022 gives 0644), so finding it here
  // means the old mode was carried over.
  EXPECT_EQ(Stat(d.File("f")).st_mode & 07777, 0604u);
  EXPECT_EQ(Entries(d.Path()), std::vector<std::string>{"f"});
}

TEST(SafeWrite, SymbolicLinksAreFollowedAndStayLinks) {
  struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> links;  // link name, what it names
    bool targetExists;
  } cases[] = {
      {"absolute", {{"l", "@/real"}}, true},
      {"relative into a directory", {{"l", "sub/real"}}, true},
      {"a chain of two", {{"l", "m"}, {"m", "sub/real"}}, true},
      {"dangling: the file it names is made", {{"l", "sub/real"}}, false},
  };
  for (const auto& c : cases) {
    TTempDir d;
    std::filesystem::create_directory(d.File("sub"));
    if (c.targetExists) Put(d.File("sub/real"), kOld);
    for (const auto& [name, to] : c.links) {
      // The scratch directory's path is not known when the table is built, so '@' holds its place:
      // "@/real" becomes the absolute path of sub/real. Other targets stay relative and are
      // resolved from the directory of the link.
      const std::string target = to[0] == '@' ? d.File("sub") + to.substr(1) : to;
      ASSERT_EQ(::symlink(target.c_str(), d.File(name).c_str()), 0);
    }
    const auto r = Write(d.File("l"));
    ASSERT_TRUE(r.Ok()) << c.what << ": " << r.Reason;
    EXPECT_EQ(Get(d.File("sub/real")), kNew) << c.what;
    // LStat looks at the link itself. Stat would follow it and report a regular file even where
    // the link is intact.
    for (const auto& [name, to] : c.links) EXPECT_TRUE(S_ISLNK(LStat(d.File(name)).st_mode)) << c.what << " " << name;
    // The real file lives in sub, so this listing shows both that a dangling link had its file
    // made there and that nothing else stayed beside it.
    EXPECT_EQ(Entries(d.File("sub")), std::vector<std::string>{"real"}) << c.what;
  }
}

TEST(SafeWrite, HardLinksStayOneFile) {
  TTempDir d;
  Put(d.File("f"), kOld);
  ASSERT_EQ(::link(d.File("f").c_str(), d.File("g").c_str()), 0);
  // Renaming a new file over f would give f another inode and leave g with the old contents. The
  // same inode and a link count of 2 afterwards show that the bytes went into the existing file.
  const ino_t ino = Stat(d.File("f")).st_ino;
  const auto r = Write(d.File("f"));
  ASSERT_TRUE(r.Ok()) << r.Reason;
  // Read through the name that was not written to.
  EXPECT_EQ(Get(d.File("g")), kNew);
  EXPECT_EQ(Stat(d.File("f")).st_ino, ino);
  EXPECT_EQ(Stat(d.File("f")).st_nlink, 2u);
  EXPECT_EQ(Entries(d.Path()), (std::vector<std::string>{"f", "g"}));
  // Both names lead to one file, so the stamp returned for f must hold for g too.
  EXPECT_EQ(r.Stamp, sys::StampOf(d.File("g")));
}

// Data given in pieces lands whole, through a new file and in place (a
// file with a second name), and a piece that cannot be made keeps the old
// contents.
TEST(SafeWrite, DataInPiecesIsWrittenWholeOrNotAtAll) {
  // The joined pieces are 28 bytes, still shorter than kOld, so a tail left by a write in place
  // would show here as well.
  const std::vector<std::string> pieces = {"new ", "contents ", "in three pieces"};
  // Stops at the first piece that put refuses and hands the failure on, as a producer of pieces is
  // expected to do.
  auto all = [&pieces](const sys::TPut& put) {
    for (const std::string& p : pieces)
      if (!put(p)) return false;
    return true;
  };
  // Fails only after two pieces were handed over, so the writer has already taken new bytes when
  // it learns that the rest will not come.
  auto failing = [&pieces](const sys::TPut& put) { return put(pieces[0]) && put(pieces[1]) && false; };
  for (const bool linked : {false, true}) {
    SCOPED_TRACE(linked ? "in place" : "through a new file");
    TTempDir d;
    Put(d.File("f"), kOld);
    if (linked) {
      ASSERT_EQ(::link(d.File("f").c_str(), d.File("g").c_str()), 0);
    }
    // The failing write goes first on the same file, so the good one after it also shows that the
    // failure left nothing behind that stands in its way.
    const auto bad = sys::WriteFileSafely(d.File("f"), sys::TWritePieces(failing));
    EXPECT_FALSE(bad.Ok());
    EXPECT_EQ(Get(d.File("f")), kOld);
    const auto r = sys::WriteFileSafely(d.File("f"), sys::TWritePieces(all));
    ASSERT_TRUE(r.Ok()) << r.Reason;
    EXPECT_EQ(Get(d.File("f")), "new contents in three pieces");
    EXPECT_EQ(Entries(d.Path()), linked ? (std::vector<std::string>{"f", "g"}) : std::vector<std::string>{"f"});
  }
}

// A child that reads the FIFO to its end and exits 0 when it got want.
pid_t ReadFifoInChild(const std::string& fifo, const std::string& want) {
  const pid_t pid = ::fork();
  // The child leaves through _exit, so it neither returns into the test runner nor flushes a
  // second copy of the parent's buffered output.
  if (pid == 0) {
    // Opening a FIFO for reading waits until some program opens it for writing, so the child may
    // sit here until the parent's write.
    const int fd = ::open(fifo.c_str(), O_RDONLY);
    std::string got;
    char buf[256];
    // read gives 0 once the last writer has closed its end, which ends the loop. If the open
    // failed, got stays empty and the child exits with 1 for any want that is not empty.
    for (ssize_t n; fd >= 0 && (n = ::read(fd, buf, sizeof buf)) > 0;) got.append(buf, static_cast<std::size_t>(n));
    ::_exit(got == want ? 0 : 1);
  }
  return pid;
}

TEST(SafeWrite, PipesAndHarmlessDevicesAreWrittenDirectly) {
  TTempDir d;
  // A FIFO that another program reads: it gets the bytes, the FIFO stays.
  ASSERT_EQ(::mkfifo(d.File("fifo").c_str(), 0600), 0);
  const pid_t reader = ReadFifoInChild(d.File("fifo"), kNew);
  // The reader may not have opened its end yet: a write then finds no
  // reader and is refused, which the next check covers; wait for it.
  sys::TWriteResult r;
  // At most 500 tries with 2 ms between them, so about a second for the child to open its end. The
  // loop ends at the first write that succeeds, so the bytes are sent once.
  for (int i = 0; i < 500 && !(r = Write(d.File("fifo"))).Ok(); ++i) ::usleep(2000);
  EXPECT_TRUE(r.Ok()) << r.Reason;
  // On Linux a status of 1 does not read as a normal exit, so a waitpid that fails cannot pass for
  // a child that got its bytes.
  int status = 1;
  ::waitpid(reader, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(S_ISFIFO(LStat(d.File("fifo")).st_mode));

  // An open descriptor by its name.
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  // The name stands for the open write end of the pipe, so the bytes must go into that descriptor;
  // there is no file here that a rename could replace.
  r = Write("/dev/fd/" + std::to_string(p[1]));
  EXPECT_TRUE(r.Ok()) << r.Reason;
  ::close(p[1]);
  char buf[64] = {};
  // sizeof counts the terminating zero, which is not written: 12 bytes are expected. The zeroed
  // buffer gives the text its end for the comparison below.
  EXPECT_EQ(::read(p[0], buf, sizeof buf), static_cast<ssize_t>(sizeof kNew - 1));
  EXPECT_STREQ(buf, kNew);
  ::close(p[0]);

  r = Write("/dev/null");
  EXPECT_TRUE(r.Ok()) << r.Reason;
  // Root is able to rename a regular file over the device, so its kind is checked after the write
  // and not only the result.
  EXPECT_TRUE(S_ISCHR(LStat("/dev/null").st_mode));
}

TEST(SafeWrite, NoOtherKindOfFileIsReplaced) {
  TTempDir d;
  // No reader is started here. A plain open for writing would wait for one without end, so the
  // refusal has to come without blocking.
  ASSERT_EQ(::mkfifo(d.File("fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(d.File("dir"));
  // This device can be opened but fails each write for lack of space, so its row covers an error
  // from the write itself, while the directory and /dev/urandom are refused for what they are.
  ASSERT_EQ(::symlink("/dev/full", d.File("full").c_str()), 0);
  struct {
    std::string path;
    const char* reason;
    mode_t kind;
  } cases[] = {
      {d.File("fifo"), "no program reads from the pipe", S_IFIFO},
      {d.File("dir"), "is a directory", S_IFDIR},
      {"/dev/urandom", "is a device", S_IFCHR},
      {d.File("full"), "No space left on device", S_IFCHR},  // through a link, as root might do
  };
  for (const auto& c : cases) {
    const auto r = Write(c.path);
    EXPECT_EQ(r.Status, TWriteStatus::Failed) << c.path;
    EXPECT_NE(r.Reason.find(c.reason), std::string::npos) << c.path << ": " << r.Reason;
    // Stat follows the link, so the row for the link to /dev/full expects the kind of the device.
    // A target replaced by a regular file would show here in any row.
    EXPECT_EQ(Stat(c.path).st_mode & S_IFMT, c.kind) << c.path;
  }
  // Nothing may have been put into the directory either, such as a temporary file meant for a
  // target inside it.
  EXPECT_EQ(Entries(d.File("dir")), std::vector<std::string>{});
}

TEST(SafeWrite, ReadOnlyFilesAreRefusedUnlessConfirmed) {
  TTempDir d;
  Put(d.File("f"), kOld);
  ::chmod(d.File("f").c_str(), 0444);
  // Refused even for root, who could write it.
  auto r = Write(d.File("f"));
  // A status apart from Failed tells the caller that asking the user makes sense; the same write
  // is then repeated with Overwrite, as below.
  EXPECT_EQ(r.Status, TWriteStatus::ReadOnly);
  EXPECT_EQ(r.Reason, "the file is read-only");
  EXPECT_EQ(Get(d.File("f")), kOld);
  r = Write(d.File("f"), kNew, sys::TReadOnly::Overwrite);
  ASSERT_TRUE(r.Ok()) << r.Reason;
  EXPECT_EQ(Get(d.File("f")), kNew);
  // Confirming permits this one write and does not make the file writable: 0444 has to be there
  // again afterwards.
  EXPECT_EQ(Stat(d.File("f")).st_mode & 07777, 0444u);
  EXPECT_EQ(Entries(d.Path()), std::vector<std::string>{"f"});
}

TEST(SafeWrite, ExistingFilesAreKeptWhenAsked) {
  TTempDir d;
  Put(d.File("f"), kOld);
  // Keep matters only where the name is already taken. The same options must still create g, which
  // does not exist yet.
  sys::TWriteOptions keep;
  keep.Existing = sys::TExisting::Keep;
  EXPECT_EQ(sys::WriteFileSafely(d.File("f"), kNew, keep).Status, TWriteStatus::Exists);
  EXPECT_EQ(Get(d.File("f")), kOld);
  EXPECT_TRUE(sys::WriteFileSafely(d.File("g"), kNew, keep).Ok());
  EXPECT_EQ(Get(d.File("g")), kNew);
  EXPECT_EQ(Entries(d.Path()), (std::vector<std::string>{"f", "g"}));
}

TEST(SafeWrite, TheLongestLegalNameCanBeWritten) {
  TTempDir d;
  // 251 + 4 = 255 bytes leave no room for a prefix or suffix, so a temporary name made by
  // lengthening the target's name would be refused by the file system.
  const std::string name = std::string(251, 'N') + ".SBS";  // 255 bytes, the limit
  ASSERT_TRUE(Write(d.File(name)).Ok());
  // The first write creates the file and this one replaces it; both ways have to cope with the
  // long name.
  ASSERT_TRUE(Write(d.File(name), "again").Ok());
  EXPECT_EQ(Get(d.File(name)), "again");
  EXPECT_EQ(Entries(d.Path()), std::vector<std::string>{name});
}

TEST(SafeWrite, RootKeepsTheOwnerAndGroup) {
  if (!IsRoot()) GTEST_SKIP() << "only root can own a file for another user";
  TTempDir d;
  Put(d.File("f"), kOld);
  ASSERT_EQ(::chown(d.File("f").c_str(), NobodyUid, NobodyGid), 0);
  ::chmod(d.File("f").c_str(), 0600);
  ASSERT_TRUE(Write(d.File("f")).Ok());
  // Taken after the first write, so st_ino is the inode that the second write, in place, must
  // keep; a replaced file would have a new one.
  const struct stat st = Stat(d.File("f"));
  EXPECT_EQ(st.st_uid, NobodyUid);
  EXPECT_EQ(st.st_gid, NobodyGid);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_EQ(Get(d.File("f")), kNew);
  // Where the owner cannot be given to the new file, it is written in
  // place instead, keeping the owner all the same.
  sys::FailWriteStepOnce(sys::TWriteStep::KeepOwner, EPERM);
  ASSERT_TRUE(Write(d.File("f"), "third").Ok());
  // The error 0 takes the prepared failure back, so one that was not used up cannot hit a later
  // test.
  sys::FailWriteStepOnce(sys::TWriteStep::KeepOwner, 0);
  EXPECT_EQ(Stat(d.File("f")).st_uid, NobodyUid);
  EXPECT_EQ(Stat(d.File("f")).st_ino, st.st_ino);
  EXPECT_EQ(Get(d.File("f")), "third");
}

// ---- as an unprivileged user ----------------------------------------------

// What a case needs around it, set up by root (or by the user itself).
struct TUserCase {
  const char* what;
  bool needsRoot;  // another owner or group takes root to set up
  // Run by root where the tests run as root, and then handed to nobody by the test below;
  // otherwise run by the user.
  std::function<void(TTempDir&)> prepare;
  // Under root this runs in a forked child, where a failed EXPECT would not reach the parent's
  // results. So it returns a number instead, a different one for each group of checks, to show
  // which of them failed.
  std::function<int(TTempDir&)> check;  // runs as the user: 0 when all held
};

// Turns the last condition of a check into its result: 0 when it holds, otherwise the number
// given.
int Expect(bool ok, int code) { return ok ? 0 : code; }

// Used in two ways: nobody gets it as an extra group, and the test below leaves files of this
// group with root. The number needs no entry in the group database.
constexpr gid_t kSharedGroup = 4321;

std::vector<TUserCase> UserCases() {
  return {
      {"own file: written, mode kept", false,
       [](TTempDir& d) {
         Put(d.File("f"), kOld);
         ::chmod(d.File("f").c_str(), 0640);
       },
       [](TTempDir& d) {
         const auto r = Write(d.File("f"));
         if (!r.Ok()) return 1;
         if (Get(d.File("f")) != kNew) return 2;
         return Expect((Stat(d.File("f")).st_mode & 07777) == 0640 && Entries(d.Path()).size() == 1, 3);
       }},
      {"another user's file: refused, and not written even when confirmed", true,
       [](TTempDir& d) {
         Put(d.File("f"), kOld);
         ::chown(d.File("f").c_str(), 0, 0);
         ::chmod(d.File("f").c_str(), 0644);
       },
       [](TTempDir& d) {
         // Without confirmation the missing permission is reported as ReadOnly. With Overwrite the
         // writer goes on and is stopped by the system, hence Failed with the system's own text.
         auto r = Write(d.File("f"));
         if (r.Status != TWriteStatus::ReadOnly || r.Reason != "you have no permission to write it") return 1;
         r = Write(d.File("f"), kNew, sys::TReadOnly::Overwrite);
         if (r.Status != TWriteStatus::Failed || r.Reason.find("Permission denied") == std::string::npos) return 2;
         // The directory belongs to nobody, so replacing the file by a rename would be permitted
         // and would make nobody its owner. Owner 0 and the old contents show that this way was
         // not taken.
         return Expect(Get(d.File("f")) == kOld && Stat(d.File("f")).st_uid == 0 && Entries(d.Path()).size() == 1, 3);
       }},
      {"a group's file: written in place, owner and group kept", true,
       [](TTempDir& d) {
         Put(d.File("f"), kOld);
         ::chown(d.File("f").c_str(), 0, kSharedGroup);
         ::chmod(d.File("f").c_str(), 0664);
       },
       [](TTempDir& d) {
         // Membership in the group lets nobody write the file, but not give a new file to root.
         // Only writing in place can keep the owner, and the unchanged inode proves it.
         const ino_t ino = Stat(d.File("f")).st_ino;
         if (!Write(d.File("f")).Ok()) return 1;
         const struct stat st = Stat(d.File("f"));
         if (st.st_uid != 0 || st.st_gid != kSharedGroup || (st.st_mode & 07777) != 0664) return 2;
         return Expect(st.st_ino == ino && Get(d.File("f")) == kNew && Entries(d.Path()).size() == 1, 3);
       }},
      {"a directory it may not write: the file written in place, the copy gone", false,
       [](TTempDir& d) {
         std::filesystem::create_directory(d.File("ro"));
         // The check makes this the TMPDIR, because no copy can be put beside the file in ro. A
         // copy left behind would be found here.
         std::filesystem::create_directory(d.File("tmp"));
         // The file has to exist before ro loses its write permission, or an ordinary user could
         // not create it.
         Put(d.File("ro/f"), kOld);
         ::chmod(d.File("ro").c_str(), 0555);
       },
       [](TTempDir& d) {
         ::setenv("TMPDIR", d.File("tmp").c_str(), 1);
         const auto r = Write(d.File("ro/f"));
         if (!r.Ok()) return 1;
         if (Get(d.File("ro/f")) != kNew) return 2;
         return Expect(Entries(d.File("ro")).size() == 1 && Entries(d.File("tmp")).empty(), 3);
       }},
      {"its own read-only file in such a directory: written when confirmed, mode back", false,
       [](TTempDir& d) {
         std::filesystem::create_directory(d.File("ro"));
         std::filesystem::create_directory(d.File("tmp"));
         Put(d.File("ro/f"), kOld);
         ::chmod(d.File("ro/f").c_str(), 0444);
         ::chmod(d.File("ro").c_str(), 0555);
       },
       [](TTempDir& d) {
         ::setenv("TMPDIR", d.File("tmp").c_str(), 1);
         if (Write(d.File("ro/f")).Status != TWriteStatus::ReadOnly || Get(d.File("ro/f")) != kOld) return 1;
         // The directory forbids a replacement and the mode forbids opening the file for writing,
         // so the owner's right to change the mode is the way in. 0444 afterwards shows that the
         // change was undone.
         if (!Write(d.File("ro/f"), kNew, sys::TReadOnly::Overwrite).Ok()) return 2;
         return Expect(Get(d.File("ro/f")) == kNew && (Stat(d.File("ro/f")).st_mode & 07777) == 0444, 3);
       }},
  };
}

TEST(SafeWriteAsUser, PermissionsDecideAsForAnEditor) {
  for (const TUserCase& c : UserCases()) {
    TTempDir d;
    if (IsRoot()) {
      c.prepare(d);
      // The directory and what the case made as root become nobody's,
      // except what the case gave to root on purpose (owner 0, a group).
      for (const auto& e : std::filesystem::recursive_directory_iterator(d.Path())) {
        // LStat and lchown act on a link itself, so nothing outside the scratch directory changes
        // its owner. The group alone does not single out the file given to root with group 0,
        // hence the second test by path.
        const struct stat st = LStat(e.path());
        if (st.st_gid != kSharedGroup && !(c.needsRoot && e.path() == d.File("f"))) {
          ::lchown(e.path().c_str(), NobodyUid, NobodyGid);
        }
      }
      ::chown(d.Path().c_str(), NobodyUid, NobodyGid);
      // The fork also keeps the changed user and the TMPDIR set by a check inside the child; this
      // process stays root for the next case.
      const std::optional<int> code = RunAsNobody([&] { return c.check(d); }, {kSharedGroup});
      ASSERT_TRUE(code);
      // 1 to 3 name the failed check, 99 means the child could not change its user, and above 100
      // it was ended by a signal, the number less 100.
      EXPECT_EQ(*code, 0) << c.what;
    } else if (c.needsRoot) {
      std::printf("[  SKIPPED ] %s: needs root to give a file to another user\n", c.what);
    } else {
      c.prepare(d);
      EXPECT_EQ(c.check(d), 0) << c.what;
    }
    ::chmod(d.File("ro").c_str(), 0755);  // so the directory can be removed
  }
}

// ---- failures ------------------------------------------------------------

TEST(SafeWriteFaults, AFailureAtAnyStepKeepsTheOldContents) {
  using S = sys::TWriteStep;
  // Five steps of replacing through a new file, then five of writing in place. CreateTemp is in
  // both halves, since writing in place first puts a copy of the old contents aside.
  struct {
    S step;
    bool hardLinked;  // written in place
  } cases[] = {
      {S::CreateTemp, false},  {S::WriteTemp, false},   {S::KeepMode, false}, {S::FlushTemp, false},
      {S::Rename, false},      {S::CreateTemp, true},   {S::CopyOld, true},   {S::FlushCopy, true},
      {S::WriteInPlace, true}, {S::FlushInPlace, true},
  };
  for (const auto& c : cases) {
    TTempDir d;
    Put(d.File("f"), kOld);
    if (c.hardLinked) {
      ASSERT_EQ(::link(d.File("f").c_str(), d.File("g").c_str()), 0);
    }
    // Taken after the link is made, so one comparison serves both kinds of case: {f} or {f, g}.
    const auto before = Entries(d.Path());
    sys::FailWriteStepOnce(c.step, EIO);
    // 100000 bytes against 45 old ones: when a write in place fails, putting the old contents back
    // has to restore the length as well. With FlushInPlace the failure comes only after the new
    // bytes were written.
    const auto r = Write(d.File("f"), std::string(100000, 'x'));
    sys::FailWriteStepOnce(c.step, 0);
    const int step = static_cast<int>(c.step);
    EXPECT_EQ(r.Status, TWriteStatus::Failed) << step;
    EXPECT_NE(r.Reason.find("Input/output error"), std::string::npos) << step << ": " << r.Reason;
    EXPECT_EQ(Get(d.File("f")), kOld) << step;
    if (c.hardLinked) {
      // The old contents must return into the same file; a copy renamed over f would part the two
      // names.
      EXPECT_EQ(Stat(d.File("g")).st_ino, Stat(d.File("f")).st_ino) << step;
    }
    EXPECT_EQ(Entries(d.Path()), before) << step;
  }
}

TEST(SafeWriteFaults, AFailedRestoreKeepsTheCopyAndSaysWhere) {
  TTempDir d;
  Put(d.File("f"), kOld);
  ASSERT_EQ(::link(d.File("f").c_str(), d.File("g").c_str()), 0);
  // Both failures are prepared before the one write: the first breaks the write in place, the
  // second the attempt to put the old contents back. After that the copy alone is sure to hold
  // them, so deleting it would lose them.
  sys::FailWriteStepOnce(sys::TWriteStep::WriteInPlace, EIO);
  sys::FailWriteStepOnce(sys::TWriteStep::Restore, EIO);
  const auto r = Write(d.File("f"));
  sys::FailWriteStepOnce(sys::TWriteStep::Restore, 0);
  EXPECT_EQ(r.Status, TWriteStatus::Failed);
  const std::size_t at = r.Reason.find("the old contents are kept in ");
  ASSERT_NE(at, std::string::npos) << r.Reason;
  // 29 is the length of the phrase searched for, with its final blank. The path must therefore be
  // the last thing in the message, or Get below would look for the wrong name.
  const std::string copy = r.Reason.substr(at + 29);
  EXPECT_EQ(Get(copy), kOld);
  EXPECT_EQ(copy.substr(copy.rfind('/') + 1).size(), 10u);  // short and fixed: .kobXXXXXX
  // f, g and the copy, which shows that the copy lies beside the target.
  EXPECT_EQ(Entries(d.Path()).size(), 3u);
}

}  // namespace
