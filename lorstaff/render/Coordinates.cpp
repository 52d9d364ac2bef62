// Lorstaff's conversions between grid columns and twips (ColumnToX,
// FractionalColumnToX, XToColumn, ColumnWidth). The clef sits at the left
// end of the row; lyric entry lays the notes out in fixed 180-twip columns
// while the hit test keeps the row's own columns.
#include "lorstaff/render/Coordinates.h"

#include <algorithm>
#include <string>

#include "core/PageGeometry.h"
#include "core/Settings.h"
#include "lorstaff/core/StaffGeometry.h"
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

}  // namespace

double HeaderWidth(std::int32_t row) { return KeyEnd(HeaderItemCount(row)) + kHeaderTail + MeterRoom(row); }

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
  return GridColumnX(column, row, HeaderWidth(row), LaidOutColumnWidth(row));
}

double FractionalColumnToX(float column, std::int32_t row) {
  if (column == static_cast<float>(FirstColumn)) return RowStartX(row);
  return GridColumnX(column, row, HeaderWidth(row), LaidOutColumnWidth(row));
}

std::int32_t XToColumn(double x, std::int32_t row) {
  return GridXToColumn(x, row, HeaderWidth(row), ExactColumnWidth(row));
}

}  // namespace lor
