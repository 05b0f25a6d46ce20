// Focus order, hot letters, buttons and clusters in a running dialog.
#include <gtest/gtest.h>

#include "dialogs_test_root.h"
#include "tv/dialogs/button.h"
#include "tv/dialogs/cluster.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/input_line.h"
#include "tv/dialogs/label.h"
#include "tv/dialogs/static_text.h"
#include "tv/views/commands.h"

namespace tv {
namespace {

using testing::TTestRoot;

constexpr std::uint16_t cmApply = 100;

// A dialog that records the commands it is sent that it does not handle.
class TRecordingDialog : public TDialog {
 public:
  using TDialog::TDialog;
  void HandleEvent(TEvent& event) override {
    // Whatever the base class leaves as a command is recorded below and then cleared, so it goes
    // no further.
    TDialog::HandleEvent(event);
    if (event.What == evCommand) {
      Seen.push_back(event.Message.Command);
      ClearEvent(event);
    }
  }
  std::vector<std::uint16_t> Seen;
};

// The dialog owns the controls once they are inserted, so the raw pointers are valid as long as d
// lives. root is declared before d and therefore destroyed after it. The dialog sits at 0,0, which
// makes its coordinates the same as the screen's.
struct Fixture {
  TTestRoot root;
  std::unique_ptr<TRecordingDialog> d = std::make_unique<TRecordingDialog>(TRect(0, 0, 60, 14), "Controls");
  TInputLine* name = new TInputLine(TRect(10, 2, 30, 3), 20);
  TInputLine* number = new TInputLine(TRect(10, 4, 30, 5), 20);
  TRadioButtons* radio = new TRadioButtons(TRect(2, 6, 20, 9), {"~O~ne", "~T~wo", "Th~r~ee"});
  TCheckBoxes* check = new TCheckBoxes(TRect(30, 6, 50, 8), {"~A~lpha", "~G~amma"});
  TButton* apply = new TButton(TRect(2, 11, 14, 13), "A~p~ply", cmApply, bfNormal);
  TButton* ok = new TButton(TRect(30, 11, 40, 13), "O~K~", cmOK, bfDefault);
  Fixture() {
    d->Insert(name);
    d->Insert(new TLabel(TRect(2, 2, 9, 3), "~N~ame", name));
    d->Insert(number);
    d->Insert(new TLabel(TRect(2, 4, 9, 5), "~Z~ahl", number));
    d->Insert(radio);
    d->Insert(check);
    d->Insert(apply);
    d->Insert(ok);
    d->SelectNext(false);
  }
  // Runs the dialog until a command ends it or the queued input is used up, which gives cmCancel.
  // Tests therefore queue their input first, and can call Run again on the same dialog, which
  // keeps its focus and values.
  std::uint16_t Run() { return root.ExecView(d.get()); }
};

TEST(ControlsTest, TabAndShiftTabFollowInsertionOrder) {
  Fixture f;
  EXPECT_EQ(f.d->Current, f.name);
  // The labels sit between these controls in insertion order, but Tab passes over them. After the
  // last button the focus wraps to name.
  const std::vector<TView*> order = {f.number, f.radio, f.check, f.apply, f.ok, f.name};
  for (TView* want : order) {
    f.root.Key(kbTab);
    f.Run();
    EXPECT_EQ(f.d->Current, want);
  }
  f.root.Key(kbShiftTab);
  f.Run();
  EXPECT_EQ(f.d->Current, f.ok);
}

TEST(ControlsTest, LabelHotLetterFocusesItsControl) {
  Fixture f;
  // A plain letter is text in an input line, not a hot key.
  f.root.Alt('z');
  // 'n' is the hot letter of the Name label, yet it must end up as text because the number line
  // has the focus.
  f.root.Type("42n");
  f.Run();
  EXPECT_EQ(f.d->Current, f.number);
  EXPECT_EQ(f.number->Data(), "42n");
  EXPECT_EQ(f.name->Data(), "");
  // The focused control's label is lit, the other one not.
  auto* nameLabel = dynamic_cast<TLabel*>(f.d->At(f.d->IndexOf(f.name) + 1));
  // Each label was inserted right after its control, so its index is the control's plus one.
  auto* numberLabel = dynamic_cast<TLabel*>(f.d->At(f.d->IndexOf(f.number) + 1));
  ASSERT_TRUE(nameLabel && numberLabel);
  f.root.Insert(f.d.get());
  f.d->Select();
  f.number->Focus();
  EXPECT_TRUE(numberLabel->Light);
  EXPECT_FALSE(nameLabel->Light);
  f.name->Focus();
  EXPECT_FALSE(numberLabel->Light);
  EXPECT_TRUE(nameLabel->Light);
  // Delete hands back an owning pointer. It is released because the fixture's d still owns the
  // dialog, which would otherwise be destroyed twice.
  f.root.Delete(f.d.get()).release();
  // Clicking a label focuses its control too.
  f.root.Click(3, 2);
  f.Run();
  EXPECT_EQ(f.d->Current, f.name);
}

TEST(ControlsTest, ButtonsByHotLetterSpaceMouseAndEnter) {
  Fixture f;
  f.root.Alt('p');
  f.Run();
  EXPECT_EQ(f.d->Seen, std::vector<std::uint16_t>{cmApply});
  // Space on the focused button.
  f.apply->Focus();
  f.root.Type(" ");
  f.Run();
  // Seen is not emptied between runs, so the steps compare a running total: 2 after Space, still 2
  // after the press dragged away, 3 after the click and 4 after Enter.
  EXPECT_EQ(f.d->Seen.size(), 2u);
  // A press released outside the button does nothing.
  f.root.Mouse(evMouseDown, 4, 11);
  f.root.Mouse(evMouseMove, 20, 3);
  f.root.Mouse(evMouseUp, 20, 3);
  f.Run();
  EXPECT_EQ(f.d->Seen.size(), 2u);
  f.root.Click(4, 11);
  f.Run();
  EXPECT_EQ(f.d->Seen.size(), 3u);
  // A focused button takes Enter over from the default one.
  f.apply->Focus();
  f.root.Key(kbEnter);
  f.Run();
  EXPECT_EQ(f.d->Seen.size(), 4u);
  // Elsewhere Enter presses the default button and ends the dialog.
  f.name->Focus();
  f.root.Key(kbEnter);
  EXPECT_EQ(f.Run(), cmOK);
}

TEST(ControlsTest, EscAndCloseIconCancel) {
  Fixture f;
  f.root.Key(kbEsc);
  f.root.Type("never read");
  EXPECT_EQ(f.Run(), cmCancel);
  // The text has ten characters, queued as one event each, and all ten must be left.
  EXPECT_EQ(f.root.Pending(), 10u);  // the dialog ended at Esc
  Fixture g;
  // The command is injected directly in place of a click on the close icon; the dialog must end
  // with cmCancel, not cmClose.
  g.root.Inject(TEvent::Command(cmClose));
  g.root.Type("x");
  EXPECT_EQ(g.Run(), cmCancel);
  EXPECT_EQ(g.root.Pending(), 1u);
}

TEST(ControlsTest, DisabledCommandDisablesItsButton) {
  // Disabled before the fixture exists, so the button has to pick up the state when it is built
  // and inserted.
  TView::DisableCommand(cmApply);
  Fixture f;
  EXPECT_TRUE(f.apply->GetState(sfDisabled));
  f.root.Alt('p');
  f.root.Click(4, 11);
  f.Run();
  EXPECT_TRUE(f.d->Seen.empty());
  // The call is static and its effect outlasts this test, so later tests need the command enabled
  // again. The EXPECT checks above don't return early, so this line is reached even when one
  // fails.
  TView::EnableCommand(cmApply);
}

TEST(ControlsTest, RadioButtonsByArrowsHotLettersAndMouse) {
  Fixture f;
  f.radio->Focus();
  f.root.Key(kbDown);
  f.Run();
  EXPECT_EQ(f.radio->Value, 1);
  f.root.Key(kbUp);
  f.root.Key(kbUp);  // wraps to the last
  f.Run();
  // From 1, the first Up gives 0 and the second wraps to 2, the last of three buttons.
  EXPECT_EQ(f.radio->Value, 2);
  f.name->Focus();
  f.root.Alt('t');
  f.Run();
  EXPECT_EQ(f.radio->Value, 1);
  EXPECT_EQ(f.d->Current, f.radio);
  f.root.Click(4, 6);  // first row of the cluster
  f.Run();
  EXPECT_EQ(f.radio->Value, 0);
}

TEST(ControlsTest, CheckBoxesToggle) {
  Fixture f;
  f.check->Focus();
  f.root.Type(" ");
  f.root.Key(kbDown);
  f.root.Type(" ");
  f.Run();
  // Value is a bit mask with the first box in bit 0, so both boxes give 1 + 2 = 3. Alt-A then
  // clears bit 0 and leaves 2, and the click on row 7, the second box, clears bit 1.
  EXPECT_EQ(f.check->Value, 3);
  f.root.Alt('a');
  f.Run();
  EXPECT_EQ(f.check->Value, 2);
  f.root.Click(31, 7);
  f.Run();
  EXPECT_EQ(f.check->Value, 0);
}

TEST(ControlsTest, ClusterDrawsMarksAndColumns) {
  TTestRoot root;
  TDialog d(TRect(0, 0, 40, 6), "");
  auto* c = new TCheckBoxes(TRect(1, 1, 39, 3), {"~A~b", "Cd", "Efgh"});
  d.Insert(c);
  root.Insert(&d);
  // 5 is binary 101, which ticks the first and third box. The cluster is two rows high, so the
  // third item starts a second column.
  c->Value = 5;
  root.Redraw();
  EXPECT_EQ(root.Row(1).substr(1, 26), " [X] Ab  [X] Efgh         ");
  EXPECT_EQ(root.Row(2).substr(1, 10), " [ ] Cd   ");
  // d is a local object, so the owning pointer that Delete returns must not destroy it.
  root.Delete(&d).release();
}

TEST(StaticTextTest, CentresAndWraps) {
  TTestRoot root(20, 5);
  // The leading byte 3 centres its line: "mid" in 10 columns gets (10 - 3) / 2 = 3 blanks before
  // it. The second line has 14 characters and breaks at a blank.
  auto* t = new TStaticText(TRect(0, 0, 10, 3),
                            "\x03"
                            "mid\nleft side text");
  root.Insert(t);
  root.Redraw();
  EXPECT_EQ(root.Row(0).substr(0, 10), "   mid    ");
  EXPECT_EQ(root.Row(1).substr(0, 10), "left side ");
  EXPECT_EQ(root.Row(2).substr(0, 10), "text      ");
}

TEST(ParamTextTest, FillsItsParameters) {
  TParamText t(TRect(0, 0, 40, 1), "Version %s vom %s, %d%%, %d", 4);
  const std::string v = "1.1", date = "28.1.97";
  std::vector<std::uint8_t> rec(t.DataSize());
  // Two references and two 32-bit numbers of 4 bytes each; %% takes no room.
  ASSERT_EQ(rec.size(), 2 * RecPtrSize + 8);
  // The record holds the addresses of the strings, not their text, so v and date must stay alive
  // while it is in use.
  PutRecPtr(rec.data(), &v);
  PutRecPtr(rec.data() + RecPtrSize, &date);
  PutRecLong(rec.data() + 2 * RecPtrSize, 50);
  PutRecLong(rec.data() + 2 * RecPtrSize + 4, static_cast<std::uint32_t>(-7));
  t.SetData(rec.data());
  EXPECT_EQ(t.GetText(), "Version 1.1 vom 28.1.97, 50%, -7");
  std::vector<std::uint8_t> back(rec.size(), 0xEE);
  t.GetData(back.data());
  EXPECT_EQ(back, rec);
}

TEST(ParamTextTest, SlotsFollowTheFormat) {
  // A %d takes 4 bytes and a %s RecPtrSize. params decides how many slots there are, and one
  // without a conversion counts as a reference: "%d" with 2 gives 4 + RecPtrSize.
  struct {
    const char* text;
    int params;
    std::size_t size;
  } cases[] = {
      {"%d %d %d %d", 4, 16},        // four numbers, no gaps
      {"%d %s", 2, 4 + RecPtrSize},  // a reference after a number, unaligned
      {"100%% %d", 1, 4},            // %% is no parameter
      {"%d %d", 1, 4},               // a conversion past the count shows as text
      {"%d", 2, 4 + RecPtrSize},     // a parameter without conversion
      {"%x %d", 1, 4},               // an unknown conversion is text
  };
  for (const auto& c : cases) {
    TParamText t(TRect(0, 0, 30, 1), c.text, c.params);
    EXPECT_EQ(t.DataSize(), c.size) << c.text;
  }
}

TEST(ParamTextTest, NumbersAreRead32BitsWide) {
  TParamText t(TRect(0, 0, 30, 1), "%d|%d|%d", 3);
  // Bytes are stored low first: 00 82 00 00 is 0x8200 = 33280, which a signed 16-bit read would
  // turn into -32256. The other two are the largest and smallest signed 32-bit values.
  const std::uint8_t rec[12] = {0x00, 0x82, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0x80};
  t.SetData(rec);
  EXPECT_EQ(t.GetText(), "33280|2147483647|-2147483648");
  TParamText u(TRect(0, 0, 30, 1), "%d %d", 1);
  u.SetData(rec);
  EXPECT_EQ(u.GetText(), "33280 %d");
}

}  // namespace
}  // namespace tv
