/*
 * Turns an old staff file into numbered notes of the open score. The records are gathered in
 * OldGrid, then Conversion walks them voice by voice and writes ScoreGrid, stacking a column's
 * notes on fixed chord slots with their marks beside them. This runs in the old file's column
 * geometry, and the result is re-laid into the present one last. The steps share the global
 * geometry, Settings and both grids, so their order matters.
 */
#include "lorstaff/core/OldStaffConversion.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "core/AreaCopy.h"
#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/OldStaffFile.h"
#include "core/PageGeometry.h"
#include "core/ScoreFileRecords.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "lorstaff/core/StaffGeometry.h"
#include "lorstaff/marks/KeyText.h"
#include "platform/Dialogs.h"
#include "platform/ItemFile.h"
#include "platform/Rounding.h"

namespace lor::lorstaff {

namespace {

constexpr int kOldFirstNoteColumn = 9;
constexpr int kFirstChordSlot = 23;
constexpr int kChordSlotStep = 6;
constexpr int kChordSlots = 5;  // 23, 17, 11, 5, -1
constexpr std::int16_t kCodeSharp = 8;
constexpr std::int16_t kCodeFlat = 9;
constexpr std::int16_t kCodeRest = 20;
constexpr std::uint8_t kDegreeRest = 128;

// The old file's records: the key byte in MidiKey, the value byte in
// ValueCode, the old code in SymbolCode; the slot-46 cell counts the
// records of its column.
CellGrid OldGrid;

bool IsOldNoteHead(int code) {
  switch (code) {
    case 1:
    case 2:
    case 3:
    case kCodeRest:
    case -1:
    case -2:
    case -3:
    case -5:
    case -6: return true;
    default: return false;
  }
}
bool IsFollower(int code) { return code == 7 || code == 33; }
bool IsOldAccidental(int code) {
  return code == kCodeSharp || code == kCodeFlat || code == 10 || code == 12 || code == 13 || code == 32;
}

// The % operator takes the sign of the dividend, so -1 % 12 is -1 and is folded back to 11;
// FloorDiv(-1, 12) is then -1, the octave below.
int FloorMod(int a, int b) { return ((a % b) + b) % b; }
int FloorDiv(int a, int b) { return (a - FloorMod(a, b)) / b; }

const ScoreCell* OldCell(int column, int slot, int row) {
  return OldGrid.InRange(column, slot, row) ? &OldGrid.Get(column, slot, row) : nullptr;
}
int OldCode(int column, int slot, int row) {
  const ScoreCell* c = OldCell(column, slot, row);
  return c != nullptr ? c->SymbolCode : 0;
}

void RaiseCount(int column, int row) { ++ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode; }

// A mark or line cell starts from nothing.
ScoreCell& MarkCell(int column, int slot, int row) {
  ScoreCell& cell = ScoreGrid.At(column, slot, row);
  cell.TupletNumber = 0;
  cell.NoteKind() = 0;
  return cell;
}

// Octave 0 and anything past three octaves leave the cell untouched. Otherwise octave + 3 is the
// index, so -1 picks 61 and +1 picks 60.
void WriteOctaveMark(int column, int slot, int row, int octave) {
  static constexpr std::array<std::int16_t, 7> kMarks = {63, 62, 61, 0, 60, 59, 58};  // octave -3 .. +3
  if (octave == 0 || octave < -3 || octave > 3) return;
  MarkCell(column, slot, row).SymbolCode = kMarks[static_cast<std::size_t>(octave + 3)];
}

void WriteDurationLine(int column, int slot, int row, int oldValue) {
  std::int16_t code;
  switch (oldValue) {
    case 8: code = 64; break;
    case 16: code = 65; break;
    case 32: code = 66; break;
    case 2: code = 67; break;
    case 4: code = 0; break;
    case 1: code = 69; break;
    default: return;
  }
  MarkCell(column, slot, row).SymbolCode = code;
}

struct Pitch {
  int degree = 0;  // 0 do .. 6 si
  int octave = 0;
  bool sharp = false;
};

// A pitched note: its MIDI key against the row's key number.
Pitch PitchOfKey(int midiKey, int keyNumber) {
  // Indexed by step + 1, so the first entry is not used. With keyNumber 2, MIDI key 67 gives p =
  // 7, entry 8, degree 4, octave 0; key 59 gives p = -1, step 11, degree 6, octave -1.
  static constexpr std::array<int, 13> kDegreeOfStep = {0, 0, 0, 1, 0, 2, 3, 0, 4, 0, 5, 0, 6};
  const int p = midiKey - 60 - keyNumber + 2;
  return Pitch{kDegreeOfStep[static_cast<std::size_t>(FloorMod(p, 12) + 1)], FloorDiv(p, 12), false};
}

// A percussion note: its slot names the sound.
Pitch PitchOfSlot(int slot) {
  static constexpr std::array<int, 12> kDegree = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
  static constexpr std::array<bool, 12> kSharp = {false, true, false, true, false, false,
                                                  true,  false, true, false, true, false};
  // 98 is -22 plus ten octaves, so degree and octave share their zero at slot 22: slot 23 gives m
  // = 1, a sharp do in octave 0, and slot 21 gives m = 11, si in octave -1.
  const auto m = static_cast<std::size_t>(FloorMod(slot + 98, 12));
  return Pitch{kDegree[m], FloorDiv(slot - 22, 12), kSharp[m]};
}

// The row's key from the sharps and flats in its head columns: the first
// sign found decides between sharps and flats.
int HeadKeySharps(int row) {
  int count = 0;
  for (int c = FirstColumn; c <= FirstNoteColumn; ++c)
    for (int s = kSlotFirstMusic; s <= kSlotBarLine; ++s) {
      const int code = OldCode(c, s, row);
      // A first sharp takes count to 1, after which flats are passed over; a first flat takes it
      // to -1 and shuts out sharps. Three flats give -3.
      if (code == kCodeSharp && count >= 0) ++count;
      if (code == kCodeFlat && count < 1) --count;
    }
  return count;
}

class Conversion {
 public:
  void Run() {
    ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, Settings.Int(si::LastRow) + CellGrid::kGrowthRows);
    const int voices = VoicesPerSystem();
    for (int v = 0; v < voices; ++v) {
      drum_ = Settings.Int(si::VoiceIsDrum + v) == 1;
      for (int r = v; r <= Settings.Int(si::LastRow); r += voices) ConvertRow(r);
    }
  }

 private:
  void ConvertRow(int r) {
    for (int c = FirstColumn; c <= ColumnCount; ++c) {
      // Read before the empty-column test, so a row with nothing in its first note column still
      // gets its own key.
      if (c == FirstNoteColumn && r != lastKeyRow_) {
        key_ = KeyTextFromSharps(HeadKeySharps(r), r);
        lastKeyRow_ = r;
      }
      if (OldCode(c, kSlotOccupancy, r) == 0) continue;
      // One step beyond the first slot, because ConvertNote steps down before it writes: 29
      // becomes 23 for the first note, then 17, 11, 5 and -1.
      chordSlot_ = kFirstChordSlot + kChordSlotStep;
      notes_ = 0;
      for (int s = kSlotBarLine; s >= kSlotFirstMusic; --s) ConvertCell(c, s, r);
    }
  }

  void ConvertCell(int c, int s, int r) {
    const ScoreCell* old = OldCell(c, s, r);
    if (old == nullptr || old->SymbolCode == 0) return;
    const int k = old->SymbolCode;
    // Accidentals and followers are not copied from here, since ConvertNote takes them along to
    // the note's new slot. Other marks keep their slot, and those left of the first note column
    // are dropped.
    if (IsOldNoteHead(k)) {
      ConvertNote(c, s, r, *old);
    } else if (!IsFollower(k) && !IsOldAccidental(k) && c >= FirstNoteColumn) {
      ScoreCell& cell = ScoreGrid.At(c, s, r);
      cell.SymbolCode = static_cast<std::int16_t>(k);
      cell.TupletNumber = old->MidiKey;
      cell.NoteKind() = old->ValueCode;
      RaiseCount(c, r);
    }
  }

  void ConvertNote(int c, int s, int r, const ScoreCell& old) {
    chordSlot_ -= kChordSlotStep;
    // A column holds five numbered chord notes at most.
    if (++notes_ > kChordSlots) return;
    const int n = chordSlot_;
    const Pitch pitch = drum_ ? PitchOfSlot(s) : PitchOfKey(old.MidiKey, key_);
    WriteOctaveMark(c, n - 1, r, pitch.octave);
    WriteDurationLine(c, n + 1, r, old.ValueCode);
    ScoreCell& note = ScoreGrid.At(c, n, r);
    note.DegreeBit = static_cast<std::uint8_t>(1 << pitch.degree);
    note.SymbolCode = kCodeNumberedNote;
    // Followers stand one or two columns to the right in the note's old slot and move to its new
    // one; the limit keeps c + 2 inside the row.
    if (c <= ColumnCount - 2) {
      for (int d = 1; d <= 2; ++d) {
        const int code = OldCode(c + d, s, r);
        if (!IsFollower(code)) continue;
        ScoreGrid.At(c + d, n, r).SymbolCode = static_cast<std::int16_t>(code);
        RaiseCount(c + d, r);
      }
    }
    if (c >= FirstColumn + 2) {
      for (int d = 1; d <= 2; ++d) {
        const int code = OldCode(c - d, s, r);
        if (!IsOldAccidental(code)) continue;
        ScoreGrid.At(c - d, n, r).SymbolCode = static_cast<std::int16_t>(code);
        RaiseCount(c - d, r);
      }
    }
    // Only a percussion pitch sets sharp. This comes after the copied accidentals, so a sign
    // already standing there is kept.
    if (pitch.sharp && ScoreGrid.Get(c - 1, n, r).SymbolCode == 0) {
      ScoreGrid.At(c - 1, n, r).SymbolCode = kCodeSharp;
      RaiseCount(c - 1, r);
    }
    // A rest replaces the degree worked out above; 128 is the bit above the seven degree bits, 1
    // to 64.
    if (old.SymbolCode == kCodeRest) note.DegreeBit = kDegreeRest;
    RaiseCount(c, r);
  }

  bool drum_ = false;
  int key_ = 0;
  int lastKeyRow_ = -1;
  int chordSlot_ = 0;
  int notes_ = 0;
};

void ReadOldRecords(ItemReader& in) {
  while (!in.Failed() && !in.AtEnd()) {
    // Declarators are evaluated left to right, so this is the order in the file: column, slot,
    // key, value, code, row.
    const int c = in.Int(), s = in.Int(), t = in.Int(), v = in.Int(), k = in.Int(), r = in.Int();
    if (in.Failed()) break;
    // The records' own slots run -3..45; a record elsewhere is damage.
    if (!OldGrid.InRange(c, s, r) || s < kSlotFirstMusic || s > kSlotBarLine) continue;
    ScoreCell& cell = OldGrid.At(c, s, r);
    cell.MidiKey = static_cast<std::uint8_t>(t & 0xFF);
    cell.ValueCode = static_cast<std::uint8_t>(v & 0xFF);
    cell.SymbolCode = static_cast<std::int16_t>(k);
    ++OldGrid.At(c, kSlotOccupancy, r).SymbolCode;
  }
}

// Re-lays the converted 81-column rows into rows of 57 columns.
void ResizeGridKeepContent() {
  // The content has to be copied out before the geometry changes and Create sets up the grid anew.
  CopyScoreRegion();
  UseStaffGridGeometry();
  // Shorter rows need more of them: a LastRow of 19 gives 19 x 81 / 57 = 27, plus the growth rows.
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2,
                   RoundHalfEven(Settings[si::LastRow] * kOldStaffColumns / 57.0 + CellGrid::kGrowthRows));
  PasteAtScoreStart();
}

}  // namespace

bool LoadOldStaffFile(const std::string& path) {
  std::string bytes;
  std::string why;
  if (!ReadScoreFileBytes(path, bytes, why)) {
    ReportScoreFileRefused(path, why);
    return false;
  }
  ItemReader in(std::move(bytes));
  const std::string tag = in.Str();
  if (in.Failed() || tag.rfind("zuz#", 0) != 0) {
    ReportScoreFileRefused(path, "这不是旧版五线谱文件。");
    return false;
  }

  OldStaffPreamble preamble;
  if (!ReadOldStaffPreamble(in, tag == kOldStaffTag, preamble, why)) {
    ReportScoreFileRefused(path, why);
    return false;
  }

  // The score is reset only once the tag and the preamble have been accepted; a refused file
  // returns before this.
  ResetScore();
  // An old staff file keeps no voice's notation: each of its voices is a
  // staff, whichever voices the score open before had made numbered.
  ResetVoiceNotation(kStaffNotation);
  Settings[si::FirstShownRow] = 0;
  ColumnCount = kOldStaffColumns;
  FirstColumn = 2;
  FirstNoteColumn = kOldFirstNoteColumn;
  WorkArcSpanFactor = static_cast<float>(kOldFirstNoteColumn);
  OldGrid.Create(FirstColumn - 2, ColumnCount + 2, CellGrid::kGrowthRows);
  ApplyOldStaffPreamble(preamble);
  Settings[si::BarlinesJoined] = preamble.Item12;
  // The rows must be there before the records are read, since ReadOldRecords drops a record that
  // lies outside the grid.
  OldGrid.ResizeRows(Settings.Int(si::LastRow) + CellGrid::kGrowthRows);
  ReadOldRecords(in);

  Conversion().Run();
  OldGrid = CellGrid{};
  ResizeGridKeepContent();
  return true;
}

}  // namespace lor::lorstaff
