// The compile-time jump table (RepeatTable, layer 1): where each voice's
// repeat, ending, jump, segno, D.S., D.C. and Fine marks stand, and which
// repeat start each repeat end closes. The player's compiler and the
// MIDI-file export compiler fill it; the player and the export scheduler
// follow it.
#pragma once

#include <cstdint>

#include "core/ProgramState.h"
#include "core/ScoreCell.h"

namespace lor {

// Entry (kind, ordinal) of a voice. An ordinal outside the table gives a
// scratch entry, marked taken, at the voice's start.
RepeatRecord& RepeatEntry(int kind, int ordinal, int voice);

// Empties the table, then puts the entries a mark may leave unwritten
// (kinds 0..8, and the two latest bar lines of kind 12) at the start of
// each voice's first row.
void ResetJumpTable();

// The next ordinal of a per-voice mark counter, or 0 when the voice has
// used all of them.
int NextRepeatOrdinal(std::int32_t& counter);

void SetRepeatPosition(RepeatRecord& entry, int column, int slot, int row);

// Pairs a repeat end with the newest repeat start of the voice that no
// end has closed yet (of the first `starts` starts) and marks that start
// closed in its bar cell. 0 when every start is closed.
int CloseNewestOpenRepeatStart(int voice, int starts);

// Ordinal of the repeat start that the repeat end with this end ordinal
// closes, for the end half of a code-249 bar (0 = the voice's start).
// Kept here because the bar cell's PlayLength holds the bar number.
int RepeatStartOfEnd(int voice, int endOrdinal);
void SetRepeatStartOfEnd(int voice, int endOrdinal, int startOrdinal);

// A repeat start in the bar cell: the next ordinal of the voice's start
// counter in its tuplet byte, its place in the table.
void RecordRepeatStart(int voice, int column, int row, ScoreCell& bar, std::int32_t& starts);

// A repeat end closes the newest open repeat start (0: none is open, the
// end goes back to the voice's start). A 242 keeps the start's ordinal in
// its degree byte; a 249 (`alsoStart`) keeps its end ordinal in Velocity
// and the start in the table, so its PlayLength still numbers the bar.
void RecordRepeatEnd(int voice, int column, int row, ScoreCell& bar, bool alsoStart, std::int32_t starts,
                     std::int32_t& ends);

// The start of an ending (jump mark, code 34): the next ordinal of the
// voice's jump-mark counter, its place in the table. An ending that starts
// where the voice's previous ending ends, no note between them, joins that
// ending's run (a first and a second ending).
void RecordJumpMark(int voice, int column, int slot, int row, std::int32_t& jumpMarks);
// The end of an ending (jump target, code 35): the next ordinal of the
// voice's counter, its place in the table.
void RecordJumpTarget(int voice, int column, int slot, int row, std::int32_t& jumpTargets);

// The ordinal of the voice's ending that starts at (column, row); 0 when
// none does.
int JumpMarkAt(int voice, int column, int row);
// The ordinal of the first ending of the run that ending `mark` belongs to.
int FirstEndingOfRun(int voice, int mark);
// How many times the voice went back to before the start of the run that
// ending `firstMark` opens: the run is on pass one more than that. Kept in
// the Taken field of the ending's entry, which the player changes.
std::int16_t& EndingRunReturns(int voice, int firstMark);

// A repeat-the-previous-bar sign (code 96) keeps where the bar line before
// the latest one stands.
void RecordRepeatPreviousBar(int voice, int column, int slot, int row);

}  // namespace lor
