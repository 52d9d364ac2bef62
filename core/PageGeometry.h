// The working geometry of the score page that both editions read: grid
// columns, slot and row spacing, the row offsets, the line width and
// margins of the page, the font slots and the digit metrics. Each edition
// sets these values its own way (Lornum scales its defaults by the zoom);
// drawing, hit tests and editing read them from here.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lor {

// Grid columns: the first column of a row (row head), the first column
// that takes notes, and the column bound of a row.
extern std::int32_t FirstColumn;
extern std::int32_t FirstNoteColumn;
extern std::int32_t ColumnCount;

// Column width and slot height in twips; twips from one row to the next
// (RowSpacingBase before the layout centre's adjustment) and the top of the
// first row.
extern float NominalColumnWidth;
extern float SlotHeight;
extern std::int32_t RowSpacingBase, RowSpacing;
extern std::int32_t FirstRowTop;

// The rows a printed page is laid out for until the user chooses others.
inline constexpr std::int32_t kDefaultRowsPerPage = 8;

// How far each column of the first system stands indented, twips (a
// setting of the score, saved with it).
extern std::int32_t FirstLineIndent;

// How far an arc reaches per column it spans; the base of the four
// page-furniture rows; the vertical references of the pointer and of the
// placement routine.
extern float WorkArcSpanFactor;
extern std::int16_t WorkFurnitureRowTop;
extern std::int16_t WorkPointerRowOffset;
extern std::int16_t WorkPlacementRowOffset;

// The page in use, twips: its size, the width that a row's head and note
// columns share (and its value before the fine note spacing), the footer
// band and the two left margins.
extern std::int32_t WorkPageWidth, WorkPageHeight, WorkLineWidth, WorkBaseLineWidth, WorkFooterBand, WorkLeftMargin,
    WorkSecondMargin;

// Font sizes of the drawing are multiplied by this (1.0, or 0.8 in the
// compact style).
extern float FontScale;
// 1 while the compact layout style (closer slots, smaller fonts) is in force.
extern std::int32_t CompactStyle;

// Ten font settings, slots 1..10 (index 0 unused): 1 title, 2 lyrics,
// 3 digits, 4 and 5 music glyphs, 6..10 texts.
struct FontSlot {
  std::string face;
  float size = 0;  // slot 4 holds a whole number
  std::int32_t bold = 0;
};
extern std::array<FontSlot, 11> FontSlots;

// Half the height of "1" in the digit font, twips; set by MeasureFonts.
extern std::int32_t DigitHalfHeight;

// Each program defines these: lornum/render/LayoutMetrics.cpp,
// lornum/render/OutputDevice.cpp, lorstaff/render/LayoutMetrics.cpp,
// lorstaff/render/OutputDevice.cpp.
//
// The font slots back to the edition's default faces and sizes.
void SetDefaultFonts();
// After a score is loaded: a face that the system lacks is reported once
// and replaced by an installed one.
void ValidateFonts();
// Measures the digit font ("1") on the score picture for the digit metrics.
void MeasureFonts();

}  // namespace lor
