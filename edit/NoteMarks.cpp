// Accidentals on staff notes and the eraser's work at a clicked cell.
#include "edit/NoteMarks.h"

#include <optional>

#include "core/CellOps.h"
#include "core/Helpers.h"
#include "core/Occupancy.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "platform/Dialogs.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"
#include "render/staff/GraceNotes.h"

namespace lor {

namespace {

bool HoldsSymbol(int column, int slot, int row) {
  return ScoreGrid.InRange(column, slot, row) && ScoreGrid.Get(column, slot, row).SymbolCode != 0;
}

bool HoldsStaffNote(int column, int slot, int row) {
  return ScoreGrid.InRange(column, slot, row) && IsStaffNoteCode(ScoreGrid.Get(column, slot, row).SymbolCode);
}

bool HoldsAnything(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, slot, row)) return false;
  const ScoreCell& c = ScoreGrid.Get(column, slot, row);
  return c.SymbolCode != 0 || c.DegreeBit != 0 || c.AccidentalCode != 0 || c.DotCount != 0 || !c.CellText.empty();
}

// One click of the eraser is one undo step, opened at its first change.
class EraseStep {
 public:
  void Record(int column, int slot, int row) {
    if (!open_) {
      BeginUndoStep();
      open_ = true;
      Settings[si::ScoreModified] = 1;
    }
    SaveUndoCell(column, slot, row);
  }
  // Records the cell with its column's occupancy cell and empties it; a
  // symbol leaves the column's count.
  void Clear(int column, int slot, int row) {
    Record(column, slot, row);
    Record(column, kSlotOccupancy, row);
    if (ScoreGrid.Get(column, slot, row).SymbolCode != 0) LowerOccupancy(column, row);
    ClearCell(column, slot, row);
  }
  bool Changed() const { return open_; }

 private:
  bool open_ = false;
};

// A symbol next to a bar line, or else the bar line across the system.
void EraseAtBarLine(EraseStep& step, int column, int slot, int row) {
  const bool nearSymbol =
      HoldsSymbol(column, slot, row) || HoldsSymbol(column, slot + 1, row) || HoldsSymbol(column, slot - 1, row);
  if (slot > 33 || nearSymbol) {
    for (int s : {slot, slot - 1, slot + 1})
      if (HoldsSymbol(column, s, row)) step.Clear(column, s, row);
  } else {
    const int voices = VoiceCountNow() > 0 ? VoiceCountNow() : 1;
    const int first = (row / voices) * voices;
    for (int q = first; q < first + voices; ++q)
      if (HoldsSymbol(column, kSlotBarLine, q)) step.Clear(column, kSlotBarLine, q);
  }
}

// An octave-line mark (127, 128) takes the cells its line is drawn over:
// its slot and the one below, from the column before to the column after.
void EraseSpanMark(EraseStep& step, int column, int slot, int row) {
  for (int c : {column + 1, column, column - 1})
    for (int s : {slot + 1, slot})
      if (HoldsAnything(c, s, row)) step.Clear(c, s, row);
}

// The symbol at the cell, else the dots of the note to the left, else the
// accidental of the note to the right; false when there was none of them.
bool EraseOrdinary(EraseStep& step, int column, int slot, int row, bool chordNeighbours) {
  bool found = true;
  if (HoldsSymbol(column, slot, row)) {
    step.Clear(column, slot, row);
  } else if (HoldsSymbol(column - 1, slot, row) && ScoreGrid.Get(column - 1, slot, row).DotCount != 0) {
    step.Record(column - 1, slot, row);
    ScoreGrid.At(column - 1, slot, row).DotCount = 0;
  } else if (HoldsSymbol(column + 1, slot, row) && ScoreGrid.Get(column + 1, slot, row).AccidentalCode != 0) {
    step.Record(column + 1, slot, row);
    ScoreGrid.At(column + 1, slot, row).AccidentalCode = 0;
  } else {
    found = false;
  }
  if (chordNeighbours) {
    for (int s : {slot - 1, slot + 1})
      if (HoldsAnything(column, s, row)) step.Clear(column, s, row);
  }
  return found;
}

}  // namespace

void SetNoteAccidental(int column, int slot, int row, int code) {
  int target = -1;
  if (HoldsStaffNote(column, slot, row))
    target = column;
  else if (HoldsStaffNote(column + 1, slot, row))
    target = column + 1;
  if (target >= 0) {
    SaveUndoCell(target, slot, row);
    SaveUndoCell(target, kSlotOccupancy, row);
    ScoreGrid.At(target, slot, row).AccidentalCode = static_cast<std::int16_t>(code);
    // The accidental counts as one more symbol of its column.
    RaiseOccupancy(target, row);
    Settings[si::ScoreModified] = 1;
  }
  RedrawPage(0);
}

void CycleNoteDots(int column, int slot, int row) {
  for (int c : {column - 1, column, column - 2}) {
    if (!ScoreGrid.InRange(c, slot, row) || ScoreGrid.Get(c, slot, row).SymbolCode != kCodeStaffNote) continue;
    const ScoreCell& note = ScoreGrid.Get(c, slot, row);
    if (c == column - 2 && note.DotCount == 2) return;
    const int dots = note.DotCount == 0 ? 1 : note.DotCount == 1 ? 2 : 1;
    SetChordDuration(c, slot, row, note.VoiceMode, note.ValueCode, dots);
    Settings[si::ScoreModified] = 1;
    return;
  }
}

bool EraseGraceDigitAt(double x, double y, int row, int displayRow) {
  const std::optional<GraceDigitCell> digit = GraceDigitAt(x, y, row, displayRow);
  if (!digit) return false;
  EraseStep step;
  step.Clear(digit->column, digit->slot, row);
  if (ScoreGrid.InRange(digit->column, digit->slot - 1, row) &&
      IsOctaveMarkCode(ScoreGrid.Get(digit->column, digit->slot - 1, row).SymbolCode) != 0)
    step.Clear(digit->column, digit->slot - 1, row);
  RedrawPage(0);
  return true;
}

void EraseAtCell(int column, int slot, int row, bool chordNeighbours) {
  // Each stage works on the cells as the one before left them.
  EraseStep step;
  if (HoldsSymbol(column, kSlotBarLine, row)) EraseAtBarLine(step, column, slot, row);
  if (ScoreGrid.InRange(column, slot, row)) {
    const int code = ScoreGrid.Get(column, slot, row).SymbolCode;
    if (code == 127 || code == 128) EraseSpanMark(step, column, slot, row);
  }
  bool found = true;
  if (Settings.Int(si::ClefAddManual) == 0) found = EraseOrdinary(step, column, slot, row, chordNeighbours);
  RedrawPage(0);
  if (!found && (slot < 15 || slot > 31))
    MsgBox("如果有些符号无法删除，可能是行距过小发生交错，请将行距拉大后删除。详情请见说明书", vbOKOnly);
}

}  // namespace lor
