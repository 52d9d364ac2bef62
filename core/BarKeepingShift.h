// Columns inserted in every voice (EditCopy::Yidongn) move the music after
// them along the lines; what passes a line's end goes on in the next
// system. Where the line holds bar lines, the music passes on by whole
// bars, so that every note stays in its bar on one line.
#pragma once

namespace lor::editcopy {

// Shifts the music of every voice of the system holding `row`, from
// column `start` on, right by `shift` columns. A bar pushed past the
// line's end moves whole, in every voice alike, to the head of the next
// system (a new one after the last), whose music moves right to make room
// for it, and so on while a line overflows; a line with room to spare
// takes the shift, and the systems after it stay as they are. A bar too
// long for its line passes on by columns from there, as the tape shift
// does. False, moving nothing, where the rule does not apply: the new
// room does not fit on the start line, or no bar line stands after
// `start` on it; the caller then shifts by columns.
bool ShiftKeepingBarsWhole(int start, int row, int shift);

// Every column of the score from `start` on the system holding `row`
// moves right by `shift` positions along the lines read end to end, a
// column past a line's end going on at the next line's wrap column.
void ShiftAlongLines(int start, int row, int shift);

}  // namespace lor::editcopy
