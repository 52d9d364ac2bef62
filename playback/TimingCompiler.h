// Lengths, sounding lengths and velocities of compiled notes.
#pragma once

#include "playback/MelodyLines.h"

namespace lor {

// Times a numbered note or rest: PlayLength, SoundLength and Velocity from
// its value, the tempo, the open groups and marks, the beat accent of its
// beat, and merges tied notes into their head.
void ComputeTiming(int voice, int column, int slot, int row);

// The same for a staff note of a voice drawn as a staff; a whole rest
// lasts the whole bar.
void ComputeTimingStaff(int voice, int column, int slot, int row);

// Tuplet and slur marks standing in cells of their own: start marks are
// read when the walk reaches slot 0, end marks at slot 45.
void ScanGroupMarks(int column, int slot, int row);

// A tie opens at the slot (text or mark cell). An earlier tie of the slot
// that never met its tail is finished first.
void OpenTie(int slot);
// A tie closes at the slot: the head takes the summed lengths.
void CloseTie(int slot);
// Finishes every tie of the voice that is still open at its end.
void FinishOpenTies();
// A staff note of `lines` comes at the column: the ties of those lines
// whose head lost its tail and whose slot it leaves end there
// (TailLessTieEndsAt).
void EndTailLessTiesPassed(int column, int row, MelodyLineSet lines);

// A dot cell: lengthens the note one column to its left.
void ApplyDotCell(int column, int slot, int row);

// The ms a compiled note takes by itself: its PlayLength, but for the
// notes of a tie, whose head holds the whole tie's length, the note's own.
double CompiledOwnLength(int column, int slot, int row);

// The 16-bit SoundLength field holds at most 32,767 ms.
short ClampSoundLength(double ms);

}  // namespace lor
