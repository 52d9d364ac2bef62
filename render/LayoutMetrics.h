// Program-wide layout values of the numbered edition: zoom, grid and page
// metrics, paper sizes, font settings and pen widths. Each value exists as
// a default and as a working copy scaled by Zoom, which the drawing reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lor {

// Scale factors.
extern float Zoom;            // 1.0 = 100 %
extern float FontScale;       // extra font-size factor of the wizard styles
extern std::int32_t HeaderBaseWidth;

// Grid metrics: defaults and working values.
extern std::int32_t DefaultFirstColumn, FirstColumn;
extern std::int32_t DefaultFirstNoteColumn, FirstNoteColumn;
extern std::int32_t DefaultColumnCount, ColumnCount;
extern float DefaultColumnWidth, NominalColumnWidth;
extern float DefaultSlotHeight, SlotHeight;
extern std::int32_t DefaultFirstRowTop, FirstRowTop;
extern std::int32_t RowSpacingBase, RowSpacing;
extern float ArcSpanFactor, WorkArcSpanFactor;
extern std::int16_t FurnitureRowTop, WorkFurnitureRowTop;
extern std::int16_t PointerRowOffset, WorkPointerRowOffset;
extern std::int16_t PlacementRowOffset, WorkPlacementRowOffset;

// Page metrics: defaults (from the paper) and working values.
struct PageMetrics {
    std::int32_t PageWidth = 0;
    std::int32_t PageHeight = 0;
    std::int32_t LineWidth = 0;
    std::int32_t BaseLineWidth = 0;
    std::int32_t FooterBand = 0;
    std::int32_t LeftMargin = 0;
    std::int32_t SecondMargin = 0;
};
extern PageMetrics PageDefaults;
extern std::int32_t WorkPageWidth, WorkPageHeight, WorkLineWidth, WorkBaseLineWidth,
    WorkFooterBand, WorkLeftMargin, WorkSecondMargin;

// The paper chosen in the layout window.
struct PaperSizes {
    std::int32_t PaperWidth = 0;
    std::int32_t PaperHeight = 0;
    std::int32_t PaperLineWidth = 0;
    std::int32_t PaperBaseLineWidth = 0;
    std::int32_t PaperFooterBand = 0;
    std::int32_t PaperLeftMargin = 0;
    std::int32_t PaperSecondMargin = 0;
    std::int32_t PaperRightMargin = 0;
    std::int32_t PaperColumns = 0;
};
extern PaperSizes PaperTable;
extern std::string PaperName;         // "A3", "A4", "16K", "大32K", "32K"
extern std::string PaperOrientation;  // "纵向" portrait, anything else landscape

// Ten font settings, slots 1..10 (index 0 unused).
struct FontSlot {
    std::string face;
    float size = 0;  // slot 4 holds a whole number
    std::int32_t bold = 0;
};
extern std::array<FontSlot, 11> DefaultFontSlots;
extern std::array<FontSlot, 11> FontSlots;

// Pen widths in device pixels, defaults and working values.
struct SpacingConstants {
    std::int32_t BarPenWidth1 = 1;
    std::int32_t BarPenWidth2 = 1;
    std::int32_t BarPenWidth3 = 2;
    std::int32_t BarPenWidth4 = 4;
    std::int32_t UnderlinePenWidth = 1;
    std::int32_t FurniturePenWidth = 1;
};
extern SpacingConstants DefaultSpacing;
extern SpacingConstants WorkSpacing;

void ResetZoom();
void SetDefaultGrid();
void ApplyZoomToGrid();
void SetDefaultPage();
void LookupPaperSize();
void ApplyPaperTable();
void ApplyZoomToPage();
void SetDefaultFonts();
void ApplyZoomToFonts();
void SetDefaultSpacing();
void ApplyZoomToSpacing();

// After a score is loaded: a working face of slots 1, 2, 3, 6, 7 or 8 that
// the system lacks is reported once and replaced by the text face (slots 1
// and 2) or the digit face, without bold.
void ValidateFonts();


}  // namespace lor
