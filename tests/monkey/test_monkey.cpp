// The monkey run in the test suite: four seeds of 25,000 random events
// each, and the invariant checks themselves shown to catch what they are
// for.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "monkey_checks.h"
#include "monkey_run.h"
#include "support/scratch_dir.h"
#include "tv/backend/headless_driver.h"
#include "tv/views/desktop.h"
#include "ui/app/app.h"
#include "ui/app/basic_window.h"
#include "ui/app/globals.h"
#include "ui/controls/app_commands.h"

namespace {

// ScratchDir already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Monkey : public ScratchDir, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(Monkey, RandomEventsKeepEveryInvariant) {
  // By hand: KOBALIN_MONKEY_SEED replays the seed a failure printed (in
  // every instance), KOBALIN_MONKEY_EVENTS runs it further or shorter.
  long events = 25000;
  if (const char* e = std::getenv("KOBALIN_MONKEY_EVENTS")) events = std::atol(e);
  std::uint64_t seed = GetParam();
  // Base 0 lets the seed be given in decimal or, with 0x in front, in hex: "0x5eed" and "24301"
  // start the same run.
  if (const char* s = std::getenv("KOBALIN_MONKEY_SEED")) seed = std::strtoull(s, nullptr, 0);
  monkey::TMonkeyFigures f;
  {
    // The run lives in its own block, so the application is gone before the figures are judged.
    // Figures() returns a reference into the run, which is why f is a copy.
    monkey::TMonkeyRun run(seed, dir_);
    const std::string faults = run.Run(events);
    f = run.Figures();
    EXPECT_EQ(faults, "");
  }
  // A run that stops at a failed invariant has fewer events than asked for, so this fails together
  // with the faults text.
  EXPECT_EQ(f.Events, events);
  EXPECT_GE(f.MaxWindows, 3);
  std::cout << "seed " << seed << ": " << f.Events << " events (" << f.Keys << " keys, " << f.Chars << " characters, "
            << f.Mouse << " mouse, " << f.Commands << " commands, " << f.Resizes << " resizes) in " << f.Batches
            << " batches, " << f.Checks << " invariant checks, up to " << f.MaxWindows << " windows, " << f.FileDialogs
            << " file dialogs, " << f.Prints << " prints (" << f.PrintFailures
            << " failed); batches with the link open " << f.LinkOpen << ", with lines on the clipboard " << f.ClipLines
            << ", with the clipboard window " << f.ClipWindowOpen << "; most rows " << f.MaxRows << "\n";
  RecordProperty("events", static_cast<int>(f.Events));
  RecordProperty("checks", static_cast<int>(f.Checks));
}

INSTANTIATE_TEST_SUITE_P(MonkeySeeds, Monkey, ::testing::Values(1u, 0x5eedu, 20261222u, 0xC0FFEEu));

// The checks on a small application: each one must see its fault.
class MonkeyChecks : public ScratchDir {
 protected:
  // The base class goes first because dir_ is empty until it has run. The window state is global
  // and outlives each application, so it is reset before a new one is built.
  void SetUp() override {
    ScratchDir::SetUp();
    ui::ResetWindowState();
    app = std::make_unique<ui::MApp>(std::make_unique<tv::THeadlessDriver>(80, 25), dir_ + "/");
    app->SetStopWhenIdle(true);
    app->NewFile();
    app->NewFile();
    ASSERT_EQ(monkey::ProgramWindows(*app).size(), 2u);
  }
  // The application goes before its directory does, while the scratch directory is still the
  // current one.
  void TearDown() override {
    app.reset();
    ScratchDir::TearDown();
  }
  // Looks the window up afresh on each call. SetUp has asserted that there are two, so front() has
  // something to return.
  ui::TBasicEdit* Editor() { return monkey::ProgramWindows(*app).front()->Editor; }
  std::unique_ptr<ui::MApp> app;
};

TEST_F(MonkeyChecks, AllHoldOnAFreshApplication) {
  monkey::TInvariants inv;
  EXPECT_EQ(inv.CheckAll(*app), "");
  // One CheckAll counts five checks, so dropping a check from it, or adding one, shows up here.
  EXPECT_EQ(inv.Checks(), 5);
}

TEST_F(MonkeyChecks, RowLimitOffByOne) {
  auto* l = new model::TBasicLine();
  ASSERT_EQ(l->SetFullData("10:PRINT 1"), model::fdOk);
  // The line goes straight into the collection and the view is not told: the program has one row
  // more than the view's limit allows for. RowsChanged below brings the two together again.
  Editor()->Prg->Area(0)->InsLine(l);
  EXPECT_NE(monkey::CheckRowLimits(*app), "");
  Editor()->RowsChanged(Editor()->Prg->GetAnzLine());
  EXPECT_EQ(monkey::CheckRowLimits(*app), "");
}

TEST_F(MonkeyChecks, RoundTripOfSeveralMergeAreas) {
  auto& prg = *Editor()->Prg;
  // A new program already has area 0; this adds area 1. The loop then puts 10:GOTO 10 in the first
  // and 11:GOTO 10 in the second.
  prg.Insert(new model::TLineCollection());
  for (int m = 0; m < 2; ++m) {
    auto* l = new model::TBasicLine();
    ASSERT_EQ(l->SetFullData(std::to_string(10 + m) + ":GOTO 10"), model::fdOk);
    prg.Area(m)->InsLine(l);
  }
  prg.BasisAdr = 0x8123;
  EXPECT_EQ(monkey::CheckRoundTrip(*app), "");
}

TEST_F(MonkeyChecks, ClipboardWindowOnAStaleCollection) {
  ui::ClipBoard = new model::TLineCollection();
  auto* l = new model::TBasicLine();
  ASSERT_EQ(l->SetFullData("10:END"), model::fdOk);
  ui::ClipBoard->InsLine(l);
  ui::UpdateClipCommands();
  app->ShowClip();
  EXPECT_EQ(monkey::CheckClipboard(*app), "");
  // The clipboard replaced behind the window's back.
  model::TLineCollection* shown = ui::ClipBoard;
  // The open window still shows the old collection while the global points at a new, empty one.
  // Shown keeps the old pointer so that it can be put back.
  ui::ClipBoard = new model::TLineCollection();
  EXPECT_NE(monkey::CheckClipboard(*app), "");
  // Only the replacement is deleted. The collection the window shows must be alive and back in the
  // global when TearDown closes the application.
  delete ui::ClipBoard;
  ui::ClipBoard = shown;
}

TEST_F(MonkeyChecks, WindowCountOutOfStep) {
  // Each fault is undone before the next one is made, so each check sees a single fault, and the
  // last check proves that both counters are back in step.
  ++ui::AnzWnOpen;
  EXPECT_NE(monkey::CheckWindowBookkeeping(*app), "");
  --ui::AnzWnOpen;
  ui::OpenWn |= 0x100;
  EXPECT_NE(monkey::CheckWindowBookkeeping(*app), "");
  // The complement is taken in unsigned int, as 0xFFFFFEFF; the cast keeps 0xFEFF, which clears
  // bit 8 and leaves the other bits alone.
  ui::OpenWn &= static_cast<std::uint16_t>(~0x100u);
  EXPECT_EQ(monkey::CheckWindowBookkeeping(*app), "");
}

TEST_F(MonkeyChecks, CommandEnabledAgainstTheRules) {
  struct Case {
    std::uint16_t Command;
    bool Enable;
  };
  // Each one breaks a rule: a window command off with windows open, the
  // insert without a clipboard, the upload without a link, the open link
  // command off without a link.
  for (const Case c : {Case{ui::cmSave, false}, Case{ui::cmInsert, true}, Case{ui::cmSharpBASICSend, true},
                       Case{ui::cmSharpInit, false}, Case{ui::cmRenum, false}}) {
    SCOPED_TRACE(c.Command);
    // Holds at the start of each round, which also proves that the round before put its command
    // back.
    EXPECT_EQ(monkey::CheckCommandRules(*app), "");
    if (c.Enable)
      tv::TView::EnableCommands({c.Command});
    else
      tv::TView::DisableCommands({c.Command});
    EXPECT_NE(monkey::CheckCommandRules(*app), "");
    // The opposite call restores the command. The command set is static in TView and not part of
    // this application, so a change left here would reach later cases and tests.
    if (c.Enable)
      tv::TView::DisableCommands({c.Command});
    else
      tv::TView::EnableCommands({c.Command});
  }
}

}  // namespace
