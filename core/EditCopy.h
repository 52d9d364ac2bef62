// The block clipboard and the block editor. EditCopy copies a stretch of
// the score into BlockClipboard and writes it back, and shifts columns of
// one voice or of all voices across line ends. Its members take no
// arguments: they read their start points and amounts from Settings
// (CopyStart, CopyEnd, PasteTarget, InsertDeleteCount, ClipboardExtent)
// that the caller sets first. The caller opens the undo step before a
// paste or shift and redraws afterwards; every changed cell is recorded.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/ScoreCell.h"

namespace lor {

// Settings index of the column where the last paste ended.
inline constexpr int kPasteEndColumn = 224;

// One cell of the clipboard: the editable fields of a score cell and the
// saved numbered extras.
struct ClipCell {
  std::uint8_t tuplet = 0;
  std::uint8_t degree = 0;
  std::int16_t symbol = 0;
  std::string text;
  std::int16_t accidental = 0;
  std::uint8_t value = 0;
  std::int16_t extra = 0;
  std::uint8_t beam = 0;
  std::uint8_t stem = 0;
  std::uint8_t dots = 0;
  std::uint8_t voiceMode = 0;
  std::uint8_t crossRow = 0;
  std::int16_t beamLineOffset = 0;
  std::uint8_t arcFlags = 0;

  bool Empty() const { return *this == ClipCell{}; }
  bool operator==(const ClipCell&) const = default;
};

ClipCell ToClipCell(const ScoreCell& cell);
// The cell takes every field of the clip cell; compiled fields stay.
void WriteClipCell(const ClipCell& clip, ScoreCell& cell);
// True when the cell holds nothing a ClipCell carries.
bool CellEmptyForClip(const ScoreCell& cell);

// Positions 1.. hold copied cells, slots -3..57 each; position 0 is the
// header (voice count and copy scope). It grows with the copy, so a copy
// of any size fits; positions never written read as empty.
class BlockClipboardArray {
 public:
  static constexpr int kSlotLo = -3;
  static constexpr int kSlotHi = 57;
  static constexpr int kHeaderSlot = 11;

  const ClipCell& Get(int position, int slot) const;
  // Replaces the whole position with slots -3..57 of the grid cell column.
  void StoreColumn(int position, int column, int row);
  bool PositionEmpty(int position) const;
  // Highest position ever written + 1.
  int Size() const { return static_cast<int>(positions_.size()); }
  void Clear() { positions_.clear(); }

  void SetHeader(int voiceCount, int scope);
  int HeaderVoiceCount() const { return Get(0, kHeaderSlot).tuplet; }
  int HeaderScope() const { return Get(0, kHeaderSlot).degree; }

 private:
  std::map<int, ClipCell>& Position(int position);
  std::vector<std::map<int, ClipCell>> positions_;  // only non-empty slots
};

extern BlockClipboardArray BlockClipboard;

class EditCopy {
 public:
  // 1 after Copyn, 2 after Copyn2.
  std::int32_t CopyBz = 0;

  // Paste one voice over what is there, skipping bar columns.
  void Writen2();
  // Paste all voices; the score grows when the paste runs past LastRow.
  void Writen();
  // Delete columns in one voice, up to the next bar line or beyond it.
  void Yidongd();
  // Insert columns in one voice up to the next bar line (the notes pushed
  // over it are lost).
  void Yidongc();
  // Insert columns in one voice to the end of the score.
  void YidongE();
  // Delete columns in all voices.
  void Yidongna();
  // The lyric texts of a whole system removed / inserted at `row`.
  void 删除一行文本(int row);
  void 插入一行文本(int row);
  // Insert columns in all voices.
  void Yidongn();

  // Each program defines these: lornum/core/EditCopy.cpp,
  // lorstaff/core/EditCopy.cpp.
  // Copy one voice.
  void Copyn2();
  // Copy all voices.
  void Copyn();
};

// The one block editor, made by InitGlobals.
extern EditCopy EditCopyObject;
void CreateBlockClipboard();

}  // namespace lor
