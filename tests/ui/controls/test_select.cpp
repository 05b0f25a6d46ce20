// The label popup: drawing of the control, where the popup goes, and how
// Enter, a double click, Esc and the close icon end it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ctl_fixture.h"
#include "ctl_labels.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/input_line.h"
#include "tv/objects/data_record.h"
#include "ui/controls/label_viewer.h"
#include "ui/controls/select.h"
#include "ui/controls/select_window.h"
#include "ui/controls/valid_obj.h"

namespace {

using namespace ui;

// Remembers where the popups were opened.
class TRecordingSelect : public TSelect {
 public:
  using TSelect::TSelect;
  TSelectWindow* InitSelectWindow(const tv::TRect& bounds) override {
    Opened.push_back(bounds);
    return TSelect::InitSelectWindow(bounds);
  }
  std::vector<tv::TRect> Opened;
};

// A dialog at (10, 2), 40 x 12, with a line-number field and its control.
struct PopupFixture : ::testing::Test {
  uictl::TCtlRoot Root;
  tv::TDialog* Dlg = new tv::TDialog(tv::TRect(10, 2, 50, 14), "Gehe zu");
  tv::TInputLine* Field = nullptr;
  TRecordingSelect* Sel = nullptr;
  std::unique_ptr<model::TLabelCollection> Labels = uictl::MakeLabels({{"B", 20}, {"A", 10}, {"C", 30}});

  void Build(int row) {
    Field = new tv::TInputLine(tv::TRect(2, row, 12, row + 1), 5, new TLineNumberValidator);
    Sel = new TRecordingSelect(tv::TRect(12, row, 15, row + 1), Field);
    Dlg->Insert(Field);
    Dlg->Insert(Sel);
    Root.Insert(Dlg);
    std::uint8_t rec[2 + tv::RecPtrSize] = {};
    tv::PutRecWord(rec, 777);
    tv::PutRecPtr(rec + 2, Labels.get());
    Dlg->SetData(rec);
  }
  // Presses the control, then runs the queued events.
  void Pop(const std::function<void()>& then) {
    const tv::TPoint p = Sel->MakeGlobal({1, 0});
    Root.Press(p.X, p.Y);
    then();
    Root.Drain();
  }
  // The screen cell of item i of the popup opened last.
  tv::TPoint ItemCell(int i) const {
    const tv::TRect& r = Sel->Opened.back();
    return Dlg->MakeGlobal({r.A.X + 1, r.A.Y + 1 + i});
  }
};

TEST_F(PopupFixture, DrawsArrowBetweenHalfBlocks) {
  Build(2);
  Root.Redraw();
  const tv::TPoint p = Sel->MakeGlobal({0, 0});
  EXPECT_EQ(Root.Ch(p.X, p.Y), 0xDE);
  EXPECT_EQ(Root.Ch(p.X + 1, p.Y), 0x19);
  EXPECT_EQ(Root.Ch(p.X + 2, p.Y), 0xDD);
  EXPECT_EQ(Root.Attr(p.X, p.Y), Sel->GetColor(static_cast<std::uint8_t>(2)));
  EXPECT_EQ(Root.Attr(p.X + 1, p.Y), Sel->GetColor(static_cast<std::uint8_t>(1)));
}

TEST_F(PopupFixture, RecordTakesTheCollectionReference) {
  Build(2);
  EXPECT_EQ(Sel->DataSize(), tv::RecPtrSize);
  EXPECT_EQ(Sel->Items, Labels.get());
  std::uint8_t out[tv::RecPtrSize] = {};
  Sel->GetData(out);
  EXPECT_EQ(tv::GetRecPtr(out), Labels.get());
}

TEST_F(PopupFixture, PopupSpansFromTheRowAboveToFiveBelowOneColumnWider) {
  Build(2);
  Sel->Items = nullptr;
  EXPECT_EQ(Sel->PopupBounds(), tv::TRect(1, 1, 13, 8));
}

// Rows of "A    10  (0)" need 12 columns, three more for frame and bar.
TEST_F(PopupFixture, PopupIsAsWideAsItsRowsNeed) {
  Build(2);
  EXPECT_EQ(Sel->PopupBounds(), tv::TRect(1, 1, 16, 8));
  auto longer = uictl::MakeLabels({{"ABCDEFGHIJ", 65279}});
  Sel->Items = longer.get();
  EXPECT_EQ(Sel->PopupBounds(), tv::TRect(1, 1, 25, 8));
}

TEST_F(PopupFixture, PopupNearTheBottomIsCutAtTheInsideOfTheFrame) {
  Build(9);
  EXPECT_EQ(Sel->PopupBounds(), tv::TRect(1, 8, 16, 11));
}

TEST_F(PopupFixture, PopupAtTheRightEdgeMovesLeftInsideTheFrame) {
  Build(2);
  Field->MoveTo(30, 2);
  EXPECT_EQ(Sel->PopupBounds(), tv::TRect(24, 1, 39, 8));
}

// Down or Alt-Down in the field opens the list, as in a history list; Down
// elsewhere in the dialog does not.
TEST_F(PopupFixture, DownOrAltDownInTheFieldOpensTheList) {
  for (std::uint16_t key : {tv::kbDown, tv::kbAltDown}) {
    Build(2);
    Field->Focus();
    Root.Key(key);
    Root.Key(tv::kbDown);
    Root.Key(tv::kbEnter);
    Root.ExecView(Dlg);
    EXPECT_EQ(Field->Data(), "20") << key;
    ASSERT_EQ(Sel->Opened.size(), 1u);
    Root.Delete(Dlg).reset();
    Dlg = new tv::TDialog(tv::TRect(10, 2, 50, 14), "Gehe zu");
  }
  Build(2);
  auto* other = new tv::TInputLine(tv::TRect(2, 5, 12, 6), 5);
  Dlg->Insert(other);
  other->Focus();
  Root.Key(tv::kbDown);
  Root.ExecView(Dlg);
  EXPECT_TRUE(Sel->Opened.empty());
}

TEST_F(PopupFixture, EnterPutsTheFocusedLabelsLineNumber) {
  Build(2);
  Pop([&] {
    Root.Key(tv::kbDown);
    Root.Key(tv::kbEnter);
  });
  ASSERT_EQ(Sel->Opened.size(), 1u);
  EXPECT_EQ(Sel->Opened[0], tv::TRect(1, 1, 16, 8));
  EXPECT_EQ(Field->Data(), "20");     // A, B, C: the second is B on line 20
  EXPECT_EQ(Dlg->SubViewCount(), 3);  // frame, field, control: the popup is gone
}

TEST_F(PopupFixture, DoubleClickChoosesTheClickedLabel) {
  Build(2);
  const tv::TPoint p = Sel->MakeGlobal({1, 0});
  Root.Press(p.X, p.Y);
  Root.Drain();  // opens and, out of input, cancels: learns where items are
  ASSERT_EQ(Field->Data(), "777");
  Pop([&] {
    const tv::TPoint c = ItemCell(2);
    Root.Press(c.X, c.Y);
    Root.Press(c.X, c.Y, true);
  });
  EXPECT_EQ(Field->Data(), "30");
}

TEST_F(PopupFixture, EscCloseCommandAndCloseIconLeaveTheFieldAlone) {
  Build(2);
  Pop([&] {
    Root.Key(tv::kbDown);
    Root.Key(tv::kbEsc);
  });
  EXPECT_EQ(Field->Data(), "777");
  Pop([&] { Root.Command(tv::cmClose); });
  EXPECT_EQ(Field->Data(), "777");
  Pop([&] {
    const tv::TRect& r = Sel->Opened.front();
    const tv::TPoint icon = Dlg->MakeGlobal({r.A.X + 3, r.A.Y});
    Root.Press(icon.X, icon.Y);
    Root.Key(tv::kbEnter);  // would choose, if the icon had not closed the popup
  });
  EXPECT_EQ(Field->Data(), "777");
  EXPECT_EQ(Sel->Opened.size(), 3u);
}

TEST_F(PopupFixture, EmptyOrMissingListConfirmsZero) {
  Build(2);
  Sel->Items = nullptr;
  Pop([&] { Root.Key(tv::kbEnter); });
  EXPECT_EQ(Field->Data(), "0");
}

TEST_F(PopupFixture, ControlWithoutLinkIgnoresClicks) {
  Build(2);
  Sel->Link = nullptr;
  Pop([] {});
  EXPECT_TRUE(Sel->Opened.empty());
}

TEST_F(PopupFixture, FieldWithoutNumberValidatorGetsTheText) {
  Build(2);
  Field->SetValidator(nullptr);
  Pop([&] { Root.Key(tv::kbEnter); });
  EXPECT_EQ(Field->Data(), "10");
}

TEST(LabelViewer, ShowsLabelTextsAndGivesLineNumbers) {
  auto labels = uictl::MakeLabels({{"ZWEI", 200}, {"EINS", 100}});
  TLabelViewer v(tv::TRect(0, 0, 12, 4), nullptr, nullptr, labels.get());
  EXPECT_EQ(v.Range, 2);
  EXPECT_EQ(v.GetText(0, 80), "EINS   100  (0)");
  EXPECT_EQ(v.GetText(1, 2), "ZW");
  EXPECT_EQ(v.GetLineNr(1), 200);
  EXPECT_EQ(v.GetLineNr(2), 0);
  TLabelViewer none(tv::TRect(0, 0, 12, 4), nullptr, nullptr, nullptr);
  EXPECT_EQ(none.Range, 0);
  EXPECT_EQ(none.GetText(0, 10), "");
  EXPECT_EQ(none.GetLineNr(0), 0);
}

// Labels of the same text are told apart by their line number and area.
TEST(LabelViewer, RowsShowLineNumberAndMergeArea) {
  const struct {
    const char* Lab;
    std::uint16_t Nr;
    int Merge, Width;
    const char* Row;
  } cases[] = {
      {"SUB", 100, 0, 3, "SUB   100  (0)"},
      {"SUB", 100, 2, 6, "SUB      100  (2)"},
      {"X", 65279, 12, 1, "X 65279  (12)"},
      {"", 5, 0, 0, "     5  (0)"},
  };
  for (const auto& c : cases) EXPECT_EQ(LabelRowText(c.Lab, c.Nr, c.Merge, c.Width), c.Row);
}

TEST(SelectWindow, OnlyTheCloseIconAndTheViewerInsideTheFrame) {
  auto labels = uictl::MakeLabels({{"A", 5}});
  TSelectWindow w(tv::TRect(0, 0, 12, 7), labels.get());
  EXPECT_EQ(w.Flags, tv::wfClose);
  EXPECT_EQ(w.Title, "");
  EXPECT_EQ(w.Number, tv::wnNoNumber);
  ASSERT_NE(w.Viewer, nullptr);
  EXPECT_EQ(w.Viewer->GetBounds(), tv::TRect(1, 1, 11, 6));
  ASSERT_NE(w.Viewer->VScrollBar, nullptr);
  EXPECT_EQ(w.Viewer->HScrollBar, nullptr);
  EXPECT_EQ(w.GetSelection(), "5");
}

TEST(Palettes, RepeatTheHistoryColours) {
  EXPECT_EQ(CSelect().Data(), std::string("\x16\x17"));
  EXPECT_EQ(CSelectWindow().Data(), std::string("\x13\x13\x15\x18\x19\x13\x14"));
  EXPECT_EQ(CLabelViewer().Data(), std::string("\x06\x06\x07\x06\x06"));
}

}  // namespace
