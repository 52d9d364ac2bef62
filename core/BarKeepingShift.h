// Columns inserted or deleted in every voice (EditCopy::Yidongn and
// Yidongna) move the music after them along the lines. Where a line holds
// bar lines, the music moves by whole bars, so that every note stays in
// its bar on one line.
#pragma once

#include <optional>

#include "core/ScorePlace.h"

namespace lor::editcopy {

// Shifts the music of every voice of the system holding `row`, from
// column `start` on, right by `shift` columns. A bar pushed past the
// line's end moves whole, in every voice alike, to the head of the next
// system (a new one after the last), whose music moves right to make room
// for it, and so on while a line overflows; the bar the room is made in
// goes along with it when it is the line's last. A line with room to spare
// takes the shift, and the systems after it stay as they are; a start with
// nothing after it on its line moves nothing. Only a bar too long for a
// line runs on over the line's end, the bars after it passing on whole.
// Returns where the new room begins, or nothing, moving nothing, where the
// rule does not apply: the new room does not fit on the start line, or the
// score holds no bar line; the caller then shifts by columns.
std::optional<ScorePlace> ShiftKeepingBarsWhole(int start, int row, int shift);

// Deletes `count` columns from `start` in every voice of the system
// holding `row`: the rest of the line closes up, and the systems after it
// stay as they are, every bar of theirs whole. False, deleting nothing,
// where the score holds no bar line or the columns run past the line's
// end; the caller then deletes by columns along the lines.
bool DeleteKeepingBarsWhole(int start, int row, int count);

// Every column of the score from `start` on the system holding `row`
// moves right by `shift` positions along the lines read end to end, a
// column past a line's end going on at the next line's wrap column.
void ShiftAlongLines(int start, int row, int shift);

}  // namespace lor::editcopy
