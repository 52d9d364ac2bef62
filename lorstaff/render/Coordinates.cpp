// Lorstaff's conversions between grid columns and twips (ColumnToX,
// FractionalColumnToX, XToColumn, ColumnWidth). The clef sits at the left
// end of the row; lyric entry lays the notes out in fixed 180-twip columns
// while the hit test keeps the row's own columns.
#include "lorstaff/render/Coordinates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lorstaff/core/StaffGeometry.h"
#include "lorstaff/render/SystemSpacing.h"
#include "marks/ArcTag.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/staff/RowStartSymbols.h"

namespace lor::lorstaff {

namespace {

// The room between the clef, or the key after it, and the first column:
// with a column's width, more than a staff space before a head there.
constexpr double kHeaderTail = 45.0;
// A staff space, and half a note head, before the first note's head.
constexpr double kStaffSpace = 120.0;
constexpr double kHalfHead = 90.0;
// The first column of a system whose head holds seven accidentals and a
// time signature of two digits is still this wide.
constexpr double kNarrowestColumn = 150.0;
// A tie or slur broken at a system's end starts again this far after the
// row head's ink; a tie is two staff spaces long at least.
constexpr double kArcAfterRowHead = 60.0;
constexpr double kShortestTie = 240.0;
// An accidental before a head stands half a slot off it; a sharp, a flat,
// a natural or a double sharp is at most this wide, a double flat wider.
constexpr double kAccidentalGap = 30.0;
constexpr double kAccidentalWidth = 150.0;
constexpr double kDoubleFlatWidth = 195.0;

double LaidOutColumnWidth(std::int32_t row) {
  return LyricEntryLayout != 0 ? kStandardColumnStep : ExactColumnWidth(row);
}

int Digits(float number) { return static_cast<int>(std::to_string(std::max(0, RoundHalfEven(number))).size()); }

// Where the clef, or the widest key of the system after it, ends.
double KeyEnd(int keys) { return keys > 0 ? kKeySignatureStart + kKeySignatureStep * keys : kClefRoom; }

// On the first system the head also holds the time signature: a gap after
// the key (or the clef), its digits, then a staff space before the head of
// a note in the first note column.
double MeterRoom(std::int32_t row) {
  const std::int32_t voices = std::max(1, Settings.Int(si::VoiceCount));
  if (row / voices >= 1) return 0;
  const int digits = std::max(Digits(Settings[si::MeterNumerator]), Digits(Settings[si::MeterDenominator]));
  const double needed = kMeterGap + digits * kMeterDigitWidth + kStaffSpace + kHalfHead;
  return std::max(0.0, needed - kHeaderTail - kNarrowestColumn);
}

bool InFirstSystem(std::int32_t row) { return row / std::max(1, Settings.Int(si::VoiceCount)) < 1; }

// Where the ink of the row head ends: the key (or the clef), and on the
// first system the time signature after it, as wide as its digits may be.
double HeadInkEnd(std::int32_t row) {
  double end = KeyEnd(HeaderItemCount(row));
  if (InFirstSystem(row)) {
    const int digits = std::max(Digits(Settings[si::MeterNumerator]), Digits(Settings[si::MeterDenominator]));
    end += kMeterGap + digits * kMeterDigitWidth;
  }
  return end;
}

// The first note column's notes on the rows of the row's system, those of
// each row's own line of music.
template <class Visit>
void ForEachFirstNote(std::int32_t row, Visit visit) {
  const std::int32_t voices = std::max(1, Settings.Int(si::VoiceCount));
  const std::int32_t first = voices * (row / voices);
  for (std::int32_t r = first; r < first + voices; ++r) {
    if (!ScoreGrid.InRange(FirstNoteColumn, kSlotOccupancy, r) || ScoreGrid.Get(FirstNoteColumn, kSlotOccupancy, r).SymbolCode == 0)
      continue;
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
      if (!ScoreGrid.LineStored(slot, r)) continue;
      const ScoreCell& cell = ScoreGrid.Get(FirstNoteColumn, slot, r);
      if (cell.SymbolCode == kCodeStaffNote) visit(cell);
    }
  }
}

// How far right of the row head's ink the first note column's centre must
// stand for what its notes carry, on every row of the system: an
// accidental a staff space clear of the head, a tie from the system above
// the shortest tie's length from the head to the note (and its
// accidental). 0 when nothing asks for room.
double FirstNoteNeed(std::int32_t row) {
  double accidental = 0;
  bool tied = false;
  ForEachFirstNote(row, [&](const ScoreCell& cell) {
    if (cell.AccidentalCode != 0)
      accidental = std::max(accidental, cell.AccidentalCode == kNoteDoubleFlat ? kDoubleFlatWidth : kAccidentalWidth);
    tied = tied || HasArcTag(cell.CellText, kTieTail);
  });
  const double reach = accidental > 0 ? kHalfHead + kAccidentalGap + accidental : 0;
  double need = reach > 0 ? kStaffSpace + reach : 0;
  if (tied) need = std::max(need, kArcAfterRowHead + kShortestTie + std::max(reach, kHalfHead) + kAccidentalGap);
  return need;
}

// The room the first note column's notes need beyond what the head and
// the first column leave. The columns narrow by a share of it, which it
// makes up for.
double FirstNoteRoom(std::int32_t row, double header) {
  const double need = FirstNoteNeed(row);
  const std::int32_t columns = ColumnCount - FirstColumn;
  if (need == 0 || columns <= 1) return 0;
  const double pitch = (WorkLineWidth - header) / columns - (InFirstSystem(row) ? FirstLineIndent : 0);
  const double missing = HeadInkEnd(row) + need - (header + (FirstNoteColumn - FirstColumn) * pitch);
  return missing > 0 ? missing * columns / (columns - 1) : 0;
}

}  // namespace

double HeaderWidth(std::int32_t row) {
  const double header = KeyEnd(HeaderItemCount(row)) + kHeaderTail + MeterRoom(row);
  return header + FirstNoteRoom(row, header);
}

double UnspacedColumnX(double column, std::int32_t row) {
  return GridColumnX(column, row, HeaderWidth(row), LaidOutColumnWidth(row));
}

double RowHeadInkEnd(std::int32_t row) { return RowStartX(row) + HeadInkEnd(row); }

double ArcRowStartX(std::int32_t row) { return RowHeadInkEnd(row) + kArcAfterRowHead; }

double ExactColumnWidth(std::int32_t row) {
  const std::int32_t columns = ColumnCount - FirstColumn;
  if (columns <= 0) return kStandardColumnStep;
  return (WorkLineWidth - HeaderWidth(row)) / columns;
}

}  // namespace lor::lorstaff

namespace lor {

using namespace lorstaff;

std::int32_t ColumnWidth(std::int32_t row) { return RoundHalfEven(ExactColumnWidth(row)); }

double ColumnToX(std::int32_t column, std::int32_t row) {
  if (column == FirstColumn) return RowStartX(row);
  return UnspacedColumnX(column + ColumnShift(column, row), row);
}

double FractionalColumnToX(float column, std::int32_t row) {
  if (column == static_cast<float>(FirstColumn)) return RowStartX(row);
  // Between two columns the way is shared as between their places.
  const auto left = static_cast<std::int32_t>(std::floor(column));
  const double share = column - left;
  const double shift = ColumnShift(left, row) * (1 - share) + ColumnShift(left + 1, row) * share;
  return UnspacedColumnX(column + shift, row);
}

std::int32_t XToColumn(double x, std::int32_t row) {
  return GridXToColumn(x, row, HeaderWidth(row), ExactColumnWidth(row));
}

}  // namespace lor
