/*
 * Checks the functions that write codes and text into score cells, and what undo gives back
 * afterwards. Cells are prepared directly in the grid, an undo step is begun, a writer runs, and
 * the grid is read before and after the undo. Key accidentals, the return to an earlier tool and
 * the status panel texts are checked from the same shared grid, settings and tool state.
 */
#include <map>
#include <string>
#include <vector>

#include "EditFixture.h"
#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "edit/CellWriters.h"
#include "edit/StatusBar.h"
#include "edit/UndoCommands.h"

namespace lor {
namespace {

class CellWritersTest : public EditTest {
 protected:
  // Rows 0 to 15 make whole systems of n voices; with n = 4 there are four, starting at rows 0, 4,
  // 8 and 12.
  void Voices(int n) {
    Settings[si::VoiceCount] = static_cast<float>(n);
    Settings[si::LastRow] = 15;
  }
};

TEST_F(CellWritersTest, HeadColumnCodeGoesToTheVoiceInEverySystem) {
  Voices(4);
  const int head = FirstNoteColumn - 1;
  // Written straight into the grid, so the occupancy count of row 2 stays 0 although the cell is
  // filled.
  ScoreGrid.At(head, 20, 2).SymbolCode = 14;
  BeginUndoStep();
  PutSymbolAllSystems(head, 20, 6, 15);
  // Row 6 is the third voice of its system (6 mod 4 = 2), so the code lands in rows 2, 6, 10 and
  // 14.
  for (int row : {2, 6, 10, 14}) EXPECT_EQ(ScoreGrid.Get(head, 20, row).SymbolCode, 15) << row;
  EXPECT_EQ(ScoreGrid.Get(head, 20, 7).SymbolCode, 0);
  EXPECT_EQ(OccupancyOf(head, 2), 0) << "an occupied cell is not counted again";
  EXPECT_EQ(OccupancyOf(head, 6), 1);

  Undo();
  EXPECT_EQ(ScoreGrid.Get(head, 20, 2).SymbolCode, 14);
  EXPECT_EQ(ScoreGrid.Get(head, 20, 6).SymbolCode, 0);
  EXPECT_EQ(OccupancyOf(head, 6), 0);

  // With this setting on, the same call changes the given row and leaves the next system's row 10
  // empty.
  Settings[si::ClefAddManual] = 1;
  BeginUndoStep();
  PutSymbolAllSystems(head, 20, 6, 15);
  EXPECT_EQ(ScoreGrid.Get(head, 20, 6).SymbolCode, 15);
  EXPECT_EQ(ScoreGrid.Get(head, 20, 10).SymbolCode, 0);
  Settings[si::ClefAddManual] = 0;
}

TEST_F(CellWritersTest, SpanSymbolFillsTheRowsOfTheSystem) {
  Voices(4);
  BeginUndoStep();
  // Row 5 belongs to the system of rows 4 to 7; rows 3 and 8 are the neighbours that must stay
  // empty.
  PutSpanSymbol(4, 12, 5);
  PutVoltaMark(34, 14, 5, "1.2.");
  for (int row = 4; row <= 7; ++row) {
    EXPECT_EQ(ScoreGrid.Get(12, kSlotBarLine, row).SymbolCode, 4);
    EXPECT_EQ(ScoreGrid.Get(14, kSlotJumpMark, row).SymbolCode, 34);
    EXPECT_EQ(ScoreGrid.Get(14, kSlotJumpMark, row).CellText, "1.2.");
  }
  EXPECT_EQ(ScoreGrid.Get(12, kSlotBarLine, 3).SymbolCode, 0);
  EXPECT_EQ(ScoreGrid.Get(12, kSlotBarLine, 8).SymbolCode, 0);
  Undo();
  for (int row = 4; row <= 7; ++row) {
    // Comparing with a whole default cell also catches text or other fields that undo would leave
    // behind.
    EXPECT_EQ(ScoreGrid.Get(12, kSlotBarLine, row), ScoreCell{});
    EXPECT_EQ(ScoreGrid.Get(14, kSlotJumpMark, row), ScoreCell{});
  }
}

TEST_F(CellWritersTest, CodeOrTextIsRecordedForUndo) {
  ScoreGrid.At(10, 23, 0).SymbolCode = -1;
  ScoreGrid.At(10, 22, 0).SymbolCode = 60;
  BeginUndoStep();
  PutCellCodeOrText(10, 30, 0, "16");
  EXPECT_EQ(ScoreGrid.Get(10, 30, 0).SymbolCode, 16);
  // Text that is not a number goes to slot 20 and to the column's cells that already hold a code,
  // here 22, 23 and 30; the empty slot 21 gets none.
  PutCellCodeOrText(10, 20, 0, "357头");
  for (int slot : {20, 22, 23, 30}) EXPECT_EQ(ScoreGrid.Get(10, slot, 0).CellText, "357头") << slot;
  EXPECT_EQ(ScoreGrid.Get(10, 21, 0).CellText, "");
  Undo();
  for (int slot : {20, 22, 23, 30}) EXPECT_EQ(ScoreGrid.Get(10, slot, 0).CellText, "") << slot;
  EXPECT_EQ(ScoreGrid.Get(10, 30, 0).SymbolCode, 0);
}

TEST_F(CellWritersTest, KeyAccidentalsRepeatEveryOctave) {
  ScoreGrid.At(FirstColumn, 10, 0).SymbolCode = 8;
  ScoreGrid.At(FirstNoteColumn, 12, 0).SymbolCode = 9;
  std::vector<int> sharps, flats;
  for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
    const int a = ComputeKeyAccidentals(slot, 0);
    if (a > 0) sharps.push_back(slot);
    if (a < 0) flats.push_back(slot);
  }
  // Octaves are seven slots apart: the sharp at 10 gives 3, 17, 24 and 31, the flat at 12 gives
  // -2, 5, 19, 26 and 33.
  EXPECT_EQ(sharps, (std::vector<int>{3, 10, 17, 24, 31}));
  EXPECT_EQ(flats, (std::vector<int>{-2, 5, 12, 19, 26, 33}));
  EXPECT_EQ(ComputeKeyAccidentals(10, 1), 0) << "another row has its own key";
}

TEST_F(CellWritersTest, PreviousToolComesBackWithItsButton) {
  Key(34);
  Key(12);  // tuplet: a two-click tool, not remembered
  EXPECT_FALSE(ToolbarButtonPressed(34));
  RestorePreviousTool();
  EXPECT_TRUE(ToolbarButtonPressed(34));
  EXPECT_EQ(CurrentTool, 1);
  EXPECT_EQ(CursorId, 38);
  EXPECT_EQ(Settings.Int(si::LineToolMode), 0);

  ToolHistory = ToolRecord{"", 52, 114, 0};
  RestorePreviousTool();
  EXPECT_EQ(CurrentTool, 52);
}

TEST_F(CellWritersTest, StatusPanelsShowTempoMetreVoicesAndRows) {
  std::map<int, std::string> panels;
  EditorUi.SetStatusText = [&](int panel, const std::string& text) { panels[panel] = text; };
  EditorUi.RowScrollMax = [] { return 31; };
  Settings[si::Tempo] = 100;
  Settings[si::MeterNumerator] = 3;
  Settings[si::MeterDenominator] = 4;
  Settings[si::VoiceCount] = 2;
  // Rows count from 0 in the settings and from 1 in the panel.
  Settings[si::FirstShownRow] = 0;
  WriteStatusPanels();
  EXPECT_EQ(panels[2], "速度: 100");
  EXPECT_EQ(panels[3], "节奏: 3/ 4");
  EXPECT_EQ(panels[4], "共 2个声部");
  EXPECT_EQ(panels[5], "第 1行");
  EXPECT_EQ(panels[6], "共 31行");
}

}  // namespace
}  // namespace lor
