// Terms shared by the block clipboard and the column shifts: the wrap
// column, line length, systems, used and bar columns, moving a cell.
#pragma once

#include "core/ScoreGrid.h"
#include "core/Settings.h"

namespace lor::editcopy {

// Voices per system, at least 1.
int Voices();
// LastRow as a whole row.
int LastRowNow();
// Where a line continues after its end: the first note column when the copy
// start lies in the note area, else the first column.
int WrapColumn();
// Columns W .. ColumnCount - 1 of one line.
int LineLength(int wrapColumn);
// First row of the system that holds the row.
int SystemStart(int row);
// The slot-46 cell counts symbols in the column: not 0 means used.
bool UsedColumn(int column, int row);
// A bar line stands in slot 45.
bool BarColumn(int column, int row);
// Columns per shift (InsertDeleteCount), less the head columns when a
// whole line is shifted from the note area.
int ShiftCount();

// A symbol of the user's stands in the column: a note, a mark, a lyric or
// a bar line, not only the column's count or its block mark.
bool HoldsSymbols(int column, int row);

// Every slot -3..57 holding a symbol moves from (column, row) to
// (toColumn, toRow), recording both cells for undo; the source is emptied.
void MoveColumnCells(int column, int row, int toColumn, int toRow);
// Every slot -3..57 holding a symbol is emptied, recorded for undo first.
void DropColumnCells(int column, int row);

}  // namespace lor::editcopy
