// kobalin-conv on real files: import, export, image, split, renum, labels, info.
#include <fcntl.h>

#include "model/program_file.h"
#include "runconv.h"

namespace {

using conv::test::ReadFile;
using conv::test::WriteFile;

const std::string kMerge = "    ************************* Neuer MERGE-Bereich *************************";

// Mixes CR LF with LF, has a blank line and opens a second area, so each import in SetUp covers
// these cases.
const std::string kAsc =
    "10 gosub 100\r\n20 on x goto 100,110\n\n100 print\n110 if a then 100\n" + kMerge + "\n5 \"LAB\" goto 100\n";

// Export ends each row with CR LF and adds one empty row at the end. PRINT keeps its blank even
// with nothing after it.
const std::string kExport = "10:GOSUB 100\r\n20:ON X GOTO 100,110\r\n100:PRINT \r\n110:IF A THEN 100\r\n" + kMerge +
                            "\r\n5:\"LAB\" GOTO 100\r\n\r\n";

class ConvFiles : public conv::test::ConvTest {
 protected:
  void SetUp() override {
    ConvTest::SetUp();
    WriteFile(P("a.asc"), kAsc);
    ASSERT_EQ(Run({"import", P("a.asc"), P("a.sbs")}).Status, 0);
  }
};

TEST_F(ConvFiles, ImportThenExportGivesTheTextExport) {
  auto r = Run({"export", P("a.sbs"), "-"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, kExport);
  ASSERT_EQ(Run({"export", P("a.sbs"), P("a.out")}).Status, 0);
  EXPECT_EQ(ReadFile(P("a.out")), kExport);
}

// The leading separator leaves area 0 empty, and the two in a row leave another empty area; both
// must survive the round trip. Info counts separators as rows: 3 lines and 3 separators make 6
// rows in 4 areas.
TEST_F(ConvFiles, ExportReimportsToTheSameProgram) {
  WriteFile(P("b.asc"), kMerge + "\n10 for i=1 to 10:print i:next i\n" + kMerge + "\n" + kMerge +
                            "\n20 a$=mid$(b$,1,2)\n30 p.\"x  y\";:rem a b\n");
  ASSERT_EQ(Run({"import", P("b.asc"), P("b.sbs")}).Status, 0);
  ASSERT_EQ(Run({"export", P("b.sbs"), P("b2.asc")}).Status, 0);
  ASSERT_EQ(Run({"import", P("b2.asc"), P("b2.sbs")}).Status, 0);
  EXPECT_EQ(ReadFile(P("b2.sbs")), ReadFile(P("b.sbs")));
  EXPECT_EQ(Run({"info", P("b.sbs")}).Out, "base: 33280\nbytes: 54\nrows: 6\nmerges: 4\nnot editable: 0\n");
}

TEST_F(ConvFiles, ImportOfEmptyTextIsTheNineteenByteProgram) {
  WriteFile(P("e.asc"), "\r\n");
  ASSERT_EQ(Run({"import", P("e.asc"), P("e.sbs")}).Status, 0);
  EXPECT_EQ(ReadFile(P("e.sbs")), model::ProgramFileBytes(model::TBasicProgram()));
}

TEST_F(ConvFiles, RefusedImportNamesTheLinesAndWritesNothing) {
  WriteFile(P("bad.asc"), "10 a\nprint\n20 b\n0 c\n");
  WriteFile(P("old.sbs"), "old");
  auto r = Run({"import", P("bad.asc"), P("old.sbs")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find(P("bad.asc") + ":2: "), std::string::npos) << r.Err;
  EXPECT_NE(r.Err.find(P("bad.asc") + ":4: "), std::string::npos) << r.Err;
  EXPECT_EQ(r.Err.find(":3: "), std::string::npos);
  EXPECT_NE(r.Err.find(P("bad.asc") + ":2: no valid line number (1 to 65279)\n"), std::string::npos) << r.Err;
  EXPECT_EQ(ReadFile(P("old.sbs")), "old");
  EXPECT_EQ(Run({"import", P("bad.asc"), P("new.sbs")}).Status, 1);
  EXPECT_FALSE(Exists("new.sbs"));
}

// The sign U+263A is byte 01 in code page 437. That page also has signs at 0D and 0A, so the line
// ends must be left out of the mapping.
TEST_F(ConvFiles, Utf8ExportKeepsLineEnds) {
  WriteFile(P("u.asc"), "10 \"\xE2\x98\xBA\"\n");
  ASSERT_EQ(Run({"import", "--utf8", P("u.asc"), P("u.sbs")}).Status, 0);
  EXPECT_EQ(Run({"export", "--utf8", P("u.sbs"), "-"}).Out, "10:\"\xE2\x98\xBA\"\r\n\r\n");
  EXPECT_EQ(Run({"export", P("u.sbs"), "-"}).Out, "10:\"\x01\"\r\n\r\n");
  // A lone 81 is no UTF-8 character; the message counts bytes from 1, after two digits, a blank
  // and the quote.
  WriteFile(P("v.asc"), "10 \"\x81\"\n");
  auto r = Run({"import", "--utf8", P("v.asc"), P("v.sbs")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err.substr(0, r.Err.find('\n')),
            "kobalin-conv: " + P("v.asc") + ":1: byte 5 is not UTF-8 of a character in code page 437");
  EXPECT_FALSE(Exists("v.sbs"));
}

// Garbage and a missing file both give status 1, as the command line itself is correct.
TEST_F(ConvFiles, UnreadableProgramIsRefused) {
  WriteFile(P("junk.sbs"), "junk");
  for (const char* cmd : {"info", "labels"}) {
    EXPECT_EQ(Run({cmd, P("junk.sbs")}).Status, 1);
    EXPECT_EQ(Run({cmd, P("missing.sbs")}).Status, 1);
  }
  auto r = Run({"export", P("junk.sbs"), P("x.asc")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("not a readable program file"), std::string::npos);
  EXPECT_FALSE(Exists("x.asc"));
}

TEST_F(ConvFiles, ImageAndSplit) {
  auto r = Run({"image", P("a.sbs"), P("a.bin")});
  EXPECT_EQ(r.Status, 0);
  // Start, last byte and the mark that opens the last area: 8200 + 34 = 8234 and 8200 + 26 = 8226,
  // all hex.
  EXPECT_EQ(r.Out, "8200 8234 8226\n");
  const std::string img = ReadFile(P("a.bin"));
  ASSERT_EQ(img.size(), 0x35u);
  EXPECT_EQ(img.front(), '\xFF');
  EXPECT_EQ(img[0x26], '\xFF');
  EXPECT_EQ(img.back(), '\xFF');

  // The base comes from the argument, here in lower case: 9A00 hex is the 39424 that info prints.
  ASSERT_EQ(Run({"split", P("a.bin"), "9a00", P("s.sbs")}).Status, 0);
  EXPECT_EQ(Run({"export", P("s.sbs"), "-"}).Out, kExport);
  EXPECT_EQ(Run({"info", P("s.sbs")}).Out, "base: 39424\nbytes: 53\nrows: 6\nmerges: 2\nnot editable: 0\n");
}

TEST_F(ConvFiles, SplitRefusesABadImage) {
  WriteFile(P("bad.bin"), std::string("\xFF\x00\x0A\x09\x41\x0D\xFF", 7));
  auto r = Run({"split", P("bad.bin"), "8200", P("s.sbs")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find("past the end"), std::string::npos);
  EXPECT_FALSE(Exists("s.sbs"));
  // Two bytes from FFFF would put the second at 10000 hex.
  WriteFile(P("ff.bin"), "\xFF\xFF");
  EXPECT_EQ(Run({"split", P("ff.bin"), "FFFF", P("s.sbs")}).Status, 1);  // past FFFF
}

TEST_F(ConvFiles, ImageRefusesAnImageReachingFB00) {
  auto prg = model::LoadProgramFile(P("a.sbs"));
  // The start is still below FB00, but 53 bytes from FAE0 end at FB14.
  prg->BasisAdr = 0xFAE0;
  ASSERT_TRUE(model::SaveProgramFile(*prg, P("high.sbs")));
  auto r = Run({"image", P("high.sbs"), P("high.bin")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "");
  EXPECT_FALSE(Exists("high.bin"));
}

TEST_F(ConvFiles, RenumMovesWithReferences) {
  ASSERT_EQ(
      Run({"renum", P("a.sbs"), P("r.sbs"), "--from", "100", "--to", "110", "--start", "500", "--mode", "move"}).Status,
      0);
  EXPECT_EQ(Run({"export", P("r.sbs"), "-"}).Out,
            "10:GOSUB 500\r\n20:ON X GOTO 500,510\r\n500:PRINT \r\n510:IF A THEN 500\r\n" + kMerge +
                "\r\n5:\"LAB\" GOTO 100\r\n\r\n");
}

TEST_F(ConvFiles, RenumDefaultsToStepTenAndCopies) {
  ASSERT_EQ(Run({"renum", P("a.sbs"), P("r.sbs"), "--from", "100", "--start", "1000", "--copy"}).Status, 0);
  EXPECT_EQ(Run({"export", P("r.sbs"), "-"}).Out,
            "10:GOSUB 100\r\n20:ON X GOTO 100,110\r\n100:PRINT \r\n110:IF A THEN 100\r\n1000:PRINT \r\n"
            "1010:IF A THEN 1000\r\n" +
                kMerge + "\r\n5:\"LAB\" GOTO 100\r\n\r\n");
}

// The cases are a source line that does not exist, a target that is taken, a run without --start,
// and an area number the program does not have.
TEST_F(ConvFiles, RefusedRenumPrintsTheBoxAndWritesNothing) {
  struct {
    std::vector<std::string> opts;
    std::string err;
  } cases[] = {
      {{"--from", "15"},
       "Bei der Arbeit mit dem Quellbereich ist folgender Fehler aufgetreten:\n"
       "Quellbereich ist unm\x94glich oder zu ungenau.\n"},
      {{"--from", "100", "--start", "20"},
       "Bei der Arbeit mit dem Zielbereich ist folgender Fehler aufgetreten:\nZielbereich zu klein oder belegt.\n"},
      {{"--from", "100"},
       "Bei der Arbeit mit dem Zielbereich ist folgender Fehler aufgetreten:\n"
       "Zeilennummer(n) ausserhalb des g\x81ltigen Bereiches.\n"},
      {{"--merge", "5"},
       "Bei der Arbeit mit dem Quellbereich ist folgender Fehler aufgetreten:\n"
       "Quellbereich ist unm\x94glich oder zu ungenau.\n"},
  };
  // Each of the two lines is a message about the program file.
  const std::string prefix = "kobalin-conv: " + P("a.sbs") + ": ";
  for (const auto& c : cases) {
    std::vector<std::string> args = {"renum", P("a.sbs"), P("r.sbs")};
    args.insert(args.end(), c.opts.begin(), c.opts.end());
    auto r = Run(args);
    EXPECT_EQ(r.Status, 1) << c.opts[0];
    // The expected text is cut after its first line feed so that the prefix stands before both
    // lines.
    EXPECT_EQ(r.Err, prefix + c.err.substr(0, c.err.find('\n') + 1) + prefix + c.err.substr(c.err.find('\n') + 1));
    EXPECT_FALSE(Exists("r.sbs"));
  }
}

// The columns are label, line number and merge area. The two A rows come from different areas, so
// the list is sorted across the whole program.
TEST_F(ConvFiles, LabelsInGoToOrder) {
  WriteFile(P("l.asc"), "10 \"B\" a\n20 \"A\"\n" + kMerge + "\n5 \"A\" b\n");
  ASSERT_EQ(Run({"import", P("l.asc"), P("l.sbs")}).Status, 0);
  // A label holding a byte no typed line can: from the pocket computer.
  std::unique_ptr<model::TBasicProgram> prg = model::ProgramFromBytes(ReadFile(P("l.sbs")));
  ASSERT_TRUE(prg);
  // Stored form: number 7, length 4, then quote, 81, quote and 0D. The size 7 is needed because
  // the first byte is 00.
  prg->Area(1)->InsLine(new model::TBasicLine(std::string("\x00\x07\x04\x22\x81\x22\x0D", 7)));
  WriteFile(P("l.sbs"), model::ProgramFileBytes(*prg));
  auto r = Run({"labels", P("l.sbs")});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, "A\t5\t1\nA\t20\t0\nB\t10\t0\n\x81\t7\t1\n");
  EXPECT_EQ(Run({"labels", "--utf8", P("l.sbs")}).Out, "A\t5\t1\nA\t20\t0\nB\t10\t0\n\xC3\xBC\t7\t1\n");
  EXPECT_EQ(Run({"labels", P("a.sbs")}).Out, "LAB\t5\t1\n");
}

TEST_F(ConvFiles, ImportStopsAtAFullMergeArea) {
  std::string text;
  for (int i = 1; i <= 16381; ++i) text += std::to_string(i) + " a\n";
  WriteFile(P("big.asc"), text);
  auto r = Run({"import", P("big.asc"), P("big.sbs")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_NE(r.Err.find(":16381: merge area full"), std::string::npos) << r.Err;
  EXPECT_FALSE(Exists("big.sbs"));
  // Cuts the text before its last line, leaving exactly a full area.
  WriteFile(P("big.asc"), text.substr(0, text.rfind("16381")));
  ASSERT_EQ(Run({"import", P("big.asc"), P("big.sbs")}).Status, 0);
  // Each line takes 5 bytes (two for the number, the length, A and 0D): 16380 * 5 plus two FF
  // marks is 81902.
  EXPECT_EQ(Run({"info", P("big.sbs")}).Out, "base: 33280\nbytes: 81902\nrows: 16380\nmerges: 1\nnot editable: 0\n");
  // The last new number is 1 + 16379 * 3 = 49138, still in range. The copy below cannot work: the
  // area has no free place, and in steps of 10 from 60000 the numbers pass 65279 after 528 lines.
  EXPECT_EQ(Run({"renum", P("big.sbs"), P("r.sbs"), "--start", "1", "--step", "3"}).Status, 0);
  EXPECT_EQ(Run({"renum", P("big.sbs"), P("r.sbs"), "--start", "60000", "--copy"}).Status, 1);
}

TEST_F(ConvFiles, Info) {
  EXPECT_EQ(Run({"info", P("a.sbs")}).Out, "base: 33280\nbytes: 53\nrows: 6\nmerges: 2\nnot editable: 0\n");
}

}  // namespace

namespace {

// The columns are the jumping line, its merge area and the missing target.
TEST_F(ConvFiles, CheckListsTheJumpsToMissingLinesAndFails) {
  // Area 1 of the program jumps to 100, which only area 0 holds.
  auto r = Run({"check", P("a.sbs")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "5\t1\t100\n");
  // From the ON list only 999 is reported, as 20 and 30 exist. RESTORE counts as a reference too,
  // hence the row for 40.
  WriteFile(P("b.asc"), "10 on x gosub 20,30,999\n20 goto 30\n30 if a then 10:restore 40\n");
  ASSERT_EQ(Run({"import", P("b.asc"), P("b.sbs")}).Status, 0);
  r = Run({"check", P("b.sbs")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "10\t0\t999\n30\t0\t40\n");
}

TEST_F(ConvFiles, CheckReadsStandardInputAndNamesAFileThatIsNoProgram) {
  auto r = Run({"check", "-"}, ReadFile(P("a.sbs")));
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "5\t1\t100\n");
  WriteFile(P("junk.sbs"), "junk");
  r = Run({"check", P("junk.sbs")});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(r.Err, "kobalin-conv: " + P("junk.sbs") + ": not a readable program file\n");
}

// Silence with status 0 means nothing is missing. A call without a file is a usage error, 2, while
// a file that is not there gives 1.
TEST_F(ConvFiles, CheckOfAProgramWithoutMissingTargetsSucceedsSilently) {
  WriteFile(P("c.asc"), "10 gosub 20\n20 on x goto 10,20\n");
  ASSERT_EQ(Run({"import", P("c.asc"), P("c.sbs")}).Status, 0);
  auto r = Run({"check", P("c.sbs")});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out, "");
  EXPECT_EQ(Run({"check"}).Status, 2);
  EXPECT_EQ(Run({"check", P("missing.sbs")}).Status, 1);
}

}  // namespace
