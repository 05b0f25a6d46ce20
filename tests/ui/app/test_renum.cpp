// The renumber command through its 14-byte record: the three modes, moving
// and copying, references kept pointing at their lines.
#include <gtest/gtest.h>

#include "model/renum_record.h"
#include "support/app_programs.h"

namespace {

using namespace uictl;

// Gives each test an edit window with two areas, so that references inside the renumbered area and
// from outside it can both be checked. A test builds a record and passes it to Run, which plants
// it as the dialog's answer and then calls the editor. Seen keeps what the editor had put into the
// record beforehand.
class Renum : public uitest::AppTest {
 protected:
  ui::TBasicEdit* E = nullptr;
  std::vector<std::uint8_t> Seen;

  void SetUp() override {
    AppTest::SetUp();
    Start();
    E = NewWindow();
    Fill(*E, {{"10 GOSUB 100", "20 ON X GOTO 100,110", "100 PRINT", "110 IF A THEN 100"}, {"5 GOTO 100"}});
  }
  void Run(model::RenDlgRec r) {
    // The lambda stays stored in the script after Run returns, so it holds its own copy of r. The
    // buffer serves both ways: the proposal is saved first, because the encoded answer then
    // overwrites it.
    Script().Dialogs = [=, this](std::string_view key, void* data) -> std::uint16_t {
      if (key != "Renum") return tv::cmCancel;
      auto* b = static_cast<std::uint8_t*>(data);
      Seen.assign(b, b + model::RenDlgRecSize);
      const auto bytes = model::EncodeRenDlgRec(r);
      std::copy(bytes.begin(), bytes.end(), b);
      return tv::cmOK;
    };
    E->Renum();
  }
};

TEST_F(Renum, RecordOpensAsZerosWithStepTen) {
  Run({});
  std::vector<std::uint8_t> expected(model::RenDlgRecSize, 0);
  expected[11] = 10;
  EXPECT_EQ(Seen, expected);
}

struct TRenCase {
  const char* Name;
  model::RenDlgRec Rec;
  std::vector<const char*> Area0;
};

class RenumModes : public Renum, public ::testing::WithParamInterface<TRenCase> {};

TEST_P(RenumModes, RenumbersWithReferences) {
  Run(GetParam().Rec);
  std::vector<std::string> want;
  for (const char* t : GetParam().Area0) want.push_back(Texts({t})[0]);
  std::vector<std::string> got = Rows(*E);
  // Cuts off the separator row and the second area, leaving just the rows of area 0 to compare.
  got.resize(static_cast<std::size_t>(E->Prg->Area(0)->Count()));
  EXPECT_EQ(got, want);
  EXPECT_EQ(Rows(*E).back(), Texts({"5 GOTO 100"})[0]);  // other areas are never touched
  EXPECT_TRUE(E->Modified);
}

model::RenDlgRec Rec(std::uint16_t qa, std::uint16_t qe, std::uint16_t za, std::uint16_t ze, std::uint16_t modus,
                     std::uint16_t copy = 0, std::uint8_t diff = 10) {
  model::RenDlgRec r;
  r.QAnfZ = qa;
  r.QEndZ = qe;
  r.ZAnfZ = za;
  r.ZEndZ = ze;
  r.Modus = modus;
  r.Copy = copy;
  r.Diff = diff;
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RenumModes,
    ::testing::Values(TRenCase{"Move",
                               Rec(100, 110, 500, 0, 0),
                               {"10 GOSUB 500", "20 ON X GOTO 500,510", "500 PRINT", "510 IF A THEN 500"}},
                      TRenCase{"FixedStep",
                               Rec(100, 110, 1000, 0, 1, 0, 7),
                               {"10 GOSUB 1000", "20 ON X GOTO 1000,1007", "1000 PRINT", "1007 IF A THEN 1000"}},
                      TRenCase{"Spread",
                               Rec(10, 110, 200, 230, 2),
                               {"200 GOSUB 220", "210 ON X GOTO 220,230", "220 PRINT", "230 IF A THEN 220"}},
                      TRenCase{"Copy",
                               Rec(100, 110, 500, 0, 0, 1),
                               {"10 GOSUB 100", "20 ON X GOTO 100,110", "100 PRINT", "110 IF A THEN 100", "500 PRINT",
                                "510 IF A THEN 500"}}),
    [](const ::testing::TestParamInfo<TRenCase>& p) { return std::string(p.param.Name); });

TEST_F(Renum, RefusedMoveLeavesEveryLineWhereItWas) {
  const auto before = Rows(*E);
  // Target 20 is the number of a line outside the moved range, so the move collides with it.
  Run(Rec(100, 110, 20, 0, 0));
  EXPECT_EQ(Rows(*E), before);
  ASSERT_EQ(host->Boxes.size(), 1u);
  EXPECT_NE(host->Boxes[0].find("Ziel"), std::string::npos);
}

}  // namespace
