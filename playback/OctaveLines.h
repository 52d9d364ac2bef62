// The octave lines ("增加后面八度", "降低后面八度": codes 129 and 127) as
// the performance compiler and the MIDI export both take them: a line's
// mark shifts the notes from its own column on, the whole chord there, on
// a staff or a numbered row and whether it stands above the notes or
// below them, as the page draws the line from that column.
#pragma once

#include <cstdint>

#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"

namespace lor {

// The octaves a voice's octave lines may shift it: three down, four up.
inline constexpr int kLowestOctaveLine = -3, kHighestOctaveLine = 4;

// The shift after the octave line marks of the column, from `shift`.
inline int OctaveLinesThrough(int column, int row, int shift) {
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
    if (!ScoreGrid.LineStored(s, row)) continue;
    const std::int16_t code = ScoreGrid.Get(column, s, row).SymbolCode;
    if (code != kCodeOctaveLineUp && code != kCodeOctaveLineDown) continue;
    shift += code == kCodeOctaveLineUp ? 1 : -1;
    shift = shift < kLowestOctaveLine ? kLowestOctaveLine : shift > kHighestOctaveLine ? kHighestOctaveLine : shift;
  }
  return shift;
}

}  // namespace lor
