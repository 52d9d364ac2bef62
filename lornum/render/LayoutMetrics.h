// Lornum's layout values: the zoom, the zoom-independent defaults of the
// grid, page and fonts with the steps that scale them into the working
// geometry (core/PageGeometry.h), the paper sizes of the layout centre and
// the pen widths of the drawing.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/PageGeometry.h"

namespace lor::lornum {

// Scale factor: 1.0 = 100 %.
extern float Zoom;
extern std::int32_t HeaderBaseWidth;

// Grid defaults, before the zoom.
extern std::int32_t DefaultFirstColumn;
extern std::int32_t DefaultFirstNoteColumn;
extern std::int32_t DefaultColumnCount;
extern float DefaultColumnWidth;
extern float DefaultSlotHeight;
extern std::int32_t DefaultFirstRowTop;
extern float ArcSpanFactor;
extern std::int16_t FurnitureRowTop;
extern std::int16_t PointerRowOffset;
extern std::int16_t PlacementRowOffset;

// Page defaults (from the paper), before the zoom.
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

// Font defaults, before the zoom.
extern std::array<FontSlot, 11> DefaultFontSlots;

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
void ApplyZoomToFonts();
void SetDefaultSpacing();
void ApplyZoomToSpacing();

}  // namespace lor::lornum
