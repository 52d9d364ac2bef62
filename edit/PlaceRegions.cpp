// The region modes of the placement frame (insert and delete of columns,
// the two pastes, the copy corners) and the mark eraser.
#include "core/CellOps.h"
#include "core/EditCopy.h"
#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Undo.h"
#include "edit/BlockEdit.h"
#include "edit/CellWriters.h"
#include "edit/EditorState.h"
#include "edit/ToolbarButtons.h"
#include "edit/PlaceContext.h"
#include "platform/Dialogs.h"
#include "render/RedrawPage.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

// The three refusal texts appear only when the edition sets explainRefusedPaste; otherwise a
// refused paste leaves its mode silently.
constexpr const char* kPasteOneVoiceBlockMessage =
    "剪贴板中的块是单一声部的复制，请用“粘贴方式2-粘贴在单一声部”粘贴。";
constexpr const char* kPasteAllVoicesBlockMessage =
    "剪贴板中的块是所有声部的复制，请用“粘贴方式1-粘贴在所有声部”粘贴。";
constexpr const char* kPasteVoiceCountMessage = "剪贴板中的块与本乐曲每行的声部数不同，无法粘贴。";

// Stores a cell as column, slot, row in three consecutive settings; SecondCopyCorner reads
// CopyStart back in that order.
void SetTriple(int index, int column, int slot, int row) {
  Settings[index] = static_cast<float>(column);
  Settings[index + 1] = static_cast<float>(slot);
  Settings[index + 2] = static_cast<float>(row);
}

// Unlike SetTriple, the row goes to offset 3, not 2. FollowTheRoom reads it from there, so the two
// must agree.
void SetPasteTarget(const PlaceContext& ctx) {
  Settings[si::PasteTarget] = static_cast<float>(ctx.column);
  Settings[si::PasteTarget + 1] = static_cast<float>(ctx.slot);
  Settings[si::PasteTarget + 3] = static_cast<float>(ctx.row);
}

// One shift of EditCopy with ClipboardExtent set to `extent` for the call.
void Shift(const PlaceContext& ctx, float extent, void (EditCopy::*method)()) {
  // The target and CopyStart both name the clicked cell before the shift runs. A positive extent
  // opens columns, a negative one removes them.
  SetPasteTarget(ctx);
  Settings[si::CopyStart] = static_cast<float>(ctx.column);
  const float saved = Settings[si::ClipboardExtent];
  Settings[si::ClipboardExtent] = extent;
  BeginUndoStep();
  (EditCopyObject.*method)();
  // The shift only borrows ClipboardExtent; without this restore a copied block would be left with
  // the shift's width as its extent.
  Settings[si::ClipboardExtent] = saved;
  RedrawPage(0);
}

// The room made for the note of insert mode went to the next system with
// the bar it was made in: the note and the entry cursor go there.
void FollowTheRoom(PlaceContext& ctx) {
  // Called after the shift, so a PasteTarget that differs from the clicked cell means the room was
  // moved.
  const int column = Settings.Int(si::PasteTarget), row = Settings.Int(si::PasteTarget + 3);
  if (column == ctx.column && row == ctx.row) return;
  ctx.column = column;
  ctx.row = row;
  // The display row has to change along with the grid row, because CommonEnding stamps the glyph
  // at the height of displayRow.
  ctx.displayRow = DisplayRowOfGridRow(row);
  KeyboardCursor.EntryCursorColumn = column;
  KeyboardCursor.EntryCursorRow = ctx.displayRow;
}

// Width is columns times voices: 4 columns in 2 voices give 8. A count spanning everything from
// FirstColumn, used at or after FirstNoteColumn, leaves out the row-head columns: with 100
// columns, 3 of them head, and 2 voices, the width is (100 - 3) * 2 = 194.
float AllVoiceWidth(const PlaceContext& ctx) {
  const int count = Settings.Int(si::InsertDeleteCount);
  const int voices = Settings.Int(si::VoiceCount);
  if (count == ColumnCount - FirstColumn && ctx.column >= FirstNoteColumn)
    return static_cast<float>((count - (FirstNoteColumn - FirstColumn)) * voices);
  return static_cast<float>(count * voices);
}

// Runs after a refused paste as well as a completed one, so a paste mode lasts for a single click.
void EndPaste(int key) {
  Settings[si::PasteMode] = 0;
  SetToolbarButtonPressed(key, false);
  RestorePreviousTool();
}

// The corners may be clicked in either order. The first is held in locals, since swapping
// overwrites CopyStart while its old value becomes CopyEnd.
void SecondCopyCorner(const PlaceContext& ctx) {
  Settings[si::CopyMode] = 0;
  const int c1 = Settings.Int(si::CopyStart), s1 = Settings.Int(si::CopyStart + 1),
            r1 = Settings.Int(si::CopyStart + 2);
  if (StartComesAfter(c1, r1, ctx.column, ctx.row)) {
    SetTriple(si::CopyEnd, c1, s1, r1);
    SetTriple(si::CopyStart, ctx.column, ctx.slot, ctx.row);
  } else {
    SetTriple(si::CopyEnd, ctx.column, ctx.slot, ctx.row);
  }
  const bool allVoices = Settings.Int(si::CopyVoiceScope) == 1;
  SetToolbarButtonPressed(allVoices ? 25 : 26, false);
  RestorePreviousTool();
  BlockClipboard.Clear();
  if (allVoices)
    EditCopyObject.Copyn();
  else
    EditCopyObject.Copyn2();
  // Only the paste button that fits the copied scope is enabled: 49 for all voices, 50 for one
  // voice.
  SetToolbarButtonEnabled(49, allVoices);
  SetToolbarButtonEnabled(50, !allVoices);
}

}  // namespace

// Tests the modes in a fixed order, and the first active one takes the click. Stop ends the
// placement; On lets the frame go on to its undo step and the armed tool. Insert mode is the one
// shift that continues, with ctx possibly moved to another row and column.
PlaceNext PlaceRegionModes(PlaceContext& ctx) {
  const int insertMode = Settings.Int(si::InsertMode);
  if (EditScope(989) == 1 || insertMode == 1) {
    Shift(ctx, AllVoiceWidth(ctx), &EditCopy::Yidongn);
    if (insertMode == 0) return PlaceNext::Stop;
    FollowTheRoom(ctx);
  }
  if (EditScope(987) == 1) {
    Shift(ctx, -AllVoiceWidth(ctx), &EditCopy::Yidongna);
    return PlaceNext::Stop;
  }
  const float oneVoice = static_cast<float>(Settings.Int(si::InsertDeleteCount) * Settings.Int(si::VoiceCount));
  if (EditScope(985) == 1) {
    Shift(ctx, oneVoice, Settings.Int(si::ModeTwoBeyondBar) != 0 ? &EditCopy::YidongE : &EditCopy::Yidongc);
    return PlaceNext::Stop;
  }
  if (EditScope(983) == 1) {
    Shift(ctx, -oneVoice, &EditCopy::Yidongd);
    return PlaceNext::Stop;
  }
  const int pasteMode = Settings.Int(si::PasteMode);
  const bool explain = ctx.edition->explainRefusedPaste;
  if (pasteMode == 1) {
    // Either the current copy scope or the block's own header can refuse the paste. Mode 1 rejects
    // scope 2 and mode 2 rejects scope 1; the voice count is compared for mode 1 alone.
    if (Settings.Int(si::CopyVoiceScope) != 2 && BlockClipboard.HeaderScope() != 2) {
      SetPasteTarget(ctx);
      if (BlockClipboard.HeaderVoiceCount() == Settings.Int(si::VoiceCount)) PasteClipboard(0);
      else if (explain) MsgBox(kPasteVoiceCountMessage);
    } else if (explain) {
      MsgBox(kPasteOneVoiceBlockMessage);
    }
    EndPaste(49);
    return PlaceNext::Stop;
  }
  if (pasteMode == 2) {
    if (Settings.Int(si::CopyVoiceScope) != 1 && BlockClipboard.HeaderScope() != 1) {
      SetPasteTarget(ctx);
      PasteClipboardOneVoice();
    } else if (explain) {
      MsgBox(kPasteAllVoicesBlockMessage);
    }
    EndPaste(50);
    return PlaceNext::Stop;
  }
  const int copyMode = Settings.Int(si::CopyMode);
  if (copyMode == 2) {
    // CopyMode counts down: 2 waits for the first corner, 1 for the second, 0 is off. BlockMarked
    // makes the frame clear this mark at the next accepted click, before the second corner is
    // handled.
    Settings[si::CopyMode] = 1;
    SetTriple(si::CopyStart, ctx.column, ctx.slot, ctx.row);
    Settings[si::BlockMarked] = 1;
    ScoreGrid(ctx.column, kSlotBlockMark, ctx.row).SymbolCode = 1;
    RedrawPage(0);
    return PlaceNext::Stop;
  }
  if (copyMode == 1) {
    SecondCopyCorner(ctx);
    return PlaceNext::Stop;
  }
  const int group = Settings.Int(si::ManualGroupMode);
  if (group == 1 || group == 2) return PlaceManualGroup(ctx);
  return PlaceNext::On;
}

// Chord slots lie 6 apart, and a mark sits one slot from its note. Clicking two slots past a note
// reaches the mark between them: slot 25 clears 24 beside the note at 23, and slot 21 clears 22.
// On a chord slot, or any slot of a row without numbered marks, just the cell's text goes and the
// symbol stays.
void EraseMarksAt(const PlaceContext& ctx) {
  const int c = ctx.column, s = ctx.slot, r = ctx.row;
  // The range test comes first so that a neighbour slot outside the grid counts as empty instead
  // of being read.
  auto occupied = [&](int slot) { return ScoreGrid.InRange(c, slot, r) && ScoreGrid.Get(c, slot, r).SymbolCode != 0; };
  const bool chordSlot = !ctx.NumberedMarks() || IsChordSlot(s);
  const bool below = s == 25 || s == 19 || s == 13 || s == 7 || s == 1;
  const bool above = s == 21 || s == 15 || s == 9 || s == 3 || s == -3;
  if (!chordSlot && !below && !above) return;
  if (Settings.Int(si::ClefAddManual) == 0) {
    SaveUndoCell(c, kSlotOccupancy, r);
    if (chordSlot) {
      if (occupied(s)) {
        SaveUndoCell(c, s, r);
        ScoreGrid(c, s, r).CellText.clear();
      }
    } else if (below) {
      if (occupied(s - 1)) {
        SaveUndoCell(c, s - 1, r);
        ClearCell(c, s - 1, r);
        if (ScoreGrid.InRange(c, s - 2, r)) {
          ScoreCell& note = ScoreGrid(c, s - 2, r);
          // Codes 1 to 3 are note heads too, so a note at s - 2 goes back to the plain numbered
          // code once its mark is gone. Clicking 25 clears 24 and resets 23; the branch for slots
          // such as 21 leaves the note's code alone.
          if (note.SymbolCode >= 1 && note.SymbolCode <= 3) {
            SaveUndoCell(c, s - 2, r);
            note.SymbolCode = kCodeNumberedNote;
          }
        }
      }
    } else if (occupied(s + 1)) {
      SaveUndoCell(c, s + 1, r);
      ClearCell(c, s + 1, r);
    }
  }
  RedrawPage(0);
}

}  // namespace lor
