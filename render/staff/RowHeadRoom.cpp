#include "render/staff/RowHeadRoom.h"

#include <algorithm>
#include <string>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/staff/RowStartSymbols.h"
#include "render/staff/StaffSpacing.h"

namespace lor {

namespace {

// The room between the clef, or the key after it, and the first column:
// with a column's width, more than a staff space before a head there.
constexpr double kHeaderTail = 45.0;
// Half a note head, after a staff space, before the first note's head.
constexpr double kHalfHead = 90.0;
// The first column of a system whose head holds seven accidentals and a
// time signature of two digits is still this wide.
constexpr double kNarrowestColumn = 150.0;
// An accidental before a head stands half a slot off it; a sharp, a flat,
// a natural or a double sharp is at most this wide, a double flat wider.
constexpr double kAccidentalGap = 30.0;
constexpr double kAccidentalWidth = 150.0;
constexpr double kDoubleFlatWidth = 195.0;
// A tie is two staff spaces long at least.
constexpr double kShortestTieTwips = 2 * kSpacingStaffSpace;

int Digits(float number) { return static_cast<int>(std::to_string(std::max(0, RoundHalfEven(number))).size()); }

double MetreWidth() {
  const int digits = std::max(Digits(Settings[si::MeterNumerator]), Digits(Settings[si::MeterDenominator]));
  return kMeterGap + digits * kMeterDigitWidth;
}


// How far right of the row head's ink the first note column's centre must
// stand for what the notes there carry, on every row of the system: an
// accidental a staff space clear of the head, a tie from the system before
// the shortest tie's length from the head to the note (and its
// accidental). 0 when nothing asks for room.
double FirstNoteNeed(std::int32_t row, bool (*tiedIn)(const ScoreCell&)) {
  const std::int32_t voices = VoicesPerSystem();
  const std::int32_t first = voices * (row / voices);
  double widest = 0;
  bool tied = false;
  for (std::int32_t r = first; r < first + voices; ++r) {
    if (!ScoreGrid.InRange(FirstNoteColumn, kSlotOccupancy, r) || ScoreGrid.Get(FirstNoteColumn, kSlotOccupancy, r).SymbolCode == 0)
      continue;
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
      if (!ScoreGrid.LineStored(slot, r)) continue;
      const ScoreCell& cell = ScoreGrid.Get(FirstNoteColumn, slot, r);
      if (cell.SymbolCode != kCodeStaffNote) continue;
      if (cell.AccidentalCode != 0)
        widest = std::max(widest, cell.AccidentalCode == kNoteDoubleFlat ? kDoubleFlatWidth : kAccidentalWidth);
      tied = tied || (tiedIn != nullptr && tiedIn(cell));
    }
  }
  const double reach = widest > 0 ? kHalfHead + kAccidentalGap + widest : 0;
  double need = reach > 0 ? kSpacingStaffSpace + reach : 0;
  if (tied) need = std::max(need, kArcAfterRowHead + kShortestTieTwips + std::max(reach, kHalfHead) + kAccidentalGap);
  return need;
}

}  // namespace

double StaffHeadKeyEnd(int keys) { return keys > 0 ? kKeySignatureStart + kKeySignatureStep * keys : kClefRoom; }

double StaffHeadMetreRoom() {
  return std::max(0.0, MetreWidth() + kSpacingStaffSpace + kHalfHead - kHeaderTail - kNarrowestColumn);
}

double StaffHeadInkEnd(std::int32_t row, bool metre) {
  return StaffHeadKeyEnd(HeaderItemCount(row)) + (metre ? MetreWidth() : 0);
}

double StaffHeadFirstNoteRoom(std::int32_t row, double header, double scale, bool metre,
                              bool (*tiedIn)(const ScoreCell&)) {
  const double need = FirstNoteNeed(row, tiedIn);
  const std::int32_t columns = ColumnCount - FirstColumn;
  if (need == 0 || columns <= 1) return 0;
  const double pitch = (WorkLineWidth - header) / columns - (InFirstSystem(row) ? FirstLineIndent : 0);
  const double missing = (StaffHeadInkEnd(row, metre) + need) * scale - (header + (FirstNoteColumn - FirstColumn) * pitch);
  return missing > 0 ? missing * columns / (columns - 1) : 0;
}

}  // namespace lor
