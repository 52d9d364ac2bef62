// Lorstaff's arcs during a page redraw (五线谱弧线处理: ClearPendingBrackets,
// DrawCellArcs, BeginArc, EndArc, BracketLineEnd, ClosePendingBrackets,
// CountColumnsBetween). A head is remembered until its tail arrives; a tail
// finds its head by pair number and the tie, slur or tuplet between them is
// drawn. Heads still open at a row end are drawn up to the row end, and a
// tail whose head lies on an earlier row is drawn from the row start. A
// tie joins each note to the next of its chain (a chain may share one pair
// number, its later notes each holding a tail), breaks at a system's end
// level with its notes and starts again after the next row's head. Ties
// and slurs run from head to head, clear of the notes' dots, stems and
// accidentals, drawn as crescents.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "render/staff/BezierArc.h"

namespace lor::lorstaff {

// What an arc item joins.
enum class ArcKind { kSlur, kTie, kTuplet };

struct PendingBracket {
  std::int32_t column = 0, slot = 0, row = 0;
  std::int32_t open = 1;  // 0 once the row end has drawn the head's part
  std::int32_t pair = 0;
  ArcKind kind = ArcKind::kSlur;
};

// The heads drawn so far in this redraw and not yet matched, the most
// recent first. It grows as heads open, so no head is ever pushed out.
inline std::vector<PendingBracket> PendingBracketStack;

// The count of a tuplet over the middle of its arc, height slots above
// the head, on the print target while printing, else on the screen.
void DrawTupletNumber(float headColumn, double headSlot, std::int32_t tailColumn, std::int32_t row,
                      std::int32_t displayRow, float height, std::int32_t count);

void ClearPendingBrackets();
void PushPendingBracket(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t pair,
                        ArcKind kind = ArcKind::kSlur);
// The oldest record with this pair number; -1 when none.
std::int32_t FindPendingBracket(std::int32_t pair);
// Removes a record; nothing for -1.
void RemovePendingBracket(std::int32_t index);

// The arc items of one cell (grid row), heads before tails.
void DrawCellArcs(std::int32_t column, std::int32_t slot, std::int32_t row);

// The top in twips of the slurs that curve above their notes from a head
// on the grid row (drawn on the display row) to its tail on the row, or to
// the row's end, where they pass over [left, right]; a large value where
// none does.
double SlursTopOver(std::int32_t row, std::int32_t displayRow, double left, double right);

void BeginArc(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t pair, std::int32_t displayRow,
              ArcKind kind = ArcKind::kSlur);
void EndArc(std::int32_t column, std::int32_t slot, std::int32_t row, std::int32_t pair, std::int32_t displayRow,
            const std::string& tag, const ArcShapeValues& shape);
// Called after each column of a row with the slot the column's pass
// stopped at; after the row's last column (slot 46) closes the open heads.
void BracketLineEnd(std::int32_t column, std::int32_t slot, std::int32_t displayRow);
// Draws every open head up to the row end and marks it closed; it stays on
// the stack for its tail on a later row.
void ClosePendingBrackets(std::int32_t displayRow);

// The columns from first to last (both included) that hold a note, rest or
// other timed symbol. A tuplet head just before the first note column of a
// later system also counts the timed cells at the end of the voice's row
// above, back to an old tuplet head cell.
std::int32_t CountColumnsBetween(std::int32_t firstColumn, std::int32_t lastColumn, std::int32_t row);

}  // namespace lor::lorstaff
