// The block clipboard's copy loops and its paste (EditCopy::Writen,
// Writen2): copying one or all voices into BlockClipboard and writing it
// back, line by line across the systems.
#include "core/BlockCopy.h"

#include <stdexcept>

#include "core/BlockMarks.h"
#include "core/CoreHooks.h"
#include "core/EditCopy.h"
#include "core/EditCopyTerms.h"
#include "core/GridGrowth.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreLimits.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "platform/Dialogs.h"

namespace lor {

using namespace editcopy;

namespace {

int CopyStartColumn() { return Settings.Int(si::CopyStart); }
int CopyStartRow() { return Settings.Int(si::CopyStart + 2); }
int CopyEndRow() { return Settings.Int(si::CopyEnd + 2); }
int PasteColumn() { return Settings.Int(si::PasteTarget); }
int PasteRow() { return Settings.Int(si::PasteTarget + 3); }

void MarkBlock(int column, int row) {
  if (ScoreGrid.InRange(column, kSlotBlockMark, row)) ScoreGrid.At(column, kSlotBlockMark, row).SymbolCode = 1;
}

// Writes clipboard position `position` into the column, recording every
// cell that changes.
void WritePosition(int position, int column, int row) {
  for (int s = BlockClipboardArray::kSlotLo; s <= BlockClipboardArray::kSlotHi; ++s) {
    const ClipCell& clip = BlockClipboard.Get(position, s);
    if (clip.Empty() && CellEmptyForClip(ScoreGrid.Get(column, s, row))) continue;
    SaveUndoCell(column, s, row);
    WriteClipCell(clip, ScoreGrid.At(column, s, row));
  }
}

// Makes room below LastRow for the system starting at `systemStart`; false
// when the score cannot grow that far (the user is told).
bool EnsureSystem(int systemStart) {
  const int last = systemStart + Voices() - 1;
  if (last <= LastRowNow()) return true;
  if (last > kMaxLastRow) {
    MsgBox("乐谱已经达到最大行数，剪贴板中其余的内容没有粘贴。");
    return false;
  }
  GrowScoreForMovedMusic(static_cast<float>(last));
  return true;
}

}  // namespace

void CopyAllVoices(int endColumn) {
  ClearBlockMarks();
  Settings[si::BlockMarked] = 1;
  const int voices = Voices();
  const int wrap = WrapColumn();
  int c = CopyStartColumn() - 1;
  int s = SystemStart(CopyStartRow());
  const int e = SystemStart(CopyEndRow());
  BlockClipboard.SetHeader(voices, Settings.Int(si::CopyVoiceScope));
  int k = 0;
  for (;;) {
    ++c;
    if (c > ColumnCount - 1) {
      s += voices;
      c = wrap;
    }
    if (s + voices - 1 > ScoreGrid.RowHi()) break;
    for (int r = s; r < s + voices; ++r) {
      BlockClipboard.StoreColumn(++k, c, r);
      MarkBlock(c, r);
    }
    if (c >= endColumn && s >= e) break;
  }
  Settings[si::ClipboardExtent] = static_cast<float>(k);
  RunHook(Hooks.RedrawWholePage);
}

void CopyOneVoice(int endColumn) {
  ClearBlockMarks();
  Settings[si::BlockMarked] = 1;
  const int voices = Voices();
  const int wrap = WrapColumn();
  int c = CopyStartColumn() - 1;
  int r = CopyStartRow();
  BlockClipboard.SetHeader(voices, Settings.Int(si::CopyVoiceScope));
  int k = 0;
  for (;;) {
    ++c;
    if (c > ColumnCount - 1) {
      r += voices;
      c = wrap;
    }
    if (r > ScoreGrid.RowHi()) break;
    ++k;
    // A bar column takes a position but leaves it as the copy command
    // erased it, so the paste can keep bars where they are.
    if (!BarColumn(c, r)) BlockClipboard.StoreColumn(k, c, r);
    MarkBlock(c, r);
    if (c >= endColumn && r >= CopyEndRow()) break;
  }
  Settings[si::ClipboardExtent] = static_cast<float>(k);
  RunHook(Hooks.RedrawWholePage);
}

void EditCopy::Writen() {
  const int voices = Voices();
  const int wrap = WrapColumn();
  const int extent = Settings.Int(si::ClipboardExtent);
  int c = PasteColumn() - 1;
  int s = SystemStart(PasteRow());
  int k = 0;
  if (extent > 0 && !EnsureSystem(s)) return;
  while (k < extent) {
    ++c;
    if (c > ColumnCount - 1) {
      c = wrap;
      s += voices;
      if (!EnsureSystem(s)) return;
    }
    for (int r = s; r < s + voices; ++r) {
      ++k;
      if (k <= extent) WritePosition(k, c, r);
    }
  }
  Settings[kPasteEndColumn] = static_cast<float>(c);
}

void EditCopy::Writen2() {
  const int voices = Voices();
  const int wrap = WrapColumn();
  const int extent = Settings.Int(si::ClipboardExtent);
  int c = PasteColumn() - 1;
  int r = PasteRow();
  int k = 0;
  while (k < extent) {
    ++c;
    if (c > ColumnCount - 1) {
      c = wrap;
      r += voices;
      // The voice's own row of the last system is the last one written.
      if (r > LastRowNow()) return;
    }
    int d = k + 1;
    if (BarColumn(c, r)) {
      if (!BlockClipboard.PositionEmpty(d)) d = k;
    } else if (d <= extent) {
      WritePosition(d, c, r);
    }
    k = d;
  }
  Settings[kPasteEndColumn] = static_cast<float>(c);
}

}  // namespace lor
