/*
 * Turns score cells into clipboard cells and back, and stores them sparsely by position and slot.
 * StoreColumn keeps just the cells that carry something, and Get answers for the rest with one
 * shared empty cell, so readers need no test for gaps. The header is an ordinary cell at position
 * 0.
 */
#include "core/EditCopy.h"

#include <stdexcept>

#include "core/ScoreGrid.h"

namespace lor {

BlockClipboardArray BlockClipboard;
EditCopy EditCopyObject;

namespace {

const ClipCell kEmptyClip{};

}  // namespace

// Must list the same fields as WriteClipCell: MoveColumnCells clears its source, so a field left
// out of either would be lost.
ClipCell ToClipCell(const ScoreCell& c) {
  ClipCell k;
  k.tuplet = c.TupletNumber;
  k.degree = c.DegreeBit;
  k.symbol = c.SymbolCode;
  k.text = c.CellText;
  k.accidental = c.AccidentalCode;
  k.value = c.ValueCode;
  k.extra = c.ExtraValue;
  k.beam = c.BeamRole;
  k.stem = c.StemFlag;
  k.dots = c.DotCount;
  k.voiceMode = c.VoiceMode;
  k.crossRow = c.CrossRowMark;
  k.beamLineOffset = c.BeamLineOffset;
  k.arcFlags = c.ArcFlags;
  return k;
}

void WriteClipCell(const ClipCell& k, ScoreCell& c) {
  c.TupletNumber = k.tuplet;
  c.DegreeBit = k.degree;
  c.SymbolCode = k.symbol;
  c.CellText = k.text;
  c.AccidentalCode = k.accidental;
  c.ValueCode = k.value;
  c.ExtraValue = k.extra;
  c.BeamRole = k.beam;
  c.StemFlag = k.stem;
  c.DotCount = k.dots;
  c.VoiceMode = k.voiceMode;
  c.CrossRowMark = k.crossRow;
  c.BeamLineOffset = k.beamLineOffset;
  c.ArcFlags = k.arcFlags;
}

// Compares all carried fields, so a cell without a symbol but with a StemFlag is not empty.
bool CellEmptyForClip(const ScoreCell& cell) { return ToClipCell(cell).Empty(); }

const ClipCell& BlockClipboardArray::Get(int position, int slot) const {
  if (position < 0 || position >= Size()) return kEmptyClip;
  const auto& cells = positions_[static_cast<std::size_t>(position)];
  const auto it = cells.find(slot);
  return it == cells.end() ? kEmptyClip : it->second;
}

// Asking for position 5 when Size() is 2 adds 2 to 5 as empty positions. Growing may move the
// storage, so a reference from an earlier call must not be kept.
std::map<int, ClipCell>& BlockClipboardArray::Position(int position) {
  if (position < 0) throw std::out_of_range("clipboard position");
  if (position >= Size()) positions_.resize(static_cast<std::size_t>(position) + 1);
  return positions_[static_cast<std::size_t>(position)];
}

void BlockClipboardArray::StoreColumn(int position, int column, int row) {
  auto& cells = Position(position);
  cells.clear();
  for (int s = kSlotLo; s <= kSlotHi; ++s) {
    ClipCell k = ToClipCell(ScoreGrid.Get(column, s, row));
    if (!k.Empty()) cells.emplace(s, std::move(k));
  }
}

bool BlockClipboardArray::PositionEmpty(int position) const {
  return position < 0 || position >= Size() || positions_[static_cast<std::size_t>(position)].empty();
}

void BlockClipboardArray::SetHeader(int voiceCount, int scope) {
  auto& cells = Position(0);
  ClipCell& header = cells[kHeaderSlot];
  header.tuplet = static_cast<std::uint8_t>(voiceCount);
  header.degree = static_cast<std::uint8_t>(scope);
  // Zero for both values leaves no entry, and the header readers then return 0.
  if (header.Empty()) cells.erase(kHeaderSlot);
}

// Resets CopyBz to 0 but leaves the contents of BlockClipboard alone.
void CreateBlockClipboard() { EditCopyObject = EditCopy{}; }

}  // namespace lor
