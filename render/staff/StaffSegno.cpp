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
#include "render/staff/MarkClearance.h"
#include "render/staff/MarkRoom.h"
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
// Slots of blank kept across from the ink beside it: every mark keeps half
// a slot (MarkClearance.h), the sign half a slot more, so that no stem or
// digit stands close by it and reads as one with it.
constexpr double kMoreAcrossSlots = 0.5;
// Slots of blank kept under it from its staff's top line (the line's pen
// within it), and from a mark of its row (a fermata, a dynamic) that
// reaches under it.
constexpr double kBlankOverStaffSlots = 1;
constexpr double kBlankOverMarksSlots = 1;

double PaperSize() { return kPaperPoints * FontScale; }

// The top in twips of the marks of the row that stand over its staff
// (over `line`) and reach under [left, right] and under `top`, the top of
// the sign, with a blank; far below the page where none does.
double MarksUnderSignTop(std::int32_t row, std::int32_t displayIndex, double left, double right, double top,
                         double line, double blank) {
  double marksTop = 1e9;
  for (std::int32_t column = FirstNoteColumn; column <= ColumnCount; ++column) {
    if (!ScoreGrid.InRange(column, kSlotOccupancy, row) || ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode == 0)
      continue;
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
      if (!IsRoomMark(ScoreGrid.Get(column, s, row).SymbolCode)) continue;
      const std::optional<InkBox> mark = RoomMarkInk(column, s, row, displayIndex);
      if (mark && mark->right >= left && mark->left <= right && mark->top < line && mark->bottom + blank > top)
        marksTop = std::min(marksTop, mark->top);
    }
  }
  return marksTop;
}

double Rise(std::int32_t column, std::int32_t displayIndex, const InkBox& ink) {
  const double rise = SegnoRiseOverNotes(column, displayIndex, ink);
  return rise + RiseOverEndingBrackets(GridRowOfDisplayRow(displayIndex), displayIndex, ink.left, ink.right,
                                       ink.bottom - rise, kBlankOverBracket);
}

}  // namespace

double StaffSegnoScreenY(std::int32_t column, double x, double barTop, std::int32_t displayIndex) {
  const double y = barTop - kScreenOverTop;
  const InkBox ink = StaffGlyphInk(staff_glyph::kSegno);
  return y - Rise(column, displayIndex, {x + ink.left, y + ink.top, x + ink.right, y + ink.bottom});
}

double SegnoRiseOverNotes(std::int32_t column, std::int32_t displayIndex, const InkBox& ink) {
  const std::int32_t row = GridRowOfDisplayRow(displayIndex);
  if (row < 0 || !ScoreGrid.InRange(column, kSlotBarLine, row)) return 0;
  const double h = SlotHeight > 0 ? SlotHeight : 1.0;
  const double line = SlotToY(kSlotStaffTopLine, displayIndex);
  double rise = IsStaffLine(row) != 0 ? std::max(0.0, ink.bottom + kBlankOverStaffSlots * h - line) : 0.0;
  const double x = ColumnToX(column, row), across = kMoreAcrossSlots * h;
  const InkBox fromLine{ink.left - across - x, ink.top - line, ink.right + across - x, ink.bottom - line};
  rise = std::max(rise, (kSlotStaffTopLine - SlotClearOfNotes(column, kSlotStaffTopLine, row, fromLine, false)) * h);
  const double blank = kBlankOverMarksSlots * h;
  const double marks =
      MarksUnderSignTop(row, displayIndex, ink.left - across, ink.right + across, ink.top - rise, line, blank);
  return std::max(rise, ink.bottom + blank - marks);
}

StaffSegnoCell StaffSegnoOnPaper(Surface& target, std::int32_t column, double x, double barTop,
                                 std::int32_t displayIndex) {
  StaffSegnoCell cell;
  cell.size = PaperSize();
  cell.left = x - GlyphWidthTwips(target, kStaffMusicFace, cell.size, kGlyph) / 2;
  cell.top = barTop - kPaperOverTop;
  const InkBox ink = GlyphInkTwips(target, kStaffMusicFace, cell.size, kGlyph);
  cell.top -= Rise(column, displayIndex,
                   {cell.left + ink.left, cell.top + ink.top, cell.left + ink.right, cell.top + ink.bottom});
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
      const StaffSegnoCell cell =
          StaffSegnoOnPaper(*PrintTarget, column, ColumnToX(column, row), barTop, displayIndex);
      const InkBox glyph = GlyphInkTwips(*PrintTarget, kStaffMusicFace, cell.size, kGlyph);
      ink = {cell.left + glyph.left, cell.top + glyph.top, cell.left + glyph.right, cell.top + glyph.bottom};
    } else {
      const double x = BarLineX(column, row);
      const double y = StaffSegnoScreenY(column, x, barTop, displayIndex);
      const InkBox glyph = StaffGlyphInk(staff_glyph::kSegno);
      ink = {x + glyph.left, y + glyph.top, x + glyph.right, y + glyph.bottom};
    }
    if (ink.right >= left && ink.left <= right) top = std::min(top.value_or(ink.top), ink.top);
  }
  return top;
}

}  // namespace lor
