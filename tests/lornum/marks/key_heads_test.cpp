// Lornum's head cells of staff rows and the key text of numbered rows.
#include "core/Occupancy.h"
#include "core/ScoreTables.h"
#include "lornum/marks/KeyTables.h"
#include "lornum/render/OutputDevice.h"
#include "marks/BarLines.h"
#include "marks/KeyTables.h"
#include "platform/RecordingSurface.h"
#include "playback/PerformanceCompiler.h"
#include "tests/marks/MarksFixture.h"

namespace lor {
namespace {

using namespace lornum;

using KeyTablesTest = MarksTest;

TEST_F(KeyTablesTest, HeadCellsCountOnceInTheirColumn) {
  Settings[si::VoiceCount] = 2;
  VoiceNotation[0] = 0;  // voice 0 on a staff, voice 1 numbered
  VoiceNotation[1] = 1;
  VoiceKeyCodes[0] = 2;
  WriteStaffHeadCells(-3);
  const ScoreCell& staffHead = ScoreGrid.Get(FirstColumn, kHeadCellSlot, 2);
  EXPECT_EQ(staffHead.SymbolCode, kCodeKeySignature);
  EXPECT_EQ(staffHead.DegreeBit, 2);
  EXPECT_EQ(staffHead.AccidentalCode, -3);
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, kHeadCellSlot, 1).SymbolCode, 0);

  WriteStaffHeadCells(1);
  MarkStaffHeadCells(0);
  MarkStaffHeadCells(0);
  EXPECT_EQ(OccupancyOf(FirstColumn, 0), 1);
  EXPECT_EQ(OccupancyOf(FirstColumn, 1), 0);
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, kHeadCellSlot, 0).AccidentalCode, 0);

  // The key text is the page redraw's to draw at the row head; nothing
  // lands at the picture's leftover text position.
  RecordingSurface picture(400, 400);
  Pic0 = &picture;
  EXPECT_EQ(KeyTextFromSharps(-2, 1), 0);  // 1=bB
  Pic0 = nullptr;
  EXPECT_TRUE(picture.Calls().empty());
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, kHeadCellSlot, 1).SymbolCode, kCodeKeySignature);
  EXPECT_EQ(KeyTextFromSharps(9, 1), 0);  // no such key: the byte stays
  EXPECT_EQ(KeyTextFromSharps(1, 1), 9);  // 1=G
  EXPECT_EQ(OccupancyOf(FirstColumn, 1), 1);

  ApplyStaffHeadCells(19, 0, 2, 4);
  EXPECT_EQ(OccupancyOf(FirstColumn, 0), 4);
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, kHeadCellSlot, 0).AccidentalCode, 2);
}

TEST_F(KeyTablesTest, AKeyMarkerTransposesTheNumberedDegrees) {
  Settings[si::BarsPerLine] = 0;
  AddBarLines();
  EXPECT_EQ(KeyTextFromSharps(1, 0), 9);  // 1=G
  Note(5, 0).DegreeBit = 1;               // "1"
  Note(7, 0).DegreeBit = 16;              // "5"
  CompileScore();
  EXPECT_EQ(ScoreGrid.Get(5, 23, 0).MidiKey, 67);
  EXPECT_EQ(ScoreGrid.Get(7, 23, 0).MidiKey, 74);
}

}  // namespace
}  // namespace lor
