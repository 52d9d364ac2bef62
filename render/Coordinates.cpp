/*
 * Holds the shared page and print state and the horizontal geometry of the rows. RowOrigin gives
 * the left edge common to all rows, FirstSystemShift adds the first system's indent, and
 * GridColumnX and GridXToColumn use both in opposite directions, so a change to one has to be
 * matched in the other.
 */
#include "render/Coordinates.h"

#include <algorithm>
#include <cstdlib>

#include "core/PageGeometry.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "platform/Rounding.h"
#include "render/PrintTarget.h"

namespace lor {

std::int32_t ScoreLeft = 0;
std::int32_t ScoreTop = 0;
std::int32_t ScreenMargin = 0;
std::int32_t LineShiftX = 0;
std::int32_t LyricEntryLayout = 0;
std::int32_t ScreenRowCount = 6;

std::vector<PrintedPage> PageTable;
std::int32_t PrintPageIndex = 0;
std::int32_t PrintPageHeight = 0;
std::int32_t PrintPageDrawn = 0;

std::int32_t VisibleRowCount() {
    if (PrintMode != 0) {
        if (PrintPageIndex >= 0 && static_cast<std::size_t>(PrintPageIndex) < PageTable.size())
            return PageTable[static_cast<std::size_t>(PrintPageIndex)].rowCount;
        // A page index outside PageTable counts as a page without rows.
        return 0;
    }
    return ScreenRowCount;
}

std::int16_t HeaderItemCount(std::int32_t row) {
    const std::int32_t voices = Settings.Int(si::VoiceCount);
    if (voices <= 0) return 0;
    const std::int32_t first = voices * (row / voices);
    const bool allRows = Settings[si::LineSettingsMode] != 0;
    std::int32_t widest = 0;
    for (std::int32_t r = first; r < first + voices; ++r) {
        if (!allRows && RowTable::Valid(r) && RowInfo[r].RowKind != 0) continue;
        if (!ScoreGrid.InRange(FirstColumn, kHeadCellSlot, r)) continue;
        // The size of the code counts, not its sign: rows with -3 and 2 give 3.
        widest = std::max<std::int32_t>(widest, std::abs(ScoreGrid.Get(FirstColumn, kHeadCellSlot, r).AccidentalCode));
    }
    return static_cast<std::int16_t>(widest);
}

bool InFirstSystem(std::int32_t row) {
    const std::int32_t voices = Settings.Int(si::VoiceCount);
    return voices <= 0 || row / voices < 1;
}

namespace {

// How far the rows of the first system start further right.
double FirstSystemShift(std::int32_t row) {
    if (!InFirstSystem(row)) return 0;
    // GridColumnX narrows each column by FirstLineIndent, and this shift gives the sum back at the
    // start: 40 columns at 10 twips move the row 400 to the right.
    return static_cast<double>(ColumnCount - FirstNoteColumn) * FirstLineIndent;
}

double RowOrigin() { return static_cast<double>(ScoreLeft) + WorkLeftMargin + ScreenMargin + LineShiftX; }

}  // namespace

double RowStartX(std::int32_t row) { return RowOrigin() + FirstSystemShift(row); }

double GridColumnX(double position, std::int32_t row, double headerWidth, double columnWidth) {
    const double pitch = InFirstSystem(row) ? columnWidth - FirstLineIndent : columnWidth;
    return headerWidth + (position - FirstColumn) * pitch + FirstSystemShift(row) + RowOrigin();
}

double LyricTextLeft(std::int32_t row) {
    const double first = ColumnToX(FirstNoteColumn, row);
    return first - (ColumnToX(FirstNoteColumn + 1, row) - first) / 2;
}

std::int32_t GridXToColumn(double x, std::int32_t row, double headerWidth, double columnWidth) {
    const double pitch = InFirstSystem(row) ? columnWidth - FirstLineIndent : columnWidth;
    const double left = x - RowOrigin() - headerWidth - FirstSystemShift(row);
    // Adding half a pitch before Fix cuts the fraction gives the nearest column: at pitch 200,
    // left 290 makes 1.95 and so 1, left 310 makes 2.05 and so 2. A pitch of 0 gives FirstColumn
    // instead of a division by zero.
    std::int32_t column = FirstColumn + (pitch != 0 ? Fix((left + pitch / 2) / pitch) : 0);
    const std::int32_t key = ScoreGrid.InRange(FirstColumn, kHeadCellSlot, row)
                                 ? std::abs(ScoreGrid.Get(FirstColumn, kHeadCellSlot, row).AccidentalCode)
                                 : 0;
    // The result is not limited otherwise, so callers can get columns below FirstColumn or beyond
    // ColumnCount.
    if (column >= FirstColumn - key && column <= FirstColumn) column = FirstColumn;
    return column;
}

bool IsNoteOrRestType(std::int32_t code) { return code == -1 || code == 1 || code == 2 || code == 3; }

bool IsStaffNoteCode(std::int32_t code) { return code == 5; }

std::int16_t IsOctaveMarkCode(std::int32_t code) { return (code >= 58 && code <= 63) ? 1 : 0; }

}  // namespace lor
