/*
 * Turns a seeded score into two lists of notes per voice, one decoded from the grid's cells and
 * one computed from the generator's notes, so that a test can compare them entry by entry.
 * ReadPage gives each voice its own VoiceReader and feeds it that voice's rows in rising order.
 * The order matters, because the reader carries the key, the octave line and grace notes still
 * waiting for their note from column to column and row to row. Rests appear in neither list.
 */
#include "tests/playback/SeededScorePage.h"

#include <algorithm>
#include <cmath>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "marks/KeyTables.h"

namespace lor::test {

namespace {

// Only a byte with exactly one of the low seven bits set gives a degree, so 16 gives 5; anything
// else gives 0, which callers take as no digit.
int DegreeOfBit(std::uint8_t bit) {
  for (int d = 1; d <= 7; ++d)
    if (bit == 1 << (d - 1)) return d;
  return 0;
}

int DotOctaves(std::int16_t code) {
  switch (code) {
    case 58: return 3;
    case 59: return 2;
    case 60: return 1;
    case 61: return -1;
    case 62: return -2;
    case 63: return -3;
    default: return 0;
  }
}

constexpr int kGraceMode = 3;
constexpr int kChordSlots[] = {23, 17, 11, 5, -1};

// A numbered digit's step from middle C: its degree and the octave mark
// above it.
int StepOfDigit(int column, int slot, int row) {
  // The cell is used unchecked, so callers must first have found a digit here. Degree 3 with code
  // 60 in the slot before it gives 3 - 1 + 7 = 9.
  const ScoreCell* cell = CellAt(column, slot, row);
  return DegreeOfBit(cell->DegreeBit) - 1 + 7 * DotOctaves(CodeAt(column, slot - 1, row));
}

// What one voice's rows show, read as a musician does: the key marks and
// signatures as they come, an octave line from its mark to the mark that
// closes it.
class VoiceReader {
 public:
  VoiceReader(const SeededScore& s, int voice) : staff_(s.Staff(voice)) {
    // The opening key comes from row 0 whichever voice is read; index 2 stands in when no key
    // signature is there.
    const ScoreCell* opening = CellAt(FirstColumn, kHeadCellSlot, 0);
    keyIndex_ = opening != nullptr && opening->SymbolCode == kCodeKeySignature ? opening->DegreeBit : 2;
  }

  void Row(int row, std::vector<PageNote>& notes) {
    if (const ScoreCell* head = CellAt(FirstColumn, kHeadCellSlot, row); head != nullptr && staff_)
      sharps_ = head->AccidentalCode;
    for (int c = FirstNoteColumn; c < ColumnCount; ++c) Column(c, row, notes);
  }

 private:
  int Key(int step, int shift) const { return KeyInKey(staff_, keyIndex_, sharps_, step, shift); }

  void Column(int c, int row, std::vector<PageNote>& notes) {
    const int lineBefore = line_;
    // Marks are taken before notes, so a line or key starting in this column already covers its
    // note. The opposite mark brings the count back to 0.
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
      const std::int16_t code = CodeAt(c, slot, row);
      if (code == kCodeOctaveLineUp) ++line_;
      if (code == kCodeOctaveLineDown) --line_;
      if (!staff_ && code == kCodeKeySignature) keyIndex_ = CellAt(c, slot, row)->DegreeBit;
    }
    PageNote n;
    if (staff_) {
      std::vector<int> graces;
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        const ScoreCell* cell = CellAt(c, slot, row);
        if (cell == nullptr || cell->SymbolCode != kCodeStaffNote || cell->NoteKind() != 1) continue;
        if (cell->VoiceMode == kGraceMode) {
          // Slots count downwards, steps upwards: slot 29 is step 0, slot 22 step 7.
          graces.push_back(Key(29 - slot, line_));
        } else {
          n.keys.push_back(Key(29 - slot, line_));
          n.valueCode = cell->ValueCode;
        }
      }
      pendingGraces_.insert(pendingGraces_.end(), graces.begin(), graces.end());
    } else {
      for (const int slot : kChordSlots) {
        const ScoreCell* cell = CellAt(c, slot, row);
        if (cell == nullptr || cell->SymbolCode != kCodeNumberedNote || DegreeOfBit(cell->DegreeBit) == 0) continue;
        n.keys.push_back(Key(StepOfDigit(c, slot, row), line_));
        if (slot == 23) n.valueCode = cell->ValueCode;
      }
      // A grace group's mark stands over its note; its digits beside it,
      // read in this order up to the first missing.
      const std::int16_t mark = CodeAt(c, 20, row);
      if (mark == kCodeGraceBefore || mark == kCodeGraceAfter)
        for (const auto& [at, slot] : {std::pair{c - 1, 21}, {c + 1, 21}, {c - 1, 19}, {c + 1, 19}}) {
          const ScoreCell* digit = CellAt(at, slot, row);
          if (digit == nullptr || digit->SymbolCode != kCodeNumberedNote || DegreeOfBit(digit->DegreeBit) == 0) break;
          // These digits stand beside the note but sound before it, so they take the octave line
          // as it was before this column's marks.
          pendingGraces_.push_back(Key(StepOfDigit(at, slot, row), lineBefore));
        }
    }
    // Sorted so that chords compare equal whatever order their tones were found in; grace notes
    // keep their playing order.
    std::sort(n.keys.begin(), n.keys.end());
    // A column holding only grace notes ends here, leaving them pending for the next column with a
    // note.
    if (n.keys.empty()) return;
    n.graces = pendingGraces_;
    pendingGraces_.clear();
    notes.push_back(n);
  }

  bool staff_;
  int keyIndex_ = 2;
  int sharps_ = 0;
  int line_ = 0;
  std::vector<int> pendingGraces_;
};

}  // namespace

std::ostream& operator<<(std::ostream& os, const PageNote& n) {
  os << "{";
  for (const int k : n.keys) os << k << " ";
  os << "value " << n.valueCode;
  if (!n.graces.empty()) {
    os << " graces";
    for (const int k : n.graces) os << " " << k;
  }
  return os << "}";
}

std::vector<std::vector<PageNote>> ReadPage(const SeededScore& s) {
  std::vector<std::vector<PageNote>> voices(static_cast<std::size_t>(s.voices));
  for (int v = 0; v < s.voices; ++v) {
    VoiceReader reader(s, v);
    // Voices take turns row by row: with three voices, voice 1 has rows 1, 4, 7 and so on.
    for (int row = v; row <= Settings.Int(si::LastRow); row += s.voices) reader.Row(row, voices[static_cast<std::size_t>(v)]);
  }
  return voices;
}

std::vector<std::vector<PageNote>> WrittenPage(const SeededScore& s) {
  std::vector<std::vector<PageNote>> voices(static_cast<std::size_t>(s.voices));
  for (std::size_t bar = 0; bar < s.bars.size(); ++bar)
    for (int v = 0; v < s.voices; ++v) {
      const int b = static_cast<int>(bar);
      int line = 0;
      for (const SeededNote& n : s.bars[bar][static_cast<std::size_t>(v)]) {
        PageNote p;
        // Grace notes stand before their note, out of the line it starts.
        for (const int step : n.graces) p.graces.push_back(KeyOfStep(s, b, v, step, line));
        // Set before the rest check, so a line that starts on a rest still shifts the notes after
        // it in the bar.
        if (n.octaveLine != 0) line = n.octaveLine;
        if (n.steps.empty()) continue;
        for (const int step : n.steps) p.keys.push_back(KeyOfStep(s, b, v, step, line));
        std::sort(p.keys.begin(), p.keys.end());
        // A value of 1 gives 12, 0.5 gives 24. Dots are not part of it.
        p.valueCode = static_cast<int>(std::lround(12 / n.value));
        voices[static_cast<std::size_t>(v)].push_back(p);
      }
    }
  return voices;
}

}  // namespace lor::test
