/*
 * Keeps a running position for each track, counted in columns of a sixteenth, and turns it into
 * the row and column where the next note or rest goes. PositionCell fixes the cell, WrittenValue
 * picks the value to show, and Advance then moves the track on by that value's width. They share
 * Placement, so ResetPlacement has to size it for the tracks first.
 */
#include "lornum/midi/ImportPlacement.h"

#include <cmath>

#include "core/GridGrowth.h"
#include "core/ScoreLimits.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "marks/ArcTag.h"
#include "midi/ImportLengths.h"
#include "midi/MidiImport.h"
#include "midi/MidiImportState.h"
#include "platform/Rounding.h"

namespace lor::lornum {

void ResetPlacement(int tracks) {
  Placement = ImportPlacementState{};
  Placement.TrackPosition.assign(static_cast<std::size_t>(tracks), 0);
}

bool PositionCell(int track) {
  // Parts of a triplet stand one column apart from the beat's start.
  const auto position = static_cast<std::int64_t>(std::floor(Placement.TrackPosition.at(static_cast<std::size_t>(track)) + 1e-9));
  const int row = LineForTime(MidiImport.Timing, position, track);
  const int last = Settings.Int(si::LastRow);
  if (row > last) {
    // Rows are added in blocks of 16, rounded up: a row 17 past the last adds 32.
    const int grown = last + 16 * ((row - last + 15) / 16);
    if (grown > kMaxLastRow) {
      // Row and Column still name the previous cell here, so nothing may be written after false.
      Placement.ScoreFull = true;
      return false;
    }
    GrowScoreToRow(static_cast<float>(grown));
  }
  Placement.Row = row;
  Placement.Column = ColumnForTime(MidiImport.Timing, position);
  return true;
}

void WrittenValue(const MidiEventNode& node, std::uint8_t& valueCode, std::uint8_t& dots) {
  const ImportTiming& timing = MidiImport.Timing;
  // A triplet's member is shown as half a beat whatever its own ticks are; Advance narrows its
  // width to match.
  const std::int64_t shown = node.Triplet != kGroupNone ? timing.BeatTicks / 2 : node.Ticks;
  valueCode = TicksToValueCode(timing.TicksPerQuarter, shown);
  dots = TicksToDotCount(timing.TicksPerQuarter, shown);
}

std::int32_t NextArcPair() {
  // At the limit no number is taken; the caller gets 0 and the flag remembers it.
  if (ArcPairCounter >= kLastArcPair) {
    Placement.ArcPairsUsedUp = true;
    return 0;
  }
  return TakeArcPairNumber();
}

void Advance(const MidiEventNode& node, int track, std::uint8_t valueCode, std::uint8_t dots, bool note) {
  double& position = Placement.TrackPosition.at(static_cast<std::size_t>(track));
  // A quarter (code 12) takes 4 columns, 6 with one dot, 7 with two.
  double columns = 48.0 / valueCode;
  if (dots >= 1) columns += 24.0 / valueCode;
  if (dots >= 2) columns += 12.0 / valueCode;
  // Three triplet eighths take 4/3 columns each, together the 4 of a quarter.
  if (node.Triplet != kGroupNone) columns = columns * 2 / 3;
  position += columns;
  if (note) {
    Placement.LastNoteColumn = Placement.Column;
    Placement.LastNoteRow = Placement.Row;
  }
  if (node.BarAfter == 1) {
    // Rounding drops what the thirds leave over; the bar line fills that column and the next bar
    // starts one further on.
    PlaceImportedBarLine(RoundHalfEven(position), track);
    position = RoundHalfEven(position) + 1;
  }
}

// Leaves the position alone unless a bar line follows, which still needs its column.
void SkipSliver(const MidiEventNode& node, int track) {
  if (node.BarAfter != 1) return;
  double& position = Placement.TrackPosition.at(static_cast<std::size_t>(track));
  PlaceImportedBarLine(RoundHalfEven(position), track);
  position = RoundHalfEven(position) + 1;
}

}  // namespace lor::lornum
