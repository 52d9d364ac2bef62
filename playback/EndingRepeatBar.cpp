/*
 * Finds the bar line that closes a repeat inside an ending, given its start mark, its end mark or
 * both. The two single-mark functions search the voice's rows for the other mark, then hand the
 * pair to RepeatBarClosingEnding. A missing mark or no such bar line yields nullopt.
 */
#include "playback/EndingRepeatBar.h"

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "playback/JumpTable.h"

namespace lor {

namespace {

// An ending's marks may stand in any music slot of their column.
bool ColumnHoldsMark(std::int32_t column, std::int32_t row, std::int16_t code) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (CodeAt(column, s, row) == code) return true;
  return false;
}

bool HoldsEndingStart(std::int32_t column, std::int32_t row) { return ColumnHoldsMark(column, row, kCodeJumpMark); }
bool HoldsEndingEnd(std::int32_t column, std::int32_t row) { return ColumnHoldsMark(column, row, kCodeJumpTarget); }

}  // namespace

bool ClosesARepeat(std::int32_t column, std::int32_t row) {
  const std::int16_t code = CodeAt(column, kSlotBarLine, row);
  return code == kCodeRepeatEnd || code == kCodeRepeatEndAndStart;
}

std::optional<ScorePlace> RepeatBarClosingEnding(ScorePlace start, ScorePlace endMark) {
  return FirstColumnBetween(start.Column, start.Row, endMark.Column, endMark.Row, ClosesARepeat);
}

std::optional<ScorePlace> RepeatBarClosingEndingTo(ScorePlace endMark) {
  // Rows of a voice lie VoicesPerSystem apart: with 4, row 9 belongs to the voice starting at row
  // 1.
  const int voiceFirstRow = endMark.Row % VoicesPerSystem();
  const auto start = LastColumnBetween(FirstColumn - 1, voiceFirstRow, endMark.Column, endMark.Row, HoldsEndingStart);
  if (!start) return std::nullopt;
  return RepeatBarClosingEnding(*start, endMark);
}

std::optional<ScorePlace> RepeatBarClosingEndingFrom(ScorePlace start) {
  const int voices = VoicesPerSystem();
  // Integer division rounds down to the voice's own last row: start row 1, RowHi 10 and 4 voices
  // give row 9.
  const int voiceLastRow = start.Row + (ScoreGrid.RowHi() - start.Row) / voices * voices;
  const auto endMark = FirstColumnBetween(start.Column, start.Row, ColumnCount, voiceLastRow, HoldsEndingEnd);
  if (!endMark) return std::nullopt;
  return RepeatBarClosingEnding(start, *endMark);
}

}  // namespace lor
