/*
 * Changes single cells, or the same cell across voice rows, and derives chord order and key
 * accidentals from what the grid holds. The writers compare first, so an unchanged cell gives no
 * undo record and does not mark the score modified. WriteCellCode also keeps the occupancy count,
 * and the bar-line and ending writers go through it. Chord code relies on a fixed layout: chord
 * slots lie six apart, with a note's octave mark one slot before it and its lower mark one slot
 * after.
 */
#include "edit/CellWriters.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/Helpers.h"
#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "edit/EditorState.h"
#include "edit/EditorUi.h"
#include "edit/ToolbarButtons.h"
#include "marks/KeyTables.h"
#include "playback/PitchCompiler.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"
#include "render/RedrawState.h"

namespace lor {

namespace {

// Callers divide by this count, so zero or less becomes 1.
int VoiceCountOrOne() {
  const int n = Settings.Int(si::VoiceCount);
  return n > 0 ? n : 1;
}

ScoreCell& Cell(int column, int slot, int row) { return ScoreGrid.At(column, slot, row); }

}  // namespace

void WriteCellCode(int column, int slot, int row, int code) {
  ScoreCell& cell = Cell(column, slot, row);
  if (cell.SymbolCode == code) return;
  // Only a cell going from empty to filled is counted, so replacing one symbol by another leaves
  // the count alone. The occupancy cell is recorded before it is raised, so that undo takes back
  // both.
  if (cell.SymbolCode == 0) {
    SaveUndoCell(column, kSlotOccupancy, row);
    RaiseOccupancy(column, row);
  }
  SaveUndoCell(column, slot, row);
  cell.SymbolCode = static_cast<std::int16_t>(code);
  Settings[si::ScoreModified] = 1;
}

namespace {

void MarkModified() { Settings[si::ScoreModified] = 1; }

// The number must use up the text to its last character, so "12a" or a trailing blank makes it
// plain text, as does a value outside 16 bits. A fraction is rounded, not refused: under the
// default rounding mode 2.5 gives 2.
std::optional<long> WholeNumber(const std::string& text) {
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  if (end != text.c_str() + text.size() || errno != 0 || !std::isfinite(v)) return std::nullopt;
  if (v < INT16_MIN || v > INT16_MAX) return std::nullopt;
  return std::lround(std::nearbyint(v));
}

}  // namespace

bool IsChordSlot(int slot) {
  for (int s : kChordSlots)
    if (s == slot) return true;
  return false;
}

int DotSlotNear(int column, int slot, int row) {
  int nearest = slot, noteSlot = slot;
  // These starting values are the limits: the comparisons are strict, so a bare slot must be
  // within 2 and a note within 3. A click at 14 is 3 from both 17 and 11: with notes in both, 17
  // wins because it is tried first; with none, 14 itself is returned.
  int nearestDistance = 3, noteDistance = 4;
  for (int s : kChordSlots) {
    const int distance = std::abs(slot - s);
    if (distance < nearestDistance) {
      nearest = s;
      nearestDistance = distance;
    }
    const std::int16_t code = ScoreGrid.InRange(column - 1, s, row) ? ScoreGrid.Get(column - 1, s, row).SymbolCode : 0;
    const bool note = IsNoteOrRestType(code);
    if (note && distance < noteDistance) {
      noteSlot = s;
      noteDistance = distance;
    }
  }
  return noteDistance <= 3 ? noteSlot : nearest;
}

void PutSymbolAllSystems(int column, int slot, int row, int code) {
  if (Settings.Int(si::ClefAddManual) == 0 && column < FirstNoteColumn) {
    const int voices = VoiceCountOrOne();
    const int lastRow = Settings.Int(si::LastRow);
    // Starts at the voice's row in the first system: with 4 voices, row 6 gives 2, then 6, 10 and
    // so on up to LastRow. The second addition keeps a negative row from giving a negative start.
    for (int q = ((row % voices) + voices) % voices; q <= lastRow; q += voices)
      if (ScoreGrid.InRange(column, slot, q)) WriteCellCode(column, slot, q, code);
    RedrawPage(0);
    return;
  }
  // Outside the row heads one cell is written, with neither an occupancy change nor a redraw;
  // those stay with the caller.
  if (!ScoreGrid.InRange(column, slot, row)) return;
  ScoreCell& cell = Cell(column, slot, row);
  if (cell.SymbolCode == code) return;
  SaveUndoCell(column, slot, row);
  cell.SymbolCode = static_cast<std::int16_t>(code);
  MarkModified();
}

bool IsDuplicateChordTone(int column, int slot, int row, int degree, int octaveMark) {
  // The bounds -2 and 24 are the outermost mark slots around chord slots -1 and 23, so the
  // neighbour reads below stay inside the grid.
  if (degree == 0 || !ScoreGrid.InRange(column, -2, row) || !ScoreGrid.InRange(column, 24, row)) return false;
  for (int i : kChordSlots) {
    if (i == slot) continue;
    if (ScoreGrid.Get(column, i, row).DegreeBit == degree &&
        ScoreGrid.Get(column, i - 1, row).SymbolCode == octaveMark)
      return true;
  }
  return false;
}

void PutCellCodeOrText(int column, int slot, int row, const std::string& value) {
  if (!ScoreGrid.InRange(column, slot, row)) return;
  if (const std::optional<long> code = WholeNumber(value)) {
    ScoreCell& cell = Cell(column, slot, row);
    if (cell.SymbolCode == *code) return;
    SaveUndoCell(column, slot, row);
    cell.SymbolCode = static_cast<std::int16_t>(*code);
    MarkModified();
    return;
  }
  auto setText = [&](int s) {
    ScoreCell& cell = Cell(column, s, row);
    if (cell.CellText == value) return;
    SaveUndoCell(column, s, row);
    cell.CellText = value;
    MarkModified();
  };
  // The clicked cell takes the text even when it holds no symbol; the loop then reaches the
  // occupied ones.
  setText(slot);
  for (int j = kSlotFirstMusic; j <= kSlotLastMusic; ++j)
    if (ScoreGrid.Get(column, j, row).SymbolCode != 0) setText(j);
}

void PutSpanSymbol(int code, int column, int row) {
  const int voices = std::max(1, VoiceCountNow());
  // Integer division finds the system's top row: row 6 with 4 voices gives 4, so rows 4 to 7 are
  // written.
  const int first = (row / voices) * voices;
  for (int q = first; q < first + voices; ++q)
    if (ScoreGrid.InRange(column, kSlotBarLine, q)) WriteCellCode(column, kSlotBarLine, q, code);
}

void PutVoltaMark(int code, int column, int row, const std::string& route) {
  const int voices = std::max(1, VoiceCountNow());
  const int first = (row / voices) * voices;
  for (int q = first; q < first + voices; ++q) {
    if (!ScoreGrid.InRange(column, kSlotJumpMark, q)) continue;
    WriteCellCode(column, kSlotJumpMark, q, code);
    // Checked apart from the code, because WriteCellCode returns early on an equal code and a
    // changed route alone would be lost.
    if (ScoreGrid.Get(column, kSlotJumpMark, q).CellText != route) {
      SaveUndoCell(column, kSlotJumpMark, q);
      ScoreGrid.At(column, kSlotJumpMark, q).CellText = route;
      Settings[si::ScoreModified] = 1;
    }
  }
}

// The history is read but not cleared, so a second call gives the same tool. Without a usable key
// no button is pressed, yet tool, cursor and line mode still come back.
void RestorePreviousTool() {
  if (!ToolHistory.Key.empty()) {
    if (const std::optional<int> key = ToolbarKeyNumber(ToolHistory.Key)) SetToolbarButtonPressed(*key, true);
  }
  CurrentTool = ToolHistory.Tool;
  CursorId = ToolHistory.Cursor;
  Settings[si::LineToolMode] = static_cast<float>(ToolHistory.LineMode);
}

void EraseToolCursor() {
  // The saved background starts at the cursor's corner, which is the mouse position less the hot
  // spot.
  CallUi(EditorUi.RestoreCursorBackground, Settings.Int(si::MouseX) - CursorHotSpot[0],
         Settings.Int(si::MouseY) - CursorHotSpot[1]);
  Settings[si::CursorSpriteErased] = 1;
}

int ComputeKeyAccidentals(int slot, int row) {
  // Refreshed before the slot is looked at, so callers get the new KeyOffset even when the slot
  // lies outside the music and the result is 0.
  KeyOffset[1] = 0;
  const ScoreCell& marker = ScoreGrid.Get(FirstColumn, kHeadCellSlot, 0);
  if (marker.SymbolCode == kCodeKeySignature) {
    KeyOffset[1] = marker.DegreeBit - 2;
    ResetKeyAccidentals();
  }
  constexpr int kLo = kSlotFirstMusic, kHi = kSlotLastMusic;
  std::array<int, kHi - kLo + 1> table{};
  for (int j = kLo; j <= kHi; ++j) {
    for (int c = FirstColumn; c <= FirstNoteColumn; ++c) {
      if (!ScoreGrid.InRange(c, j, row)) continue;
      const int code = ScoreGrid.Get(c, j, row).SymbolCode;
      if (code != 8 && code != 9) continue;
      const int mark = code == 8 ? 1 : -1;
      // An octave is 7 slots, so one accidental counts for the same step up to three octaves
      // either way: code 8 at slot 5 also marks 12 and 19, as far as these are music slots.
      for (int k = -21; k <= 21; k += 7)
        if (j + k >= kLo && j + k <= kHi) table[static_cast<std::size_t>(j + k - kLo)] = mark;
      break;
    }
  }
  if (slot < kLo || slot > kHi) return 0;
  return table[static_cast<std::size_t>(slot - kLo)];
}

// The duplicate test comes before any write, which lets a false return promise an untouched
// column.
bool SortChordColumn(int column, int slot, int row) {
  if (!ScoreGrid.InRange(column, -2, row) || !ScoreGrid.InRange(column, 24, row)) return false;
  const ScoreCell& note = ScoreGrid.Get(column, slot, row);
  if (IsDuplicateChordTone(column, slot, row, note.DegreeBit, ScoreGrid.Get(column, slot - 1, row).SymbolCode))
    return false;

  const std::int16_t lowerMark = ScoreGrid.Get(column, slot + 1, row).SymbolCode;
  for (int i : kChordSlots) {
    if (ScoreGrid.Get(column, i, row).TupletNumber == 0) continue;
    if (ScoreGrid.Get(column, i + 1, row).SymbolCode == lowerMark) continue;
    SaveUndoCell(column, i + 1, row);
    ScoreGrid.At(column, i + 1, row).SymbolCode = lowerMark;
  }

  // A bubble sort: five chord slots need at most four passes over the four neighbouring pairs.
  for (int pass = 0; pass < 4; ++pass) {
    for (int i : {-1, 5, 11, 17}) {
      const int a = ScoreGrid.Get(column, i - 1, row).SymbolCode;
      const int b = ScoreGrid.Get(column, i + 5, row).SymbolCode;
      const int upper = ScoreGrid.Get(column, i, row).DegreeBit;
      const int lower = ScoreGrid.Get(column, i + 6, row).DegreeBit;
      // From the top down the marks rank 1 to 60, then 0, then above 60, smaller codes first
      // within each range. Equal marks are settled by degree: 3 over 5 is swapped. The tests on
      // upper keep an empty upper slot from being filled on those two grounds.
      const bool swap = (a > b && b != 0) || (b == 0 && a > 60) || (a == 0 && b > 0 && b <= 60 && upper != 0) ||
                        (a == b && upper != 0 && upper < lower);
      if (!swap) continue;
      for (int s : {i - 1, i + 5, i, i + 6}) SaveUndoCell(column, s, row);
      // Mark, degree and tuplet number travel together, or a note would change octave or leave its
      // tuplet. The lower marks at i + 1 stay where they are.
      std::swap(ScoreGrid.At(column, i - 1, row).SymbolCode, ScoreGrid.At(column, i + 5, row).SymbolCode);
      std::swap(ScoreGrid.At(column, i, row).DegreeBit, ScoreGrid.At(column, i + 6, row).DegreeBit);
      std::swap(ScoreGrid.At(column, i, row).TupletNumber, ScoreGrid.At(column, i + 6, row).TupletNumber);
    }
  }
  return true;
}

}  // namespace lor
