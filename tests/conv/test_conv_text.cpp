// kobalin-conv and the fidelity of the text form: the signs through tokenize
// and import, UTF-8 found without --utf8, the lines the pocket computer
// cannot edit, a damaged program file named by its line, and long lines.
#include <fcntl.h>

#include "model/program_file.h"
#include "runconv.h"

namespace {

using conv::test::ReadFile;
using conv::test::WriteFile;
using ConvText = conv::test::ConvTest;

// A typed line and the record it must become, written in hexadecimal: two bytes of line number, a
// length, the body and the end mark 0D.
struct TSignCase {
  const char* text;
  const char* stored;
};

TEST_F(ConvText, TokenizeStoresEverySignInEverySpelling) {
  const TSignCase cases[] = {
      {"10 a=\xE3*2", "00 0A 06 41 3D FB 2A 32 0D"},      // code page 437 pi
      {"10 a=\xCF\x80*2", "00 0A 06 41 3D FB 2A 32 0D"},  // UTF-8 pi, found without --utf8
      {"10 a=[PI]*2", "00 0A 06 41 3D FB 2A 32 0D"},      // bracket spelling
      {"10 a=\xE2\x88\x9A"
       "2",
       "00 0A 05 41 3D FC 32 0D"},  // square root
      {"10 \"\x06\x03\x04\x05\"", "00 0A 07 22 F5 F6 F7 F8 22 0D"},
      {"10 \"\xE2\x99\xA0\xE2\x99\xA5\xE2\x99\xA6\xE2\x99\xA3\"", "00 0A 07 22 F5 F6 F7 F8 22 0D"},
      {"10 \"[spade][HEART][Diamond][club]\"", "00 0A 07 22 F5 F6 F7 F8 22 0D"},
      {"10 \xDB\x1C", "00 0A 03 F9 FA 0D"},
      {"10 \xE2\x96\x88\xE2\x88\x9F", "00 0A 03 F9 FA 0D"},
      {"10 [block][angle]", "00 0A 03 F9 FA 0D"},
  };
  for (const TSignCase& c : cases) {
    auto r = Run({"tokenize", c.text});
    EXPECT_EQ(r.Status, 0) << c.text << r.Err;
    EXPECT_EQ(r.Out, std::string(c.stored) + "\n") << c.text;
  }
  EXPECT_EQ(Run({"detokenize", "--utf8", "00 0A 06 41 3D FB 2A 32 0D"}).Out, "10:A=\xCF\x80*2\n");
}

TEST_F(ConvText, ImportFindsUtf8AndExportImportKeepsTheSigns) {
  WriteFile(P("u.asc"),
            "\xEF\xBB\xBF"
            "10 a=\xCF\x80*2\r\n20 a$=\"Gr\xE2\x99\xA5\"\r\n");
  auto r = Run({"import", P("u.asc"), P("u.sbs")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(Run({"export", "--utf8", P("u.sbs"), "-"}).Out, "10:A=\xCF\x80*2\r\n20:A$=\"Gr\xE2\x99\xA5\"\r\n\r\n");
  const std::string cp437 = Run({"export", P("u.sbs"), "-"}).Out;
  EXPECT_EQ(cp437, "10:A=\xE3*2\r\n20:A$=\"Gr\x03\"\r\n\r\n");
  // The same program now comes in as code page 437, where E3 before an asterisk is not valid
  // UTF-8. Equal program files show that import told the two codes apart without an option.
  WriteFile(P("c.asc"), cp437);
  ASSERT_EQ(Run({"import", P("c.asc"), P("c.sbs")}).Status, 0);
  EXPECT_EQ(ReadFile(P("c.sbs")), ReadFile(P("u.sbs")));
}

TEST_F(ConvText, ImportWarnsOfLinesThePocketComputerCannotEdit) {
  WriteFile(P("e.asc"), "10 a=1\n120 \"" + std::string(83, 'x') + "\n130 \"" + std::string(75, 'x') + "\n");
  auto r = Run({"import", P("e.asc"), P("e.sbs")});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Err, "kobalin-conv: " + P("e.asc") + ":2: line 120 has 85 bytes; the pocket computer can edit at most 77\n");
  EXPECT_EQ(Run({"info", P("e.sbs")}).Out, "base: 33280\nbytes: 177\nrows: 3\nmerges: 1\nnot editable: 1\n");
  r = Run({"tokenize", "120 \"" + std::string(83, 'x'), "10 a"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Err, "kobalin-conv: '120 \"" + std::string(83, 'x') +
                       "': line 120 has 85 bytes; the pocket computer can edit at most 77\n");
}

TEST_F(ConvText, ADamagedLineRecordIsNamed) {
  // One merge area with line 10, whose record lacks its end mark.
  WriteFile(P("d.sbs"), std::string("\xE9\x03\x01\x00\x05\x00\x0A\x00\xEA\x03\x01\x00\xFC\x3F\xE8\x03"
                                    "\xE8\x03\x05\x00\x0A\x02\x41\x42\x00\x00\x82",
                                    27));
  auto r = Run({"export", P("d.sbs"), "-"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "kobalin-conv: " + P("d.sbs") +
                       ": not a readable program file: line 10 at offset 19 does not end with the end mark $0D "
                       "(its last byte is $42)\n");
}

TEST_F(ConvText, LongLinesAreExportedWhole) {
  std::string typed = "100 ";
  // Forty abbreviated PRINT statements: 4 characters each as typed, 8 each as exported, so the
  // exported line grows to 4 + 40 * 8 = 324 characters.
  for (int i = 0; i < 40; ++i) typed += "p.1:";
  WriteFile(P("l.asc"), typed + "\n");
  ASSERT_EQ(Run({"import", P("l.asc"), P("l.sbs")}).Status, 0);
  std::string text = "100:";
  for (int i = 0; i < 40; ++i) text += "PRINT 1:";
  auto r = Run({"export", P("l.sbs"), "-"});
  EXPECT_EQ(r.Out, text + "\r\n\r\n");
  // Reading the longer text back must give the same bytes, which fails if export or import cuts
  // the line anywhere.
  WriteFile(P("l2.asc"), r.Out);
  ASSERT_EQ(Run({"import", P("l2.asc"), P("l2.sbs")}).Status, 0);
  EXPECT_EQ(ReadFile(P("l2.sbs")), ReadFile(P("l.sbs")));
}

}  // namespace

namespace {

TEST_F(ConvText, DownloadReportsTheBytesItRead) {
  // An image at 8200 with one line and an empty last merge area, which the
  // program rebuilt from it does not keep: 8 bytes read, 7 rebuilt.
  std::string mem(65536, '\0');
  mem.replace(0x8200, 8, std::string("\xFF\x00\x0A\x02\x41\x0D\xFF\xFF", 8));
  // Three addresses, low byte first: 8200, where the program starts, 8207, its last byte, and
  // 8206, the mark that opens the empty last area. Start and end give the 8 bytes reported.
  mem.replace(0xFF01, 6, std::string("\x00\x82\x07\x82\x06\x82", 6));
  WriteFile(P("sharp.mem"), mem);
  auto r = Run({"download", P("OUT.SBS"), "--sim", P("sharp.mem")});
  ASSERT_EQ(r.Status, 0) << r.Err;
  EXPECT_EQ(r.Out, "read 8 bytes at 8200: 1 lines in 1 merge areas, written to " + P("OUT.SBS") + "\n");
  EXPECT_EQ(Run({"info", P("OUT.SBS")}).Out, "base: 33280\nbytes: 7\nrows: 1\nmerges: 1\nnot editable: 0\n");
}

}  // namespace
