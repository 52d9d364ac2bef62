// The marks a numbered row's notes carry below and above their digits:
// where they stand, so that the lyrics under the row start below the lowest
// of them and the piece header over the first row stays above the highest.
#pragma once

#include <cstdint>
#include <vector>

namespace lor::lornum {

// Octave-mark codes of the cell over a numbered note: three, two and one
// dots above it (58..60), one, two and three below it (61..63).
inline constexpr std::int16_t kThreeDotsAbove = 58;
inline constexpr std::int16_t kOneDotAbove = 60;
inline constexpr std::int16_t kOneDotBelow = 61;
inline constexpr std::int16_t kThreeDotsBelow = 63;

// Depths of a note's low octave dots, in digit half-heights below its
// octave-mark slot: one per dot, the first nearest the digit. The dots make
// room for the note's underlines (valueCode), which sit between.
std::vector<double> LowDotDepths(int count, std::uint8_t valueCode);

// Depths of the low octave dots of a chord's other notes (over or under
// the main note), which carry no underlines: as close under the digit as
// high dots stand over it, so that they read as its own and not as the
// next digit's high dots.
std::vector<double> ChordLowDotDepths(int count);

// Depth in digit half-heights of a note's lowest underline below its digit's
// centre, or 0 for a note without underlines.
double LowestUnderlineDepth(std::uint8_t valueCode);

// How far below its note line a row's first verse starts, twips: at the
// lyric slot, or a small gap below the lowest underline, low octave dot,
// fermata or wedge of the row's notes (below the lowest ink of a staff row)
// where they reach lower.
double FirstVerseDepth(std::int32_t row);

// The highest y (twips) that the notes of a row reach above it: chord
// tones, high octave dots and tuplet numbers over their notes, the
// fermatas, dynamics and wedges over them, and the jump words and segnos
// over the row.
double RowMarksTop(std::int32_t row, std::int32_t displayRow);

}  // namespace lor::lornum
