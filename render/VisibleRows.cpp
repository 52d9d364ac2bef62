/*
 * Translates between grid rows and the rows actually drawn, and cuts empty pages off the end of
 * the score. RebuildVisibleRowMap walks the grid rows once and fills both maps together with each
 * system's row counts in RowInfo; the two lookup functions then only read the maps. The maps are a
 * snapshot, so they need a rebuild after the last row, the row kinds, the voice count or the
 * show-all setting changes.
 */
#include "render/VisibleRows.h"

#include "core/CoreHooks.h"
#include "core/PageGeometry.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"

namespace lor {

std::vector<std::int32_t> VisibleRowMap{-1, 0};
std::vector<std::int32_t> RowToDisplayRow{0};

std::int32_t GridRowOfDisplayRow(std::int32_t displayRow) {
    // Widened to 64 bits first, so adding 1 to the largest row number cannot overflow.
    const std::int64_t index = static_cast<std::int64_t>(displayRow) + 1;
    if (index < 0 || index >= static_cast<std::int64_t>(VisibleRowMap.size())) return displayRow;
    return VisibleRowMap[static_cast<std::size_t>(index)];
}

std::int32_t DisplayRowOfGridRow(std::int32_t row) {
    const std::int64_t index = static_cast<std::int64_t>(row) + 1;
    if (index < 0 || index >= static_cast<std::int64_t>(RowToDisplayRow.size())) return row;
    return RowToDisplayRow[static_cast<std::size_t>(index)];
}

namespace {

// At least 1, because the result is used as a divisor.
std::int32_t Voices() {
    const std::int32_t v = Settings.Int(si::VoiceCount);
    return v > 0 ? v : 1;
}

}  // namespace

void RebuildVisibleRowMap() {
    const std::int32_t n = Settings.Int(si::LastRow) + 18;
    const std::int32_t voices = Voices();
    const bool allRows = Settings[si::LineSettingsMode] != 0;
    VisibleRowMap.assign(static_cast<std::size_t>(n) + 2, 0);
    RowToDisplayRow.assign(static_cast<std::size_t>(n) + 2, 0);
    VisibleRowMap[0] = -1;
    // d is the display index of the latest shown row, -1 before there is one; c is the place,
    // counted from 1, of the next shown row within its system.
    std::int32_t d = -1;
    std::int32_t c = 1;
    for (std::int32_t r = 0; r <= n; ++r) {
        const bool shown = allRows || !RowTable::Valid(r) || RowInfo[r].RowKind == 0;
        if (shown) {
            ++d;
            VisibleRowMap[static_cast<std::size_t>(d) + 1] = r;
            // True on a system's last row: with 4 voices, row 3 gives 0 and row 4 gives 1. If c is
            // 4 and d is 7 there, display rows 4 to 7 get the indexes 0 to 3.
            if (r / voices != (r + 1) / voices) {
                for (std::int32_t k = d - c + 1, index = 0; k <= d; ++k, ++index) {
                    if (!RowTable::Valid(k)) continue;
                    RowInfo[k].SystemRowCount = c;
                    RowInfo[k].SystemRowIndex = index;
                }
                if (c >= 2 && RowTable::Valid(d)) RowInfo[d].RowReserved = 0;
                c = 1;
            } else {
                ++c;
            }
        }
        // A hidden row takes the index of the shown row before it: with row 1 of 0 to 2 hidden,
        // the entries are 0, 0, 1.
        RowToDisplayRow[static_cast<std::size_t>(r) + 1] = d < 0 ? 0 : d;
    }
}

namespace {

bool PageHasContent(std::int32_t firstRow) {
    for (std::int32_t row = firstRow; row < firstRow + 16; ++row) {
        for (std::int32_t c = FirstNoteColumn; c <= ColumnCount; ++c) {
            if (!ScoreGrid.InRange(c, 46, row)) continue;
            if (ScoreGrid.Get(c, 46, row).SymbolCode != 0 && ScoreGrid.Get(c, 45, row).SymbolCode == 0)
                return true;
        }
    }
    return false;
}

}  // namespace

// Works in pages of 16 rows from the end and stops at the first page with content; the first page
// stays even when empty. With a last row of 47 and nothing on rows 32 to 47, the last row becomes
// 31, the scroll maximum 32, and the grid is resized to 48 rows.
void TrimEmptyPages() {
    std::int32_t last = Settings.Int(si::LastRow);
    while (last >= 16) {
        const std::int32_t pageStart = (last / 16) * 16;
        if (PageHasContent(pageStart)) break;
        last -= 16;
    }
    // Rounds up to the end of the page, so a last row of 20 becomes 31.
    const std::int32_t lastRow = (last / 16 + 1) * 16 - 1;
    Settings[si::LastRow] = static_cast<float>(lastRow);
    const std::int32_t scrollMax = lastRow + 1;
    if (Hooks.SetScoreScroll) Hooks.SetScoreScroll(Settings.Int(si::FirstShownRow), scrollMax);
    ScoreGrid.ResizeRows(scrollMax + 16);
}

}  // namespace lor
