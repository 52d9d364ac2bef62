// Automatic note grouping: which short notes of a beat share a beam (staff
// notes) or underlines (numbered notes), stored as the beam-group role of
// each note cell (1 first, 2 inner, 3 last).
#pragma once

#include "core/ScoreCell.h"

namespace lor {

// Clears the beam-group role of every staff note in the bar that holds the
// column, recording each grouped note for undo first.
void ClearGroupMarks(int column, int slot, int row);

// Each program defines this: lornum/edit/Grouping.cpp, lorstaff/edit/Grouping.cpp.
// Groups the staff notes of one voice mode (0..5) between the columns of
// GroupRange (Settings 1013..1018) on its start row; sets stem directions.
void AutoGroupNotes(int voiceMode);

// The middle line of a row, where numbered notes stand.
inline constexpr int kGroupMiddleSlot = 23;
// The range the grouping works on: the columns of GroupRange on its start
// row. False when its ends lie on different rows.
struct GroupRangeCells {
  int firstColumn, lastColumn, row;
};
bool ReadGroupRange(GroupRangeCells& range);
// The k-th of `count` notes of a group takes its beam role (1 first, 2
// inner, 3 last), recorded for undo first; returns the note's cell.
struct GroupNote {
  int column, slot;
};
ScoreCell& SetGroupRole(const GroupNote& note, int row, int k, int count);

// The staff notes of the voice mode in GroupRange, top to bottom in each
// column, form one group; a quarter or longer among them prevents it
// silently, a rest with a warning. The group's stems point up unless
// stemsMayTurnDown and its note farthest from the middle line lies above
// it.
void GroupStaffNotes(int voiceMode, bool stemsMayTurnDown);

// Groups the numbered notes in slot 23 between the columns of GroupRange.
void AutoGroupNumberedNotes();

// Hands the three procedures to the bar-duration checks (MarksHooks).
void InstallGroupingHooks();

}  // namespace lor
