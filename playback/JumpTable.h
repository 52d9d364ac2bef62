// The compile-time jump table (RepeatTable, layer 1): where each voice's
// repeat, jump, segno, D.S., D.C. and Fine marks stand, and which repeat
// start each repeat end closes; beside it each voice's endings. The
// player's compiler and the MIDI-file export compiler fill it; the player
// and the export scheduler follow it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/EndingSpan.h"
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

// Reads the endings of every voice of the score from the core's rule
// (core/EndingSpan.h), however many there are. An ending that starts where
// the voice's ending before it ends, no note between them, joins that
// ending's run (a first and a second ending).
void RecordEndings(int voiceCount);

// The ordinal (1, 2, ...) of the voice's ending that starts at
// (column, row); 0 when none does.
int JumpMarkAt(int voice, int column, int row);
// How many endings the voice has, and ending `mark` of them.
int EndingCount(int voice);
const EndingSpan& EndingOfVoice(int voice, int mark);
// The ordinal of the first ending of the run that ending `mark` belongs to.
int FirstEndingOfRun(int voice, int mark);
// How many times the voice went back to before the start of the run that
// ending `firstMark` opens: the run is on pass one more than that. The
// player changes it.
std::int16_t& EndingRunReturns(int voice, int firstMark);

// Those counts of every ending, to be given back after the recompile of a
// resume.
std::vector<std::int16_t> EveryEndingRunReturns();
void RestoreEndingRunReturns(const std::vector<std::int16_t>& returns);

// A repeat-the-previous-bar sign (code 96) keeps where the bar line before
// the latest one stands.
void RecordRepeatPreviousBar(int voice, int column, int slot, int row);

}  // namespace lor
