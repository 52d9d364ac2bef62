// Arc items of staff-row cells as the MIDI-file export compiler's group
// events (`MarkArcHeadsForExport`, `MarkArcTailsForExport`): a slur, tie
// or tuplet opens at its head item and closes at its tail, on the export
// compiler's own state.
#pragma once

namespace lor {

// Before a staff note (or arc mark cell) is timed: opens slurs, ties and
// tuplets whose head item the cell holds. A note that holds both a tie
// tail and a tie head (the middle of a chain of ties) continues the
// running tie instead of ending it and starting another.
void MarkArcHeadsForExport(int column, int slot, int row);

// After it is timed: closes them; a tie's tail gives its head only the
// summed length and the strongest velocity.
void MarkArcTailsForExport(int column, int slot, int row);

}  // namespace lor
