// Live entry into numbered rows: degrees with octave marks and the sharps
// and flats of the key's spelling (marks/PitchSpelling.h) in the
// chord slots 23, 17, 11, 5, -1 of the cursor column. The conversion
// window's own entry (转换乐谱初始化, 转换乐谱, 确定上音群) is a second one
// with chord tables of its own, which writes a chord's value as the
// duration line below each tone.
#include <cmath>

#include "core/BlockMarks.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "edit/CellWriters.h"
#include "edit/EditorState.h"
#include "edit/LiveEntry.h"
#include "edit/LiveEntryCapture.h"
#include "marks/BarDurationCheck.h"
#include "marks/BarLines.h"
#include "marks/PitchSpelling.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

// One numbered entry: its chord tables and the next display slot.
struct NumberedEntry {
  ChordCapture capture;
  int nextChordSlot = 29;
  bool durationLines = false;  // the value as the code below the tone, not its ValueCode
};

NumberedEntry liveEntry;
NumberedEntry conversionEntry{{}, 29, true};

// The code of the duration line under a numbered note of a value code
// (0: a quarter, no line).
std::int16_t DurationLineCode(int valueCode) {
  switch (valueCode) {
    case 96: return 66;
    case 48: return 65;
    case 24: return 64;
    case 6: return 67;
    case 4: return 68;
    case 3: return 69;
    default: return 0;
  }
}

int OctaveMarkCode(int octave) {
  switch (octave) {
    case 1: return 60;
    case 2: return 59;
    case 3: return 58;
    case -1: return 61;
    case -2: return 62;
    case -3: return 63;
    default: return 0;
  }
}

void Record(int column, int slot, int row) { SaveUndoCell(column, slot, row); }

// slot non-zero: provisional entry of one tone there; 0: final entry.
void EnterMidiChordNumbered(NumberedEntry& entry, int first, int last, int slot, double heldMs) {
  ChordCapture& capture = entry.capture;
  OpenChordStep(capture);
  int s = 29, column = 0, row = 0;
  bool replaced = false, any = false;
  for (int i = first; i <= last; ++i) {
    if (!EntryCursorCell(1, column, row)) return;
    s = slot != 0 ? slot : s - 6;
    if (s < -1) return;
    const int key = capture.keys[static_cast<std::size_t>(i)];
    if (key == 0) return;
    // The degree the key spells the tone with, and its sign.
    const int keyIndex = Settings.Int(si::KeyOffsetPlus2);
    const NumberedSpelling spelled =
        SpellNumbered(KeySharpsFromTonic(keyIndex).value_or(0), key, LeanAfterPreviousChord(capture, key));
    if (spelled.degreePitch < 0 || spelled.degreePitch > 127) continue;
    const int degree = PitchToDegreeTable[static_cast<std::size_t>(spelled.degreePitch)];
    if (degree == 0) continue;
    Record(column, s, row);
    Record(column, s - 1, row);
    Record(column, kSlotOccupancy, row);
    ScoreCell& cell = ScoreGrid(column, s, row);
    if (cell.SymbolCode == 0) {
      ScoreGrid(column, kSlotOccupancy, row).SymbolCode += 1;
      replaced = false;
    } else if (cell.DegreeBit != degree) {
      replaced = true;
    }
    cell.AccidentalCode = spelled.sign > 0 ? kNoteSharp : spelled.sign < 0 ? kNoteFlat : 0;
    cell.DegreeBit = static_cast<std::uint8_t>(degree);
    cell.SymbolCode = kCodeNumberedNote;
    const int offset = Settings.Int(si::KeyOffsetPlus2) - 2;
    const int octave = static_cast<int>(std::floor((spelled.degreePitch - 60 - offset) / 12.0));
    ScoreGrid(column, s - 1, row).SymbolCode = static_cast<std::int16_t>(OctaveMarkCode(octave));
    const LiveValueClass value = slot != 0 ? LiveValueClass{12, 0, 0} : ClassOfHeldTime(heldMs, LiveTimeUnit);
    if (entry.durationLines) {
      Record(column, s + 1, row);
      ScoreGrid(column, s + 1, row).SymbolCode = DurationLineCode(value.valueCode);
    } else {
      cell.ValueCode = static_cast<std::uint8_t>(value.valueCode);
    }
    if (i == last && slot == 0) {
      KeyboardCursor.EntryCursorColumn += Settings.Int(si::NoteSpacingMode) == 1 ? value.advance1 : value.advance0;
      KeepEntryCursorInGrid();
    }
    any = true;
  }
  if (!any) {
    RedrawPage(0);
    return;
  }
  if (replaced) {
    if (slot == 0 && s != 23) SortChordColumn(column, s, row);
    RedrawPage(0);
  } else if (slot != 0 || s == 23) {
    if (Settings.Int(si::AutoGroupOff) == 0) {
      if (IsStaffLine(row) != 0) CheckBarDuration(column, s, row);
      else CheckBarDurationNumbered(column, s, row);
    }
    RedrawPage(column);
  } else {
    SortChordColumn(column, s, row);
    RedrawPage(0);
  }
}

template <NumberedEntry& entry>
void Provisional(int first, int last) {
  if (first == 1 && last == 1 && entry.capture.toneCount == 1) entry.nextChordSlot = 23;
  else entry.nextChordSlot -= 6;
  if (entry.nextChordSlot < -1) return;
  EnterMidiChordNumbered(entry, first, last, entry.nextChordSlot, 0);
}
template <NumberedEntry& entry>
void Final(int first, int last, double heldMs) {
  EnterMidiChordNumbered(entry, first, last, 0, heldMs);
}
template <NumberedEntry& entry>
void AfterRelease() {
  entry.nextChordSlot = 29;
}

template <NumberedEntry& entry>
constexpr ChordWriter kNumberedWriter{Provisional<entry>, Final<entry>, AfterRelease<entry>};

// Tempo, key, the degree table, the entry cursor and empty chord tables.
void InitNumberedEntry(NumberedEntry& entry) {
  Settings[si::KeyOffsetPlus2] = static_cast<float>(KeyOffset[1] + 2);
  Settings[si::KeyboardTempo] = Settings[si::Tempo];
  Settings[si::KeyTonic] = static_cast<float>(KeyOffset[1]);
  Settings[si::ScoreModified] = 1;
  if (Settings.Int(si::BlockMarked) == 1) {
    Settings[si::BlockMarked] = 0;
    RedrawPage(0);
    ClearBlockMarks();
  }
  entry.nextChordSlot = 29;
  BuildPitchToDegreeTable();
  KeyboardCursor.EntryCursorRow = 0;
  KeyboardCursor.EntryCursorColumn = FirstNoteColumn + 1;
  const float tempo = Settings[si::KeyboardTempo];
  LiveTimeUnit = tempo > 0 ? 60.0f / tempo : 0.6f;
  entry.capture.Clear();
  entry.capture.stepOpen = false;
}

}  // namespace

void BuildPitchToDegreeTable() {
  const int offset = Settings.Int(si::KeyOffsetPlus2) - 2;
  PitchToDegreeTable.fill(0);
  static constexpr int kSteps[] = {0, 2, 4, 5, 7, 9, 11};
  for (int o = -3; o <= 3; ++o) {
    for (int d = 0; d < 7; ++d) {
      const int key = 60 + kSteps[d] + offset + 12 * o;
      if (key >= 0 && key <= 127) PitchToDegreeTable[static_cast<std::size_t>(key)] = static_cast<std::uint8_t>(1 << d);
    }
  }
}

void OnMidiKeyNumbered(std::uint32_t timeMs, int key, int, int direction) {
  if (key < 0 || key > 127) return;
  CaptureKey(liveEntry.capture, kNumberedWriter<liveEntry>, timeMs, key, direction);
}

void InitMidiNumberedInput() { InitNumberedEntry(liveEntry); }

void OnConversionKey(std::uint32_t timeMs, int key, int, int direction) {
  if (key < 0 || key > 127) return;
  CaptureKey(conversionEntry.capture, kNumberedWriter<conversionEntry>, timeMs, key, direction);
}

void InitConversionEntry() { InitNumberedEntry(conversionEntry); }

}  // namespace lor
