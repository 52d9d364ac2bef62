/*
 * Resets the column count from the paper table, converts the score from the old count, then lays
 * out and redraws everything from column 0.
 */
#include "lornum/render/Relayout.h"

#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/Settings.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/GlyphAtlas.h"
#include "render/RedrawPage.h"
#include "render/Relayout.h"
#include "render/VisibleRows.h"

namespace lor::lornum {

void RelayoutForPaper() {
  // Kept before ColumnCount is overwritten, since ConvertScoreWidth is handed the old count.
  const std::int32_t oldColumns = ColumnCount;
  BuildGlyphAtlas();
  ColumnCount = DefaultColumnCount = PaperTable.PaperColumns + DefaultFirstNoteColumn;
  if (ConvertScoreWidth) ConvertScoreWidth(oldColumns);
  Relayout();
  ApplyDefaultLineHeights();
  if (Pic0 != nullptr && SetHorizontalScrollMax) {
    const double excess = PaperTable.PaperWidth + PaperTable.PaperLeftMargin - Pic0->Width();
    // One scroll step per 300 of excess width: 1000 gives 3.33, rounded to 3.
    if (excess > 0) SetHorizontalScrollMax(static_cast<std::int16_t>(RoundHalfEven(excess / 300)));
  }
  RedrawPage(0);
}

}  // namespace lor::lornum
