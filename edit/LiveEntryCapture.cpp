/*
 * Gathers timed key presses and releases into chords and keeps the entry cursor on a usable cell.
 * CaptureKey holds the chord state and calls back through a ChordWriter: provisional for each
 * arriving tone, final once the chord ends. Writers are expected to call OpenChordStep before
 * changing cells and EntryCursorCell to find where to write. The cursor is shared by all of them
 * through KeyboardCursor, while each entry has its own ChordCapture.
 */
#include "edit/LiveEntryCapture.h"

#include "core/GridGrowth.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "edit/EditorState.h"
#include "edit/LiveEntry.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor {

// The ranges are tested in order, so a shared limit goes to the shorter value: exactly 135 units
// gives 96, not 48. At tempo 120 the unit is 0.5, so 500 ms is 1000 units and gives a quarter,
// {12, 4, 1}. A touch under 10 units is also a quarter but does not advance the cursor.
LiveValueClass ClassOfHeldTime(double t, double u) {
  if (t >= 0 && t < 10 * u) return {12, 0, 0};
  if (t >= 10 * u && t <= 135 * u) return {96, 1, 1};
  if (t >= 135 * u && t <= 300 * u) return {48, 1, 1};
  if (t >= 300 * u && t <= 600 * u) return {24, 2, 2};
  if (t >= 600 * u && t <= 1250 * u) return {12, 4, 1};
  if (t >= 1250 * u && t <= 2300 * u) return {6, 8, 4};
  if (t >= 2300 * u && t <= 3300 * u) return {4, 12, 6};
  return {3, 16, 8};
}

namespace {

// The keys of the chord just entered, or of the one before it when the
// chord was finished already.
std::vector<int> EnteredKeys(const ChordCapture& c) {
  if (c.toneCount == 0) return c.previousKeys;
  return {c.keys.begin() + 1, c.keys.begin() + 1 + c.toneCount};
}

}  // namespace

void KeepEntryCursorInGrid() {
  const int voices = VoiceCountNow() > 0 ? VoiceCountNow() : 1;
  const int width = ColumnCount - FirstNoteColumn;
  if (width <= 0) return;
  // Subtracting the width keeps the overshoot: with columns 10 to 99, column 103 becomes 13, one
  // system further down.
  while (KeyboardCursor.EntryCursorColumn > ColumnCount - 1) {
    KeyboardCursor.EntryCursorColumn -= width;
    KeyboardCursor.EntryCursorRow += voices;
  }
  if (KeyboardCursor.EntryCursorColumn < FirstNoteColumn) KeyboardCursor.EntryCursorColumn = FirstNoteColumn;
  if (KeyboardCursor.EntryCursorRow < 0) KeyboardCursor.EntryCursorRow = 0;
}

SpellingLean LeanAfterPreviousChord(const ChordCapture& capture, int key) {
  return LeanOfNeighbourChords(key, capture.previousKeys, {});
}

void OpenChordStep(ChordCapture& capture) {
  if (capture.stepOpen) return;
  Settings[si::ScoreModified] = 1;
  BeginUndoStep();
  // Stored before any write of the chord moves the cursor.
  CurrentUndoStep().cursorBefore = std::pair{KeyboardCursor.EntryCursorColumn, KeyboardCursor.EntryCursorRow};
  capture.stepOpen = true;
}

bool EntryCursorCell(int barSkip, int& column, int& row) {
  KeepEntryCursorInGrid();
  column = KeyboardCursor.EntryCursorColumn;
  row = GridRowOfDisplayRow(KeyboardCursor.EntryCursorRow);
  // A bar line in the cursor's column is stepped over once, by barSkip columns.
  if (ScoreGrid.InRange(column, kSlotBarLine, row) && ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode != 0) {
    KeyboardCursor.EntryCursorColumn += barSkip;
    KeepEntryCursorInGrid();
    column = KeyboardCursor.EntryCursorColumn;
    row = GridRowOfDisplayRow(KeyboardCursor.EntryCursorRow);
  }
  // The score must reach the cursor's row before the cell is looked up; failed growth ends the
  // entry of this tone.
  while (KeyboardCursor.EntryCursorRow > Settings.Int(si::LastRow))
    if (!GrowScoreBy16Rows()) return false;
  const int first = Settings.Int(si::FirstShownRow);
  if (KeyboardCursor.EntryCursorRow > first + VisibleRowCount() - 1)
    Settings[si::FirstShownRow] = static_cast<float>(KeyboardCursor.EntryCursorRow);
  row = GridRowOfDisplayRow(KeyboardCursor.EntryCursorRow);
  return ScoreGrid.InRange(column, kSlotOccupancy, row);
}

void CaptureKey(ChordCapture& c, const ChordWriter& writer, std::uint32_t t, int key, int direction) {
  if (direction > 0) {
    if (c.heldCount > 4) return;
    // The window runs from the chord's first key, not its latest: at unit 0.6 it is 90 ms. The
    // unsigned subtraction stays correct when the millisecond counter wraps.
    if (c.startMs == 0 || static_cast<double>(t - c.startMs) > 150.0 * LiveTimeUnit) {
      if (c.startMs != 0) writer.final(1, c.toneCount, static_cast<double>(t - c.startMs));
      c.stepOpen = false;
      // Copied first, because Clear empties both the keys and previousKeys.
      std::vector<int> entered = EnteredKeys(c);
      c.Clear();
      c.previousKeys = std::move(entered);
      // Zero means no open chord, so a stamp of 0 is stored as 1.
      c.startMs = t == 0 ? 1 : t;
      c.toneCount = 1;
      c.keys[1] = key;
      c.heldCount = 1;
      writer.provisional(1, 1);
      return;
    }
    // Keys struck again within the window can add up to more than ten tones; further ones then
    // replace entry 10, the last in the array.
    if (c.toneCount < 10) ++c.toneCount;
    c.keys[static_cast<std::size_t>(c.toneCount)] = key;
    ++c.heldCount;
    writer.provisional(c.toneCount, c.toneCount);
    return;
  }
  if (c.startMs == 0) return;
  bool counted = false;
  for (int i = 1; i <= c.toneCount; ++i) {
    // One release lowers the count once, even if the same key was captured twice.
    if (c.keys[static_cast<std::size_t>(i)] == key && c.heldCount > 0 && !counted) {
      --c.heldCount;
      counted = true;
    }
  }
  if (counted && c.heldCount == 0) {
    writer.final(1, c.toneCount, static_cast<double>(t - c.startMs));
    c.stepOpen = false;
    c.startMs = 0;
    // Must precede the reset of toneCount, since EnteredKeys returns the older chord when it is 0.
    c.previousKeys = EnteredKeys(c);
    c.toneCount = 0;
    if (writer.afterRelease) writer.afterRelease();
  }
}

}  // namespace lor
