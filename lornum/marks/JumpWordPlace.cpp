/*
 * Works out, in twips, where the jump words and the segno stand and how high they reach, without
 * drawing them. PlaceJumpWord and PlaceSegno both start from a bar line and then lift the mark
 * over whatever it would meet. JumpMarksTop runs the same two placements over a row, so the room
 * it reports agrees with what is drawn. Y grows downward, so a smaller value is higher and every
 * rise is subtracted.
 */
#include "lornum/marks/JumpWordPlace.h"

#include <algorithm>
#include <cmath>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lornum/render/ChordStack.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "lornum/render/StaffRowInk.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/PrintTarget.h"
#include "render/VisibleRows.h"
#include "render/staff/BarNumber.h"
#include "render/staff/EndingLabel.h"
#include "render/staff/StaffSegno.h"
#include "render/staff/StaffGlyphs.h"

namespace lor::lornum {

namespace {

// The segno's glyph in Lorfontw1 and in the glyph atlas.
constexpr auto kSegnoGlyph = static_cast<std::uint8_t>(staff_glyph::kSegno);

// The display index of the first row of the row's system shown on the
// page (or the screen).
std::int32_t SystemTopShown(std::int32_t displayIndex) {
  // Whole division gives the system: with 3 voices, grid rows 3, 4 and 5 all give 1.
  const std::int32_t voices = VoicesPerSystem();
  const std::int32_t system = GridRowOfDisplayRow(displayIndex) / voices;
  // The walk up stops at the first shown row, so a system cut by the page top starts at its first
  // row still on the page.
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  std::int32_t top = displayIndex;
  while (top > first && GridRowOfDisplayRow(top - 1) >= 0 && GridRowOfDisplayRow(top - 1) / voices == system) --top;
  return top;
}

// A cell outside the grid reads as code 0, so callers need not test the range.
std::int16_t BarCodeAt(std::int32_t column, std::int32_t row) {
  return ScoreGrid.InRange(column, kSlotBarLine, row) ? ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode : 0;
}

// Whether a shown row of the system above this one already holds the
// jump at the column, and so has its word.
bool JumpWordWrittenAbove(std::int32_t column, std::int32_t displayIndex, std::int32_t barCode) {
  // The row itself is left out, so the system's first shown row always gets false. Only the same
  // code in the same column counts as written.
  for (std::int32_t d = SystemTopShown(displayIndex); d < displayIndex; ++d)
    if (BarCodeAt(column, GridRowOfDisplayRow(d)) == barCode) return true;
  return false;
}

// Twips the ink of the row reaches above its note line over the columns
// the word stands on.
double InkAboveNoteLine(std::int32_t from, std::int32_t to, std::int32_t row) {
  // A staff row answers for the whole row, and only other rows use the column range.
  if (IsStaffLine(row) != 0) return StaffRowInkReach(row).above;
  return ColumnsNotesReach(from, to, row).above;
}

}  // namespace

void SelectJumpWordFont() {
  SetFontName(TextFontFace);
  SetFontSize(static_cast<float>(FontScale * FontSlots[7].size));
  SetFontBold(true);
}

std::optional<JumpWordPlace> PlaceJumpWord(std::int32_t barCode, std::int32_t column, std::int32_t tableColumn,
                                           std::int32_t displayIndex) {
  const char* word = JumpWordOfBarCode(barCode);
  if (word == nullptr || JumpWordWrittenAbove(column, displayIndex, barCode)) return std::nullopt;
  const std::int32_t top = SystemTopShown(displayIndex);
  // Everything below is measured at the system's first shown row, even when the jump sits in a
  // lower row.
  const std::int32_t row = GridRowOfDisplayRow(top);
  // The font must be set before the width and height are measured. Bold is switched off
  // afterwards, so code that prints the word has to select the font again.
  SelectJumpWordFont();
  Surface& s = CurrentSurface();
  JumpWordPlace place{word, 0, 0, s.TextWidth(word), s.TextHeight(word)};
  SetFontBold(false);
  const double right = ColumnToX(tableColumn, row);
  place.left = right - place.width;
  const double pitch = ColumnToX(tableColumn + 1, row) - ColumnToX(tableColumn, row);
  // The columns under the word, with one to spare: a width of 1000 at a pitch of 300 takes 4, so
  // from column 20 the reach starts at 15. The lower limit of 1 keeps a zero pitch out of the
  // division.
  const std::int32_t reachedFrom =
      tableColumn - static_cast<std::int32_t>(std::ceil(place.width / std::max(1.0, pitch))) - 1;
  const double noteLine = SlotToY(23, top);
  // The smallest y wins, so the word clears the highest of the bar line's top, the ink and the bar
  // numbers.
  double clearOf = std::min<double>(SlotToY(19, top), noteLine - InkAboveNoteLine(reachedFrom, tableColumn, row));
  for (const InkBox& number : BarNumbersInk(row, top)) clearOf = std::min(clearOf, number.top);
  const double gap = 45 * Zoom;
  const double bottom = clearOf - gap;
  place.top = bottom - place.height - RiseOverEndingBrackets(row, top, place.left, right, bottom, gap);
  return place;
}

SegnoPlace PlaceSegno(Surface& target, bool paper, std::int32_t column, double x, double barTop,
                      std::int32_t displayIndex) {
  SegnoPlace place;
  place.size = FontScale * FontSlots[5].size;
  if (paper) {
    // On paper the width comes from the font on the target and the 700 follows the zoom; on the
    // screen the atlas box is multiplied by 15 to give twips, so a box 20 wide moves the glyph 150
    // to the left.
    place.left = x - GlyphWidthTwips(target, "Lorfontw1", place.size, kSegnoGlyph) / 2;
    place.top = barTop - 700 * Zoom;
  } else {
    const GlyphBox box = AtlasBox(kSegnoGlyph);
    place.left = x - box.width * 15 / 2.0;
    place.top = barTop - 130 - box.height * 15 / 2.0;
  }
  const InkBox ink = GlyphInkTwips(target, "Lorfontw1", place.size, kSegnoGlyph);
  // The notes come first, because the bracket test below needs the ink where this rise has left
  // it.
  place.top -= SegnoRiseOverNotes(column, displayIndex,
                                  {place.left + ink.left, place.top + ink.top, place.left + ink.right,
                                   place.top + ink.bottom});
  place.top -= RiseOverEndingBrackets(GridRowOfDisplayRow(displayIndex), displayIndex, place.left + ink.left,
                                      place.left + ink.right, place.top + ink.bottom, 45 * Zoom);
  return place;
}

std::optional<double> JumpMarksTop(std::int32_t displayIndex) {
  const std::int32_t row = GridRowOfDisplayRow(displayIndex);
  if (row < 0) return std::nullopt;
  std::optional<double> highest;
  const auto consider = [&highest](double top) { highest = std::min(highest.value_or(top), top); };
  Surface& surface = CurrentSurface();
  for (std::int32_t column = FirstColumn; column <= ColumnCount; ++column) {
    if (BarCodeAt(column, row) != kCodeSegno) continue;
    const SegnoPlace segno =
        PlaceSegno(surface, Printing(), column, ColumnToX(column, row), SlotToY(19, displayIndex), displayIndex);
    // The segno counts from the top of its ink, not of its text cell, which may begin elsewhere.
    consider(segno.top + GlyphInkTwips(surface, "Lorfontw1", segno.size, kSegnoGlyph).top);
  }
  if (SystemTopShown(displayIndex) != displayIndex) return highest;
  const std::int32_t voices = VoicesPerSystem();
  // All shown rows of the system are searched, since a jump held only by a lower voice still has
  // its word over this row.
  for (std::int32_t d = displayIndex; GridRowOfDisplayRow(d) >= 0 && GridRowOfDisplayRow(d) / voices == row / voices;
       ++d)
    for (std::int32_t column = FirstColumn; column <= ColumnCount; ++column)
      if (const auto place = PlaceJumpWord(BarCodeAt(column, GridRowOfDisplayRow(d)), column, column, d))
        consider(place->top);
  return highest;
}

}  // namespace lor::lornum
