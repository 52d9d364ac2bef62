// The compile-time jump table (RepeatTable, layer 1): where each voice's
// repeat, jump, segno, D.S., D.C. and Fine marks stand, and which repeat
// start each repeat end closes; beside it each voice's endings. The
// player's compiler and the MIDI-file export compiler fill it; the player
// and the export scheduler follow it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/EndingSpan.h"
#include "core/ProgramState.h"
#include "core/ScorePlace.h"
#include "core/ScoreCell.h"

namespace lor {

// Entry (kind, ordinal) of a voice. An ordinal outside the table gives a
// scratch entry, marked taken, at the voice's start.
RepeatRecord& RepeatEntry(int kind, int ordinal, int voice);

// Empties the table, then puts the entries a mark may leave unwritten
// (kinds 0..8, and the two latest bar lines of kind 12) at the start of
// each voice's first row.
void ResetJumpTable();

void SetRepeatPosition(RepeatRecord& entry, int column, int slot, int row);

// Forgets the voice's repeat starts and ends, for a walk of the voice
// afresh.
void ForgetRepeats(int voice);

// A repeat start in the bar cell: the voice's next start, however many it
// has; its ordinal goes into the cell's tuplet byte (the low 8 bits).
void RecordRepeatStart(int voice, int column, int row, ScoreCell& bar);

// A repeat end closes the newest open repeat start of the voice (none
// open: the end goes back to the voice's start) and marks that start
// closed in its bar cell. A 242 keeps the start's ordinal in its degree
// byte and its own in the tuplet byte; a 249 (`alsoStart`) keeps its own
// in Velocity, so its PlayLength still numbers the bar.
void RecordRepeatEnd(int voice, int column, int row, ScoreCell& bar, bool alsoStart);

// Ordinal of the repeat start that the repeat end with this ordinal closes
// (0 = the voice's start).
int RepeatStartOfEnd(int voice, int endOrdinal);

// The voice comes to the repeat end at (column, row): where it goes back
// to, the first time; none once it has been taken. The player changes it.
std::optional<ScorePlace> TakeRepeatEnd(int voice, int column, int row);

// Which repeat ends of every voice have been taken, to be given back after
// the recompile of a resume.
std::vector<std::int16_t> EveryRepeatEndTaken();
void RestoreRepeatEndTaken(const std::vector<std::int16_t>& taken);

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
