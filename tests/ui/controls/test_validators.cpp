// The number validators: typing, the range at its limits, the exchange with
// the record, and a dialog that stays open on a refused field.
#include <gtest/gtest.h>

#include <memory>

#include "ctl_fixture.h"
#include "tv/dialogs/button.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/input_line.h"
#include "ui/controls/valid_obj.h"

namespace {

using namespace ui;

// Selects which validator class a parameterised case or loop runs against.
enum TKind { kLine, kByte, kWord };

// Builds a fresh validator for each call and hands ownership to the caller. A value outside the
// enum yields null, and the callers dereference the result unchecked, so a new kind needs its own
// case here.
std::unique_ptr<tv::TValidator> Make(TKind k) {
  switch (k) {
    case kLine:
      return std::make_unique<TLineNumberValidator>();
    case kByte:
      return std::make_unique<TByteValidator>();
    case kWord:
      return std::make_unique<TWordValidator>();
  }
  return nullptr;
}

struct TRangeCase {
  TKind Kind;
  const char* Text;
  bool Valid;
};

class RangeTest : public ::testing::TestWithParam<TRangeCase> {};

TEST_P(RangeTest, FinalTextIsCheckedAgainstTheRange) {
  const auto& c = GetParam();
  EXPECT_EQ(Make(c.Kind)->IsValid(c.Text), c.Valid) << c.Text;
}

// The line limit is 65279 (0xFEFF), lower than the word limit 65535. 65536 and 4294967296 would
// wrap to 0 in 16 and 32 bits, so they pass wrongly if the value is narrowed before the
// comparison; the long run of nines exceeds even 64 bits. Leading zeros do not count against the
// range, while empty text fails.
INSTANTIATE_TEST_SUITE_P(Limits, RangeTest,
                         ::testing::Values(TRangeCase{kLine, "0", true}, TRangeCase{kLine, "65279", true},
                                           TRangeCase{kLine, "65280", false}, TRangeCase{kLine, "65536", false},
                                           TRangeCase{kLine, "4294967296", false},
                                           TRangeCase{kLine, "99999999999999999999999", false},
                                           TRangeCase{kLine, "", false}, TRangeCase{kLine, "007", true},
                                           TRangeCase{kLine, "1 ", false}, TRangeCase{kByte, "255", true},
                                           TRangeCase{kByte, "256", false}, TRangeCase{kByte, "", false},
                                           TRangeCase{kWord, "65535", true}, TRangeCase{kWord, "65536", false},
                                           TRangeCase{kWord, "0000065535", true}, TRangeCase{kWord, "-1", false}));

TEST(ValidatorTyping, OnlyDigitsAndTheEmptyTextMayStand) {
  for (TKind k : {kLine, kByte, kWord}) {
    auto v = Make(k);
    // The range is not applied during typing: 99999999 is too large for all three kinds yet may
    // stand, and empty text may stand although IsValid refuses it.
    for (std::string ok : {"", "0", "123", "99999999"}) EXPECT_TRUE(v->IsValidInput(ok, false)) << ok;
    // The byte 0x81 is negative where char is signed, so the digit test has to cope with values
    // outside ASCII.
    for (std::string bad : {"1a", " ", "-", "+1", "1.5", "\x81"}) EXPECT_FALSE(v->IsValidInput(bad, false)) << bad;
  }
}

TEST(ValidatorTyping, AnInputLineRefusesEachNonDigitKey) {
  uictl::TCtlRoot root;
  auto* il = new tv::TInputLine(tv::TRect(1, 1, 12, 2), 10, new TLineNumberValidator);
  root.Insert(il);
  root.Type("1a 2-+3x");
  root.Drain();
  EXPECT_EQ(il->Data(), "123");
}

TEST(ValidatorTransfer, WidthsAreTwoOneTwo) {
  std::string s;
  // A size query passes a null record, so it has to be answered before the record is touched.
  EXPECT_EQ(TLineNumberValidator().Transfer(s, nullptr, tv::vtDataSize), 2);
  EXPECT_EQ(TByteValidator().Transfer(s, nullptr, tv::vtDataSize), 1);
  EXPECT_EQ(TWordValidator().Transfer(s, nullptr, tv::vtDataSize), 2);
}

TEST(ValidatorTransfer, InputLineExchangesTheValueLowByteFirst) {
  tv::TInputLine il(tv::TRect(0, 0, 10, 1), 5, new TWordValidator);
  ASSERT_EQ(il.DataSize(), 2u);
  // Low byte first, 0x34 0x12 is 0x1234, shown as 4660.
  const std::uint8_t in[2] = {0x34, 0x12};
  il.SetData(in);
  EXPECT_EQ(il.Data(), "4660");
  il.SetText("65535");
  std::uint8_t out[3] = {0, 0, 0xAA};
  il.GetData(out);
  EXPECT_EQ(out[0], 0xFF);
  EXPECT_EQ(out[1], 0xFF);
  EXPECT_EQ(out[2], 0xAA);  // nothing beyond the field's two bytes
}

TEST(ValidatorTransfer, LeadingZerosDisappearWhenShownAgain) {
  tv::TInputLine il(tv::TRect(0, 0, 10, 1), 5, new TByteValidator);
  il.SetText("007");
  std::uint8_t b = 0;
  il.GetData(&b);
  EXPECT_EQ(b, 7);
  il.SetData(&b);
  EXPECT_EQ(il.Data(), "7");
}

TEST(ValidatorTransfer, ARefusedTextNeverReachesTheRecordOutOfRange) {
  std::string s = "300";
  std::uint8_t b = 0;
  // Calling Transfer directly skips IsValid. The 300 is held at 255 instead of wrapping to 44.
  TByteValidator().Transfer(s, &b, tv::vtGetData);
  EXPECT_EQ(b, 255);
  s = "";
  // Starting from 9 proves that both bytes are written when empty text is stored as 0.
  std::uint8_t w[2] = {9, 9};
  TLineNumberValidator().Transfer(s, w, tv::vtGetData);
  EXPECT_EQ(w[0], 0);
  EXPECT_EQ(w[1], 0);
}

// A dialog with one line-number field and an OK button.
struct TFieldDialog {
  // The tests delete only Dlg, after the last use of Field, which is inserted into it.
  tv::TDialog* Dlg = new tv::TDialog(tv::TRect(0, 0, 30, 8), "T");
  tv::TInputLine* Field = new tv::TInputLine(tv::TRect(2, 2, 12, 3), 5, new TLineNumberValidator);
  TFieldDialog() {
    Dlg->Insert(Field);
    Dlg->Insert(new tv::TButton(tv::TRect(2, 5, 12, 7), "~O~K", tv::cmOK, tv::bfDefault));
    Dlg->SelectNext(false);
  }
};

TEST(ValidatorDialog, AnInvalidFieldKeepsTheDialogOpenAndTakesTheFocus) {
  uictl::TCtlRoot root;
  TFieldDialog d;
  d.Dlg->SetCurrent(d.Field, tv::normalSelect);
  // The keys are queued before ExecView runs the dialog. Tab asks to leave the field before Enter,
  // so the later check on Current does not pass merely because no move was attempted.
  root.Type("65280");
  root.Key(tv::kbTab);
  root.Key(tv::kbEnter);
  EXPECT_EQ(root.ExecView(d.Dlg), tv::cmCancel);  // ended only when input ran out
  EXPECT_EQ(d.Dlg->Current, d.Field);
  delete d.Dlg;
}

TEST(ValidatorDialog, TheLargestLineNumberConfirms) {
  uictl::TCtlRoot root;
  TFieldDialog d;
  d.Dlg->SetCurrent(d.Field, tv::normalSelect);
  root.Type("65279");
  root.Key(tv::kbEnter);
  EXPECT_EQ(root.ExecView(d.Dlg), tv::cmOK);
  std::uint8_t w[2] = {};
  d.Dlg->GetData(w);
  // Joined low byte first, 0xFF and 0xFE give 0xFEFF, which is 65279.
  EXPECT_EQ(w[0] | (w[1] << 8), 65279);
  delete d.Dlg;
}

}  // namespace
