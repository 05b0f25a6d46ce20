// Stream forms and identifiers of the controls, validators and label
// collections.
#include <gtest/gtest.h>

#include <memory>

#include "ctl_labels.h"
#include "model/program_file.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/dialog_streams.h"
#include "tv/dialogs/input_line.h"
#include "tv/objects/stream_register.h"
#include "tv/objects/streams.h"
#include "tv/views/view_streams.h"
#include "ui/controls/label_viewer.h"
#include "ui/controls/register_tvobj.h"
#include "ui/controls/select.h"
#include "ui/controls/select_window.h"
#include "ui/controls/valid_obj.h"

namespace {

using namespace ui;

void RegisterAll() {
  // The initialiser of a static local runs once per process, so each test can call this first and
  // also works when run alone.
  static const bool done = [] {
    tv::RegisterObjects();
    tv::RegisterViews();
    tv::RegisterDialogs();
    tv::RegisterValidate();
    RegisterValidObj();
    RegisterTVObj();
    return true;
  }();
  (void)done;
}

// Writes the object, reads it back from a second stream that starts at the beginning, and hands
// the copy to the caller. The result is null if the object read is not a T; bytes, if given,
// receives the written form.
template <class T>
std::unique_ptr<T> RoundTrip(const tv::TObject& o, std::string* bytes = nullptr) {
  tv::TMemoryStream out;
  out.Put(&o);
  EXPECT_TRUE(out.Ok());
  if (bytes) *bytes = out.Data();
  tv::TMemoryStream in(out.Data());
  std::unique_ptr<tv::TObject> obj(in.Get());
  EXPECT_TRUE(in.Ok());
  // Everything written must also be read: a Load that takes fewer bytes than Store wrote shows up
  // here.
  EXPECT_EQ(in.GetPos(), in.GetSize());
  auto* t = dynamic_cast<T*>(obj.get());
  // Ownership moves only if the cast succeeded; an object of another type stays with obj and is
  // deleted there.
  if (t) obj.release();
  return std::unique_ptr<T>(t);
}

TEST(ControlStreams, ValidatorsAreTheirIdentifierAndTheOptionsWord) {
  RegisterAll();
  std::string bytes;
  TByteValidator v;
  v.Options = 0x0102;
  auto back = RoundTrip<TByteValidator>(v, &bytes);
  // Both words have the low byte first: B1 04 is the identifier 0x04B1 = 1201, and 02 01 is the
  // options value 0x0102. The other two validators are 1200 and 1202.
  EXPECT_EQ(bytes, std::string("\xB1\x04\x02\x01", 4));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Options, 0x0102);
  EXPECT_TRUE(RoundTrip<TLineNumberValidator>(TLineNumberValidator(), &bytes));
  EXPECT_EQ(bytes.substr(0, 2), std::string("\xB0\x04", 2));
  EXPECT_TRUE(RoundTrip<TWordValidator>(TWordValidator(), &bytes));
  EXPECT_EQ(bytes.substr(0, 2), std::string("\xB2\x04", 2));
}

TEST(ControlStreams, RegisteringTwiceIsHarmless) {
  RegisterAll();
  // These direct calls go past the run-once guard in RegisterAll, so they really register a second
  // time.
  RegisterValidObj();
  RegisterTVObj();
  EXPECT_NE(tv::FindStreamRec(1104), nullptr);
}

TEST(ControlStreams, DialogWithSelectKeepsItsLinkAndValidator) {
  RegisterAll();
  tv::TDialog d(tv::TRect(0, 0, 30, 8), "Gehe zu");
  auto* field = new tv::TInputLine(tv::TRect(2, 2, 10, 3), 5, new TLineNumberValidator);
  d.Insert(field);
  d.Insert(new TSelect(tv::TRect(10, 2, 13, 3), field));
  auto back = RoundTrip<tv::TDialog>(d);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->SubViewCount(), 3);
  // The frame is subview 0, so the field and the control follow at 1 and 2 in the order they were
  // inserted.
  auto* f2 = dynamic_cast<tv::TInputLine*>(back->At(1));
  auto* s2 = dynamic_cast<TSelect*>(back->At(2));
  ASSERT_TRUE(f2 && s2);
  // The link must lead to the field that was read, not to the original; a pointer cannot be
  // stored, so it travels as the field's position in the group.
  EXPECT_EQ(s2->Link, f2);
  EXPECT_EQ(s2->Items, nullptr);
  EXPECT_EQ(s2->GetBounds(), tv::TRect(10, 2, 13, 3));
  EXPECT_NE(dynamic_cast<TLineNumberValidator*>(f2->Validator()), nullptr);
  // The record: the field's Word, then the control's reference.
  EXPECT_EQ(back->DataSize(), 2 + tv::RecPtrSize);
}

TEST(ControlStreams, SelectFormIsLinkThenItemsThenView) {
  RegisterAll();
  tv::TGroup g(tv::TRect(0, 0, 20, 5));
  auto* field = new tv::TInputLine(tv::TRect(0, 0, 5, 1), 5);
  g.Insert(field);
  auto* sel = new TSelect(tv::TRect(5, 0, 8, 1), field);
  g.Insert(sel);
  tv::TMemoryStream s;
  // Store is called directly instead of Put, so no identifier precedes the data.
  sel->Store(s);
  const std::string& b = s.Data();
  ASSERT_GE(b.size(), 4u);
  // The explicit length is needed because the zero bytes would end the string early. A plain group
  // has no frame, which makes the field peer 1.
  EXPECT_EQ(b.substr(0, 4), std::string("\x01\x00\x00\x00", 4));  // peer 1 (the field), no items
  tv::TMemoryStream view;
  // The qualified call skips the override and writes just the view part, which must make up the
  // rest of the form.
  sel->TView::Store(view);
  EXPECT_EQ(b.substr(4), view.Data());
}

TEST(ControlStreams, SelectWindowResolvesItsViewerAfterTheSubviews) {
  RegisterAll();
  auto labels = uictl::MakeLabels({{"X", 1}, {"Y", 2}});
  TSelectWindow w(tv::TRect(0, 0, 14, 8), labels.get());
  std::string bytes;
  auto back = RoundTrip<TSelectWindow>(w, &bytes);
  ASSERT_TRUE(back);
  // Positions are stored counting from 1, as zero means no view. The number comes right after the
  // two identifier bytes, ahead of the subviews, so it can only be turned into a pointer once they
  // have been read.
  const int index = w.IndexOf(w.Viewer) + 1;
  EXPECT_EQ(static_cast<std::uint8_t>(bytes[2]), index);
  ASSERT_NE(back->Viewer, nullptr);
  EXPECT_EQ(back->IndexOf(back->Viewer) + 1, index);
  ASSERT_NE(back->Viewer->List, nullptr);  // the list went with the viewer
  EXPECT_EQ(back->Viewer->List->Count(), 2);
  EXPECT_EQ(back->Viewer->GetText(1, 80), "Y     2  (0)");
  EXPECT_NE(back->Viewer->VScrollBar, nullptr);
}

TEST(ControlStreams, LabelCollectionIsWrittenAs1101AndReadAs1003Too) {
  RegisterAll();
  auto labels = uictl::MakeLabels({{"A", 10}});
  std::string bytes;
  auto back = RoundTrip<model::TLabelCollection>(*labels, &bytes);
  // 4D 04 is 0x044D = 1101, low byte first.
  EXPECT_EQ(bytes.substr(0, 2), std::string("\x4D\x04", 2));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->LabelAt(0).Lab, "A");
  // Only the identifier is replaced, by 0x03EB = 1003; the data behind it stays the same, so both
  // numbers must lead to a reader of the same form.
  bytes[0] = static_cast<char>(0xEB);  // 1003
  bytes[1] = 0x03;
  tv::TMemoryStream in(bytes);
  std::unique_ptr<tv::TObject> old(in.Get());
  EXPECT_NE(dynamic_cast<model::TLabelCollection*>(old.get()), nullptr);
}

TEST(ControlStreams, ResortCollectionHas1100) {
  RegisterAll();
  // The lookup runs by type here and by number below, so both directions of the registration are
  // covered.
  const tv::TStreamRec* r = tv::FindStreamRec(typeid(model::TResortCollection));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->ObjType, 1100);
  EXPECT_EQ(tv::FindStreamRec(1102)->VmtLink, std::type_index(typeid(TSelectWindow)));
  EXPECT_EQ(tv::FindStreamRec(1103)->VmtLink, std::type_index(typeid(TSelect)));
}

}  // namespace
