// Conversions between grid positions (column, slot, row) and twips on the
// drawing surface, in both directions. Horizontal functions take grid rows,
// vertical ones display rows (positions in VisibleRowMap). Nothing is
// cached: drawing and hit tests must agree to the twip.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/PageGeometry.h"

namespace lor {

// Origin of the score area and the horizontal adjustments of the rows.
extern std::int32_t ScoreLeft;
extern std::int32_t ScoreTop;
extern std::int32_t ScreenMargin;     // left margin of the screen picture
extern std::int32_t LineShiftX;       // horizontal-spacing shift of all rows
extern std::int32_t LyricEntryLayout; // 1 while lyric entry lays columns at 180 twips
extern std::int32_t ScreenRowCount;   // rows on the screen page (4 or 6)

// Printing state read by the vertical functions.
struct PrintedPage {
    std::int32_t firstRow = 0;
    std::int32_t lastRow = 0;
    std::int32_t rowCount = 0;
    // The size the page's rows are drawn at: below 1 where the layout asks
    // for more rows on the page than fit at their size.
    double scale = 1.0;
};
extern std::vector<PrintedPage> PageTable;
extern std::int32_t PrintPageIndex;
extern std::int32_t PrintPageHeight;
extern std::int32_t PrintPageDrawn;

// Each program defines these: lornum/render/Coordinates.cpp,
// lorstaff/render/Coordinates.cpp, lorstaff/core/CellOps.cpp.
// The width of a note column of the row, twips.
std::int32_t ColumnWidth(std::int32_t row);
double ColumnToX(std::int32_t column, std::int32_t row);
double FractionalColumnToX(float column, std::int32_t row);
// Where a tie or slur of a staff row broken at a system's end starts again
// on the row: after the ink of the row head (clef, key, and the time where
// the row shows it).
double ArcRowStartX(std::int32_t row);
std::int32_t XToColumn(double x, std::int32_t row);
// True when a music slot of the column in that row holds a note.
bool ColumnHasNote(std::int32_t column, std::int32_t row);

// The horizontal geometry both programs share, given the row head's width
// and the column width that each program derives its own way. The rows of
// the first system start FirstLineIndent twips a column further right and
// have columns that much narrower, so the last column lies where it lies
// on the other systems.
//
// The x of the left end of the row's staff lines, where its clef goes.
double RowStartX(std::int32_t row);
// Whether the grid row belongs to the score's first system.
bool InFirstSystem(std::int32_t row);
// The x of a (possibly fractional) column position behind a row head of
// that width.
double GridColumnX(double position, std::int32_t row, double headerWidth, double columnWidth);
// The column whose centre is nearest to x; a point in the row head up to
// as many columns left of FirstColumn as the row's key has accidentals
// gives FirstColumn.
std::int32_t GridXToColumn(double x, std::int32_t row, double headerWidth, double columnWidth);

// Where a row's lyric text starts: half a note column left of the first
// note column, so that a syllable typed in the lyric box stands centred
// on its column.
double LyricTextLeft(std::int32_t row);

// The vertical conversions, the same in both programs (render/RowBands.cpp).
// The first shown row has half the base row spacing above its middle line
// on screen and on the first printed page; every other row half its own
// height.
std::int32_t SlotToY(double slot, std::int32_t displayRow);
// SlotToY for a display row given as an offset from FirstShownRow; while
// printing it stops 600 twips above the page's bottom (SlotToY 1400).
std::int32_t FractionalSlotToY(double slot, std::int32_t rowOffset);
// The slot on the top edge of the band of the row at that offset from
// FirstShownRow.
std::int32_t RowCentreSlotOffset(std::int32_t rowOffset);
// The same for the hit test, by display row: 0 while printing and above
// the first shown row.
std::int32_t RowCentreSlot(std::int32_t displayRow);
std::optional<std::int32_t> YToRow(std::int32_t start, double y);
// The slot under y, -3..44, in the band of the display row that holds it;
// nothing when y lies in no row's band.
std::optional<std::int32_t> YToSlot(double start, double y);

// The largest number of accidentals of a key signature among the rows of
// the row's system (only the normal rows unless every row is shown): the
// row head is that much wider on every row of the system.
std::int16_t HeaderItemCount(std::int32_t row);

// The display rows of the page: on screen the rows that fit the window,
// while printing the current page's row count.
std::int32_t VisibleRowCount();

bool IsNoteOrRestType(std::int32_t code);
bool IsStaffNoteCode(std::int32_t code);
std::int16_t IsOctaveMarkCode(std::int32_t code);

}  // namespace lor
