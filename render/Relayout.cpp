/*
 * Derives row heights and furniture row offsets from RowSpacing and holds the callbacks through
 * which the main window follows.
 */
#include "render/Relayout.h"

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/Settings.h"
#include "render/VisibleRows.h"

namespace lor {

std::function<void()> RelayoutWidgets;
std::function<void(std::int32_t)> ConvertScoreWidth;
std::function<void(std::int16_t)> SetHorizontalScrollMax;

void ApplyDefaultLineHeights() {
    const std::int32_t lastRow = Settings.Int(si::LastRow);
    for (std::int32_t i = 0; i <= lastRow; ++i) {
        // Heights are stored by grid row, so the display row is mapped first.
        const std::int32_t r = GridRowOfDisplayRow(i);
        if (!RowTable::Valid(r)) continue;
        RowInfo[r].RowHeight = RowInfo[r].ExtraHeight + RowSpacing;
    }
}

void Relayout() {
    for (std::size_t k = 0; k < RowOffsets.size(); ++k)
        RowOffsets[k] = WorkFurnitureRowTop + static_cast<std::int32_t>(k) * RowSpacing;
    // Called last, once the new offsets are in place for the widgets.
    if (RelayoutWidgets) RelayoutWidgets();
}

}  // namespace lor
