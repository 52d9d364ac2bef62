#include "lornum/render/Coordinates.h"

#include <cmath>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lornum/render/LayoutMetrics.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/Relayout.h"
#include "render/VisibleRows.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

class CoordinatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetScore();
    ResetVoiceNotation(1);
    SetZoomPercent(100);
    ScoreLeft = ScoreTop = ScreenMargin = LineShiftX = FirstLineIndent = LyricEntryLayout = 0;
    ScreenRowCount = 4;
    Settings[si::LineSettingsMode] = 0;
    Settings[si::FirstShownRow] = 0;
    RebuildVisibleRowMap();
    PrintMode = 0;
  }

  static void SetZoomPercent(int percent) {
    Zoom = static_cast<float>(percent) / 100.0f;
    ApplyZoomToGrid();
    ApplyZoomToPage();
    ApplyZoomToFonts();
    ApplyZoomToSpacing();
    RebuildVisibleRowMap();
    ApplyDefaultLineHeights();
  }
};

TEST_F(CoordinatesTest, WorkedNumbersAtFullSize) {
  EXPECT_EQ(ColumnWidth(4), 180);
  EXPECT_DOUBLE_EQ(HeaderWidth(4), 465.0);
  EXPECT_DOUBLE_EQ(ColumnToX(3, 4), 465 + 180 + 690);
  EXPECT_EQ(SlotToY(23, 0), 2880);
  EXPECT_EQ(SlotToY(23, 1), 4320);
  EXPECT_EQ(YToRow(0, 2160), 0);
  EXPECT_EQ(YToRow(0, 3599), 0);
  EXPECT_EQ(YToRow(0, 3600), 1);
  EXPECT_EQ(YToRow(0, 5039), 1);
  EXPECT_FALSE(YToRow(0, 2159).has_value());
  EXPECT_EQ(YToSlot(0, 2880), 23);
  EXPECT_EQ(YToSlot(0, 2160), 11);
  EXPECT_EQ(YToSlot(0, 1600), 2);
  // No hit is no slot, never slot 0: above row 0's reach. The top edge of
  // a later band is that row's, for the slot as for the row.
  EXPECT_FALSE(YToSlot(0, 1000).has_value());
  EXPECT_EQ(YToSlot(0, 3600), 11);
  // A slot spacing of 0 divides nothing.
  const float spacing = SlotHeight;
  SlotHeight = 0;
  EXPECT_EQ(SlotToY(11, 1), SlotToY(23, 1));
  EXPECT_FALSE(YToSlot(0, 2880).has_value());
  SlotHeight = spacing;
}

// Column pitch, the x of the first note column on a later system and the
// y of the main note slot of the first row follow the zoom.
TEST_F(CoordinatesTest, ZoomScalesPitchAndPositions) {
  struct Case {
    int percent;
    std::int32_t pitch;
    double column3;
    std::int32_t slot23;
  };
  const Case cases[] = {
      {75, 135, 348.75 + 135 + 518, 1620 + 45 * (23 - 7)},
      {100, 180, 465 + 180 + 690, 2160 + 60 * (23 - 11)},
      {150, 270, 697.5 + 270 + 1035, 3240 + 90 * (23 - 15)},
  };
  for (const Case& c : cases) {
    SetZoomPercent(c.percent);
    SCOPED_TRACE(c.percent);
    EXPECT_EQ(ColumnWidth(4), c.pitch);
    EXPECT_DOUBLE_EQ(ColumnToX(3, 4), c.column3);
    EXPECT_EQ(SlotToY(23, 0), c.slot23);
    EXPECT_EQ(YToSlot(0, c.slot23), 23);
    EXPECT_EQ(XToColumn(ColumnToX(20, 4), 4), 20);
  }
}

// Every point from half a pitch left of a column's x up to (not including)
// half a pitch right of it hits that column, in the first system too.
TEST_F(CoordinatesTest, HitTestsAgreeWithDrawing) {
  FirstLineIndent = 10;
  for (std::int32_t row : {0, 4}) {
    const double pitch = ColumnWidth(row) - (row == 0 ? FirstLineIndent : 0);
    for (std::int32_t c = FirstNoteColumn; c < ColumnCount; ++c) {
      const double x = ColumnToX(c, row);
      EXPECT_EQ(XToColumn(x - pitch / 2, row), c) << "row " << row << " column " << c;
      EXPECT_EQ(XToColumn(x + pitch / 2 - 1, row), c) << "row " << row << " column " << c;
    }
  }
  // The first system ends where the others end.
  EXPECT_NEAR(ColumnToX(ColumnCount - 1, 0), ColumnToX(ColumnCount - 1, 4), 1e-6);
}

TEST_F(CoordinatesTest, KeySignatureWidensTheHeaderOfItsSystem) {
  Settings[si::VoiceCount] = 2;
  ScoreGrid.At(FirstColumn, 5, 3).AccidentalCode = -3;
  EXPECT_DOUBLE_EQ(HeaderWidth(2), 465.0 + 450);
  EXPECT_EQ(ColumnWidth(2), 172);
  EXPECT_DOUBLE_EQ(HeaderWidth(4), 465.0);
  // Points over the key signature select the first column.
  EXPECT_EQ(XToColumn(ColumnToX(FirstColumn, 3) - 2 * ColumnWidth(3), 3), FirstColumn);
  // A hidden row's key does not count unless every row is shown.
  RowInfo[3].RowKind = 1;
  EXPECT_DOUBLE_EQ(HeaderWidth(2), 465.0);
  Settings[si::LineSettingsMode] = 1;
  EXPECT_DOUBLE_EQ(HeaderWidth(2), 465.0 + 450);
}

TEST_F(CoordinatesTest, FirstShownRowIsLaidOutAsAFullSizeRow) {
  for (int r = 0; r < 40; ++r) RowInfo[r].RowHeight = 2000;
  Settings[si::FirstShownRow] = 4;
  EXPECT_EQ(SlotToY(23, 4), 2880);
  EXPECT_EQ(SlotToY(23, 5), 2160 + 720 + 1000 + 60 * (23 - RowCentreSlotOffset(1)));
  // A tall row puts low slots beyond 44; the hit test clamps them.
  RowInfo[5].RowHeight = 8000;
  RowInfo[6].RowHeight = 8000;
  EXPECT_EQ(YToSlot(4, SlotToY(23, 5)), 23);
  EXPECT_EQ(YToSlot(4, SlotToY(23, 5) + 1800), 44);
}

TEST_F(CoordinatesTest, PrintingClampsToThePage) {
  PageTable.assign(1, PrintedPage{0, 7, 8});
  PrintPageIndex = 0;
  PrintPageHeight = 5000;
  PrintModeScope printing(1, nullptr);
  EXPECT_EQ(VisibleRowCount(), 8);
  EXPECT_EQ(SlotToY(23, 3), 5000 - 1400);
  EXPECT_EQ(FractionalSlotToY(23, 3), 5000 - 600);
}

TEST_F(CoordinatesTest, HiddenRowsLeaveTheDisplayList) {
  Settings[si::VoiceCount] = 4;
  RowInfo[1].RowKind = 1;
  RebuildVisibleRowMap();
  EXPECT_EQ(GridRowOfDisplayRow(0), 0);
  EXPECT_EQ(GridRowOfDisplayRow(1), 2);
  EXPECT_EQ(GridRowOfDisplayRow(2), 3);
  EXPECT_EQ(GridRowOfDisplayRow(3), 4);
  EXPECT_EQ(RowInfo[0].SystemRowCount, 3);
  EXPECT_EQ(RowInfo[2].SystemRowIndex, 2);
  EXPECT_EQ(DisplayRowOfGridRow(1), 0);
  Settings[si::LineSettingsMode] = 1;
  RebuildVisibleRowMap();
  EXPECT_EQ(GridRowOfDisplayRow(1), 1);
}

TEST_F(CoordinatesTest, TrimEmptyPagesKeepsPagesWithNotes) {
  Settings[si::LastRow] = 47;
  ScoreGrid.ResizeRows(47 + 16);
  ScoreGrid.At(10, 45, 40).SymbolCode = 4;
  ScoreGrid.At(10, 46, 40).SymbolCode = 1;
  TrimEmptyPages();
  EXPECT_EQ(Settings.Int(si::LastRow), 15);
  ScoreGrid.At(10, 23, 5).SymbolCode = -1;
  ScoreGrid.At(10, 46, 5).SymbolCode = 1;
  TrimEmptyPages();
  EXPECT_EQ(Settings.Int(si::LastRow), 15);
}

}  // namespace
}  // namespace lor
