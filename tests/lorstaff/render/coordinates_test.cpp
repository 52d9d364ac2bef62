// Lorstaff's conversions between grid positions and twips: the row head
// with its key signature, the indented first system, lyric entry's fixed
// columns, and hit tests that find what drawing placed.
#include "lorstaff/render/Coordinates.h"

#include <cmath>
#include <cstdlib>

#include "core/GridGrowth.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/VisibleRows.h"

#include <gtest/gtest.h>

namespace lor {

using lorstaff::HeaderWidth;

namespace {

constexpr double kPlainColumn = (10375.0 - 465.0) / 55.0;

class StaffCoordinatesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InstallEngineHooks();
    TextFontFace = "宋体";
    DigitFontFace = "黑体";
    InitGlobals();
  }

  void SetUp() override {
    ResetScore();
    Settings[si::VoiceCount] = 1;
    Settings[si::LineSettingsMode] = 0;
    Settings[si::FirstShownRow] = 0;
    ScoreLeft = ScoreTop = ScreenMargin = LineShiftX = FirstLineIndent = LyricEntryLayout = 0;
    ScreenRowCount = 6;
    PrintMode = 0;
    PrintPageDrawn = 0;
    RebuildVisibleRowMap();
  }

  static void SetKey(std::int32_t row, std::int16_t sharps) {
    ScoreGrid.At(FirstColumn, 5, row).AccidentalCode = sharps;
  }
};

// A row of a later system with no key: the clef at the margin, then a
// 465-twip head and 55 equal columns sharing the rest of the line.
TEST_F(StaffCoordinatesTest, PlainRowFromTheMarginOn) {
  ScreenMargin = 100;
  ScoreLeft = 50;
  LineShiftX = -30;
  const double start = 100 + 50 - 30 + 690;
  EXPECT_DOUBLE_EQ(ColumnToX(FirstColumn, 4), start);
  EXPECT_DOUBLE_EQ(ColumnToX(3, 4), start + 465 + kPlainColumn);
  EXPECT_DOUBLE_EQ(ColumnToX(56, 4), start + 465 + 54 * kPlainColumn);
  EXPECT_EQ(ColumnWidth(4), 180);
  // Unrounded columns: the line ends where the layout put it.
  EXPECT_NEAR(ColumnToX(57, 4), start + 10375, 1e-9);
}

// The widest key of a system widens the head of all its rows, which set
// it after the clef's 420 twips at 150 twips an accidental; a hidden
// row's key counts only while every row is shown.
TEST_F(StaffCoordinatesTest, WidestKeyOfTheSystemWidensItsHead) {
  Settings[si::VoiceCount] = 2;
  SetKey(3, -4);
  SetKey(2, 1);
  for (std::int32_t row : {2, 3}) {
    EXPECT_DOUBLE_EQ(HeaderWidth(row), 420 + 600 + 45);
    EXPECT_DOUBLE_EQ(ColumnToX(4, row) - ColumnToX(3, row), (10375.0 - 1065) / 55);
  }
  EXPECT_DOUBLE_EQ(HeaderWidth(4), 465);
  EXPECT_DOUBLE_EQ(ColumnToX(3, 4) - ColumnToX(FirstColumn, 4), 465 + kPlainColumn);
  RowInfo[3].RowKind = 1;
  EXPECT_DOUBLE_EQ(HeaderWidth(2), 420 + 150 + 45);
  Settings[si::LineSettingsMode] = 1;
  EXPECT_DOUBLE_EQ(HeaderWidth(2), 420 + 600 + 45);
}

// The first system starts further right with narrower columns, so that the
// last note column lies where it lies on every other system (within the
// share of a column that the time signature's room takes).
TEST_F(StaffCoordinatesTest, FirstSystemIsIndented) {
  Settings[si::VoiceCount] = 2;
  FirstLineIndent = 20;
  for (std::int32_t row : {0, 1}) {
    EXPECT_DOUBLE_EQ(ColumnToX(FirstColumn, row), ColumnToX(FirstColumn, 2) + 1080);
    EXPECT_NEAR(ColumnToX(56, row), ColumnToX(56, 2), 7.5) << "row " << row;
  }
}

// The first system's head holds the time signature after the key, its
// digits (up to two of them) and a staff space before the first note
// column's head; the later systems have none.
TEST_F(StaffCoordinatesTest, FirstSystemHeadMakesRoomForTheTimeSignature) {
  struct Case {
    int numerator, denominator, key;
  };
  for (const Case& k : {Case{4, 4, 0}, Case{2, 4, -4}, Case{12, 8, 2}, Case{6, 8, 0}}) {
    Settings[si::MeterNumerator] = static_cast<float>(k.numerator);
    Settings[si::MeterDenominator] = static_cast<float>(k.denominator);
    SetKey(0, static_cast<std::int16_t>(k.key));
    SetKey(4, static_cast<std::int16_t>(k.key));
    const int digits = k.numerator >= 10 ? 2 : 1;
    const double keyEnd = k.key != 0 ? 420 + 120 * std::abs(k.key) : 420;
    const double firstHead = ColumnToX(FirstNoteColumn, 0) - ColumnToX(FirstColumn, 0);
    // A gap, the digits, a staff space and half a head at least.
    EXPECT_GE(firstHead, keyEnd + 60 + 200 * digits + 120 + 82) << k.numerator << "/" << k.denominator;
    EXPECT_GT(HeaderWidth(0), HeaderWidth(4));
  }
}

// Lyric entry lays the notes out in 180-twip columns; the hit test keeps
// the row's own columns.
TEST_F(StaffCoordinatesTest, LyricEntryDrawsFixedColumns) {
  LyricEntryLayout = 1;
  EXPECT_DOUBLE_EQ(ColumnToX(13, 4) - ColumnToX(3, 4), 1800);
  EXPECT_DOUBLE_EQ(FractionalColumnToX(3.5f, 4) - ColumnToX(3, 4), 90);
  const double ownFirstColumn = ColumnToX(FirstColumn, 4) + HeaderWidth(4);
  EXPECT_EQ(XToColumn(ownFirstColumn + 10 * kPlainColumn, 4), 12);
}

// In lyric entry every system sets its columns where the first system,
// whose head also holds the time signature, sets them: the systems line up
// and none runs further right than the first. A later system whose key
// needs a wider head keeps it, its key clear of the first note.
TEST_F(StaffCoordinatesTest, LyricEntrySetsTheSystemsOnOneGrid) {
  Settings[si::VoiceCount] = 2;
  SetKey(6, 5);
  LyricEntryLayout = 1;
  auto offset = [](std::int32_t column, std::int32_t row) {
    return ColumnToX(column, row) - ColumnToX(FirstColumn, row);
  };
  for (std::int32_t row : {1, 2, 3, 5})
    for (std::int32_t column : {FirstNoteColumn, 20, ColumnCount}) {
      SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
      EXPECT_DOUBLE_EQ(offset(column, row), offset(column, 0));
    }
  for (std::int32_t row : {0, 6})
    EXPECT_LT(lorstaff::RowHeadInkEnd(row), ColumnToX(FirstNoteColumn, row) - 90) << "row " << row;
  EXPECT_GT(offset(FirstNoteColumn, 6), offset(FirstNoteColumn, 0));
  LyricEntryLayout = 0;
  EXPECT_LT(offset(FirstNoteColumn, 2), offset(FirstNoteColumn, 0)) << "the page keeps each system's own head";
}

// A fractional position between two columns lies between their x; the head
// column itself is the left end of the row.
TEST_F(StaffCoordinatesTest, FractionalColumnsInterpolate) {
  FirstLineIndent = 10;
  for (std::int32_t row : {0, 4}) {
    EXPECT_DOUBLE_EQ(FractionalColumnToX(static_cast<float>(FirstColumn), row), ColumnToX(FirstColumn, row));
    EXPECT_DOUBLE_EQ(FractionalColumnToX(7.0f, row), ColumnToX(7, row));
    EXPECT_DOUBLE_EQ(FractionalColumnToX(7.5f, row), (ColumnToX(7, row) + ColumnToX(8, row)) / 2);
  }
}

// Every point from half a column left of a column's x to half a column right of it hits that column, on indented and keyed rows too;
// points over the key signature give the head column.
TEST_F(StaffCoordinatesTest, HitTestFindsTheDrawnColumn) {
  Settings[si::VoiceCount] = 2;
  FirstLineIndent = 15;
  SetKey(0, 3);
  SetKey(3, -2);
  for (std::int32_t row : {0, 1, 3}) {
    const double pitch = ColumnToX(FirstNoteColumn + 1, row) - ColumnToX(FirstNoteColumn, row);
    for (std::int32_t c = FirstNoteColumn; c < ColumnCount; ++c) {
      const double x = ColumnToX(c, row);
      EXPECT_EQ(XToColumn(x, row), c) << "row " << row << " column " << c;
      EXPECT_EQ(XToColumn(x - pitch / 2 + 0.5, row), c) << "row " << row << " column " << c;
      EXPECT_EQ(XToColumn(x + pitch / 2 - 0.5, row), c) << "row " << row << " column " << c;
    }
  }
  const double pitch = ColumnToX(4, 0) - ColumnToX(3, 0);
  const double head = ColumnToX(3, 0) - pitch;  // where column 2 would be
  EXPECT_EQ(XToColumn(head - 3 * pitch, 0), FirstColumn);
  EXPECT_EQ(XToColumn(head - 4 * pitch, 0), FirstColumn);  // truncated toward zero: column -1
  EXPECT_EQ(XToColumn(head - 5 * pitch, 0), FirstColumn - 4);
}

// Slots stack 60 twips apart around each row's middle line; the first shown
// row has half the base spacing above it, later rows half their own height.
TEST_F(StaffCoordinatesTest, SlotsAndRowsRoundTrip) {
  for (std::int32_t r = 0; r < 12; ++r) RowInfo[r].RowHeight = 1440 + 120 * (r % 3);
  Settings[si::FirstShownRow] = 2;
  RebuildVisibleRowMap();
  EXPECT_EQ(SlotToY(23, 2), 2160 + 720);
  EXPECT_EQ(SlotToY(25, 2), SlotToY(23, 2) + 120);
  for (std::int32_t row = 2; row < 2 + 6; ++row) {
    const std::int32_t top = SlotToY(23, row) - RowInfo[row].RowHeight / 2;
    for (std::int32_t slot = 13; slot <= 33; ++slot) {
      const std::int32_t y = SlotToY(slot, row);
      EXPECT_EQ(YToRow(2, y), row) << "row " << row << " slot " << slot;
      EXPECT_EQ(YToSlot(2, y), slot) << "row " << row << " slot " << slot;
    }
    if (row > 2) {
      EXPECT_EQ(YToRow(2, top + 1), row);
      // The band's top edge is the row's, for the slot as for the row: a
      // click there is not lost between two rows.
      EXPECT_EQ(YToRow(2, top), row);
      EXPECT_EQ(YToSlot(2, top), YToSlot(2, top + 1)) << "row " << row;
    }
  }
}

// On the first printed page the first row is laid out as on the screen;
// on later pages it takes its own height.
TEST_F(StaffCoordinatesTest, LaterPrintedPagesUseTheFirstRowsOwnHeight) {
  for (std::int32_t r = 0; r < 12; ++r) RowInfo[r].RowHeight = 1920;
  PageTable.assign(2, PrintedPage{0, 5, 6});
  PrintPageIndex = 1;
  PrintPageHeight = 16845;
  PrintModeScope printing(1, nullptr);
  PrintPageDrawn = 0;
  EXPECT_EQ(SlotToY(23, 0), 2160 + 720);
  EXPECT_EQ(FractionalSlotToY(23, 1), 2160 + 720 + 960 + 960);
  PrintPageDrawn = 1;
  EXPECT_EQ(SlotToY(23, 0), 2160 + 960);
  EXPECT_EQ(FractionalSlotToY(23, 1), 2160 + 960 + 960 + 960);
  // Near the page's bottom SlotToY stops 1400 twips above it,
  // FractionalSlotToY 600.
  PrintPageHeight = 5000;
  EXPECT_EQ(SlotToY(23, 1), 5000 - 1400);
  EXPECT_EQ(FractionalSlotToY(23, 1), 5000 - 600);
  PrintPageDrawn = 0;
}

// Rows the score grows by after the row heights were set (an import of a
// long piece, a scroll to the end) stand one below the other like the
// first ones, on the screen, in the hit test and on a printed page.
TEST_F(StaffCoordinatesTest, RowsTheScoreGrewByStandBelowEachOther) {
  Settings[si::VoiceCount] = 4;
  GrowScoreToRow(47);
  RowInfo[18].ExtraHeight = 300;
  RebuildVisibleRowMap();
  for (const std::int32_t first : {0, 16, 32}) {
    SCOPED_TRACE("first shown row " + std::to_string(first));
    Settings[si::FirstShownRow] = static_cast<float>(first);
    // A row's middle line lies its own height below the one above, to
    // the half slot its band's rounding takes.
    for (std::int32_t row = first + 1; row < first + 4; ++row) {
      const std::int32_t height = row == 18 ? RowSpacing + 300 : RowSpacing;
      EXPECT_NEAR(SlotToY(23, row) - SlotToY(23, row - 1), height, SlotHeight / 2) << "row " << row;
      EXPECT_EQ(YToRow(first, SlotToY(23, row)), row);
    }
  }
  PageTable.assign(1, PrintedPage{16, 19, 4});
  PrintPageIndex = 0;
  PrintPageHeight = 16845;
  PrintModeScope printing(1, nullptr);
  PrintPageDrawn = 1;
  Settings[si::FirstShownRow] = 16;
  EXPECT_EQ(SlotToY(23, 17) - SlotToY(23, 16), RowSpacing);
  PrintPageDrawn = 0;
}

}  // namespace
}  // namespace lor
