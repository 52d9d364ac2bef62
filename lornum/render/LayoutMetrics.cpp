/*
 * Holds Lornum's unscaled layout defaults and turns them into the working grid, page, font and pen
 * values. The Set and paper functions change only defaults; the ApplyZoom functions then compute
 * the working values from them and Zoom, so a new default or zoom shows only after the matching
 * ApplyZoom call. Each pass starts from the defaults again, so rounding does not build up over
 * repeated zooms. A paper goes through LookupPaperSize, ApplyPaperTable and ApplyZoomToPage, in
 * that order.
 */
#include "lornum/render/LayoutMetrics.h"

#include "core/CoreHooks.h"
#include "core/ProgramState.h"
#include "platform/Dialogs.h"
#include "platform/Rounding.h"

namespace lor::lornum {

float Zoom = 1.0f;
// Stays unscaled, since HeaderWidth multiplies it by Zoom itself.
std::int32_t HeaderBaseWidth = 120;

std::int32_t DefaultFirstColumn = 2;
std::int32_t DefaultFirstNoteColumn = 3;
std::int32_t DefaultColumnCount = 57;
float DefaultColumnWidth = 180.0f;
float DefaultSlotHeight = 60.0f;
std::int32_t DefaultFirstRowTop = 2160;
float ArcSpanFactor = 3.0f;
std::int16_t FurnitureRowTop = 2580;
std::int16_t PointerRowOffset = 1020;
std::int16_t PlacementRowOffset = 3060;

PageMetrics PageDefaults{11910, 16845, 10375, 10375, 1245, 690, 690};

PaperSizes PaperTable;
std::string PaperName = "A4";
std::string PaperOrientation = "纵向";

std::array<FontSlot, 11> DefaultFontSlots;

SpacingConstants DefaultSpacing;
SpacingConstants WorkSpacing;

namespace {

// The scaled value must still fit 16 bits: 3060, the largest default passed here, does so up to a
// zoom of about 10.7.
std::int16_t Scale16(std::int16_t base) {
  return static_cast<std::int16_t>(RoundHalfEven(static_cast<float>(base) * Zoom));
}

std::int32_t Scale32(std::int32_t base) {
  return static_cast<std::int32_t>(RoundHalfEven(static_cast<double>(Zoom) * base));
}

}  // namespace

// Working values keep the old zoom until the ApplyZoom functions run again.
void ResetZoom() {
  Zoom = 1.0f;
  HeaderBaseWidth = 120;
}

// Repeats the initial values above, so a changed default has to be changed in both places.
// RowSpacingBase is set here too, for ApplyZoomToGrid to scale.
void SetDefaultGrid() {
  DefaultFirstColumn = 2;
  DefaultFirstNoteColumn = 3;
  DefaultColumnCount = 57;
  DefaultColumnWidth = 180.0f;
  DefaultSlotHeight = 60.0f;
  DefaultFirstRowTop = 2160;
  RowSpacingBase = 1440;
  ArcSpanFactor = 3.0f;
  FurnitureRowTop = 2580;
  PointerRowOffset = 1020;
  PlacementRowOffset = 3060;
}

// Column numbers and the arc factor are copied as they are; only lengths take the zoom. At 1.5 a
// slot of 60 becomes 90 and a row spacing of 1440 becomes 2160.
void ApplyZoomToGrid() {
  FirstColumn = DefaultFirstColumn;
  FirstNoteColumn = DefaultFirstNoteColumn;
  ColumnCount = DefaultColumnCount;
  WorkArcSpanFactor = ArcSpanFactor;
  SlotHeight = Zoom * DefaultSlotHeight;
  NominalColumnWidth = Zoom * DefaultColumnWidth;
  WorkFurnitureRowTop = Scale16(FurnitureRowTop);
  WorkPointerRowOffset = Scale16(PointerRowOffset);
  WorkPlacementRowOffset = Scale16(PlacementRowOffset);
  FirstRowTop = Scale32(DefaultFirstRowTop);
  RowSpacing = Scale32(RowSpacingBase);
}

// The page until a paper is applied. It is not the A4 row of the paper table, which gives a line
// of 10630 and a left margin of 490.
void SetDefaultPage() { PageDefaults = PageMetrics{11910, 16845, 10375, 10375, 1245, 690, 690}; }

void ApplyZoomToPage() {
  WorkPageWidth = Scale32(PageDefaults.PageWidth);
  WorkPageHeight = Scale32(PageDefaults.PageHeight);
  WorkLineWidth = Scale32(PageDefaults.LineWidth);
  WorkBaseLineWidth = Scale32(PageDefaults.BaseLineWidth);
  WorkFooterBand = Scale32(PageDefaults.FooterBand);
  WorkLeftMargin = Scale32(PageDefaults.LeftMargin);
  WorkSecondMargin = Scale32(PageDefaults.SecondMargin);
}

namespace {

struct PaperRow {
  const char* name;
  std::int32_t width, height, left, right, columns;
};

// Portrait and landscape sizes; the line width is the width less both margins.
constexpr PaperRow kPortrait[] = {
    {"A3", 16845, 23820, 1380, 1380, 76}, {"A4", 11910, 16845, 490, 790, 54}, {"16K", 11060, 14746, 390, 430, 54},
    {"大32K", 8422, 11910, 460, 460, 54}, {"32K", 7656, 11060, 427, 427, 54},
};
// Not the portrait rows with their sides swapped: margins and column counts differ, and 16K has
// another long side.
constexpr PaperRow kLandscape[] = {
    {"A3", 23820, 16845, 976, 976, 108},  {"A4", 16845, 11910, 690, 690, 76}, {"16K", 15313, 11060, 690, 690, 76},
    {"大32K", 11910, 8422, 460, 460, 76}, {"32K", 11060, 7656, 427, 427, 76},
};

}  // namespace

// A paper name found in neither table leaves PaperTable as it was.
void LookupPaperSize() {
  const bool portrait = PaperOrientation == "纵向";
  // Both tables must have the same number of rows. With different lengths the conditional would
  // yield a pointer, which a range-for cannot walk.
  for (const PaperRow& row : portrait ? kPortrait : kLandscape) {
    if (PaperName != row.name) continue;
    PaperTable.PaperWidth = row.width;
    PaperTable.PaperHeight = row.height;
    PaperTable.PaperLeftMargin = row.left;
    PaperTable.PaperRightMargin = row.right;
    // Upright A4 gives 11910 - 490 - 790 = 10630.
    PaperTable.PaperLineWidth = row.width - row.left - row.right;
    PaperTable.PaperBaseLineWidth = PaperTable.PaperLineWidth;
    // The second margin takes the left one, not the right: 490 on upright A4, where the right is
    // 790.
    PaperTable.PaperSecondMargin = row.left;
    PaperTable.PaperColumns = row.columns;
    // Every paper keeps the page number and its notice lines above its
    // foot; upright 16K has a band of its own, the others A4's.
    PaperTable.PaperFooterBand = portrait && PaperName == "16K" ? 1145 : 1245;
    return;
  }
}

// The right margin and the column count stay in PaperTable; the right margin counts here only
// through the line width.
void ApplyPaperTable() {
  PageDefaults.PageWidth = PaperTable.PaperWidth;
  PageDefaults.PageHeight = PaperTable.PaperHeight;
  PageDefaults.LineWidth = PaperTable.PaperLineWidth;
  PageDefaults.BaseLineWidth = PaperTable.PaperBaseLineWidth;
  PageDefaults.FooterBand = PaperTable.PaperFooterBand;
  PageDefaults.LeftMargin = PaperTable.PaperLeftMargin;
  PageDefaults.SecondMargin = PaperTable.PaperSecondMargin;
}

void ApplyZoomToFonts() {
  // Slot 0 is skipped, as SetDefaultFonts gives it no default.
  for (std::size_t i = 1; i < FontSlots.size(); ++i) {
    FontSlots[i].face = DefaultFontSlots[i].face;
    FontSlots[i].bold = DefaultFontSlots[i].bold;
    FontSlots[i].size = Zoom * DefaultFontSlots[i].size;
  }
  // Replaces the size the loop gave slot 4 with a whole number. At a zoom of 0.83 its 20 becomes
  // 17, while slot 5 keeps 16.6.
  FontSlots[4].size = static_cast<float>(RoundHalfEven(static_cast<double>(Zoom) * DefaultFontSlots[4].size));
}

void SetDefaultSpacing() { DefaultSpacing = SpacingConstants{}; }

void ApplyZoomToSpacing() {
  WorkSpacing.BarPenWidth1 = Scale32(DefaultSpacing.BarPenWidth1);
  WorkSpacing.BarPenWidth2 = Scale32(DefaultSpacing.BarPenWidth2);
  WorkSpacing.BarPenWidth3 = Scale32(DefaultSpacing.BarPenWidth3);
  WorkSpacing.BarPenWidth4 = Scale32(DefaultSpacing.BarPenWidth4);
  WorkSpacing.UnderlinePenWidth = Scale32(DefaultSpacing.UnderlinePenWidth);
  WorkSpacing.FurniturePenWidth = Scale32(DefaultSpacing.FurniturePenWidth);
}

}  // namespace lor::lornum

namespace lor {

using namespace lornum;

// The faces are read at the time of the call, so a later change of TextFontFace or DigitFontFace
// reaches these slots only when this runs again.
void SetDefaultFonts() {
  DefaultFontSlots[1] = {TextFontFace, 20, 0};
  DefaultFontSlots[2] = {TextFontFace, 10, 0};
  DefaultFontSlots[3] = {DigitFontFace, 15, 0};
  DefaultFontSlots[4] = {"Lorfontw1", 20, 0};
  DefaultFontSlots[5] = {"Lorfontw1", 20, 0};
  DefaultFontSlots[6] = {TextFontFace, 9, 0};
  DefaultFontSlots[7] = {TextFontFace, 12, 0};
  DefaultFontSlots[8] = {TextFontFace, 15, 0};
  DefaultFontSlots[9] = {TextFontFace, 7, 0};
  DefaultFontSlots[10] = {TextFontFace, 10, 0};
}

// Swaps missing faces in the working slots only. ApplyZoomToFonts copies the default faces back,
// so this check has to come after it. Without the hook nothing is checked.
void ValidateFonts() {
  if (!Hooks.FontFaceInstalled) return;
  for (const std::size_t slot : {1u, 2u, 3u, 6u, 7u, 8u}) {
    FontSlot& font = FontSlots[slot];
    if (Hooks.FontFaceInstalled(font.face)) continue;
    MsgBox("无法找到字体" + DigitFontFace + "如果是office下的字体建议安装office2000字库");
    // Slots 1 and 2 fall back on the text face, and 3, 6, 7 and 8 on the digit face; the size is
    // kept.
    font.face = slot <= 2 ? TextFontFace : DigitFontFace;
    font.bold = 0;
  }
}

}  // namespace lor
