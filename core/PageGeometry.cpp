/*
 * Gives the page geometry its storage and starting values; these are plain mutable globals, so
 * drawing or editing code sees whatever was written last.
 */
#include "core/PageGeometry.h"

namespace lor {

std::int32_t FirstColumn = 2;
std::int32_t FirstNoteColumn = 3;
std::int32_t ColumnCount = 57;
float NominalColumnWidth = 180.0f;
float SlotHeight = 60.0f;
std::int32_t RowSpacingBase = 1440, RowSpacing = 1440;
std::int32_t FirstRowTop = 2160;
std::int32_t FirstLineIndent = 0;

float WorkArcSpanFactor = 3.0f;
std::int16_t WorkFurnitureRowTop = 2580;
std::int16_t WorkPointerRowOffset = 1020;
std::int16_t WorkPlacementRowOffset = 3060;

std::int32_t WorkPageWidth = 11910, WorkPageHeight = 16845, WorkLineWidth = 10375, WorkBaseLineWidth = 10375,
             WorkFooterBand = 1245, WorkLeftMargin = 690, WorkSecondMargin = 690;

float FontScale = 1.0f;
std::int32_t CompactStyle = 0;
// Each slot starts with an empty face and size 0 until it is filled.
std::array<FontSlot, 11> FontSlots;
std::int32_t DigitHalfHeight = 0;

}  // namespace lor
