// Automatic note grouping: which short notes of a beat share a beam (staff
// notes) or underlines (numbered notes), stored as the beam-group role of
// each note cell (1 first, 2 inner, 3 last).
#pragma once

namespace lor {

// Clears the beam-group role of every staff note in the bar that holds the
// column. Records nothing for undo.
void ClearGroupMarks(int column, int slot, int row);

// Groups the staff notes of one voice mode (0..5) between the columns of
// GroupRange (Settings 1013..1018) on its start row; sets stem directions.
void AutoGroupNotes(int voiceMode);

// Groups the numbered notes in slot 23 between the columns of GroupRange.
void AutoGroupNumberedNotes();

// Hands the three procedures to the bar-duration checks (MarksHooks).
void InstallGroupingHooks();

}  // namespace lor
