// Lorstaff's MIDI-keyboard staff entry (`EnterMidiChord`): played keys
// become staff notes at the entry cursor under the row's clef and key; a
// key beyond the staff is written an octave nearer with an octave mark, and
// one the staff cannot show even then becomes a rest. A chord held past
// the bar line is written as tied notes on both sides of it; a dotted
// value shows its dot, and the stems turn as the staff's notes do.
#include <algorithm>
#include <optional>
#include <vector>

#include "core/BarBounds.h"
#include "core/Occupancy.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "edit/EditorState.h"
#include "edit/LiveEntry.h"
#include "edit/LiveEntryCapture.h"
#include "marks/ArcTag.h"
#include "marks/BarDurationCount.h"
#include "marks/KeyTables.h"
#include "marks/StaffPitchTables.h"
#include "platform/Rounding.h"
#include "render/RedrawPage.h"
#include "render/VisibleRows.h"
#include "render/staff/StaffChord.h"

namespace lor {

namespace {

constexpr std::int16_t kCodeOctaveHigher = 135;  // play an octave higher than written
constexpr std::int16_t kCodeOctaveLower = 137;   // play an octave lower than written
constexpr int kOctaveMarkAbove = 2;              // slots between the mark and its note
constexpr int kRestSlot = 23;
constexpr std::uint8_t kNoteKind = 1;
constexpr std::uint8_t kRestKind = 2;
constexpr double kShortestWhole = 1.0 / 32;

// Where the row's staff writes the key: its slot and the sign it
// needs. False when the staff has no place for it.
bool StaffPlace(const ScoreCell& head, int key, int& slot, int& accidental) {
  const std::optional<StaffSpelling> written =
      StaffSpellingOfPitch(head.DegreeBit, head.AccidentalCode, key, LeanAfterPreviousChord(PendingChord, key));
  if (!written) return false;
  slot = written->slot;
  accidental = written->accidental;
  return true;
}

// The value a chord gets: held time, step input, or a quarter while shown.
// A chord released before the shortest value still gets the shortest.
LiveValueClass ChordValue(bool immediate, double heldMs) {
  if (immediate) return {12, 0, 0};
  if (Settings.Int(si::MidiKeyboardEntry) == 1 && StepInputMode == 1) {
    switch (StepInputValue) {
      case 1: return {3, 16, 8};
      case 2: return {6, 8, 4};
      case 3: return {4, 12, 6};
      case 8: return {24, 2, 2};
      case 16: return {48, 1, 1};
      case 32: return {96, 1, 1};
      default: return {12, 4, 1};
    }
  }
  const double shortest = 10 * static_cast<double>(LiveTimeUnit);
  return ClassOfHeldTime(heldMs >= 0 && heldMs < shortest ? shortest : heldMs, LiveTimeUnit);
}

// A value as a note writes it: its value code, its dot and the columns the
// cursor moves on after it.
struct WrittenValue {
  std::uint8_t valueCode;
  std::uint8_t dots;
  int advance;
};

// The length of a value class in whole notes; the three-beat class (code
// 4) is a dotted half.
double WholeNotesOf(int valueCode) { return valueCode == 4 ? 0.75 : 3.0 / valueCode; }

WrittenValue WrittenValueOf(const LiveValueClass& value) {
  const int advance = Settings.Int(si::NoteSpacingMode) == 0 ? value.advance0 : value.advance1;
  if (value.valueCode == 4) return {6, 1, advance};
  return {static_cast<std::uint8_t>(value.valueCode), 0, advance};
}

// The values that fill `whole` whole notes, longest first, each plain or
// dotted, with the cursor step of its length.
std::vector<WrittenValue> ValuesFilling(double whole) {
  struct Candidate {
    int valueCode;
    std::uint8_t dots;
  };
  static constexpr Candidate kCandidates[] = {{3, 0},  {6, 1},  {6, 0},  {12, 1}, {12, 0},
                                              {24, 1}, {24, 0}, {48, 1}, {48, 0}, {96, 0}};
  std::vector<WrittenValue> values;
  for (const Candidate& c : kCandidates) {
    const double length = WholeNotesOf(c.valueCode) * (c.dots == 1 ? 1.5 : 1.0);
    while (whole >= length - kShortestWhole / 2) {
      // The step live entry gives a key held for the plain value (a
      // quarter is 1000 time units).
      const LiveValueClass plain = ClassOfHeldTime(WholeNotesOf(c.valueCode) * 4000 * LiveTimeUnit, LiveTimeUnit);
      const int step = Settings.Int(si::NoteSpacingMode) == 0 ? plain.advance0 : plain.advance1;
      const int advance = c.dots == 1 ? std::max(1, RoundHalfEven(step * 1.5)) : step;
      values.push_back({static_cast<std::uint8_t>(c.valueCode), c.dots, advance});
      whole -= length;
    }
  }
  return values;
}

// The bar holding a column, as a chord written there meets it: the bar
// line that ends it, and what is left of it in whole notes (the bar less
// the first note of each column before the chord).
struct BarAhead {
  int end;
  double room;
};

// Nothing without a metre or without a bar line ahead in the row.
std::optional<BarAhead> BarAheadOf(int column, int row) {
  if (!HasMetre()) return std::nullopt;
  const int end = FindBarEnd(column, kSlotBarLine, row);
  if (end == column || !ScoreGrid.InRange(end, kSlotBarLine, row) ||
      !EndsBar(ScoreGrid.Get(end, kSlotBarLine, row).SymbolCode))
    return std::nullopt;
  double used = 0;
  for (int c = FindBarStart(column, kSlotBarLine, row); c < column; ++c) {
    if (OccupancyOf(c, row) == 0) continue;
    const StaffChord chord = FindStaffChord(c, row, voice_mode::kFree);
    if (chord.count != 0) used += StaffNoteWholeNotes(c, chord.top, row);
  }
  return BarAhead{end, BarLength() - used};
}

// The columns the cursor moves on after a note of `length` whole notes
// written at `column`, with `room` whole notes of its bar left before it:
// the value's own step, but never so far that the rest of the bar's time
// finds no columns before its bar line; a note that fills the bar takes
// the cursor to the bar line, where the next note skips over it. So a bar
// holds its metre's notes however narrow the page has made it.
int AdvanceInBar(int column, int step, double length, const BarAhead& bar, double room) {
  const int columns = bar.end - column;
  if (length >= room - kShortestWhole / 2) return columns;
  const int share = RoundHalfEven(columns * length / room);
  return std::clamp(std::min(step, share), 1, std::max(1, columns - 1));
}

// Writes a symbol code into a cell of the entry column, recorded for undo
// and counted in the column when the cell was empty; true when it was.
bool WriteCode(int column, int slot, int row, std::int16_t code) {
  SaveUndoCell(column, slot, row);
  SaveUndoCell(column, kSlotOccupancy, row);
  ScoreCell& cell = ScoreGrid(column, slot, row);
  const bool wasEmpty = cell.SymbolCode == 0;
  if (wasEmpty) RaiseOccupancy(column, row);
  cell.SymbolCode = code;
  return wasEmpty;
}

// A note of the chord as written: its cell, and whether it is a note (a
// rest takes no tie).
struct WrittenTone {
  int column, slot, row;
  bool note;
};

// Writes one key of the chord at the column with the value; true when its
// cell was empty.
bool WriteTone(int column, int row, int key, const WrittenValue& value, WrittenTone& written) {
  const ScoreCell head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, row);
  int slot = 0, accidental = 0;
  std::uint8_t kind = kNoteKind;
  std::int16_t octaveMark = 0;
  if (!StaffPlace(head, key, slot, accidental)) {
    const bool above = key > 60;
    if (StaffPlace(head, above ? key - 12 : key + 12, slot, accidental)) {
      octaveMark = above ? kCodeOctaveHigher : kCodeOctaveLower;
    } else {
      slot = kRestSlot;
      accidental = 0;
      kind = kRestKind;
    }
  }
  // The mark never replaces another tone of the chord.
  const std::int16_t markCell = octaveMark != 0 ? ScoreGrid.Get(column, slot - kOctaveMarkAbove, row).SymbolCode : 0;
  if (octaveMark != 0 && (markCell == 0 || markCell == octaveMark))
    WriteCode(column, slot - kOctaveMarkAbove, row, octaveMark);
  const bool wasEmpty = WriteCode(column, slot, row, kCodeStaffNote);
  ScoreCell& cell = ScoreGrid(column, slot, row);
  if (kind == kNoteKind) cell.AccidentalCode = static_cast<std::int16_t>(accidental);
  cell.ValueCode = value.valueCode;
  cell.DotCount = value.dots;
  cell.NoteKind() = kind;
  written = {column, slot, row, kind == kNoteKind};
  return wasEmpty;
}

// A tie from each note of the chord before to the same note here.
void TieChords(const std::vector<WrittenTone>& before, const std::vector<WrittenTone>& now) {
  for (std::size_t i = 0; i < before.size() && i < now.size(); ++i) {
    if (!before[i].note || !now[i].note) continue;
    const std::int32_t pair = TakeArcPairNumber();
    if (pair == 0) return;
    for (const auto& [tone, tag] : {std::pair{before[i], kTieHead}, std::pair{now[i], kTieTail}}) {
      SaveUndoCell(tone.column, tone.slot, tone.row);
      ScoreCell& cell = ScoreGrid(tone.column, tone.slot, tone.row);
      cell.CellText = SetArcItem(cell.CellText, tag, pair, "U", 0, 0, 0, 0);
    }
  }
}

}  // namespace

void EnterMidiChord(int first, int last, bool immediate, double heldMs) {
  OpenChordStep(PendingChord);
  int column = 0, row = 0;
  if (first > last) {
    RedrawPage(0);
    return;
  }
  std::vector<int> keys;
  for (int i = first; i <= last; ++i) {
    const int key = PendingChord.keys[static_cast<std::size_t>(i)];
    if (key == 0) break;
    keys.push_back(key);
  }
  if (keys.empty()) {
    EntryCursorCell(2, column, row);
    return;
  }
  const LiveValueClass value = ChordValue(immediate, heldMs);
  double remaining = immediate ? 0 : WholeNotesOf(value.valueCode);
  std::vector<WrittenTone> before;
  bool overwrote = false, tied = false;
  // The chord goes in at the cursor, and where it outlasts the bar, on
  // after the bar line, tied, until its value is written.
  do {
    if (!EntryCursorCell(2, column, row)) return;
    std::vector<WrittenValue> parts{WrittenValueOf(value)};
    double span = remaining;
    const std::optional<BarAhead> bar = BarAheadOf(column, row);
    const bool split = bar && bar->room >= kShortestWhole && bar->room < remaining - kShortestWhole / 2;
    if (split) span = bar->room;
    if (split || !before.empty()) parts = ValuesFilling(span);
    double room = bar ? bar->room : 0;
    for (const WrittenValue& part : parts) {
      if (!EntryCursorCell(2, column, row)) return;
      std::vector<WrittenTone> now(keys.size());
      for (std::size_t i = 0; i < keys.size(); ++i) overwrote = !WriteTone(column, row, keys[i], part, now[i]) || overwrote;
      SetChordStemDirection(column, row, voice_mode::kFree);
      if (!before.empty()) {
        TieChords(before, now);
        tied = true;
      }
      before = std::move(now);
      if (immediate) break;
      const double length = WholeNotesOf(part.valueCode) * (part.dots == 1 ? 1.5 : 1.0);
      KeyboardCursor.EntryCursorColumn += bar ? AdvanceInBar(column, part.advance, length, *bar, room) : part.advance;
      room -= length;
      KeepEntryCursorInGrid();
    }
    // The rest of the chord starts right after the bar line, however
    // closely the bar's notes stand.
    if (split && KeyboardCursor.EntryCursorColumn < bar->end && GridRowOfDisplayRow(KeyboardCursor.EntryCursorRow) == row)
      KeyboardCursor.EntryCursorColumn = bar->end;
    remaining -= span;
  } while (remaining >= kShortestWhole / 2);
  if (keys.size() != static_cast<std::size_t>(last - first + 1)) return;
  RedrawPage(!overwrote && !tied ? column : 0);
}

}  // namespace lor
