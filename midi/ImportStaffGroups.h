// MIDI import: which staves of the new score each system's start joins
// (the voices' staff-group types, VoiceRowDefault), as a musician sets out
// a score of the file's instruments. A keyboard instrument's staves take a
// brace: a track the import writes on two staves, a hand each, or two
// tracks of a keyboard's sound side by side, a staff each (all its rows
// where numbered rows give it more than two). An
// ensemble's staves take a bracket: two or more tracks side by side of
// one family, strings, winds or voices, or three or more of a keyboard's
// sound (a chorale or a fugue written for the organ). Any other staff
// stands alone, joined to the rest only by the system's line; bar lines
// run through each group's staves.
#pragma once

#include <vector>

namespace lor {

// One kept track of the file: its instrument, the rows (staves or numbered
// rows) it is written on and on how many hands' staves.
struct ImportedPart {
  int Program = 0;
  int Rows = 1;
  int Hands = 1;
};

// The group type of every row of the parts, in their order: 0 none, 1 and
// 2 a bracket (neighbouring brackets alternate, so that each keeps its
// own), 3 a brace.
std::vector<int> ImportStaffGroupTypes(const std::vector<ImportedPart>& parts);

// The groups of the import's voices (MidiImport.Tracks) into the voices'
// settings and the start's settings set; bar lines joined within the
// groups where there are any.
void SetImportStaffGroups();

}  // namespace lor
