// The editing history: every kind of change undone and redone gives back
// each program it passed through, byte for byte as its file.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "model/block.h"
#include "model/memory_image.h"
#include "model/program_file.h"
#include "model/text_import.h"
#include "model/undo_history.h"
#include "support/program_builders.h"

using namespace model;
using model::test::MakePrg;
using model::test::NewLine;

namespace {

// The window's program: a change may also replace it by another object, as
// a download or an import into the window does.
using TChange = std::function<void(std::unique_ptr<TBasicProgram>&, std::mt19937&)>;

// Applies editor changes to a small program, records them in the history and compares the
// program's file bytes with the states noted along the way. Each step takes a shot before the
// change and is recorded after it, and a change without effect must leave no step. Some changes
// put another program object in place of the old one, so undo and redo have to work on whatever
// object is current. Choices come from seeded engines, which makes a failing sequence repeatable.
// Further tests cover refused changes, the saved mark, the rows reported and the limits on steps
// and memory.
int Pick(std::mt19937& rng, int n) { return n <= 1 ? 0 : static_cast<int>(rng() % static_cast<unsigned>(n)); }

std::uint16_t SomeNumber(const TBasicProgram& prg, int m, std::mt19937& rng) {
  const TLineCollection& a = *prg.Area(m);
  return a.Count() == 0 ? 10 : a.LineAt(Pick(rng, a.Count()))->GetNummer();
}

void InsertInto(TBasicProgram& prg, int m, const std::string& typed) { prg.Area(m)->InsLine(NewLine(typed)); }

std::unique_ptr<TLineCollection> Clip() {
  // Each insert builds its own clip and passes only a plain pointer, so the lines are freed when
  // the change ends.
  auto c = std::make_unique<TLineCollection>();
  c->InsLine(NewLine("1 PRINT \"CLIP\""));
  c->InsLine(NewLine("2 GOTO 1"));
  return c;
}

// Every kind of change the editor makes, on the model alone: one table, as
// long as the kinds it lists.
const std::map<std::string, TChange>& Changes() {
  // The map is built once and lives to the end of the program, so pointers to its entries stay
  // valid. It is ordered by name: a new or renamed kind shifts which change a random draw picks.
  static const std::map<std::string, TChange> changes = {
      {"type",
       [](auto& p, auto& rng) {
         const int m = Pick(rng, p->Count());
         InsertInto(*p, m, std::to_string(1 + Pick(rng, 900)) + " PRINT \"T\";A" + std::to_string(Pick(rng, 9)));
       }},
      {"edit",
       [](auto& p, auto& rng) {
         const int m = Pick(rng, p->Count());
         InsertInto(*p, m, std::to_string(SomeNumber(*p, m, rng)) + " REM EDITED " + std::to_string(Pick(rng, 99)));
       }},
      {"delete-line",
       [](auto& p, auto& rng) {
         const int m = Pick(rng, p->Count());
         // AtFree needs an existing index, so an empty area is left alone and the change has no
         // effect.
         if (p->Area(m)->Count() > 0) p->Area(m)->AtFree(Pick(rng, p->Area(m)->Count()));
       }},
      {"erase-by-number",
       [](auto& p, auto& rng) {
         const int m = Pick(rng, p->Count());
         InsertInto(*p, m, std::to_string(SomeNumber(*p, m, rng)));
       }},
      {"cut",
       [](auto& p, auto& rng) {
         const int m = Pick(rng, p->Count());
         BlockRec b{SomeNumber(*p, m, rng), 0, m};
         std::unique_ptr<TLineCollection> lc;
         TBlockErrorRecorder err;
         bool modified = false;
         GetPartPrg(*p, b, TTake::Remove, lc, err, modified);
       }},
      {"cut-area",
       [](auto& p, auto& rng) {
         std::unique_ptr<TLineCollection> lc;
         TBlockErrorRecorder err;
         bool modified = false;
         GetPartPrg(*p, BlockRec{0, 0, Pick(rng, p->Count())}, TTake::Remove, lc, err, modified);
       }},
      {"insert",
       [](auto& p, auto& rng) {
         auto clip = Clip();
         TBlockErrorRecorder err;
         bool modified = false;
         const int m = Pick(rng, p->Count() + 1);  // one past the last: a new area
         // The target is a number from 1000 to 1490 in steps of 10.
         PutPartPrg(*p, BlockRec{static_cast<std::uint16_t>(1000 + Pick(rng, 50) * 10), 0, m}, TNumbering::Step, 1,
                    TReferences::Stay, clip.get(), err, modified);
       }},
      {"renum",
       [](auto& p, auto& rng) {
         RenDlgRec r;
         r.Merge = static_cast<std::uint8_t>(Pick(rng, p->Count()));
         r.Modus = rnDiff - 1;
         r.ZAnfZ = static_cast<std::uint16_t>(5 + Pick(rng, 3) * 1000);
         r.Diff = static_cast<std::uint8_t>(1 + Pick(rng, 20));
         TBlockErrorRecorder err;
         bool modified = false;
         Renum(*p, r, err, modified);
       }},
      {"renum-copy",
       [](auto& p, auto& rng) {
         RenDlgRec r;
         r.Merge = static_cast<std::uint8_t>(Pick(rng, p->Count()));
         r.Modus = rnDiff - 1;
         r.Copy = 1;
         // The copies start between 30000 and 59000, which still fits into the 16 bits of a line
         // number.
         r.ZAnfZ = static_cast<std::uint16_t>(30000 + Pick(rng, 30) * 1000);
         r.Diff = 1;
         TBlockErrorRecorder err;
         bool modified = false;
         Renum(*p, r, err, modified);
       }},
      // Past the first capacity of an area, which then grows: its file
      // records the new limit.
      {"grow",
       [](auto& p, auto& rng) {
         const int m = Pick(rng, p->Count());
         for (int i = 0; i < 1200; ++i) InsertInto(*p, m, std::to_string(40000 + i) + " END");
       }},
      {"basis", [](auto& p, auto& rng) { p->SetBasisAdr(static_cast<std::uint16_t>(0x8000 + Pick(rng, 64) * 16)); }},
      {"download",
       [](auto& p, auto& rng) {
         auto src = MakePrg({{"10 PRINT \"DOWN\"", "20 GOTO 10"}, {"5 REM " + std::to_string(Pick(rng, 99))}});
         const TMemoryImage image = BuildMemoryImage(*src);
         auto fresh = std::make_unique<TBasicProgram>();
         // A failed assertion only leaves this lambda, and the window's program is then still the
         // old one. The image is split into a separate object so that the old program is replaced
         // in one move.
         ASSERT_TRUE(SplitMemoryImage(*fresh, image.Bytes.data(), image.Bytes.size(), image.Base, nullptr));
         // The assignment destroys the previous program, so the history must not depend on lines
         // that belonged to it.
         p = std::move(fresh);
       }},
      {"import",
       [](auto& p, auto&) {
         TImportResult r = ImportText("1 A=1\r\n" + std::string(MergeLine) + "\r\n2 B=2\r\n" + std::string(MergeLine) +
                                      "\r\n3 C=3\r\n");
         ASSERT_TRUE(r.Prg);
         p = std::move(r.Prg);
       }},
  };
  return changes;
}

std::unique_ptr<TBasicProgram> StartProgram() {
  // The lines refer to each other through GOSUB, GOTO, ON, THEN and RESTORE, and one has a label,
  // so a renumbering changes bodies as well as numbers.
  return MakePrg({{"10 GOSUB 100", "20 ON X GOTO 100,110", "100 PRINT \"A\"", "110 IF A THEN 100"},
                  {"5 \"LAB\" GOTO 5", "7 RESTORE 5"}});
}

// Applies change and records it; the file bytes of the program after it.
bool Apply(TUndoHistory& h, std::unique_ptr<TBasicProgram>& prg, const TChange& change, std::mt19937& rng) {
  // The shot has to be taken first, because the change may alter the program in place or destroy
  // it. Afterwards prg is read again and may point to another object.
  TProgramShot before = TUndoHistory::Before(*prg);
  change(prg, rng);
  return h.Record(std::move(before), *prg);
}

class UndoSequences : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(UndoSequences, UndoAndRedoPassEveryStateByteForByte) {
  std::mt19937 rng(15);
  auto prg = StartProgram();
  TUndoHistory h;
  std::vector<std::string> states = {ProgramFileBytes(*prg)};
  for (const std::string& name : GetParam()) {
    const bool recorded = Apply(h, prg, Changes().at(name), rng);
    const std::string now = ProgramFileBytes(*prg);
    // A step is recorded exactly when the file bytes changed. A change that was refused or had
    // nothing to do must return false and adds no state.
    EXPECT_EQ(recorded, now != states.back()) << name;
    if (recorded) states.push_back(now);
  }
  ASSERT_EQ(h.UndoCount() + 1, static_cast<int>(states.size()));
  // states[0] is the program at the start and states[i] the one after step i, so undoing step i
  // must give states[i - 1].
  for (std::size_t i = states.size() - 1; i > 0; --i) {
    ASSERT_TRUE(h.CanUndo());
    h.Undo(*prg);
    EXPECT_EQ(ProgramFileBytes(*prg), states[i - 1]) << "after undoing step " << i;
  }
  EXPECT_FALSE(h.CanUndo());
  for (std::size_t i = 1; i < states.size(); ++i) {
    ASSERT_TRUE(h.CanRedo());
    h.Redo(*prg);
    EXPECT_EQ(ProgramFileBytes(*prg), states[i]) << "after redoing step " << i;
  }
  EXPECT_FALSE(h.CanRedo());
}

INSTANTIATE_TEST_SUITE_P(
    Table, UndoSequences,
    ::testing::Values(std::vector<std::string>{"type", "type", "edit", "delete-line", "erase-by-number"},
                      std::vector<std::string>{"renum", "renum-copy", "renum", "basis"},
                      std::vector<std::string>{"cut", "insert", "cut-area", "insert", "insert"},
                      std::vector<std::string>{"cut-area", "cut-area", "cut-area", "type", "insert"},
                      std::vector<std::string>{"grow", "renum", "cut", "grow"},
                      std::vector<std::string>{"download", "edit", "import", "renum", "basis", "basis"},
                      std::vector<std::string>{"import", "cut-area", "download", "type"}));

TEST(UndoHistory, RandomChangesUndoneAndRedoneInAnyOrder) {
  std::mt19937 rng(1997);
  auto prg = StartProgram();
  TUndoHistory h;
  std::vector<const TChange*> kinds;
  for (const auto& [name, change] : Changes()) kinds.push_back(&change);
  // The states reachable by undo and redo, and where the program stands.
  std::vector<std::string> states = {ProgramFileBytes(*prg)};
  std::size_t at = 0;
  std::ptrdiff_t saved = 0;
  int undone = 0, redone = 0, recorded = 0;
  for (int i = 0; i < 600; ++i) {
    const int what = Pick(rng, 10);
    // A move that is not possible falls through to the next condition, so a draw of 0 or 1 with
    // nothing to undo may become a redo or a new change.
    if (what < 2 && h.CanUndo()) {
      h.Undo(*prg);
      --at;
      ++undone;
    } else if (what < 4 && h.CanRedo()) {
      h.Redo(*prg);
      ++at;
      ++redone;
    } else if (what == 4) {
      h.MarkSaved();
      saved = static_cast<std::ptrdiff_t>(at);
    } else if (Apply(h, prg, *kinds[static_cast<std::size_t>(Pick(rng, static_cast<int>(kinds.size())))], rng)) {
      // A new step cuts off everything that could be redone, so the states after the current one
      // go before the new one is added.
      states.resize(at + 1);
      states.push_back(ProgramFileBytes(*prg));
      ++at;
      ++recorded;
      // at already counts the new step, so at - 1 is where the branch began. If state 5 was saved
      // and the change came after undoing to 3, at is 4 and 5 > 3: the saved state is out of reach
      // and no position may count as saved. A save at 3 or earlier stays valid.
      if (saved > static_cast<std::ptrdiff_t>(at) - 1) saved = -1;  // its branch is gone
    }
    ASSERT_EQ(ProgramFileBytes(*prg), states[at]) << "move " << i;
    ASSERT_EQ(h.CanUndo(), at > 0);
    ASSERT_EQ(h.CanRedo(), at + 1 < states.size());
    ASSERT_EQ(h.AtSaved(), saved == static_cast<std::ptrdiff_t>(at)) << "move " << i;
  }
  // The run went through every kind of move many times.
  EXPECT_GT(recorded, 200);
  EXPECT_GT(undone, 50);
  EXPECT_GT(redone, 20);
}

TEST(UndoHistory, ARefusedChangeLeavesNoStep) {
  auto prg = StartProgram();
  TUndoHistory h;
  RenDlgRec r;
  r.QAnfZ = 100;
  r.QEndZ = 110;
  r.ZAnfZ = 10;  // occupied
  TProgramShot before = TUndoHistory::Before(*prg);
  TBlockErrorRecorder err;
  bool modified = false;
  Renum(*prg, r, err, modified);
  EXPECT_EQ(err.Reason, reZiel);
  EXPECT_FALSE(h.Record(std::move(before), *prg));
  EXPECT_FALSE(h.CanUndo());
}

TEST(UndoHistory, UndoTellsTheRowOfTheFirstChangedLine) {
  auto prg = StartProgram();  // rows: 4 lines, separator, 2 lines
  TUndoHistory h;
  std::mt19937 rng(1);
  Apply(
      h, prg, [](auto& p, auto&) { InsertInto(*p, 1, "7 RESTORE 7"); }, rng);
  EXPECT_EQ(h.Undo(*prg), 6);
  EXPECT_EQ(h.Redo(*prg), 6);
  Apply(
      h, prg, [](auto& p, auto&) { p->SetBasisAdr(0x9000); }, rng);
  // A new base address changes no line, so there is no row to go to, though the step itself is
  // undone.
  EXPECT_EQ(h.Undo(*prg), std::nullopt);
  EXPECT_EQ(prg->BasisAdr, DefaultBasisAdr);
}

TEST(UndoHistory, SavedStateFollowsUndoAndRedo) {
  auto prg = StartProgram();
  TUndoHistory h;
  std::mt19937 rng(2);
  EXPECT_TRUE(h.AtSaved());
  Apply(h, prg, Changes().at("type"), rng);
  EXPECT_FALSE(h.AtSaved());
  h.MarkSaved();
  Apply(h, prg, Changes().at("renum"), rng);
  EXPECT_FALSE(h.AtSaved());
  h.Undo(*prg);
  // The mark belongs to a position in the history: going back to it counts as saved, going past it
  // in either direction does not.
  EXPECT_TRUE(h.AtSaved());
  h.Undo(*prg);
  EXPECT_FALSE(h.AtSaved());
  h.Redo(*prg);
  EXPECT_TRUE(h.AtSaved());
}

TEST(UndoHistory, KeepsTheNewestStepsWithinItsLimits) {
  auto prg = StartProgram();
  TUndoHistory few(5);
  std::mt19937 rng(3);
  for (int i = 0; i < 8; ++i)
    Apply(
        few, prg, [i](auto& p, auto&) { InsertInto(*p, 0, std::to_string(200 + i) + " END"); }, rng);
  EXPECT_EQ(few.UndoCount(), 5);
  while (few.CanUndo()) few.Undo(*prg);
  EXPECT_EQ(prg->Area(0)->Count(), 4 + 3);

  // The second argument limits the bytes held. The newest step is kept even when it exceeds that
  // limit, so the last change can still be undone.
  TUndoHistory small(1000, 1);  // room for no step at all: the newest stays
  for (int i = 0; i < 3; ++i)
    Apply(
        small, prg, [i](auto& p, auto&) { InsertInto(*p, 0, std::to_string(300 + i) + " END"); }, rng);
  EXPECT_EQ(small.UndoCount(), 1);
}

TEST(UndoHistory, HundredStepsAtLeast) {
  auto prg = StartProgram();
  TUndoHistory h;
  std::mt19937 rng(4);
  const std::string first = ProgramFileBytes(*prg);
  for (int i = 0; i < 150; ++i)
    Apply(
        h, prg, [i](auto& p, auto&) { InsertInto(*p, 0, std::to_string(1000 + i) + " END"); }, rng);
  // The default limits must not drop any of these small steps, since the program has to return to
  // its very first bytes.
  EXPECT_EQ(h.UndoCount(), 150);
  while (h.CanUndo()) h.Undo(*prg);
  EXPECT_EQ(ProgramFileBytes(*prg), first);
}

// A renumbering of every line keeps one copy of the lines, not more.
TEST(UndoHistory, AFullRenumberStepHoldsLessThanTwiceTheProgram) {
  auto prg = std::make_unique<TBasicProgram>();
  for (int i = 1; i <= 16380; ++i)
    prg->Area(0)->AtInsert(i - 1, NewLine(std::to_string(i) + " PRINT \"ZEILE\";A:GOTO " + std::to_string(i)));
  TUndoHistory h;
  TProgramShot before = TUndoHistory::Before(*prg);
  RenDlgRec r;
  r.Modus = rnDiff - 1;
  // Numbers 1 to 16380 become 2 to 32760 in steps of 2. Every line gets a new number and its GOTO
  // follows, so no line can be shared between the states before and after.
  r.ZAnfZ = 2;
  r.Diff = 2;
  TBlockErrorRecorder err;
  bool modified = false;
  Renum(*prg, r, err, modified);
  ASSERT_EQ(err.Count, 0);
  ASSERT_TRUE(h.Record(std::move(before), *prg));
  // The program itself holds the new lines, so the step needs only the old ones. Keeping both sets
  // would reach about twice the image length and fail here.
  EXPECT_LT(h.Bytes(), 2 * std::size_t{prg->ImageLength()});
  h.Undo(*prg);
  EXPECT_EQ(prg->Area(0)->LineAt(16379)->GetFullStr(), "16380:PRINT \"ZEILE\";A:GOTO 16380");
  // After the undo the step holds the lines for a redo instead, and the same bound must apply in
  // that direction.
  EXPECT_LT(h.Bytes(), 2 * std::size_t{prg->ImageLength()});
}

}  // namespace
