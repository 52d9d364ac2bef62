// Note timing of the MIDI-file export compiler: the tempo-free length of
// every compiled note (PlayLength, per mille of its written value), its
// sounding part (SoundLength, eighths of PlayLength, 8 = full) and its
// velocity; tuplets, slurs, articulation marks and ties.
#pragma once

#include "playback/MelodyLines.h"

namespace lor {

// `ComputeTimingForExport`: a numbered note or rest, tags as whole texts.
void ComputeTimingForExport(int voice, int column, int slot, int row);
// `ComputeTimingStaffForExport`: a staff note or rest, tags as arc items;
// a whole rest lasts the whole bar.
void ComputeTimingStaffForExport(int voice, int column, int slot, int row);

// `ScanGroupMarksForExport`: tuplet and slur marks standing in cells of
// their own switch on when the walk reaches slot 0 of their column and off
// at slot 45.
void ScanGroupMarksForExport(int column, int slot, int row);

// Beats (quarter = 1) of the written value a compiled note's PlayLength is
// counted against; a whole rest on a staff row fills the bar.
double ExportColumnBeats(int column, int slot, int row);

// `NoteLengthRatio`: beats of cell B / beats of cell A.
double NoteLengthRatio(int columnA, int slotA, int rowA, int columnB, int slotB, int rowB);

// What a compiled note takes by itself, per mille of its written value:
// its PlayLength, but for the notes of a tie, whose head holds the whole
// tie's length, the note's own.
double ExportOwnLength(int column, int slot, int row);

// A tie head was met at the slot; a tie of the slot still running without
// its tail is finished first.
void OpenTieForExport(int slot);
// The tie of the slot ends: its head sounds once for the whole chain, as
// loud as its loudest note.
void WriteBackTieForExport(int slot);
// At the end of a voice: a tie that never met its tail binds its head to
// the next note only; the notes after that sound on their own again.
void FinishOpenTiesForExport();
// A staff note of `lines` comes at the column: the ties of those lines
// whose head lost its tail and whose slot it leaves end there
// (TailLessTieEndsAt).
void EndTailLessTiesPassedForExport(int column, int row, MelodyLineSet lines);

// A numbered augmentation dot (code 7): lengthens the note to its left.
void ApplyDotCellForExport(int column, int slot, int row);

}  // namespace lor
