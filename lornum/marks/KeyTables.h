// Lornum's key text of a numbered row and its head cells of staff rows.
#pragma once

#include <cstdint>

namespace lor::lornum {

// Prints the key text of the sharps on the score picture and stores its
// KeyIndex in the head cell of the row (column 2), which becomes a key
// marker; returns the head cell's DegreeBit. Sharps outside -7..+7 print
// and store nothing, but the cell still becomes a marker.
std::uint8_t KeyTextFromSharps(int keySharps, int row);

// Head cells of every staff row 0..LastRow: clef from VoiceKeyCodes, key.
void WriteStaffHeadCells(double keySharps);
// The same with the head-cell code and occupancy count read by the old
// staff-file import.
void ApplyStaffHeadCells(double code, double unused, double keySharps, double occupancy);

}  // namespace lor::lornum
