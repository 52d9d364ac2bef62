#include "lorstaff/marks/JumpWordPlace.h"

#include <algorithm>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lorstaff/render/OutputDevice.h"
#include "lorstaff/render/RowInk.h"
#include "marks/BarGroupSpans.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/staff/BarRoom.h"
#include "render/staff/MarkClearance.h"

namespace lor::lorstaff {

namespace {

constexpr double kPoints = 10;
// The word's cell starts this far left of the bar line on the screen; on
// paper this far left of the place of the closing pair's thick line, which
// the printed figure sets 90 twips right of the bar line, and 10 twips
// lower.
constexpr double kScreenFineLeft = 140, kScreenLeft = 135;
constexpr double kPaperFineLeft = 205, kPaperLeft = 230;
constexpr double kPaperThickLine = 90, kPaperBelowBar = 10;
// Slots of blank kept under the ink above the word, and across from the
// ink beside it: every mark keeps half a slot across (MarkClearance.h),
// the word half a slot more, so that no stem stands close by its letters.
constexpr double kBlankSlots = 1;
constexpr double kMoreAcrossSlots = 0.5;

}  // namespace

void SelectJumpWordFont(Surface& target) {
  target.SetFontName(TextFontFace);
  target.SetFontSize(kPoints * FontScale);
  target.SetFontBold(false);
}

std::optional<StaffJumpWord> PlaceStaffJumpWord(Surface& target, bool paper, std::int16_t code, std::int32_t column,
                                                std::int32_t row, std::int32_t displayIndex, double x0,
                                                double barBottom) {
  StaffJumpWord w;
  w.word = JumpWordOfBarCode(code);
  if (w.word == nullptr) return std::nullopt;
  const bool fine = code == kCodeFine;
  w.left =
      paper ? x0 + kPaperThickLine - (fine ? kPaperFineLeft : kPaperLeft) : x0 - (fine ? kScreenFineLeft : kScreenLeft);
  w.top = paper ? barBottom + kPaperBelowBar : barBottom;
  SelectJumpWordFont(target);
  const InkBox glyphs = TextInkTwips(target, TextFontFace, kPoints * FontScale, w.word);
  const InkBox ink{w.left + glyphs.left, w.top + glyphs.top, w.left + glyphs.right, w.top + glyphs.bottom};
  // Under the notes of the columns round it, from the staff's bottom line,
  // whose slots SlotClearOfNotes counts in.
  const double h = SlotHeight > 0 ? SlotHeight : 1.0;
  const double more = kMoreAcrossSlots * h;
  const double x = ColumnToX(column, row), line = SlotToY(kSlotStaffBottomLine, displayIndex);
  const InkBox fromLine{ink.left - more - x, ink.top - line, ink.right + more - x, ink.bottom - line};
  double drop = (SlotClearOfNotes(column, kSlotStaffBottomLine, row, fromLine, true) - kSlotStaffBottomLine) * h;
  // Under the marks of its row that reach over it.
  const double across = (kMoreAcrossSlots + 0.5) * h;
  const double marks = RowMarksBottomOver(row, displayIndex, ink.left - across, ink.right + across);
  drop = std::max(drop, marks + kBlankSlots * h - ink.top);
  w.top += drop;
  w.ink = InkBox{ink.left, ink.top + drop, ink.right, ink.bottom + drop};
  return w;
}

void JumpWordsInkUnder(std::int32_t row, std::int32_t displayRow, std::vector<InkBox>& inks) {
  const bool paper = Printing();
  if (!paper && MainCanvas == nullptr) return;
  if (!ScoreGrid.InRange(FirstColumn, kSlotBarLine, row) || !ScoreGrid.InRange(ColumnCount, kSlotBarLine, row)) return;
  const bool joined = Settings[si::BarlinesJoined] != 0;
  std::optional<bool> underRow;
  for (std::int32_t column = FirstColumn; column <= ColumnCount; ++column) {
    const std::int16_t code = ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode;
    if (JumpWordOfBarCode(code) == nullptr) continue;
    if (!underRow) underRow = RowClosesBarGroup(displayRow, joined);
    if (!*underRow) return;
    // The group's line ends on the row's bottom staff line.
    const std::optional<StaffJumpWord> w =
        PlaceStaffJumpWord(paper ? *PrintTarget : *MainCanvas, paper, code, column, row, displayRow,
                           RoundHalfEven(BarLineX(column, row)), SlotToY(kSlotStaffBottomLine, displayRow));
    if (w) inks.push_back(w->ink);
  }
}

}  // namespace lor::lorstaff
