/*
 * Decides which bars show a number, draws a number beside its bar line, and reports the space the
 * numbers take so that other rows can keep clear. DrawBarNumber and BarNumbersInk share the number
 * filter, the font, the offsets and the box width, so a change to how a number is drawn must be
 * matched in how it is measured. BarNumbersInk checks the display option and the row itself, while
 * DrawBarNumber leaves both to its caller.
 */
#include "render/staff/BarNumber.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/PageOptions.h"
#include "render/VisibleRows.h"
#include "render/staff/BarRoom.h"
#include "render/staff/StaffTarget.h"

namespace lor {

namespace {

// Twips from the bar line's x and its top to the number's top-left corner,
// at the staff's scale.
constexpr double kLeftOfBar = 160;
constexpr double kAboveBar = 315;

// The number of the bar cell when it is one the style shows.
std::optional<std::int32_t> ShownNumber(std::int32_t column, std::int32_t slot, std::int32_t row) {
  if (!ScoreGrid.InRange(column, slot, row)) return std::nullopt;
  const std::int32_t n = RoundHalfEven(ScoreGrid.Get(column, slot, row).PlayLength);
  // An interval of 4 shows the multiples of 5, and 0 shows each bar. An interval of -1 would make
  // the divisor 0, so it shows none.
  if (BarNumberInterval + 1 == 0 || n % (BarNumberInterval + 1) != 0) return std::nullopt;
  return n;
}

void SelectNumberFont(Surface& s) {
  s.SetFontName(TextFontFace);
  s.SetFontSize(static_cast<float>(BarNumberPoints()));
}

// The box holds the number as printed, with its sign place.
double BoxWidth(double digitWidth, std::int32_t n) {
  // With a digit width of 100, number 12 gets 300: two digits and the sign place. The minus sign
  // is left out of the count because that place is already added.
  return digitWidth * (static_cast<double>(std::to_string(std::abs(n)).size()) + 1);
}

}  // namespace

bool BarNumbersShown() { return ShowBarNumbers == 1 && Settings[1183] == 0; }

bool CarriesBarNumbers(std::int32_t displayIndex) {
  const std::int32_t voices = VoicesPerSystem();
  // Display row 0 is accepted first, so the row above it is never looked up. With 2 voices and no
  // hidden rows, display row 2 qualifies (1 - 0) and row 3 does not (1 - 1).
  return displayIndex == 0 ||
         GridRowOfDisplayRow(displayIndex) / voices - GridRowOfDisplayRow(displayIndex - 1) / voices == 1;
}

void DrawBarNumber(double barX, double barTop, std::int32_t column, std::int32_t slot, std::int32_t row) {
  const std::optional<std::int32_t> n = ShownNumber(column, slot, row);
  if (!n) return;
  Surface& s = StaffSurface();
  const std::int32_t x = RoundHalfEven(barX - kLeftOfBar * StaffScale());
  const std::int32_t y = RoundHalfEven(barTop - kAboveBar * StaffScale());
  SelectNumberFont(s);
  s.SetCurrentX(x);
  s.SetCurrentY(y);
  s.PrintNumber(*n);
  if (BarNumberNoBox != 0) return;
  const double w = s.TextWidth("1");
  // The box starts half a digit right of the print position: with x 1000, a digit width of 100 and
  // number 12, it runs from 1050 to 1350 and is 200 high.
  s.Line(x + w / 2, y, x + w / 2 + BoxWidth(w, *n), y + 2 * w, LineShape::Box);
}

std::vector<InkBox> BarNumbersInk(std::int32_t row, std::int32_t displayRow) {
  std::vector<InkBox> boxes;
  if (!BarNumbersShown() || !CarriesBarNumbers(displayRow)) return boxes;
  if (!ScoreGrid.InRange(FirstColumn, kSlotBarLine, row) || !ScoreGrid.InRange(ColumnCount, kSlotBarLine, row))
    return boxes;
  Surface& s = StaffSurface();
  // Must come before the measuring, as the text widths and heights depend on the selected font;
  // the surface keeps this font afterwards.
  SelectNumberFont(s);
  const double w = s.TextWidth("1");
  const double y = SlotToY(kSlotStaffTopLine, displayRow) - kAboveBar * StaffScale();
  for (std::int32_t column = FirstColumn; column <= ColumnCount; ++column) {
    if (ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode == 0) continue;
    const std::int16_t code = ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode;
    if (!EndsBar(code) || code == kCodeRowStartBar) continue;
    const std::optional<std::int32_t> n = ShownNumber(column, kSlotBarLine, row);
    if (!n) continue;
    // Lornum draws over the bar's column, Lorstaff over its line, which
    // may stand left of it.
    const double at = ColumnToX(column, row), line = BarLineX(column, row);
    const std::string text = Surface::NumberText(*n);
    const double width = std::max(w / 2 + BoxWidth(w, *n), s.TextWidth(text));
    // Covers both possible positions: at scale 1, with the column at 5000 and the line at 4950,
    // the box runs from 4790 to 4840 plus the width. The width and height allow for the frame even
    // when BarNumberNoBox leaves it out.
    boxes.push_back({std::min(at, line) - kLeftOfBar * StaffScale(), y,
                     std::max(at, line) - kLeftOfBar * StaffScale() + width,
                     y + std::max(2 * w, s.TextHeight(text))});
  }
  return boxes;
}

}  // namespace lor
