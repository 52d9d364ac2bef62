/*
 * Small helpers for cells, slots, bits and files; the yes-or-no answers come back as 1 or 0.
 */
#include "core/CellOps.h"

#include "core/ScoreGrid.h"
#include "platform/AtomicFile.h"

namespace lor {

void ClearCell(int column, int slot, int row) {
  ScoreCell& c = ScoreGrid.At(column, slot, row);
  c.TupletNumber = 0;
  c.SymbolCode = 0;
  c.DegreeBit = 0;
  c.AccidentalCode = 0;
  c.ValueCode = 0;
  c.ExtraValue = 0;
  c.BeamRole = 0;
  c.StemFlag = 0;
  c.DotCount = 0;
  c.VoiceMode = 0;
  c.CrossRowMark = 0;
  c.BeamLineOffset = 0;
  c.ArcFlags = 0;
  c.ColumnOffsetX = 0;
  c.SpareByte = 0;
  c.CellText.clear();
}

void CopyCell(int column, int slot, int row, int fromColumn, int fromSlot, int fromRow) {
  ScoreGrid.At(column, slot, row) = ScoreGrid.Get(fromColumn, fromSlot, fromRow);
}

// Rounds within groups of six slots: 7..12 all give 11, so 8 moves down and 12 moves up.
// Everything above 18 gives 23, and zero or less gives -1.
int SnapToNoteSlot(int slot) {
  if (slot <= 0) return -1;
  if (slot <= 6) return 5;
  if (slot <= 12) return 11;
  if (slot <= 18) return 17;
  return 23;
}

int BitTest(std::uint8_t value, int n) { return (value >> n) & 1; }

// Any nonzero flag sets the bit: value 5, n 1 gives 7, and flag 0 turns 7 back into 5. With n at 8
// the bit is lost in the cast and value returns unchanged.
std::uint8_t BitSet(std::uint8_t value, int n, int flag) {
  const auto bit = static_cast<std::uint8_t>(1u << n);
  return static_cast<std::uint8_t>(flag != 0 ? value | bit : value & ~bit);
}

// Counts over all music slots of the column, so one numbered note alone gives 0.
int HasNumberedChord(int column, int /*slot*/, int row) {
  int notes = 0;
  for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s)
    if (ScoreGrid.Get(column, s, row).SymbolCode == kCodeNumberedNote) ++notes;
  return notes > 1 ? 1 : 0;
}

int FileExists(const std::string& path) { return OpensAsPlainFile(path) ? 1 : 0; }

}  // namespace lor
