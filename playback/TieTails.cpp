/*
 * Tells for a running tie whether the next note really belongs to it. ReadTieTails fills a
 * file-wide set with the pair numbers of the tails in the score, and the tail-less checks look
 * head items up in it, so it has to run before them and again after the score changes. The
 * remaining tests compare two cells directly: numbered notes by degree, staff notes by the letter
 * and octave they read as under their rows' clefs. Those staff tests use MidiKey, so both keys
 * must be worked out first.
 */
#include "playback/TieTails.h"

#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/StoredSlots.h"
#include "marks/ArcTag.h"
#include "playback/NotePitch.h"

namespace lor {

namespace {

// Never holds 0, the number of an item without a pair.
std::unordered_set<std::int32_t> tailPairs;

}  // namespace

void ReadTieTails() {
  tailPairs.clear();
  const ColumnSpan columns(ScoreGrid.ColLo(), ScoreGrid.ColHi());
  for (int row = ScoreGrid.RowLo(); row <= ScoreGrid.RowHi(); ++row) {
    // Only the lines ever written are read, and of them the cells written.
    ScoreGrid.ForEachStoredLine(row, kSlotFirstMusic, kSlotLastMusic, [&](int, const CellGrid::LineCells& cells, std::uint64_t written) {
      columns.ForEachWritten(written, [&](int column) {
        const std::string& text = cells[column - ScoreGrid.ColLo()].CellText;
        ArcShape tail;
        // A tail without a pair number is left out: no head could be matched to it, and
        // TieHeadHasItsTail accepts unpaired heads without a lookup.
        if (!text.empty() && FindArcTag(text, kTieTail, tail) && tail.Pair != 0) tailPairs.insert(tail.Pair);
      });
    });
  }
}

// Text with no tie head in it also gives true, so false means exactly one thing: a numbered head
// whose number no tail carries.
bool TieHeadHasItsTail(const std::string& text) {
  ArcShape head;
  if (!FindArcTag(text, kTieHead, head) || head.Pair == 0) return true;
  return tailPairs.contains(head.Pair);
}

bool TailLessTieEndsAt(int headColumn, int headSlot, int headRow, int column, int row, MelodyLineSet lines) {
  // Another note of the head's own chord does not end the tie.
  if (column == headColumn && row == headRow) return false;
  // A staff note in the head's slot may still be the one bound, so the tie is not ended here.
  if (ScoreGrid.Get(column, headSlot, row).SymbolCode == kCodeStaffNote) return false;
  const ScoreCell& head = ScoreGrid.Get(headColumn, headSlot, headRow);
  return (OwnLinesOf(head) & lines) != 0 && !TieHeadHasItsTail(head.CellText);
}

bool NumberedTieMeetsAnotherDegree(const ScoreCell& head, const ScoreCell& note) {
  return head.SymbolCode == kCodeNumberedNote && note.SymbolCode == kCodeNumberedNote &&
         head.DegreeBit != note.DegreeBit;
}

namespace {

int ClefOfRow(int row) { return ScoreGrid.Get(FirstColumn, kHeadCellSlot, row).DegreeBit; }

// The letter and octave a staff note sounds: the unaltered key of its slot
// under its row's clef, moved by the octaves its key (worked out already,
// with its octave mark and sign) lies from it. A note tied over a bar line
// leaves its head's sign unwritten: the letters tell the note tied.
int LetterSounded(const ScoreCell& note, int slot, int row) {
  // Rounding to whole octaves drops the accidental: with a natural key of 60, a MidiKey of 61
  // gives 60 and one of 73 gives 72.
  const int natural = StaffSlotSoundOf(slot, row).natural;
  return natural + 12 * static_cast<int>(std::lround((note.MidiKey - natural) / 12.0));
}

bool NameOneNote(const ScoreCell& head, int headSlot, int headRow, const ScoreCell& note, int slot, int row) {
  return LetterSounded(head, headSlot, headRow) == LetterSounded(note, slot, row);
}

}  // namespace

bool StaffTieMeetsAnotherClef(const ScoreCell& head, int headSlot, int headRow, const ScoreCell& note, int slot,
                              int row) {
  // Within one row the clef cell is the same for both notes, so only ties between rows are
  // compared.
  if (head.SymbolCode != kCodeStaffNote || note.SymbolCode != kCodeStaffNote || headRow == row) return false;
  return ClefOfRow(headRow) != ClefOfRow(row) && !NameOneNote(head, headSlot, headRow, note, slot, row);
}

bool TieMeetsAnotherNote(const ScoreCell& head, int headSlot, int headRow, const ScoreCell& note, int slot, int row) {
  return NumberedTieMeetsAnotherDegree(head, note) ||
         StaffTieMeetsAnotherClef(head, headSlot, headRow, note, slot, row);
}

bool TailOverClefChange(int fromColumn, int fromSlot, int fromRow, int column, int slot, int row) {
  // The places come from the caller's tie record, which may name no note yet, so the range is
  // checked before any cell is read.
  if (fromRow == row || !ScoreGrid.InRange(fromColumn, fromSlot, fromRow) || !ScoreGrid.InRange(column, slot, row))
    return false;
  const ScoreCell& from = ScoreGrid.Get(fromColumn, fromSlot, fromRow);
  const ScoreCell& note = ScoreGrid.Get(column, slot, row);
  if (from.SymbolCode != kCodeStaffNote || note.SymbolCode != kCodeStaffNote) return false;
  ArcShape opened, closed;
  if (!FindArcTag(from.CellText, kTieHead, opened) || opened.Pair == 0) return false;
  // The pair numbers must agree; an equal pitch alone could belong to a different tie.
  if (!FindArcTag(note.CellText, kTieTail, closed) || closed.Pair != opened.Pair) return false;
  return ClefOfRow(fromRow) != ClefOfRow(row) && NameOneNote(from, fromSlot, fromRow, note, slot, row);
}

}  // namespace lor
