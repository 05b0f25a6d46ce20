// The resource file: every key is there and reads back as what the
// application expects of it; without it the program still starts.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "res/resources.h"
#include "support/app_fixture.h"
#include "tv/dialogs/button.h"
#include "tv/dialogs/dialog.h"
#include "tv/dialogs/input_line.h"
#include "tv/dialogs/static_text.h"
#include "tv/objects/data_record.h"
#include "tv/views/menu.h"
#include "tv/views/menu_bar.h"
#include "tv/views/status_line.h"
#include "ui/app/globals.h"
#include "ui/controls/app_commands.h"

namespace uitest {
namespace {

// Leaves Start to the tests, because they differ in screen size and in whether the resource file
// is present.
class Resources : public AppTest {};

TEST_F(Resources, InputLineDialogFocusesItsField) {
  Start();
  auto d = ui::ResFile->GetAs<tv::TDialog>("InputLine");
  ASSERT_NE(d, nullptr);
  // Current is the view that receives the keys when the dialog opens, so typing goes straight into
  // the field.
  auto* in = dynamic_cast<tv::TInputLine*>(d->Current);
  ASSERT_NE(in, nullptr);
  EXPECT_EQ(in->MaxLen, 255);
}

TEST_F(Resources, ShowInfoShowsTheFourNumbersOfItsRecord) {
  Start();
  auto d = ui::ResFile->GetAs<tv::TDialog>("ShowInfo");
  ASSERT_NE(d, nullptr);
  std::uint8_t rec[16] = {};
  const std::uint32_t values[4] = {0x8200, 70000, 12, 3};
  // Four 4-byte numbers at offsets 0, 4, 8 and 12 fill the 16-byte record exactly. The first,
  // 0x8200, must come out in decimal as 33280.
  for (int i = 0; i < 4; ++i) tv::PutRecLong(rec + 4 * i, values[i]);
  d->SetData(rec);
  const tv::TParamText* t = nullptr;
  d->ForEach([&](tv::TView* v) {
    if (auto* p = dynamic_cast<tv::TParamText*>(v)) t = p;
  });
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->GetText(),
            "Basisadresse:      33280\rL\x84nge in Bytes:    70000\rZeilen:            12\r"
            "MERGE-Bereiche:    3");
}

TEST_F(Resources, EveryKeyWithItsRecordSize) {
  Start();
  // The application hands these dialogs raw buffers, so a size that differs from the caller's
  // record would shift or overrun fields. A text field of 255 characters takes 256 bytes with its
  // length byte: FindDlg is 256 + 2 = 258, and ReplaceDlg is 2 * 256 + 2 = 514.
  struct {
    const char* key;
    std::size_t size;
  } dialogs[] = {// AboutRec: two references to texts, each a pointer wide.
                 {"AboutDlg", 2 * tv::RecPtrSize},
                 {"KommConf", 4},
                 {"InputLine", 256},
                 {"ShowInfo", 16},
                 {"InsertDlg", 8},
                 {"CopyDlg", 5},
                 {"Renum", 14},
                 {"BasisAdrDlg", 2},
                 {"Textdateien", 2},
                 // The text and its options; the text, the replacement and the options.
                 {"FindDlg", 258},
                 {"ReplaceDlg", 514}};
  for (const auto& c : dialogs) {
    auto d = ui::ResFile->GetAs<tv::TDialog>(c.key);
    ASSERT_NE(d, nullptr) << c.key;
    EXPECT_EQ(d->DataSize(), c.size) << c.key;
  }
  for (const char* k : {"LoadInfoBox", "PutInfoBox", "GotoDlg"})
    EXPECT_NE(ui::ResFile->GetAs<tv::TWindow>(k), nullptr) << k;
  EXPECT_NE(ui::ResFile->GetAs<tv::TMenuBar>("HauptMenu"), nullptr);
  EXPECT_NE(ui::ResFile->GetAs<tv::TStatusLine>("StatusLine"), nullptr);
  // Comparing the counts catches an entry that was stored without being listed, or listed without
  // being stored.
  EXPECT_EQ(ui::ResFile->Count(), static_cast<int>(res::ResourceKeys().size()));
}

TEST_F(Resources, MenuOffersEveryCommandWithUniqueHotLetters) {
  Start();
  ASSERT_NE(app->MenuBar, nullptr);
  std::set<std::uint16_t> offered;
  std::function<void(const tv::TMenu&)> walk = [&](const tv::TMenu& m) {
    // The set is local to one call, so a hot letter may occur again in another menu but not twice
    // in the same one.
    std::set<char> hot;
    for (int i = 0; i < m.Count(); ++i) {
      const tv::TMenuItem* it = m.At(i);
      if (it->IsLine()) continue;
      const char h = tv::HotLetter(it->Name);
      EXPECT_NE(h, 0) << it->Name;
      EXPECT_TRUE(hot.insert(h).second) << it->Name;
      if (it->IsSubMenu())
        walk(*it->SubMenu);
      else
        offered.insert(it->Command);
    }
  };
  walk(*app->MenuBar->Menu);
  // Only membership is tested, so a further menu item does not break this test, while a dropped
  // one does.
  for (std::uint16_t c : std::vector<std::uint16_t>{tv::cmQuit,           tv::cmClose,          tv::cmZoom,
                                                    tv::cmResize,         tv::cmNext,           tv::cmPrev,
                                                    tv::cmTile,           tv::cmCascade,        ui::cmNew,
                                                    ui::cmOpen,           ui::cmSave,           ui::cmSaveAs,
                                                    ui::cmCloseAll,       ui::cmSharpInit,      ui::cmSharpDone,
                                                    ui::cmSharpBASICLoad, ui::cmSharpBASICSend, ui::cmNewLine,
                                                    ui::cmEditLine,       ui::cmDelLine,        ui::cmPrint,
                                                    ui::cmChgBasisAdr,    ui::cmRenum,          ui::cmGoto,
                                                    ui::cmInsert,         ui::cmCopy,           ui::cmCut,
                                                    ui::cmDelete,         ui::cmPrgInfo,        ui::cmASCIISave,
                                                    ui::cmClipBoard,      ui::cmAbout,          ui::cmKomConfig})
    EXPECT_TRUE(offered.count(c)) << c;
}

TEST_F(Resources, StatusLineSitsOnTheBottomRow) {
  Start(true, 100, 40);
  // Rows count from 0, so the bottom of a 40-row screen is row 39; the 25-row screens below use
  // row 24.
  EXPECT_EQ(app->StatusLine->Origin.Y, 39);
  EXPECT_EQ(app->StatusLine->Size.X, 100);
  app->Redraw();
  EXPECT_NE(drv->Text(39).find("F2 Speichern"), std::string::npos);
}

TEST_F(Resources, WithoutTheFileTheFallbackStatusLine) {
  Start(false);
  app->Redraw();
  const std::string bottom = drv->Text(24);
  EXPECT_NE(bottom.find("Alt-X Exit"), std::string::npos);
  EXPECT_NE(bottom.find("Resourcendatei nicht gefunden!!"), std::string::npos);
  // The menu bar exists even without resources, it just has no items, so code that reaches through
  // app->MenuBar still finds an object.
  EXPECT_EQ(app->MenuBar->Menu->Count(), 0);
  EXPECT_EQ(app->ResFilePath(), "");
  // Alt-X still ends the program.
  drv->InjectKey(tv::kbAltX);
  Pump();
  EXPECT_EQ(app->EndState, tv::cmQuit);
}

TEST_F(Resources, FoundInTheCurrentDirectory) {
  Start(true);
  // The application goes first, so that it no longer uses the resource file when that file is
  // moved. The search runs when an MApp is constructed, which is why a second one is needed to see
  // the new place.
  app.reset();
  std::filesystem::rename(Dir() + "/bin/Kobalin.RES", Dir() + "/Kobalin.RES");
  auto d = std::make_unique<tv::THeadlessDriver>(80, 25);
  // The raw pointer is taken before ownership moves into the application. The old drv pointed at
  // the driver of the destroyed one and must be replaced before the screen is read again.
  drv = d.get();
  app = std::make_unique<ui::MApp>(std::move(d), Dir() + "/bin/");
  EXPECT_EQ(app->ResFilePath(), "Kobalin.RES");
  app->Redraw();
  EXPECT_NE(drv->Text(24).find("F2 Speichern"), std::string::npos);
}

TEST_F(Resources, AboutShowsVersionAndDate) {
  Start();
  auto& h = Script();
  std::string texts;
  // The record holds pointers to the two texts, not the characters, so they are copied out while
  // the dialog call is still running.
  h.Dialogs = [&](std::string_view key, void* rec) -> std::uint16_t {
    EXPECT_EQ(key, "AboutDlg");
    auto* b = static_cast<std::uint8_t*>(rec);
    texts = *static_cast<const std::string*>(tv::GetRecPtr(b)) + " " +
            *static_cast<const std::string*>(tv::GetRecPtr(b + tv::RecPtrSize));
    return tv::cmOK;
  };
  tv::TEvent ev = tv::TEvent::Command(ui::cmAbout);
  app->HandleEvent(ev);
  EXPECT_EQ(texts, "1.1 28.1.97");
  // A handled event is cleared to evNothing, which keeps other views from acting on it again.
  EXPECT_EQ(ev.What, tv::evNothing);
}

// A user fills a range from the top down: Tab from the first field must
// reach every other field before the buttons, or "von 20, Tab, bis 30, Enter"
// puts the 30 nowhere and takes the merge area up to its end.
TEST_F(Resources, TabVisitsEveryFieldBeforeTheButtons) {
  Start();
  for (const char* key : {"CopyDlg", "InsertDlg", "Renum", "BasisAdrDlg", "GotoDlg"}) {
    auto d = ui::ResFile->GetAs<tv::TDialog>(key);
    ASSERT_NE(d, nullptr) << key;
    int fields = 0;
    d->ForEach([&](tv::TView* v) {
      // A field here is any selectable view that is not a button; labels and other passive views
      // do not count.
      if ((v->Options & tv::ofSelectable) && !dynamic_cast<tv::TButton*>(v)) ++fields;
    });
    std::vector<int> rows;
    // The walk ends at the first button. The limit of 20 keeps a dialog whose Tab order misses the
    // buttons from looping for ever.
    for (int i = 0; i < 20 && !dynamic_cast<tv::TButton*>(d->Current); ++i) {
      rows.push_back(d->Current->Origin.Y);
      tv::TEvent ev = tv::TEvent::Key(tv::kbTab);
      d->HandleEvent(ev);
    }
    // A field that is skipped makes rows shorter than fields, and one visited twice before the
    // buttons makes it longer.
    EXPECT_EQ(static_cast<int>(rows.size()), fields) << key;
    // Renum must still reach its fields before the buttons, but its Tab order is not required to
    // run from top to bottom.
    if (std::string_view(key) != "Renum") {
      EXPECT_TRUE(std::is_sorted(rows.begin(), rows.end())) << key;
    }
  }
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

class NewResources : public AppTest {};

// Undo and redo head the edit menu; the menus keep every item they had.
TEST_F(NewResources, UndoAndRedoOpenTheEditMenu) {
  Start();
  const tv::TMenuItem* edit = nullptr;
  for (const auto& it : app->MenuBar->Menu->Items)
    if (it->Name == "~B~earbeiten") edit = it.get();
  ASSERT_NE(edit, nullptr);
  const tv::TMenu& m = *edit->SubMenu;
  ASSERT_GE(m.Count(), 3);
  // The literal is split after \x81 because a hex escape takes in every hex digit that follows,
  // and the c of "ckg" would become part of it. After \x84 comes an n, which is no hex digit, so
  // no split is needed there.
  EXPECT_EQ(m.At(0)->Name,
            "~R~\x81"
            "ckg\x84ngig");
  EXPECT_EQ(m.At(0)->Command, ui::cmUndo);
  EXPECT_EQ(m.At(1)->Name, "~W~iederholen");
  EXPECT_EQ(m.At(1)->Command, ui::cmRedo);
  EXPECT_TRUE(m.At(2)->IsLine());
  EXPECT_EQ(m.At(3)->Command, ui::cmNewLine);
}

TEST_F(NewResources, MenuOffersTheHistoryFindCheckAndHelpCommands) {
  Start();
  std::set<std::uint16_t> offered;
  // Separator lines are not filtered out here; their command value lands in the set too, which
  // does no harm to a membership test.
  std::function<void(const tv::TMenu&)> walk = [&](const tv::TMenu& m) {
    for (int i = 0; i < m.Count(); ++i) {
      if (m.At(i)->IsSubMenu())
        walk(*m.At(i)->SubMenu);
      else
        offered.insert(m.At(i)->Command);
    }
  };
  walk(*app->MenuBar->Menu);
  for (std::uint16_t c :
       {ui::cmUndo, ui::cmRedo, ui::cmFind, ui::cmFindNext, ui::cmReplace, ui::cmCheckRefs, ui::cmHelp})
    EXPECT_TRUE(offered.count(c)) << c;
}

TEST_F(NewResources, FindDialogsTakeTheirTextFirst) {
  Start();
  for (const char* key : {"FindDlg", "ReplaceDlg"}) {
    auto d = ui::ResFile->GetAs<tv::TDialog>(key);
    ASSERT_NE(d, nullptr) << key;
    // The search text must be the current view, so that the user can type it at once without
    // pressing Tab.
    auto* in = dynamic_cast<tv::TInputLine*>(d->Current);
    ASSERT_NE(in, nullptr) << key;
    EXPECT_EQ(in->MaxLen, 255);
  }
}

}  // namespace
}  // namespace uitest
