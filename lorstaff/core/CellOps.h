// Lorstaff's chord and code helpers of its 通用模块2 on one column of one
// row: the music slots -3..44 only; slots 45 and up (bar line, occupancy,
// block mark, lyrics) are never looked at.
#pragma once

#include <cstdint>

namespace lor::lorstaff {

// A note cell: SymbolCode 1, 2, 3, 5 (staff note or rest) or -1 (numbered
// note). Empty cells, bar lines and marks are not.
bool IsNoteCellCode(int code);
// 1 for the duration-line marks of numbered notation (codes 64..69), else
// 0; a pick on such a mark moves to the note one slot above.
std::int16_t IsDurationLineCode(int code);
// The note cells of the column in that row whose VoiceMode is voiceMode.
std::int16_t CountChordNotes(int column, int row, int voiceMode);

}  // namespace lor::lorstaff
