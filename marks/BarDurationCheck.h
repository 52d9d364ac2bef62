// After an edit, the bar around the edited column is added up against the
// metre (Settings 412 / 413): every completed beat goes to the editor's
// grouping, and the verdict shows in panel 1 of the status bar unless
// AutoBarCheckOff (Settings 1600) is set.
#pragma once

#include "core/Helpers.h"

namespace lor {

enum class BarVerdict {
  NotJudged,  // no metre to compare with
  Short,      // "本小节时值还不够标准"
  Full,       // "本小节时值已经标准", with a beep
  Over,       // "本小节的时值可能超标,UNDO消除", with a beep
};

// Each program defines these: lornum/marks/BarDurationCheck.cpp,
// lorstaff/marks/BarDurationCheck.cpp.
// Numbered notes: slot 23 of the bar's columns; a dot cell (code 7) after a
// note makes it 1.5 times as long. The slot is not used.
BarVerdict CheckBarDurationNumbered(int column, int slot, int row);
// Staff notes: per voice mode 0..5 the first note of each column; which
// voice modes the verdict judges is the program's.
BarVerdict CheckBarDuration(int column, int slot, int row);
// What CheckBarDuration does to the bar's notes (stems, grouping of each
// completed beat), without adding the bar up for a verdict.
void GroupStaffBarBeats(int column, int slot, int row);

// The check of whichever kind of row the column is on.
inline void CheckBarDurationOfRow(int column, int slot, int row) {
  if (IsStaffLine(row) != 0)
    CheckBarDuration(column, slot, row);
  else
    CheckBarDurationNumbered(column, slot, row);
}

}  // namespace lor
