// A numbered note: its digit (already chosen in CursorId), accidental,
// augmentation dots, duration underlines and dashes, the joined underlines
// of its group and its arc marks.
#pragma once

#include <cstdint>

namespace lor::lornum {

// True for the slots that hold numbered notes: 23 and every sixth slot
// above or below it.
bool IsNumberedNoteSlot(std::int32_t slot);

// x is moved to the last augmentation dot drawn.
void DrawNoteCell(std::int32_t& x, std::int32_t y, std::int32_t displayRow, std::int32_t column, std::int32_t slot,
                  std::int32_t row);

// Where the ink of the accidental of the numbered note at (column, 23, row)
// begins, twips; 0 when the note has none.
double AccidentalInkLeft(std::int32_t column, std::int32_t row);
// The dashes after a numbered note of the value: 1 for a half, 2 for a
// dotted half, 3 for a whole, else 0.
int DashCount(std::uint8_t valueCode);
// Twips from a long note to its first dash and between its dashes, as
// they stand when there is room for them.
double UsualDashStep();

void DrawGroupUnderlines(std::int32_t row, std::int32_t column, std::int32_t slot, std::int32_t displayRow);

}  // namespace lor::lornum
