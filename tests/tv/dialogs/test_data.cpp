// Data records: the controls fill and read the record in their order, at
// their widths; a validated field refuses letters and keeps the dialog open
// on an out-of-range value.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "dialogs_test_root.h"
#include "dialogs_test_validators.h"
#include "tv/dialogs/button.h"
#include "tv/dialogs/cluster.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/input_line.h"
#include "tv/dialogs/label.h"
#include "tv/dialogs/static_text.h"
#include "tv/views/commands.h"

namespace tv {
namespace {

using testing::TNumberValidator;
using testing::TTestRoot;

// Word field, byte field, radio buttons, text field (10), check boxes.
std::unique_ptr<TDialog> MakeDialog(TInputLine** wordField = nullptr) {
  auto d = std::make_unique<TDialog>(TRect(0, 0, 60, 14), "Test");
  auto* w = new TInputLine(TRect(10, 2, 20, 3), 5, new TNumberValidator(65279, 2));
  d->Insert(w);
  d->Insert(new TLabel(TRect(2, 2, 9, 3), "~W~ord", w));
  auto* b = new TInputLine(TRect(30, 2, 40, 3), 3, new TNumberValidator(255, 1));
  d->Insert(b);
  d->Insert(new TLabel(TRect(22, 2, 29, 3), "~B~yte", b));
  d->Insert(new TRadioButtons(TRect(2, 4, 20, 7), {"~O~ne", "~T~wo", "Th~r~ee"}));
  d->Insert(new TInputLine(TRect(2, 8, 20, 9), 10));
  d->Insert(new TCheckBoxes(TRect(30, 4, 50, 6), {"~A~lpha", "~G~amma"}));
  d->Insert(new TStaticText(TRect(2, 10, 30, 11), "no data"));
  d->Insert(new TButton(TRect(30, 11, 40, 13), "O~K~", cmOK, bfDefault));
  d->Insert(new TButton(TRect(42, 11, 52, 13), "Cancel", cmCancel, bfNormal));
  d->SelectNext(false);
  if (wordField) *wordField = w;
  return d;
}

TEST(DialogDataTest, RecordIsTheControlsInOrder) {
  auto d = MakeDialog();
  EXPECT_EQ(d->DataSize(), 2u + 1u + 2u + 11u + 2u);
  const std::uint8_t in[18] = {0x39, 0x30,                                              // 12345
                               200,                                                     // byte
                               2,    0,                                                 // third radio button
                               3,    'a',  'b', 'c', 0, 0, 0, 0, 0, 0, 0, 0x02, 0x00};  // second check box
  d->SetData(in);
  std::uint8_t out[18];
  std::memset(out, 0xEE, sizeof out);
  d->GetData(out);
  EXPECT_EQ(0, std::memcmp(in, out, sizeof in));
}

TEST(DialogDataTest, TextFieldPadsAndCutsToItsLength) {
  TInputLine line(TRect(0, 0, 10, 1), 4);
  EXPECT_EQ(line.DataSize(), 5u);
  const std::uint8_t in[5] = {9, 'a', 'b', 'c', 'd'};  // claims more than fits
  line.SetData(in);
  EXPECT_EQ(line.Data(), "abcd");
  std::uint8_t out[5] = {};
  line.SetText("xy");
  line.GetData(out);
  const std::uint8_t want[5] = {2, 'x', 'y', 0, 0};
  EXPECT_EQ(0, std::memcmp(out, want, 5));
  TInputLine full(TRect(0, 0, 10, 1), 255);
  EXPECT_EQ(full.DataSize(), 256u);
}

TEST(DialogDataTest, ValidatedFieldRefusesLettersAndKeepsTheDialogOpen) {
  TTestRoot root;
  TInputLine* word = nullptr;
  auto d = MakeDialog(&word);
  std::uint8_t rec[18] = {};
  d->SetData(rec);
  root.Type("7a0-0 x0");  // only the digits stay
  root.Key(kbEnter);      // 7000 is fine: but the byte field holds 0, fine too
  EXPECT_EQ(root.ExecView(d.get()), cmOK);
  EXPECT_EQ(word->Data(), "7000");

  // 70000 is out of range: Enter leaves the dialog open with the field
  // focused, and the corrected value is taken.
  d->SetData(rec);
  word->Focus();
  root.Type("70000");
  root.Key(kbEnter);
  root.Key(kbBack);
  root.Key(kbEnter);
  EXPECT_EQ(root.ExecView(d.get()), cmOK);
  d->GetData(rec);
  EXPECT_EQ(GetRecWord(rec), 7000);
  EXPECT_EQ(d->Current, word);  // the refusing field took the focus
}

TEST(DialogDataTest, InvalidValueNeverEndsTheDialogWithOk) {
  TTestRoot root;
  TInputLine* word = nullptr;
  auto d = MakeDialog(&word);
  std::uint8_t rec[18] = {};
  d->SetData(rec);
  word->Focus();
  root.Type("65280");
  root.Key(kbEnter);
  root.Key(kbTab);  // focus moves on, Enter again: still refused
  root.Key(kbEnter);
  EXPECT_EQ(root.ExecView(d.get()), cmCancel);  // ran out of input, never OK
  EXPECT_EQ(d->Current, word);                  // the refusing field took the focus
  // Cancel is never refused.
  root.Key(kbEsc);
  EXPECT_EQ(root.ExecView(d.get()), cmCancel);
}

}  // namespace
}  // namespace tv
