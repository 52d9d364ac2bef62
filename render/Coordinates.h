// Conversions between grid positions (column, slot, row) and twips on the
// drawing surface, in both directions. Horizontal functions take grid rows,
// vertical ones display rows (positions in VisibleRowMap). Nothing is
// cached: drawing and hit tests must agree to the twip.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace lor {

// Origin of the score area and the horizontal adjustments of the rows.
extern std::int32_t ScoreLeft;
extern std::int32_t ScoreTop;
extern std::int32_t ScreenMargin;     // left margin of the screen picture
extern std::int32_t LineShiftX;       // horizontal-spacing shift of all rows
extern std::int32_t FirstLineIndent;  // per-column indent of the first system
extern std::int32_t LyricEntryLayout; // 1 while lyric entry lays columns at 180 twips
extern std::int32_t ScreenRowCount;   // rows on the screen page (4 or 6)

// Printing state read by the vertical functions.
struct PrintedPage {
    std::int32_t firstRow = 0;
    std::int32_t lastRow = 0;
    std::int32_t rowCount = 0;
};
extern std::vector<PrintedPage> PageTable;
extern std::int32_t PrintPageIndex;
extern std::int32_t PrintPageHeight;
extern std::int32_t PrintPageDrawn;

// Each program defines these: lornum/render/Coordinates.cpp.
// The width of a note column of the row, twips.
std::int32_t ColumnWidth(std::int32_t row);
double ColumnToX(std::int32_t column, std::int32_t row);
double FractionalColumnToX(float column, std::int32_t row);
std::int32_t XToColumn(double x, std::int32_t row);
std::int32_t SlotToY(double slot, std::int32_t displayRow);
std::optional<std::int32_t> YToRow(std::int32_t start, double y);
// The slot under y, -3..44, in the band of the display row that holds it;
// nothing when y lies in no row's band.
std::optional<std::int32_t> YToSlot(double start, double y);
// True when a music slot of the column in that row holds a note.
bool ColumnHasNote(std::int32_t column, std::int32_t row);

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
