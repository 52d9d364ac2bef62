#include "render/staff/StaffSegno.h"

#include <algorithm>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/VisibleRows.h"
#include "render/staff/BarRoom.h"
#include "render/staff/EndingLabel.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffTarget.h"

namespace lor {

namespace {

constexpr auto kGlyph = static_cast<std::uint8_t>(staff_glyph::kSegno);
constexpr double kScreenOverTop = 130;
constexpr double kPaperOverTop = 700;
constexpr double kPaperPoints = 20;
// Twips kept between the segno and an ending's bracket under it.
constexpr double kBlankOverBracket = 45;

double PaperSize() { return kPaperPoints * FontScale; }

double Rise(std::int32_t displayIndex, double left, double right, double bottom) {
  return RiseOverEndingBrackets(GridRowOfDisplayRow(displayIndex), displayIndex, left, right, bottom,
                                kBlankOverBracket);
}

}  // namespace

double StaffSegnoScreenY(double x, double barTop, std::int32_t displayIndex) {
  const double y = barTop - kScreenOverTop;
  const InkBox ink = StaffGlyphInk(staff_glyph::kSegno);
  return y - Rise(displayIndex, x + ink.left, x + ink.right, y + ink.bottom);
}

StaffSegnoCell StaffSegnoOnPaper(Surface& target, double x, double barTop, std::int32_t displayIndex) {
  StaffSegnoCell cell;
  cell.size = PaperSize();
  cell.left = x - GlyphWidthTwips(target, kStaffMusicFace, cell.size, kGlyph) / 2;
  cell.top = barTop - kPaperOverTop;
  const InkBox ink = GlyphInkTwips(target, kStaffMusicFace, cell.size, kGlyph);
  cell.top -= Rise(displayIndex, cell.left + ink.left, cell.left + ink.right, cell.top + ink.bottom);
  return cell;
}

std::optional<double> StaffSegnosTop(std::int32_t displayIndex, double left, double right) {
  const std::int32_t row = GridRowOfDisplayRow(displayIndex);
  if (row < 0) return std::nullopt;
  const double barTop = SlotToY(kSlotStaffTopLine, displayIndex);
  std::optional<double> top;
  for (std::int32_t column = FirstColumn; column <= ColumnCount; ++column) {
    if (!ScoreGrid.InRange(column, kSlotBarLine, row) ||
        ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode != kCodeSegno)
      continue;
    InkBox ink;
    if (Printing()) {
      const StaffSegnoCell cell = StaffSegnoOnPaper(*PrintTarget, ColumnToX(column, row), barTop, displayIndex);
      const InkBox glyph = GlyphInkTwips(*PrintTarget, kStaffMusicFace, cell.size, kGlyph);
      ink = {cell.left + glyph.left, cell.top + glyph.top, cell.left + glyph.right, cell.top + glyph.bottom};
    } else {
      const double x = BarLineX(column, row);
      const double y = StaffSegnoScreenY(x, barTop, displayIndex);
      const InkBox glyph = StaffGlyphInk(staff_glyph::kSegno);
      ink = {x + glyph.left, y + glyph.top, x + glyph.right, y + glyph.bottom};
    }
    if (ink.right >= left && ink.left <= right) top = std::min(top.value_or(ink.top), ink.top);
  }
  return top;
}

}  // namespace lor
