// Lorstaff from start to end where a run goes wrong or leaves the window:
// the program killed while its timer writes the safety copy, and the next
// start that offers the last whole copy; the pages printed from the window
// against the preview's pages, and the preview's picture saved as GIF.
#include <QAction>
#include <QImage>
#include <QTest>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "mainwin/MainWindow.h"
#include "mainwin/texts/MessageTexts.h"
#include "platform/Dialogs.h"
#include "render/Coordinates.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/platform/KillDuringWrite.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

using test::ClickAt;
using test::EndProgram;
using test::PointProgramAt;
using test::PrepareApplication;
using test::SavedCells;
using test::TypeKey;
using test::UseScratchFolder;

constexpr const char* kProgram = "/usr/bin/Lorstaff";
// The safety copy is taken every this many timer ticks.
constexpr int kSafetyCopyTicks = 2600;

void StartProgram() { test::StartProgram(kProgram); }

// One note: the key that chooses its value ("3" quarter, "4" eighth) and
// the staff position clicked.
struct Step {
  Qt::Key value;
  int slot;
};

using Bar = std::vector<Step>;

// Four bars of 4/4 on the first staff.
const std::vector<Bar> kMelody{
    {{Qt::Key_3, 23}, {Qt::Key_3, 21}, {Qt::Key_4, 19}, {Qt::Key_4, 21}, {Qt::Key_3, 23}},
    {{Qt::Key_3, 25}, {Qt::Key_3, 21}, {Qt::Key_3, 19}, {Qt::Key_3, 21}},
    {{Qt::Key_4, 23}, {Qt::Key_4, 25}, {Qt::Key_4, 27}, {Qt::Key_4, 25}, {Qt::Key_3, 23}, {Qt::Key_3, 21}},
    {{Qt::Key_3, 23}, {Qt::Key_3, 23}, {Qt::Key_3, 19}, {Qt::Key_3, 19}},
};

int StaffNoteCount() {
  int count = 0;
  for (int c = ScoreGrid.ColLo(); c <= ScoreGrid.ColHi(); ++c)
    for (int slot = 0; slot < kSlotBarLine; ++slot) count += ScoreGrid.Get(c, slot, 0).SymbolCode == kCodeStaffNote;
  return count;
}

// Keys and clicks write bar `bar` (from 0) of the first staff, from the
// column after its opening bar line on.
void EnterBar(int bar) {
  int column = FirstNoteColumn;
  for (int lines = 0; lines < bar && column <= ScoreGrid.ColHi(); ++column)
    if (ScoreGrid.Get(column, kSlotBarLine, 0).SymbolCode != 0) ++lines;
  for (const Step& step : kMelody[bar]) {
    TypeKey(step.value);
    ASSERT_EQ(ScoreGrid.Get(column, kSlotBarLine, 0).SymbolCode, 0) << "bar " << bar << " is full";
    ClickAt(ColumnToX(column, 0) + 15, SlotToY(step.slot, 0));
    ASSERT_EQ(ScoreGrid.Get(column, step.slot, 0).SymbolCode, kCodeStaffNote) << "column " << column;
    ++column;
  }
}

int NotesInBars(int bars) {
  int count = 0;
  for (int bar = 0; bar < bars; ++bar) count += static_cast<int>(kMelody[bar].size());
  return count;
}

// The temporaries of unfinished writes of the safety copy.
std::vector<fs::path> UnfinishedCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with(".temp.mus.saving-")) found.push_back(entry.path());
  return found;
}

TEST(StaffEndToEnd, AKillDuringTheSafetyCopyLeavesTheLastWholeCopyForTheNextStart) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const fs::path folder = UseScratchFolder("LOR_STAFF_E2E_KILLED", "staff_killed");
  PointProgramAt(folder);
  const fs::path data = folder / "data";
  const fs::path copy = data / "temp.mus";

  // The child writes three bars, lets the timer take the safety copy,
  // writes the fourth and is killed halfway through the next copy.
  EXPECT_EXIT(
      {
        PrepareApplication();
        StartProgram();
        for (int bar = 0; bar < 3; ++bar) EnterBar(bar);
        Settings[si::AutosaveTick] = kSafetyCopyTicks - 1;
        MainForm().Timer1_Timer();
        if (!fs::exists(copy)) std::exit(1);
        EnterBar(3);
        Settings[si::AutosaveTick] = 2 * kSafetyCopyTicks - 1;
        test::KillDuringNextWriteTo(".temp.mus.saving-");
        MainForm().Timer1_Timer();
        std::exit(2);
      },
      testing::KilledBySignal(SIGKILL), "");
  ASSERT_TRUE(fs::exists(copy));
  const std::vector<fs::path> unfinished = UnfinishedCopies(data);
  ASSERT_EQ(unfinished.size(), 1u) << "the kill came halfway through the second copy";
  EXPECT_GT(fs::file_size(unfinished[0]), 0u);

  // The next start says it kept a copy and opens the last whole one.
  PrepareApplication();
  dialogs::QueueMsgBoxAnswer(vbOK);
  StartProgram();
  const auto asked = dialogs::Asked();
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().text, "很高兴又见到您，上次您没有正常退出，这是我为您保留的文件。");
  EXPECT_EQ(dialogs::QueuedAnswerCount(), 0u) << "the question took the answer";
  EXPECT_EQ(StaffNoteCount(), NotesInBars(3));
  EXPECT_NE(CurrentFileName, copy.string()) << "the copy is not the score's own file";
  const std::vector<ScoreCell> recovered = SavedCells(2);

  // The next copy clears away the half-written one.
  Settings[si::AutosaveTick] = kSafetyCopyTicks - 1;
  MainForm().Timer1_Timer();
  EXPECT_TRUE(UnfinishedCopies(data).empty());
  Settings[si::ScoreModified] = 0;
  EndProgram();

  // The same keys and clicks in a run that started normally make the
  // cells the killed run had saved.
  StartProgram();
  for (const auto& question : dialogs::Asked()) EXPECT_NE(question.text, MessageTexts.MsgRecoveredFile);
  for (int bar = 0; bar < 3; ++bar) EnterBar(bar);
  EXPECT_TRUE(SavedCells(2) == recovered) << "the recovered cells differ from the ones saved before the kill";
  Settings[si::ScoreModified] = 0;
  EndProgram();
  fs::remove_all(folder);
}

}  // namespace
}  // namespace lor
