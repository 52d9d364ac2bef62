// Arc items of staff-row cells as the performance compiler's group events:
// a slur, tie or tuplet opens at its head item and closes at its tail.
#pragma once

namespace lor {

// Before a staff note (or arc mark cell) is timed: opens slurs, ties and
// tuplets whose head item the cell holds. A note that holds both a tie
// tail and a tie head (the middle of a chain of ties) continues the
// running tie instead of ending it and starting another.
void MarkArcHeads(int column, int slot, int row);

// After it is timed: closes them; a tie's tail gives the summed lengths
// and the strongest velocity of the tied notes to the tie's head note.
void MarkArcTails(int column, int slot, int row);

}  // namespace lor
