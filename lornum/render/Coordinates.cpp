// Lornum's conversions between grid positions and twips: the row head
// widens with the widest key signature of the system, and every length
// follows the zoom.
#include "lornum/render/Coordinates.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/LyricRoom.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/RedrawState.h"
#include "render/VisibleRows.h"

namespace lor::lornum {

namespace {

// The row height drawn at a display row: the distance from the note line
// of the row shown above, which leaves room for that row's lyrics.
double DisplayRowHeight(std::int32_t displayRow) {
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  const double height = RowTable::Valid(row) ? RowInfo[row].RowHeight : RowSpacing;
  return height + LyricRoomBelow(GridRowOfDisplayRow(displayRow - 1));
}

std::int32_t VoiceCountValue() { return Settings.Int(si::VoiceCount); }

bool InFirstSystem(std::int32_t row) {
  const std::int32_t v = VoiceCountValue();
  return v <= 0 || static_cast<double>(row) / v < 1.0;
}

// The key-signature count of a row: the accidental of its head cell.
std::int32_t KeyCount(std::int32_t row) {
  if (!ScoreGrid.InRange(FirstColumn, 5, row)) return 0;
  return ScoreGrid.Get(FirstColumn, 5, row).AccidentalCode;
}

float CellOffsetX(std::int32_t column, std::int32_t row) {
  if (!ScoreGrid.InRange(column, 46, row)) return 0.0f;
  return ScoreGrid.Get(column, 46, row).ColumnOffsetX;
}

// The first shown row is laid out as a 1440-twip row on screen and while
// a printed page is being drawn.
bool FirstRowFixed() { return PrintMode == 0 || PrintPageDrawn == 0; }

std::int32_t HalfStep(std::int32_t displayRow, bool fixedFirst) {
  if (fixedFirst && displayRow == Settings.Int(si::FirstShownRow)) return RowSpacingBase / 2;
  return RoundHalfEven(DisplayRowHeight(displayRow) / 2);
}

std::int32_t PitchForHeader(double header) {
  const std::int32_t columns = ColumnCount - FirstColumn;
  if (columns <= 0) return RoundHalfEven(NominalColumnWidth);
  return RoundHalfEven((WorkLineWidth - header) / columns);
}

double XFromPosition(double p, std::int32_t row) {
  const double header = HeaderWidth(row);
  const float w = LyricEntryLayout != 0 ? DefaultColumnWidth : static_cast<float>(PitchForHeader(header));
  const double tail = static_cast<double>(WorkLeftMargin) + ScreenMargin + LineShiftX;
  if (InFirstSystem(row)) {
    return header + (p - FirstColumn) * (static_cast<double>(w) - FirstLineIndent) + ScoreLeft +
           static_cast<double>(ColumnCount - FirstNoteColumn) * FirstLineIndent + tail;
  }
  return header + (p - FirstColumn) * static_cast<double>(w) + ScoreLeft + tail;
}

double RowStartX(std::int32_t row) {
  std::int32_t x = ScoreLeft + WorkLeftMargin + ScreenMargin + LineShiftX;
  if (InFirstSystem(row)) x += (ColumnCount - FirstNoteColumn) * FirstLineIndent;
  return x;
}

// The note column drawn nearest to x on a row whose columns are nudged.
std::int32_t NearestColumn(double x, std::int32_t row) {
  std::int32_t nearest = FirstNoteColumn;
  for (std::int32_t c = FirstNoteColumn + 1; c <= ColumnCount; ++c)
    if (std::abs(ColumnToX(c, row) - x) < std::abs(ColumnToX(nearest, row) - x)) nearest = c;
  return nearest;
}

}  // namespace

bool RowHasNudgedColumns(std::int32_t row) {
  for (std::int32_t c = FirstNoteColumn + 1; c < ColumnCount; ++c)
    if (CellOffsetX(c, row) != 0) return true;
  return false;
}

double HeaderWidth(std::int32_t row) {
  return static_cast<double>(Zoom) * (345.0 + 90 * HeaderItemCount(row) + HeaderBaseWidth);
}

std::int32_t ColumnWidthVariant() { return ColumnWidth(0); }

std::int32_t HeaderBase() { return HeaderBaseWidth; }

std::int32_t RowCentreSlotOffset(std::int32_t rowOffset) {
  if (PrintMode != 0 && PrintMode != 1) return 0;
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  const double h = (rowOffset == 0 && FirstRowFixed()) ? RowSpacingBase : DisplayRowHeight(first + rowOffset);
  const double sh = SlotHeight;
  // Without a slot spacing every slot lies on the middle line.
  if (sh <= 0) return 23;
  return RoundHalfEven((23 * sh - h / 2) / sh);
}

std::int32_t FractionalSlotToY(double slot, std::int32_t rowOffset) {
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  const bool fixedFirst = FirstRowFixed();
  std::int32_t y = ScoreTop + FirstRowTop;
  for (std::int32_t i = first; i < first + rowOffset; ++i)
    y = RoundHalfEven(DisplayRowHeight(i + 1) / 2 + (HalfStep(i, fixedFirst) + y));
  const std::int32_t c = RowCentreSlotOffset(rowOffset);
  std::int32_t result = RoundHalfEven(y + static_cast<double>(SlotHeight) * (slot - c));
  if (PrintMode == 1 && result > PrintPageHeight - 600) result = PrintPageHeight - 600;
  return result;
}

std::int32_t RowCentreSlot(std::int32_t displayRow) {
  if (PrintMode != 0) return 0;
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  const double sh = SlotHeight;
  if (sh <= 0) return 23;
  if (displayRow == first) return RoundHalfEven((23 * sh - RowSpacingBase / 2) / sh);
  if (displayRow > first) return RoundHalfEven((23 * sh - DisplayRowHeight(displayRow) / 2) / sh);
  return 0;
}

}  // namespace lor::lornum

namespace lor {

using namespace lornum;

std::int32_t ColumnWidth(std::int32_t row) { return PitchForHeader(HeaderWidth(row)); }

double ColumnToX(std::int32_t column, std::int32_t row) {
  double p = column;
  if (FirstNoteColumn < column && column < ColumnCount) p = column + static_cast<double>(CellOffsetX(column, row));
  if ((RedrawNotationKind == 2 || RedrawNotationKind == 3) && column == FirstColumn) return RowStartX(row);
  return XFromPosition(p, row);
}

double FractionalColumnToX(float column, std::int32_t row) {
  double p = column;
  // Between two columns the nudge goes over from the one to the other.
  if (FirstNoteColumn < column && column < ColumnCount) {
    const auto left = static_cast<std::int32_t>(std::floor(column));
    const double share = column - left;
    p = column + (1 - share) * CellOffsetX(left, row) + share * CellOffsetX(left + 1, row);
  }
  if ((RedrawNotationKind == 2 || RedrawNotationKind == 3) && column == static_cast<float>(FirstColumn))
    return RowStartX(row);
  return XFromPosition(p, row);
}

std::int32_t XToColumn(double x, std::int32_t row) {
  const double w = ColumnWidth(row);
  const double left = x - ScreenMargin - LineShiftX - ScoreLeft - WorkLeftMargin - HeaderWidth(row);
  std::int32_t column;
  if (InFirstSystem(row)) {
    const double pitch = w - FirstLineIndent;
    const double shift = static_cast<double>(ColumnCount - FirstNoteColumn) * FirstLineIndent;
    column = FirstColumn + (pitch != 0 ? Fix((left - shift + pitch / 2) / pitch) : 0);
  } else {
    column = FirstColumn + (w != 0 ? Fix((left + w / 2) / w) : 0);
  }
  if (column >= FirstNoteColumn && column <= ColumnCount && RowHasNudgedColumns(row)) column = NearestColumn(x, row);
  const std::int32_t key = std::abs(KeyCount(row));
  if (column >= FirstColumn - key && column <= FirstColumn) column = FirstColumn;
  return column;
}

std::int32_t SlotToY(double slot, std::int32_t displayRow) {
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  const bool fixedFirst = FirstRowFixed();
  std::int32_t y = ScoreTop + FirstRowTop;
  for (std::int32_t i = first; i < displayRow; ++i)
    y = RoundHalfEven(DisplayRowHeight(i + 1) / 2 + (HalfStep(i, fixedFirst) + y));
  const std::int32_t c = RowCentreSlotOffset(displayRow - first);
  std::int32_t result = RoundHalfEven(y + static_cast<double>(SlotHeight) * (slot - c));
  if (PrintMode == 1 && result > PrintPageHeight - 1400) result = PrintPageHeight - 1400;
  return result;
}

std::optional<std::int32_t> YToRow(std::int32_t start, double y) {
  double top = static_cast<double>(ScoreTop) + FirstRowTop;
  double next = top;
  const std::int32_t count = VisibleRowCount();
  for (std::int32_t i = start; i < start + count; ++i) {
    const double step = HalfStep(i, true) + DisplayRowHeight(i + 1) / 2;
    next += step;
    if (top <= y && y < next) return i;
    top += step;
  }
  return std::nullopt;
}

std::optional<std::int32_t> YToSlot(double start, double y) {
  if (SlotHeight <= 0) return std::nullopt;
  double d = y - FirstRowTop - ScoreTop;
  std::optional<std::int32_t> result;
  const bool fixedFirst = FirstRowFixed();
  const std::int32_t from = RoundHalfEven(start);
  const std::int32_t to = RoundHalfEven(start + VisibleRowCount() - 1);
  for (std::int32_t i = from; i <= to; ++i) {
    const double band = HalfStep(i, fixedFirst) + DisplayRowHeight(i + 1) / 2;
    if ((d > 0 || (i == 0 && d > -600)) && d < band)
      result = RoundHalfEven(d / static_cast<double>(SlotHeight) + RowCentreSlot(i));
    d -= band;
  }
  if (!result) return std::nullopt;
  return std::clamp(*result, -3, 44);
}

bool ColumnHasNote(std::int32_t column, std::int32_t row) {
  for (int s = -3; s <= 44; ++s) {
    if (!ScoreGrid.InRange(column, s, row)) return false;
    const std::int16_t code = ScoreGrid.Get(column, s, row).SymbolCode;
    if (code == -1 || code == 5) return true;
  }
  return false;
}

}  // namespace lor
