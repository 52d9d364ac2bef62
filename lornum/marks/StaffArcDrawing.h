// The arcs of staff-drawn rows during a page redraw: heads are pushed on a
// small stack as their cells are drawn; a tail finds its head by pair
// number and the arc between them is drawn. Tuplets show their note count,
// which is also stored in the head note for the performance compilers.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace lor::lornum {

struct PendingBracket {
  std::int32_t column = 0, slot = 0, row = 0;
  std::int32_t fixed = 0;
  std::int32_t open = 0;  // cleared by the row end once the first part of a line-crossing arc is drawn
  std::int32_t pair = 0;  // 0 in an empty record
};

// Record 0 is the most recently pushed; a ninth push drops the oldest.
inline std::array<PendingBracket, 8> PendingBracketStack{};

void PushPendingBracket(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t pair);
// The oldest record with this pair number, -1 when none.
std::int32_t FindPendingBracket(std::int32_t pair);
void RemovePendingBracket(std::int32_t index);
void ClearPendingBrackets();
// At a row end: every head still open whose arc goes on to another system
// gets the first part of its arc, rising from the head past the row end,
// and is marked closed; its tail on a later row draws the rest.
void ClosePendingBrackets(std::int32_t displayRow);

bool IsNoteCode(std::int32_t code);

// Timed columns (notes, rests) of the row from one column to another; a
// tuplet continued from the previous line also counts the columns after
// the last numbered tuplet head of the row above.
std::int32_t CountColumnsBetween(float fromColumn, float toColumn, std::int32_t row);

// Every arc item of the cell, heads before tails.
void DrawCellArcs(std::int32_t column, std::int32_t slot, std::int32_t row);
void BeginArc(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t pair, std::int32_t displayRow);
void EndArc(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t pair, std::int32_t displayRow,
            const std::string& tag, float a1, float l1, float a2, float l2);

}  // namespace lor::lornum
