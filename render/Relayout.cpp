#include "render/Relayout.h"

#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/Settings.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/GlyphAtlas.h"
#include "render/RedrawPage.h"
#include "render/VisibleRows.h"

namespace lor {

std::function<void()> RelayoutWidgets;
std::function<void(std::int32_t)> ConvertScoreWidth;
std::function<void(std::int16_t)> SetHorizontalScrollMax;

void ApplyDefaultLineHeights() {
    const std::int32_t lastRow = Settings.Int(si::LastRow);
    for (std::int32_t i = 0; i <= lastRow; ++i) {
        const std::int32_t r = GridRowOfDisplayRow(i);
        if (!RowTable::Valid(r)) continue;
        RowInfo[r].RowHeight = RowInfo[r].ExtraHeight + RowSpacing;
    }
}

void Relayout() {
    for (std::size_t k = 0; k < RowOffsets.size(); ++k)
        RowOffsets[k] = WorkFurnitureRowTop + static_cast<std::int32_t>(k) * RowSpacing;
    if (RelayoutWidgets) RelayoutWidgets();
}

void RelayoutForPaper() {
    const std::int32_t oldColumns = ColumnCount;
    BuildGlyphAtlas();
    ColumnCount = DefaultColumnCount = PaperTable.PaperColumns + DefaultFirstNoteColumn;
    if (ConvertScoreWidth) ConvertScoreWidth(oldColumns);
    Relayout();
    ApplyDefaultLineHeights();
    if (Pic0 != nullptr && SetHorizontalScrollMax) {
        const double excess = PaperTable.PaperWidth + PaperTable.PaperLeftMargin - Pic0->Width();
        if (excess > 0) SetHorizontalScrollMax(static_cast<std::int16_t>(RoundHalfEven(excess / 300)));
    }
    RedrawPage(0);
}

}  // namespace lor
