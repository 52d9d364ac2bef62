/*
 * Turns block keys into either an immediate delete or flags in Settings that a later click acts
 * on, and carries out the delete and the pastes. The copy keys' CopyVoiceScope lives on after the
 * copy: DeleteMarkedBlock reads it, so a delete after key 26 spares the bar-line columns. The
 * pastes leave the writing to EditCopyObject and add the undo handling and the redraw around it.
 */
#include "edit/BlockEdit.h"

#include "core/ColumnShiftChecks.h"
#include "core/EditCopy.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "edit/UndoCommands.h"
#include "marks/MarksTexts.h"
#include "platform/Dialogs.h"
#include "render/RedrawPage.h"
#include "render/RedrawState.h"

namespace lor {

namespace {

constexpr int kInsertAll = 989, kDeleteAll = 987, kInsertInBar = 985, kDeleteInBar = 983;

// Sets one of the four flags and clears the other three, so an earlier choice cannot stay armed
// beside the new one.
void SetScope(int on) {
  for (int index : {kInsertAll, kDeleteAll, kInsertInBar, kDeleteInBar}) Settings[index] = index == on ? 1.0f : 0.0f;
}

// Clears the editable fields of a cell; ValueCode, the compiled fields and
// the numbered extras stay.
void EmptyBlockCell(ScoreCell& cell) {
  cell.TupletNumber = 0;
  cell.DegreeBit = 0;
  cell.SymbolCode = 0;
  cell.CellText.clear();
  cell.DotCount = 0;
  cell.ExtraValue = 0;
  cell.StemFlag = 0;
  cell.VoiceMode = 0;
  cell.AccidentalCode = 0;
  cell.BeamRole = 0;
}

}  // namespace

bool RunBlockKey(int key) {
  switch (key) {
    case 19:
      Settings[si::CommandIssued] = 1;
      DeleteMarkedBlock();
      RedrawPage(0);
      ResetInsertMode();
      return true;
    case 25: Settings[si::CopyMode] = 2; Settings[si::CopyVoiceScope] = 1; break;
    case 26: Settings[si::CopyMode] = 2; Settings[si::CopyVoiceScope] = 2; break;
    case 49: Settings[si::CopyMode] = 0; Settings[si::PasteMode] = 1; break;
    case 50: Settings[si::CopyMode] = 0; Settings[si::PasteMode] = 2; break;
    case 27: SetScope(kInsertAll); break;
    case 51: SetScope(kDeleteAll); break;
    case 28: case 40:
      Settings[si::ModeTwoBeyondBar] = key == 40 ? 1.0f : 0.0f;
      SetScope(kInsertInBar);
      break;
    case 52: case 60:
      Settings[si::ModeTwoBeyondBar] = key == 60 ? 1.0f : 0.0f;
      SetScope(kDeleteInBar);
      break;
    default: return false;
  }
  // Keys 40 and 60 arm the same two scopes but leave the hot spot as it was.
  if (key == 28 || key == 52) {
    CursorHotSpot[0] = 3;
    CursorHotSpot[1] = 5;
  }
  Settings[si::LineToolMode] = 9;
  CursorId = kGenericCursor;
  ResetInsertMode();
  return true;
}

void DeleteMarkedBlock() {
  if (Settings.Int(si::BlockMarked) != 1) return;
  const int voices = Settings.Int(si::VoiceCount);
  if (voices <= 0) return;
  // Rows are visited in whole systems: with 4 voices and LastRow 5, systems is 1 and rows 0 to 7
  // are tried.
  const int systems = Settings.Int(si::LastRow) / voices;
  const bool oneVoice = Settings.Int(si::CopyVoiceScope) == 2;
  BeginUndoStep();
  for (int r = 0; r < (systems + 1) * voices; ++r) {
    for (int c = FirstColumn; c <= ColumnCount - 1; ++c) {
      if (!ScoreGrid.InRange(c, kSlotBlockMark, r) || ScoreGrid.Get(c, kSlotBlockMark, r).SymbolCode != 1) continue;
      if (oneVoice && ScoreGrid.Get(c, kSlotBarLine, r).SymbolCode != 0) continue;
      // Running on to 57 takes in the bar line and the block mark itself, which was read before
      // this loop starts.
      for (int k = kSlotFirstMusic; k <= 57; ++k) {
        if (!ScoreGrid.InRange(c, k, r)) continue;
        ScoreCell& cell = ScoreGrid(c, k, r);
        // Emptied on a copy first, so that a cell with nothing to clear costs no undo record.
        ScoreCell emptied = cell;
        EmptyBlockCell(emptied);
        if (emptied == cell) continue;
        SaveUndoCell(c, k, r);
        EmptyBlockCell(cell);
      }
    }
  }
  RedrawPage(0);
}

void PasteClipboard(int flag) {
  // A paste whose room would move the score's end past its last possible
  // row is not made.
  if (CheckInsertInAllVoices() != ShiftCheck::Fits) {
    MsgBox(MsgScoreFull);
    return;
  }
  if (flag == 0) BeginUndoStep();
  EditCopyObject.Yidongn();
  EditCopyObject.Writen();
  // Must follow the two calls that change the grid, so that whatever they recorded is dropped as
  // well.
  if (flag == 1) InitUndoStacks();
  RedrawPage(0);
}

// Makes no room check, since the clipboard goes over the existing music and nothing is moved on.
void PasteClipboardOneVoice() {
  BeginUndoStep();
  EditCopyObject.Writen2();
  RedrawPage(0);
}

}  // namespace lor
