/*
 * Writes and clears the small notes beside one target note directly in the score grid. Each edit
 * reads the target column and row from Settings, and CellsOfNote turns a note number into the
 * cells it uses. Writes go through Change, which checks the range and records undo before a cell
 * is touched. A cell outside the grid is skipped on its own, so the rest of the group is still
 * written.
 */
#include "dialogs/marksdialogs/GraceGroupEdits.h"

#include <utility>

#include "core/CellOps.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "edit/NumberedNoteEntry.h"

namespace lor {

namespace {

struct Target {
  int column;
  int row;
};

Target GraceTarget() {
  return {Settings.Int(si::GraceTargetCell), Settings.Int(si::GraceTargetCell + 1)};
}

// Where note k (1..4) keeps its digit, its octave mark and its pair's line.
struct NoteCells {
  int column;
  int noteSlot;
  int octaveSlot;
  int lineSlot;
};

// Notes 1 and 3 stand left of the target, 2 and 4 right of it, and the second pair sits two slots
// lower. For k = 4 and target column 10 the result is column 11, note slot 19, octave slot 18 and
// line slot 19. The line slot is used in the target's own column, not in the note's.
NoteCells CellsOfNote(int k, const Target& t) {
  const bool second = k == 2 || k == 4;
  const bool lowerPair = k >= 3;
  const int noteSlot = lowerPair ? 19 : 21;
  return {second ? t.column + 1 : t.column - 1, noteSlot, noteSlot - 1, noteSlot};
}

// The cell to change, recorded for undo first; nullptr outside the grid.
ScoreCell* Change(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return nullptr;
  SaveUndoCell(column, slot, row);
  return &ScoreGrid.At(column, slot, row);
}

void Clear(int column, int slot, int row) {
  if (Change(column, slot, row)) ClearCell(column, slot, row);
}

// A mark cell: no degree, no tuplet, only its code.
void WriteMark(int column, int slot, int row, std::int16_t code) {
  if (ScoreCell* cell = Change(column, slot, row)) {
    cell->DegreeBit = 0;
    cell->TupletNumber = 0;
    cell->SymbolCode = code;
  }
}

}  // namespace

std::int16_t GraceOctaveCode(int octave) { return static_cast<std::int16_t>(OctaveMarkOfMode(octave)); }

void EnterGraceNote(int k) {
  const Target t = GraceTarget();
  const NoteCells n = CellsOfNote(k, t);
  bool newSymbol = false;
  if (ScoreCell* note = Change(n.column, n.noteSlot, t.row)) {
    // Read before the code is overwritten, as it decides whether the column gains a symbol.
    newSymbol = note->SymbolCode == 0;
    note->DegreeBit = static_cast<std::uint8_t>(GraceChoices.GraceDegree);
    note->SymbolCode = kCodeNumberedNote;
  }
  // The column counts its symbols: a note entered again over itself is
  // still one.
  if (newSymbol)
    if (ScoreCell* count = Change(n.column, kSlotOccupancy, t.row)) ++count->SymbolCode;
  // Cleared first, so that an octave choice of 0 also removes the mark of an earlier entry.
  Clear(n.column, n.octaveSlot, t.row);
  if (const std::int16_t octave = GraceOctaveCode(GraceChoices.GraceOctave); octave != 0)
    WriteMark(n.column, n.octaveSlot, t.row, octave);
  // One, two and three lines give the codes 64, 65 and 66; with 0 the pair keeps the line it has.
  if (GraceChoices.GraceLines >= 1 && GraceChoices.GraceLines <= 3)
    WriteMark(t.column, n.lineSlot, t.row, static_cast<std::int16_t>(63 + GraceChoices.GraceLines));
}

void ClearGraceFirstPair() {
  const Target t = GraceTarget();
  const int c = t.column;
  const std::pair<int, int> cells[] = {{c + 1, 21}, {c + 1, 20}, {c, 21}, {c, 20}, {c - 1, 21}, {c - 1, 20}};
  for (const auto& [column, slot] : cells) Clear(column, slot, t.row);
}

// The line mark is shared by the pair, so clearing note 4 also takes the line away from note 3.
void ClearGraceNote(int k) {
  const Target t = GraceTarget();
  const NoteCells n = CellsOfNote(k, t);
  Clear(n.column, n.noteSlot, t.row);
  Clear(n.column, n.octaveSlot, t.row);
  Clear(t.column, n.lineSlot, t.row);
}

void SetGraceMark(std::int16_t code) {
  const Target t = GraceTarget();
  if (ScoreCell* mark = Change(t.column, 20, t.row)) mark->SymbolCode = code;
}

void DropGroupWithoutFirstNote() {
  const Target t = GraceTarget();
  // This test only reads the cell, so it checks the range itself and records no undo.
  if (!ScoreGrid.InRange(t.column - 1, 21, t.row)) return;
  if (ScoreGrid.Get(t.column - 1, 21, t.row).SymbolCode == 0) ClearGraceFirstPair();
}

}  // namespace lor
