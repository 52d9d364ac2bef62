// Lengths and positions of the MIDI-file import: the metre the analysis
// measures in, the note values a length snaps to (`MatchStandardLength`,
// `LengthBeyondStandard`), the value and dots a length is written with
// (`TicksToValueCode`, `TicksToDotCount`), and where a track position lands
// on the grid (`ColumnForTime`, `LineForTime`).
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiImportState.h"

namespace lor {

// The timing of a metre: a bar is numerator quarters x 4 / denominator; the
// beat is the denominator's note, or three of them in a compound metre
// (6/8, 9/8, 12/8, 3/8).
ImportTiming MakeImportTiming(int ticksPerQuarter, int numerator, int denominator);

// d itself when it is one of the note values the import keeps as they are
// (a thirty-second up to a dotted half, a whole note, or a whole bar of
// the metre), else 0.
std::int32_t MatchStandardLength(const ImportTiming& timing, std::int64_t d);

// What is left of d when it is snapped to the nearest standard value: a
// bar of the metre (when one note can show it), a dotted whole, whole,
// dotted half, half, dotted quarter, quarter, dotted eighth, eighth,
// sixteenth, or nothing. A value longer than `room` (what is left of the
// bar) is never taken; an even choice goes to the shorter value, except
// that a length of at least a thirty-second is kept as a sixteenth rather
// than lost. Negative when d was raised.
std::int32_t LengthBeyondStandard(const ImportTiming& timing, std::int64_t d, std::int64_t room);

// The longest note value from a sixteenth up that fits in d (within the
// bar); d itself when it is shorter than a sixteenth.
std::int32_t LargestNoteValue(const ImportTiming& timing, std::int64_t d);

// The ValueCode a length is written with: 192 (below a thirty-second), 96,
// 48, 24, 12, 6, else 3.
std::uint8_t TicksToValueCode(int ticksPerQuarter, std::int64_t length);
// Its dots: 0, 1 or 2.
std::uint8_t TicksToDotCount(int ticksPerQuarter, std::int64_t length);

// One line of the grid holds this many track positions (sixteenths and bar
// columns): as many whole bars of 2, 3 or 4 quarters as fit.
int ImportLineWidth(const ImportTiming& timing);

// 2 when the tracks hold a note or rest shorter than an eighth, or a
// triplet, and a bar at two columns a sixteenth fits a line; else 1.
int DenseColumnsPerSixteenth(const ImportTiming& timing, const std::vector<ImportTrack>& tracks);
// Column of track position n on its line.
int ColumnForTime(const ImportTiming& timing, std::int64_t n);
// Row of track position n for the voice: its row in the system of the line.
int LineForTime(const ImportTiming& timing, std::int64_t n, int voice);

}  // namespace lor
