// What a numbered note's cells hold, which the two programs keep apart:
// Lornum a note's length in its ValueCode and its place in a beat group in
// BeamRole; Lorstaff the length in the duration line under the note
// (slot + 1) and the group in the note's own SymbolCode (1 first, 3 inner,
// 2 last, -1 alone). The automatic re-layout and the grouping of numbered
// notes read and write a note through these.
#pragma once

#include <cstdint>

#include "core/ScoreCell.h"

namespace lor {

// Each program defines these: lornum/marks/NumberedNoteCells.cpp,
// lorstaff/marks/NumberedNoteCells.cpp.
// True for the codes of the numbered notes and rests that the re-layout
// spaces and groups, grouped ones among them.
bool IsNumberedNoteCode(std::int16_t code);
// Beats (quarter = 1) of the numbered note at the cell, before a dot.
double NumberedNoteBeats(int column, int slot, int row);
// Makes the note the first (1), an inner (2) or the last (3) note of its
// beat group.
void SetNumberedGroupRole(ScoreCell& note, int role);

}  // namespace lor
