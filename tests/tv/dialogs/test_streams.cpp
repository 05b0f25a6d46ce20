// Dialogs through streams and resource files: a dialog read back behaves
// as the one written, peer references included; cut or damaged forms give
// nothing.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "dialogs_test_register.h"
#include "dialogs_test_root.h"
#include "tv/dialogs/button.h"
#include "tv/dialogs/cluster.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/dialog_streams.h"
#include "tv/dialogs/input_line.h"
#include "tv/dialogs/label.h"
#include "tv/dialogs/list_box.h"
#include "tv/dialogs/range_validator.h"
#include "tv/dialogs/static_text.h"
#include "tv/objects/resource_file.h"
#include "tv/objects/stream_register.h"
#include "tv/views/commands.h"
#include "tv/views/menu_bar.h"
#include "tv/views/scroll_bar.h"
#include "tv/views/status_line.h"

namespace tv {
namespace {

using testing::RegisterAllOnce;
using testing::TTestRoot;

// Builds the dialog that these tests store. The order of insertion matters: the scroll bar goes in
// just before the list box, and the read-back test expects to find it at the list's index minus
// one. Labels and the list hold plain pointers to sibling views, so each peer has to exist before
// the view that refers to it.
std::unique_ptr<TDialog> MakeDialog() {
  auto d = std::make_unique<TDialog>(TRect(0, 0, 60, 16), "Stored");
  auto* range = new TRangeValidator(0, 999);
  // With this option the field fills four bytes of the dialog record with a binary number. Without
  // it the field would transfer as text, and the offsets checked further down would shift.
  range->Options |= voTransfer;
  auto* number = new TInputLine(TRect(10, 2, 20, 3), 5, range);
  d->Insert(number);
  d->Insert(new TLabel(TRect(2, 2, 9, 3), "~Z~ahl", number));
  auto* text = new TInputLine(TRect(30, 2, 50, 3), 20);
  d->Insert(text);
  d->Insert(new TLabel(TRect(22, 2, 29, 3), "~T~ext", text));
  d->Insert(new TRadioButtons(TRect(2, 4, 20, 7), {"~O~ne", "T~w~o", "Th~r~ee"}));
  d->Insert(new TCheckBoxes(TRect(30, 4, 50, 6), {"~A~lpha", "~G~amma"}));
  auto* bar = new TScrollBar(TRect(21, 8, 22, 11));
  d->Insert(bar);
  auto* list = new TListBox(TRect(2, 8, 21, 11), 1, bar);
  d->Insert(list);
  list->NewList({"eins", "zwei", "drei", "vier", "fuenf"});
  d->Insert(new TLabel(TRect(2, 7, 10, 8), "~L~iste", list));
  // The literal is split after \x81 because a hex escape takes in every hex digit that follows,
  // and the b and e of "ber" are hex digits.
  d->Insert(new TStaticText(TRect(30, 8, 58, 10),
                            "\x03"
                            "Static \x81"
                            "ber"));
  d->Insert(new TButton(TRect(30, 12, 40, 14), "O~K~", cmOK, bfDefault));
  d->Insert(new TButton(TRect(42, 12, 52, 14), "Cancel", cmCancel, bfNormal));
  // Moves the focus to the number field, which is where Drive expects its first keys to land.
  d->SelectNext(false);
  return d;
}

// The same keys and clicks for both dialogs; the record they leave.
std::vector<std::uint8_t> Drive(TDialog& d, std::uint16_t* result) {
  TTestRoot root;
  std::vector<std::uint8_t> rec(d.DataSize(), 0);
  d.SetData(rec.data());
  root.Type("4x2");  // the range field refuses the letter
  root.Alt('t');
  root.Type("hallo");
  // Picks the third radio button by its marked letter, stored as index 2. The next key toggles the
  // second check box, stored as bit 1, which is also the value 2.
  root.Alt('r');
  root.Alt('g');
  root.Alt('l');  // the label focuses the list through its link
  // Two steps down from item 0 reach item 2, "drei".
  root.Key(kbDown);
  root.Key(kbDown);
  // Enter presses the default button, so the dialog ends with cmOK.
  root.Key(kbEnter);
  *result = root.ExecView(&d);
  // Reads the fields back after the dialog has ended, overwriting the zeros that were passed in.
  d.GetData(rec.data());
  return rec;
}

TEST(DialogStreamTest, ReadBackDialogBehavesTheSame) {
  RegisterAllOnce();
  auto original = MakeDialog();
  TMemoryStream ms;
  ms.Put(original.get());
  ASSERT_TRUE(ms.Ok());
  // Put leaves the position behind the written bytes, so Get needs the rewind.
  ms.Seek(0);
  std::unique_ptr<TDialog> copy(dynamic_cast<TDialog*>(ms.Get()));
  ASSERT_TRUE(copy);
  ASSERT_TRUE(ms.Ok());
  // The loader must consume exactly what was written; a field stored but not read, or the reverse,
  // would show here.
  EXPECT_EQ(ms.GetPos(), ms.GetSize());
  ASSERT_EQ(copy->SubViewCount(), original->SubViewCount());
  EXPECT_EQ(copy->DataSize(), original->DataSize());

  // Peer references point at the loaded siblings.
  for (int i = 0; i < copy->SubViewCount(); ++i) {
    if (auto* l = dynamic_cast<TLabel*>(copy->At(i))) {
      auto* lo = dynamic_cast<TLabel*>(original->At(i));
      ASSERT_TRUE(l->Link);
      // The two dialogs hold different objects, so links are compared by position among the
      // siblings and not by address. A copy still pointing into the original would fail this.
      EXPECT_EQ(copy->IndexOf(l->Link), original->IndexOf(lo->Link));
    }
    if (auto* lb = dynamic_cast<TListBox*>(copy->At(i))) {
      ASSERT_TRUE(lb->VScrollBar);
      EXPECT_EQ(copy->IndexOf(lb->VScrollBar), i - 1);
      EXPECT_EQ(lb->List().size(), 5u);
    }
  }

  std::uint16_t r1 = 0, r2 = 0;
  const auto rec1 = Drive(*original, &r1);
  const auto rec2 = Drive(*copy, &r2);
  EXPECT_EQ(r1, cmOK);
  EXPECT_EQ(r2, cmOK);
  EXPECT_EQ(rec1, rec2);
  // number 42 (4 bytes), "hallo", third radio, second check box, "drei".
  EXPECT_EQ(GetRecLong(rec1.data()), 42u);
  // The number takes bytes 0 to 3, so the text field starts at 4 with its length byte.
  EXPECT_EQ(rec1[4], 5);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&rec1[5]), 5), "hallo");
  // The text field always takes 1 length byte plus its 20 characters of capacity, however short
  // the text is: 4 + 21 = 25. The radio, check box and list words follow at 25, 27 and 29.
  EXPECT_EQ(GetRecWord(&rec1[25]), 2);
  EXPECT_EQ(GetRecWord(&rec1[27]), 2);
  EXPECT_EQ(GetRecWord(&rec1[29]), 2);
}

TEST(DialogStreamTest, ResourceFileHoldsDialogsMenusAndStatusLines) {
  RegisterAllOnce();
  // The process id keeps test programs running at the same time from sharing a file.
  const std::string path = ::testing::TempDir() + "kobalin_dialogs_" + std::to_string(::getpid()) + ".res";
  {
    auto rf = TResourceFile::Create(path);
    auto d = MakeDialog();
    ASSERT_TRUE(rf->Put(d.get(), "Dlg"));
    TMenuBar bar(TRect(0, 0, 80, 1),
                 MakeMenu(NewItem("~N~eu", "F3", kbF3, 104), NewLine(), NewItem("E~x~it", "Alt-X", kbAltX, cmQuit)));
    ASSERT_TRUE(rf->Put(&bar, "HauptMenu"));
    TStatusDefs defs;
    defs.push_back(
        TStatusDef(0, 0xFFFF, {TStatusItem("~Alt-X~ Exit", kbAltX, cmQuit), TStatusItem("", kbF10, cmMenu)}));
    TStatusLine status(TRect(0, 24, 80, 25), std::move(defs));
    ASSERT_TRUE(rf->Put(&status, "StatusLine"));
    // Flush reports whether writing succeeded, which the destructor at the end of this block
    // cannot. The block closes the writer before the file is opened for reading.
    ASSERT_TRUE(rf->Flush());
  }
  auto rf = TResourceFile::OpenRead(path);
  ASSERT_TRUE(rf->Ok());
  auto d = rf->GetAs<TDialog>("Dlg");
  ASSERT_TRUE(d);
  std::uint16_t r = 0;
  const auto rec = Drive(*d, &r);
  EXPECT_EQ(r, cmOK);
  EXPECT_EQ(GetRecLong(rec.data()), 42u);
  auto bar = rf->GetAs<TMenuBar>("HauptMenu");
  ASSERT_TRUE(bar);
  ASSERT_TRUE(bar->Menu);
  // The separator line counts as an item: Neu, line, Exit.
  ASSERT_EQ(bar->Menu->Count(), 3);
  EXPECT_EQ(bar->Menu->At(0)->Name, "~N~eu");
  EXPECT_EQ(bar->Menu->At(0)->Command, 104);
  EXPECT_EQ(bar->Menu->At(0)->KeyCode, kbF3);
  EXPECT_TRUE(bar->Menu->At(1)->IsLine());
  EXPECT_EQ(bar->Menu->At(2)->Command, cmQuit);
  auto status = rf->GetAs<TStatusLine>("StatusLine");
  ASSERT_TRUE(status);
  ASSERT_EQ(status->Defs.size(), 1u);
  ASSERT_EQ(status->Defs[0].Items.size(), 2u);
  EXPECT_EQ(status->Defs[0].Items[0].Text, "~Alt-X~ Exit");
  EXPECT_EQ(status->Defs[0].Items[1].KeyCode, kbF10);
  EXPECT_EQ(rf->GetAs<TMenuBar>("Dlg"), nullptr);  // wrong type: nothing
  std::remove(path.c_str());
}

TEST(DialogStreamTest, EveryCutOfAStoredDialogIsRefused) {
  RegisterAllOnce();
  auto d = MakeDialog();
  TMemoryStream ms;
  ms.Put(d.get());
  const std::string whole = ms.Data();
  // Runs from the empty stream up to one byte short of the whole. Even the last missing byte must
  // make Get return null, although most of the subviews have been read by then.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    TMemoryStream cut(whole.substr(0, n));
    std::unique_ptr<TObject> o(cut.Get());
    EXPECT_EQ(o, nullptr) << "cut at " << n;
  }
}

// Unlike a cut, a changed byte may still give a loadable dialog, for instance one with another
// letter in a caption. The test therefore accepts either outcome for each byte, and finally asks
// only that some were refused.
TEST(DialogStreamTest, DamagedBytesNeverCrashTheLoader) {
  RegisterAllOnce();
  auto d = MakeDialog();
  TMemoryStream ms;
  ms.Put(d.get());
  const std::string whole = ms.Data();
  int refused = 0;
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // Flips the lowest bit, the highest bit and all bits, so counts and lengths become slightly
    // wrong as well as very large.
    for (std::uint8_t flip : std::initializer_list<std::uint8_t>{0x01, 0x80, 0xFF}) {
      std::string bad = whole;
      bad[i] = static_cast<char>(bad[i] ^ flip);
      TMemoryStream in(bad);
      std::unique_ptr<TObject> o(in.Get());
      if (!o) ++refused;
    }
  }
  EXPECT_GT(refused, 0);
}

TEST(DialogStreamTest, RegistrationsAreUniqueAndClearOfTheProgramsOwn) {
  RegisterAllOnce();
  for (std::uint16_t id :
       {idObjCollection, idView,       idFrame,           idScrollBar,     idScroller, idListViewer, idGroup,
        idWindow,        idMenuBar,    idMenuBox,         idStatusLine,    idDialog,   idInputLine,  idButton,
        idRadioButtons,  idCheckBoxes, idListBox,         idStaticText,    idLabel,    idParamText,  idBackground,
        idDeskTop,       idValidator,  idFilterValidator, idRangeValidator}) {
    EXPECT_NE(FindStreamRec(id), nullptr) << id;
    // Identifiers 1000 to 1202 are kept free for the program, and 0 cannot be used because it
    // stands for a null object in a stream.
    EXPECT_TRUE(id != 0 && (id < 1000 || id > 1202));
  }
  RegisterDialogs();  // a second call does nothing
  // The death test runs in a child process, so the fatal registration leaves this one untouched.
  // RegisterType itself has no tolerance for repeats, in contrast to RegisterDialogs.
  EXPECT_DEATH(RegisterType(MakeStreamRec<TDialog>(idDialog)), "registered twice");
}

}  // namespace
}  // namespace tv

namespace tv {
namespace {

// Sizes no view can have come back as the nearest ones it can.
TEST(DialogStreamTest, ImpossibleSizesAreClampedWhenRead) {
  RegisterAllOnce();
  struct {
    int W, H, WantW, WantH;
  } cases[] = {{-5, 3, 0, 3}, {20, -1, 20, 0}, {30000, 2, MaxViewExtent, 2}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    TStaticText t(TRect(0, 0, 1, 1), "x");
    // Assigned directly after a valid construction, so the impossible size reaches the stream.
    t.Size = {c.W, c.H};
    TMemoryStream ms;
    ms.Put(&t);
    // A new stream over the same bytes starts at position 0 and needs no Seek.
    TMemoryStream in(ms.Data());
    std::unique_ptr<TObject> o(in.Get());
    auto* back = dynamic_cast<TStaticText*>(o.get());
    ASSERT_NE(back, nullptr);
    // The extra parentheses keep the macro from splitting the braced point at its comma.
    EXPECT_EQ(back->Size, (TPoint{c.WantW, c.WantH})) << c.W << "x" << c.H;
  }
}

// A stored scroll bar keeps its value within its range.
TEST(DialogStreamTest, AStoredScrollBarsValueStaysInItsRange) {
  RegisterAllOnce();
  TScrollBar bar(TRect(0, 0, 1, 10));
  // The fields are set directly to form a contradictory range. On reading, Max 5 is raised to Min
  // 10, and Value 50 is then limited to 10..10.
  bar.Value = 50;
  bar.Min = 10;
  bar.Max = 5;
  TMemoryStream ms;
  ms.Put(&bar);
  TMemoryStream in(ms.Data());
  std::unique_ptr<TObject> o(in.Get());
  auto* back = dynamic_cast<TScrollBar*>(o.get());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->Min, 10);
  EXPECT_EQ(back->Max, 10);
  EXPECT_EQ(back->Value, 10);
}

}  // namespace
}  // namespace tv
