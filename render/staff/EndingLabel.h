// The label of an ending's bracket ("1.", "2."), which hangs under the
// bracket's start, and how far the bracket rises so that the label stands
// clear of the notes under it: a stem, a flag, a high head or digit never
// runs through the number. Both editions' bracket drawers raise the
// bracket and its label together by it, and what stands clear of the
// bracket (a fermata, a jump word or a segno over it, the composer's line)
// reads it here.
#pragma once

#include <optional>
#include <string>

namespace lor {

// The label hangs about three and a half slots down from the bracket's
// marks' slot and takes about a column for every two of its characters
// after the column of its start mark.
inline constexpr double kEndingLabelDepthSlots = 3.5;
int EndingLabelColumns(const std::string& label);

// The slots an ending's bracket whose start mark (code 34) stands in the
// cell rises over that slot: as far as its label, or the label of another
// ending of the row, must to keep a slot's blank over the notes of the
// columns under it, and its line over the notes and marks of the row it
// spans (EndingBracketSlotOver); the endings of a row rise together. 0
// where every label and line stands clear.
double EndingLabelRaise(int column, int slot, int row);

// The slot the line of an ending's bracket stands at over the columns
// from..to of a row, given the slot its marks set: on a staff row risen
// where the notes under it, their stems, beams and tuplets and the marks
// over them (EndingLabel.cpp) reach so high that its line would not keep a
// slot's blank over them, so that a high note under it never reads as a
// note on a ledger line. A bracket's first row rises so with its label
// (EndingLabelRaise); the rows it runs on through, and its last, here.
double EndingBracketSlotOver(double slot, int from, int to, int row);

// The y in twips, on the display row, of the highest line of the ending
// brackets that the row shows over [left, right] (twips): a bracket from
// its start mark, risen with its label, or from the row's start where it
// comes from the row before, to where the music leaves the ending or on to
// the row's end. None where no bracket reaches there.
std::optional<double> EndingBracketLineOver(int row, int displayRow, double left, double right);

// How far ink over [left, right] that reaches down to `bottom` (twips) must
// rise so that `blank` twips stay between it and the line of those
// brackets, the line's pen included; 0 where it stands clear.
double RiseOverEndingBrackets(int row, int displayRow, double left, double right, double bottom, double blank);

}  // namespace lor
