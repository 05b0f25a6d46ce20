// kobalin-conv as a Unix converter: - for standard input and output through
// pipes, -- ending the options, messages that start with the program's name
// and name their file, printed text in the locale's code, no binary output
// to a terminal, --help and --version.
#include <fcntl.h>
#include <stdlib.h>

#include "runconv.h"
#include "sys/version.h"

namespace {

using conv::test::ReadFile;
using conv::test::TResult;
using conv::test::WriteFile;

// The separator between merge areas, as import reads it and export prints it. It has no line end,
// because the tests need it once with LF and once with CRLF.
const std::string kMerge = "    ************************* Neuer MERGE-Bereich *************************";

// Files are made with P() but named to the program without a directory, so these tests rely on the
// program running inside the test directory. That keeps the expected messages short and lets names
// such as -x.asc start with a dash.
class ConvUnix : public conv::test::ConvTest {
 protected:
  void SetUp() override {
    ConvTest::SetUp();
    WriteFile(P("a.asc"), "10 gosub 100\n20 \"\xE3\" print\n100 return\n" + kMerge + "\n5 goto 5\n");
    ASSERT_EQ(Run({"import", "a.asc", "a.sbs"}).Status, 0);
    ASSERT_EQ(Run({"image", "a.sbs", "a.bin"}).Status, 0);
    // One line ends in CRLF and the last has no end at all; both must read like the plain
    // arguments of the named form.
    WriteFile(P("lines.txt"), "10 a\r\n20 print");
    // The same record with and without spaces between its bytes.
    WriteFile(P("hex.txt"), "00 0A 02 41 0D\n000A02410D\n");
  }
  std::string File(const std::string& name) const { return ReadFile(P(name)); }
};

TEST_F(ConvUnix, EveryCommandReadsAndWritesDashThroughPipes) {
  // Each row runs a command twice, and the piped run must give exactly the bytes of the named one.
  // Where out is empty the named form prints its result, so its standard output is the reference.
  struct {
    std::vector<std::string> files;  // the command on named files
    std::vector<std::string> piped;  // the same through standard input and output
    std::string in;                  // the file standard input holds
    std::string out;                 // the file the named form writes ("": its standard output)
  } cases[] = {
      {{"tokenize", "10 a", "20 print"}, {"tokenize", "-"}, "lines.txt", ""},
      {{"detokenize", "00 0A 02 41 0D", "000A02410D"}, {"detokenize", "-"}, "hex.txt", ""},
      {{"import", "a.asc", "f.sbs"}, {"import", "-", "-"}, "a.asc", "f.sbs"},
      {{"export", "a.sbs", "f.asc"}, {"export", "-", "-"}, "a.sbs", "f.asc"},
      {{"image", "a.sbs", "f.bin"}, {"image", "-", "-"}, "a.sbs", "f.bin"},
      {{"split", "a.bin", "9000", "f.sbs"}, {"split", "-", "9000", "-"}, "a.bin", "f.sbs"},
      {{"renum", "a.sbs", "f.sbs", "--start", "200"}, {"renum", "-", "-", "--start", "200"}, "a.sbs", "f.sbs"},
      {{"labels", "a.sbs"}, {"labels", "-"}, "a.sbs", ""},
      {{"info", "a.sbs"}, {"info", "-"}, "a.sbs", ""},
  };
  for (const auto& c : cases) {
    const TResult named = Run(c.files);
    ASSERT_EQ(named.Status, 0) << c.files[0] << ": " << named.Err;
    const std::string want = c.out.empty() ? named.Out : File(c.out);
    // Without this check two empty results would count as equal.
    ASSERT_FALSE(want.empty()) << c.files[0];
    const TResult piped = Run(c.piped, File(c.in));
    EXPECT_EQ(piped.Status, 0) << c.piped[0] << ": " << piped.Err;
    EXPECT_EQ(piped.Out, want) << c.piped[0];
    // What image prints about its work moves to standard error.
    EXPECT_EQ(piped.Err, c.piped[0] == "image" ? "kobalin-conv: " + named.Out : "") << c.piped[0];
  }
}

TEST_F(ConvUnix, APipelineOfCommands) {
  // The program file travels between the runs in TResult::Out, zero bytes included.
  const TResult program = Run({"import", "-", "-"}, File("a.asc"));
  ASSERT_EQ(program.Status, 0);
  const TResult renumbered = Run({"renum", "-", "-", "--from", "100", "--start", "500", "--mode", "move"}, program.Out);
  ASSERT_EQ(renumbered.Status, 0);
  const TResult text = Run({"export", "-", "-"}, renumbered.Out);
  EXPECT_EQ(text.Out, "10:GOSUB 500\r\n20:\"\xE3\" PRINT \r\n500:RETURN \r\n" + kMerge + "\r\n5:GOTO 5\r\n\r\n");
}

TEST_F(ConvUnix, TheLinkCommandsThroughPipes) {
  // The upload creates m.mem, which the download below reads, so the two must run in this order.
  const TResult up = Run({"upload", "-", "--sim", "m.mem"}, File("a.sbs"));
  ASSERT_EQ(up.Status, 0) << up.Err;
  EXPECT_EQ(up.Out.rfind("wrote ", 0), 0u) << up.Out;
  const TResult down = Run({"download", "-", "--sim", "m.mem"});
  ASSERT_EQ(down.Status, 0) << down.Err;
  // The report goes to standard error because standard output carries the program. Its 30 bytes
  // are three FF marks and lines of 8, 8, 5 and 6 bytes.
  EXPECT_EQ(down.Err, "kobalin-conv: read 30 bytes at 8200: 4 lines in 2 merge areas, written to standard output\n");
  EXPECT_EQ(Run({"export", "-", "-"}, down.Out).Out, Run({"export", "a.sbs", "-"}).Out);
}

TEST_F(ConvUnix, TheCassetteCommandsThroughPipes) {
  // The name is given in both runs because it is otherwise taken from the file's name, which
  // standard input does not have.
  ASSERT_EQ(Run({"tape-write", "a.sbs", "f.wav", "--name", "A", "--rate", "8000", "--lead-in", "0.5"}).Status, 0);
  const TResult wav = Run({"tape-write", "-", "-", "--name", "A", "--rate", "8000", "--lead-in", "0.5"}, File("a.sbs"));
  ASSERT_EQ(wav.Status, 0) << wav.Err;
  // A pipe cannot be rewound to fill in the lengths of a WAV header afterwards, so equal bytes
  // mean that the header was already complete when it was sent.
  EXPECT_EQ(wav.Out, File("f.wav"));
  EXPECT_EQ(wav.Err,
            "kobalin-conv: name: A\nkobalin-conv: framing: standard\n"
            "kobalin-conv: wrote 1.7 s at 8000 Hz, 16 bit, to standard output\n");
  ASSERT_EQ(Run({"tape-read", "f.wav", "g.sbs"}).Status, 0);
  const TResult prg = Run({"tape-read", "-", "-"}, wav.Out);
  ASSERT_EQ(prg.Status, 0) << prg.Err;
  EXPECT_EQ(prg.Out, File("g.sbs"));
  EXPECT_EQ(prg.Err.rfind("kobalin-conv: name: A\n", 0), 0u) << prg.Err;
  const TResult bad = Run({"tape-read", "-", "h.sbs"}, "not a sound");
  EXPECT_EQ(bad.Status, 1);
  EXPECT_EQ(bad.Err.rfind("kobalin-conv: cannot read standard input: ", 0), 0u) << bad.Err;
  EXPECT_FALSE(Exists("h.sbs"));
}

TEST_F(ConvUnix, AFailureWritesNothingToStandardOutput) {
  WriteFile(P("bad.asc"), "10 a\nprint\n");
  WriteFile(P("bad.bin"), std::string("\xFF\x00\x0A\x09\x41\x0D\xFF", 7));
  // in names the file fed to standard input. The program a.sbs is sound, so renum fails on --from
  // 15, a line that does not exist, and download on its missing memory file.
  struct {
    std::vector<std::string> args;
    std::string in;
  } cases[] = {
      {{"import", "-", "-"}, "bad.asc"},
      {{"export", "-", "-"}, "bad.asc"},
      {{"image", "-", "-"}, "bad.asc"},
      {{"split", "-", "8200", "-"}, "bad.bin"},
      {{"renum", "-", "-", "--from", "15"}, "a.sbs"},
      {{"download", "-", "--sim", "nosuch.mem"}, "a.sbs"},
      {{"tape-read", "-", "-"}, "bad.asc"},
  };
  for (const auto& c : cases) {
    const TResult r = Run(c.args, File(c.in));
    EXPECT_EQ(r.Status, 1) << c.args[0];
    // In a pipeline the next command would take a partial result for a whole one, so even a first
    // byte written before the failure counts.
    EXPECT_EQ(r.Out, "") << c.args[0];
    EXPECT_NE(r.Err, "") << c.args[0];
  }
}

TEST_F(ConvUnix, DoubleDashEndsTheOptionsOfEveryCommand) {
  // After -- the word --help is taken as a line to tokenize, and the refusal of that line proves
  // that it was not read as an option.
  TResult r = Run({"tokenize", "--", "--help"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "refused\n");
  EXPECT_EQ(r.Err, "kobalin-conv: '--help': no valid line number (1 to 65279)\n");
  r = Run({"detokenize", "--", "--utf8"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "kobalin-conv: '--utf8': not a sequence of hexadecimal bytes\n");
  // Files whose names begin with a dash.
  ASSERT_EQ(Run({"export", "a.sbs", "--", "-x.asc"}).Status, 0);
  ASSERT_EQ(Run({"import", "--", "-x.asc", "-y.sbs"}).Status, 0);
  // Both names stand after --, yet the last dash still means standard output.
  EXPECT_EQ(Run({"export", "--", "-y.sbs", "-"}).Out, File("-x.asc"));
  // "-" stays standard input after "--".
  EXPECT_EQ(Run({"info", "--", "-"}, File("a.sbs")).Out, Run({"info", "a.sbs"}).Out);
  // An option after "--" is one more argument.
  r = Run({"renum", "a.sbs", "r.sbs", "--", "--start", "5"});
  EXPECT_EQ(r.Status, 2);
  EXPECT_FALSE(Exists("r.sbs"));
  EXPECT_FALSE(Exists("--start"));
}

TEST_F(ConvUnix, HelpAndVersion) {
  const std::string help = Run({"--help"}).Out;
  ASSERT_EQ(help.rfind("Usage: kobalin-conv COMMAND", 0), 0u);
  // The command line is read from left to right: --help wins even where arguments are missing or
  // too many, but not behind an unknown option, as in tokenize --bogus --help. --version counts
  // only in place of a command, so info --version is an error.
  struct {
    std::vector<std::string> args;
    int status;
    std::string out;
  } cases[] = {
      {{"--version"}, 0, "kobalin " + std::string(sys::ProgramVersion) + "\n"},
      {{"-V"}, 0, "kobalin " + std::string(sys::ProgramVersion) + "\n"},
      {{"-h"}, 0, help},
      {{"help"}, 0, help},
      {{"info", "--help"}, 0, help},
      {{"import", "-h"}, 0, help},
      {{"renum", "a.sbs", "b.sbs", "--step", "5", "--help"}, 0, help},
      {{"upload", "--cp437", "-h", "x"}, 0, help},
      {{"tokenize", "--bogus", "--help"}, 2, ""},
      {{"--version", "x"}, 0, "kobalin " + std::string(sys::ProgramVersion) + "\n"},
      {{"info", "--version"}, 2, ""},
  };
  for (const auto& c : cases) {
    const TResult r = Run(c.args);
    EXPECT_EQ(r.Status, c.status) << c.args[0] << " " << c.args.back();
    EXPECT_EQ(r.Out, c.out) << c.args[0] << " " << c.args.back();
    // A refused command line may explain itself on standard error, so only the successful cases
    // must be silent there.
    if (c.status == 0) {
      EXPECT_EQ(r.Err, "") << c.args[0];
    }
  }
  // The renum row was complete apart from --help, so a b.sbs would mean that the command ran all
  // the same.
  EXPECT_FALSE(Exists("b.sbs"));
}

TEST_F(ConvUnix, MessagesStartWithTheProgramAndNameTheirFile) {
  WriteFile(P("junk.sbs"), "junk");
  WriteFile(P("bad.asc"), "10 a\nprint\n");
  // Here in is the text sent to standard input itself, not the name of a file. Two bytes split at
  // ffff are the smallest overrun: the second would lie at 10000. In the download row the expected
  // name is the memory file's, so that is refused before the missing directory matters.
  struct {
    std::vector<std::string> args;
    std::string in;
    std::string err;  // the whole of standard error, or its start when it ends in ": "
  } cases[] = {
      {{"info", "missing.sbs"}, "", "kobalin-conv: missing.sbs: no such file\n"},
      {{"info", "-"}, "junk", "kobalin-conv: standard input: not a readable program file\n"},
      {{"labels", "junk.sbs"}, "", "kobalin-conv: junk.sbs: not a readable program file\n"},
      {{"image", "junk.sbs", "x.bin"}, "", "kobalin-conv: junk.sbs: not a readable program file\n"},
      {{"split", "a.bin", "fff0", "s.sbs"}, "", "kobalin-conv: a.bin: the image runs past address FFFF\n"},
      {{"split", "-", "ffff", "s.sbs"}, "\xFF\xFF", "kobalin-conv: standard input: the image runs past address FFFF\n"},
      {{"import", "bad.asc", "x.sbs"},
       "",
       "kobalin-conv: bad.asc:2: no valid line number (1 to 65279)\n"
       "kobalin-conv: bad.asc: refused, nothing written\n"},
      {{"import", "-", "x.sbs"},
       "print\n",
       "kobalin-conv: standard input:1: no valid line number (1 to 65279)\n"
       "kobalin-conv: standard input: refused, nothing written\n"},
      {{"tokenize", "-"}, "10 a\nprint\n", "kobalin-conv: standard input:2: no valid line number (1 to 65279)\n"},
      {{"upload", "missing.sbs", "--sim", "m.mem"}, "", "kobalin-conv: missing.sbs: no such file; nothing was sent\n"},
      {{"import", "a.asc", "nodir/x.sbs"}, "", "kobalin-conv: nodir/x.sbs: "},
      {{"export", "a.sbs", "nodir/x.asc"}, "", "kobalin-conv: nodir/x.asc: "},
      {{"image", "a.sbs", "nodir/x.bin"}, "", "kobalin-conv: nodir/x.bin: "},
      {{"split", "a.bin", "8200", "nodir/x.sbs"}, "", "kobalin-conv: nodir/x.sbs: "},
      {{"renum", "a.sbs", "nodir/x.sbs", "--from", "100", "--start", "1000"}, "", "kobalin-conv: nodir/x.sbs: "},
      {{"download", "nodir/x.sbs", "--sim", "a.bin"}, "", "kobalin-conv: a.bin: "},
  };
  for (const auto& c : cases) {
    const TResult r = Run(c.args, c.in);
    EXPECT_EQ(r.Status, 1) << c.args[0] << " " << c.args[1];
    // An entry ending in a colon and a space is compared as a prefix, because the system's own
    // reason follows it. The size is tested first so that the subtraction cannot wrap.
    if (c.err.size() > 2 && c.err.substr(c.err.size() - 2) == ": ") {
      EXPECT_EQ(r.Err.substr(0, c.err.size()), c.err) << r.Err;
    } else {
      EXPECT_EQ(r.Err, c.err);
    }
    // pos steps to the start of each line, and all of them must begin with the 14 characters of
    // the program's name, including the second line of a refused import.
    for (std::size_t pos = 0; pos < r.Err.size(); pos = r.Err.find('\n', pos) + 1)
      EXPECT_EQ(r.Err.compare(pos, 14, "kobalin-conv: "), 0) << r.Err;
  }
  // The upload of a missing file must fail before it creates its memory file.
  EXPECT_FALSE(Exists("m.mem"));
}

TEST_F(ConvUnix, PrintedTextFollowsTheLocale) {
  // The renumbering's refusal, a label and a line of the program.
  const std::string oUtf8 = "unm\xC3\xB6glich", oCp437 = "unm\x94glich";
  // utf8 is the code expected on output. The last two rows show that an option overrides the
  // locale in both directions.
  struct {
    std::string locale;
    std::vector<std::string> options;
    bool utf8;
  } cases[] = {
      {"C.UTF-8", {}, true}, {"de_DE.UTF-8", {}, true},  // named, though not installed here
      {"C", {}, false},      {"POSIX", {}, false},      {"C.UTF-8", {"--cp437"}, false}, {"C", {"--utf8"}, true},
  };
  for (const auto& c : cases) {
    Locale = c.locale;
    // Adds the row's options behind the arguments, so that every command below runs with the same
    // locale and options.
    auto with = [&](std::vector<std::string> args) {
      args.insert(args.end(), c.options.begin(), c.options.end());
      return Run(args);
    };
    const std::string what = c.locale + (c.options.empty() ? "" : " " + c.options[0]);
    TResult r = with({"renum", "a.sbs", "r.sbs", "--from", "15"});
    EXPECT_EQ(r.Status, 1) << what;
    EXPECT_NE(r.Err.find("kobalin-conv: a.sbs: Quellbereich ist " + (c.utf8 ? oUtf8 : oCp437) + " oder zu ungenau.\n"),
              std::string::npos)
        << what << ": " << r.Err;
    EXPECT_EQ(with({"labels", "a.sbs"}).Out, std::string(c.utf8 ? "\xCF\x80" : "\xE3") + "\t20\t0\n") << what;
    // The stored sign F5 is the spade: three bytes in UTF-8, the single byte 06 in code page 437.
    EXPECT_EQ(with({"detokenize", "00 0A 03 28 F5 0D"}).Out,
              std::string(c.utf8 ? "10:(\xE2\x99\xA0" : "10:(\x06") + "\n")
        << what;
    // Typed text is read in the same code.
    EXPECT_EQ(with({"tokenize", c.utf8 ? "20 \"\xCF\x80\"" : "20 \"\xE3\""}).Out, "00 14 04 22 FB 22 0D\n") << what;
  }
}

TEST_F(ConvUnix, TheLinksGermanMessagesInTheLocalesCode) {
  std::string mem(65536, '\0');
  // The addresses, low byte first, put the end of the program at 8100, below its start at 8200, so
  // the download must refuse this memory.
  mem.replace(0xFF01, 6, std::string("\x00\x82\x00\x81\x00\x82", 6));
  WriteFile(P("bad.mem"), mem);
  // The literal is split after the escape because the b that follows is a hexadecimal digit and
  // would become part of it.
  const std::string line1 =
      "Ein Fehler ist bei der \x9A"
      "bertragung aufgetreten !";
  const std::string line1Utf8 =
      "Ein Fehler ist bei der \xC3\x9C"
      "bertragung aufgetreten !";
  // Locale applies to the runs that follow, so it is set before each change of code is tested.
  Locale = "C";
  TResult r = Run({"download", "o.sbs", "--sim", "bad.mem"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("kobalin-conv: bad.mem: " + line1 + "\n"), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find("kobalin-conv: bad.mem: Bitte Verbindung kontrollieren"), std::string::npos) << r.Err;
  Locale = "C.UTF-8";
  r = Run({"download", "o.sbs", "--sim", "bad.mem"});
  EXPECT_NE(r.Err.find("kobalin-conv: bad.mem: " + line1Utf8 + "\n"), std::string::npos) << r.Err;
  // The port layer names its port once.
  r = Run({"download", "o.sbs", "--port", "4"});
  EXPECT_EQ(r.Err.rfind("kobalin-conv: LPT4: Die Druckerschnittstelle LPT4 gibt es nicht.", 0), 0u) << r.Err;
  EXPECT_FALSE(Exists("o.sbs"));
}

// Runs kobalin-conv with its standard output on a terminal (a pseudo
// terminal the test holds open); gives the exit status.
int RunOnTerminal(const std::string& dir, std::vector<std::string> args, std::string* err) {
  // O_NOCTTY here and on the slave keeps the pseudo terminal from becoming a controlling terminal.
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return -1;
  // Copied at once, since ptsname returns a buffer that a later call may overwrite.
  const std::string slave = ptsname(master);
  const std::string errFile = dir + "/.tty-stderr";
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, slave.c_str(), O_WRONLY | O_NOCTTY, 0);
  // Standard error goes to a file, so the messages can be compared exactly, without the changes a
  // terminal makes to line ends.
  posix_spawn_file_actions_addopen(&fa, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&fa, dir.c_str());
  // args is a copy, so the caller's list stays without the program's path.
  args.insert(args.begin(), KOBALIN_CONV_BINARY);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, args[0].c_str(), &fa, nullptr, testsupport::CStrings(args).data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  int status = -1;
  // The master must stay open until the child has ended, or its writes to the terminal would fail.
  // Nothing reads the master, so a command run here may print only as much as the terminal
  // buffers.
  if (rc == 0) waitpid(pid, &status, 0);
  ::close(master);
  *err = ReadFile(errFile);
  // A child that did not start or was ended by a signal gives -1, which no exit status can equal.
  return rc == 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST_F(ConvUnix, ProgramFilesAndImagesAreNotWrittenToATerminal) {
  // The commands whose result is binary, each with standard output as its target. a.bin is refused
  // as a memory file elsewhere, but here the whole message is about the terminal, so that check
  // comes before the memory is read.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"import", "a.asc", "-"},
                                             {"image", "a.sbs", "-"},
                                             {"split", "a.bin", "8200", "-"},
                                             {"renum", "a.sbs", "-", "--from", "100", "--start", "1000"},
                                             {"download", "-", "--sim", "a.bin"},
                                             {"tape-write", "a.sbs", "-"}}) {
    std::string err;
    EXPECT_EQ(RunOnTerminal(dir_.string(), args, &err), 1) << args[0];
    EXPECT_EQ(err, "kobalin-conv: standard output: is a terminal; name a file or redirect the output\n") << args[0];
  }
  std::string err;
  // Exported text is readable, so the same dash is accepted on a terminal.
  EXPECT_EQ(RunOnTerminal(dir_.string(), {"export", "a.sbs", "-"}, &err), 0) << err;
}

}  // namespace
