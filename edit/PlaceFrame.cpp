// The placement routine's frame (PlaceSymbolAtPoint) shared by both
// programs: the click turned into a cell, the guards, chord stacking, the
// region modes, the erasers and the undo step around the tools and the
// two-click marks.
#include <cmath>
#include <optional>

#include "core/BlockMarks.h"
#include "core/CellOps.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "edit/CellWriters.h"
#include "edit/EditorState.h"
#include "edit/EditorUi.h"
#include "edit/InputLock.h"
#include "edit/NoteMarkRow.h"
#include "edit/NoteMarks.h"
#include "edit/NumberedNoteEntry.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "edit/ToolbarButtons.h"
#include "edit/PlaceContext.h"
#include "edit/RowNoteTools.h"
#include "marks/BarLines.h"
#include "platform/Dialogs.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"

namespace lor {

namespace {

// A note clicked onto a bar line's column is not written; the user is told.
constexpr const char* kNoteOnBarLineText = "这一列是小节线的位置，音符不能写在这里。请点击小节线前后的空格。";

constexpr int kMarkEraser = 54, kKeyTool = 210;

constexpr int kTextTool = 976, kGraceTool = 977, kRepeatBarTool = 209, kDotTool = 42;

// The undo step a two-click mark's first click opened; its second click
// adds to it, so that one undo takes the whole mark back.
std::uint64_t firstClickStep = 0;

bool SecondClickPending(const PlaceContext& ctx) {
  for (int mode : {si::TupletMode, si::SlurMode, si::VoltaMode, si::HairpinMode, si::TieMode})
    if (Settings.Int(mode) == 1) return true;
  return ctx.edition->lineTools && CurrentTool >= 30 && CurrentTool <= 40 &&
         Settings.Int(si::CurveToolState + CurrentTool) == 1;
}

bool IsStackingNote() {
  if (CurrentTool != kNoteTool) return false;
  for (int mode : {si::TupletMode, si::SlurMode, si::VoltaMode, si::HairpinMode, si::TieMode}) {
    const int v = Settings.Int(mode);
    if (v == 1 || v == 2) return false;
  }
  return true;
}

bool RowHeadAllowed() {
  if (AnyTwoClickMode()) return false;
  if (CurrentTool != kKeyTool && CurrentTool != kEraserTool && CurrentTool != kMarkEraser) return false;
  for (int index : {989, 985, 987, 983})
    if (EditScope(index) != 0) return false;
  return true;
}

// Chord stacking of the note tool; false when the chord is full.
bool StackChord(PlaceContext& ctx, int stackChords) {
  if (stackChords == 0) ctx.slot = 23;
  Settings[si::UndoOnDelete] = 0;
  const int c = ctx.column, r = ctx.row;
  if (Settings.Int(si::PointerStatusShown) == 0 && ScoreGrid.Get(c, ctx.slot, r).SymbolCode != 0) return true;
  ctx.stacked = true;
  ctx.stackedFromSlot = ctx.slot;
  if (ScoreGrid.Get(c, 23, r).SymbolCode != kCodeNumberedNote || ctx.slot == 23) {
    ctx.slot = 23;
    return true;
  }
  for (int s : {17, 11, 5, -1}) {
    if (ScoreGrid.Get(c, s, r).SymbolCode != kCodeNumberedNote) {
      ctx.slot = s;
      return true;
    }
  }
  Settings[si::UndoOnDelete] = 0;
  return false;
}

void ReturnConvertPick(const PlaceContext& ctx) {
  Settings[si::ConvertPickColumn] = static_cast<float>(ctx.column);
  Settings[si::ConvertPickSlot] = static_cast<float>(ctx.slot);
  Settings[si::ConvertPickRow] = static_cast<float>(ctx.row);
  CallUi(PlaceUi.ReturnToConvertWindow);
  LeaveKeyboardInputLock();
  SetToolbarButtonEnabled(3, true);
  SetToolbarButtonEnabled(4, true);
  SetToolbarButtonEnabled(5, false);
  SetToolbarButtonEnabled(6, false);
  CallUi(EditorUi.SetStatusText, 1, std::string("系统信息：欢迎使用。"));
  Settings[si::CursorSpriteErased] = 1;
}

void AdjustToolSlot(PlaceContext& ctx) {
  if (Settings.Int(si::LineToolMode) == 0) {
    if (CurrentTool == kRepeatBarTool) ctx.slot = 23;
    // A dot clicked anywhere on its note's height goes beside the note.
    if (CurrentTool == kDotTool && ctx.NumberedMarks()) ctx.slot = DotSlotNear(ctx.column, ctx.slot, ctx.row);
    if (CurrentTool == kOctaveLineDownTool || CurrentTool == kOctaveLineUpTool) ctx.slot = ctx.slot >= 23 ? 30 : 16;
  }
  if (!AnyTwoClickMode()) {
    if (CurrentTool == kGraceTool) ctx.slot = 20;
    if (CurrentTool == kKeyTool && ctx.row == 0 && ctx.column < 10) {
      ctx.slot = 5;
      ctx.column = 2;
    }
  }
}

// The clicked cell before a symbol goes in: an empty one raises the
// column's counter, a note stays for the tool cases, anything else goes.
void TreatOccupiedCell(const PlaceContext& ctx) {
  if (!AnyTwoClickMode() && (CurrentTool == 52 || (CurrentTool >= 141 && CurrentTool <= 147))) return;
  // The key's placement counts the cells it writes, in its own undo step;
  // the cell clicked may take nothing.
  if (CurrentTool == kKeyTool) return;
  ScoreCell& cell = ScoreGrid(ctx.column, ctx.slot, ctx.row);
  if (cell.SymbolCode == 0) {
    ScoreGrid(ctx.column, kSlotOccupancy, ctx.row).SymbolCode += 1;
    return;
  }
  if (cell.SymbolCode == kCodeStaffNote || cell.SymbolCode == kCodeNumberedNote) return;
  if (cell.SymbolCode == 90 && CurrentTool == kTextTool) {
    const std::string::size_type cut = cell.CellText.find('~');
    CallUi(PlaceUi.SetTextBoxText, cell.CellText.substr(0, cut));
  }
  ClearCell(ctx.column, ctx.slot, ctx.row);
}

// Steps up to the frame's undo step; false when the call ends there.
bool RunFrame(PlaceContext& ctx, int stackChords) {
  // During lyric entry a click on the score writes nothing: the keys and
  // the clicks belong to the lyric boxes.
  if (Settings.Int(si::InputLocked) == 1 || Settings.Int(si::LyricEntry) == 1) return false;
  SendAuditionNoteOff();

  const double x = PlacementPoint.x, y = PlacementPoint.y;
  const std::optional<std::int32_t> d = YToRow(Settings.Int(si::FirstShownRow), y);
  if (!d) return false;
  ctx.displayRow = *d;
  ctx.row = GridRowOfDisplayRow(*d);
  ctx.column = XToColumn(x, ctx.row);
  if (ctx.edition->noteToolFollowsRow) FitNoteToolToRow(ctx.row);
  const int line = static_cast<int>((y - ScoreTop - ctx.edition->gridTopOffset() + 30) / 60);
  const std::optional<std::int32_t> slot = YToSlot(Settings.Int(si::FirstShownRow), y);
  if (!slot) return false;
  ctx.slot = *slot;
  TieNoteMarkToItsNote(ctx, x, y);

  if (ctx.column < FirstColumn || ctx.column > ColumnCount - 1) return false;
  if (Settings.Int(si::OctaveMode) == 6 && ctx.slot != 23 && CurrentTool == kNoteTool) ctx.slot = 23;
  if (ctx.slot < -3 || ctx.slot > 46) return false;
  const double height = ctx.edition->pictureHeight();
  if ((height > 0 && y > height - 300) || line < 4) return false;
  if (!ScoreGrid.InRange(ctx.column, ctx.slot, ctx.row)) return false;
  if (Settings.Int(si::ProtectMode) == 0 && ctx.column < FirstNoteColumn && Settings.Int(si::CopyMode) == 0 &&
      Settings.Int(si::ManualGroupMode) == 0 && Settings.Int(si::PasteMode) == 0 && !RowHeadAllowed())
    return false;
  if (IsStackingNote() && !StackChord(ctx, stackChords)) return false;

  Settings[si::ScoreModified] = 1;
  if (Settings.Int(si::BlockMarked) == 1) {
    ctx.redrawAtEnd = true;
    Settings[si::BlockMarked] = 0;
    ClearBlockMarks();
  }
  KeyboardCursor.EntryCursorColumn = ctx.column;
  KeyboardCursor.EntryCursorRow = ctx.displayRow;
  // During live entry a click only puts the entry cursor.
  if (Settings.Int(si::MidiKeyboardEntry) == 1 || Settings.Int(si::PcKeyboardEntry) == 1) return false;
  ComputeKeyAccidentals(ctx.slot, ctx.row);
  if (ctx.slot == 0 && !ctx.edition->slotZeroTakesSymbols) return false;
  if (Settings.Int(si::ConvertPickMode) == 1) {
    ReturnConvertPick(ctx);
    return false;
  }
  if (PlaceRegionModes(ctx) == PlaceNext::Stop) return false;
  if (CurrentTool == kEraserTool && EraseGraceDigitAt(x, y, ctx.row, ctx.displayRow)) return false;
  if (CurrentTool == kEraserTool && DeleteAtCell(ctx.column, ctx.slot, ctx.row) == 1) return false;
  if (CurrentTool == kMarkEraser) {
    EraseMarksAt(ctx);
    return false;
  }
  if (Settings.Int(si::VoltaMode) == 0 && ScoreGrid.Get(ctx.column, kSlotBarLine, ctx.row).SymbolCode != 0 &&
      !(CurrentTool >= 141 && CurrentTool <= 152) && CurrentTool < 200) {
    if (CurrentTool == kNoteTool || CurrentTool == kStaffNoteTool) MsgBox(kNoteOnBarLineText);
    return false;
  }
  // An ending needs a column of its own for each end.
  if (EndingEndsOnItsStart(ctx)) return false;
  SecondClickSlot(ctx);
  AdjustToolSlot(ctx);
  if (EndingMeetsOctaveLine(ctx)) return false;
  if (!ScoreGrid.InRange(ctx.column, ctx.slot - 1, ctx.row) || !ScoreGrid.InRange(ctx.column, ctx.slot + 1, ctx.row))
    return false;
  if (CurrentTool != kKeyTool) {
    if (!SecondClickPending(ctx) || firstClickStep != UndoStepSerial()) BeginUndoStep();
    for (int s : {ctx.slot - 1, ctx.slot + 1, ctx.slot}) SaveUndoCell(ctx.column, s, ctx.row);
    SaveUndoCell(ctx.column, kSlotOccupancy, ctx.row);
  }
  TreatOccupiedCell(ctx);
  return true;
}

}  // namespace

void PlaceAtPoint(int stackChords, const PlaceEdition& edition) {
  PlaceContext ctx;
  ctx.edition = &edition;
  if (!RunFrame(ctx, stackChords)) return;
  ctx.before = ScoreGrid.Get(ctx.column, ctx.slot, ctx.row);
  const PlaceNext next = PlaceTwoClickMarks(ctx);
  if (SecondClickPending(ctx)) firstClickStep = UndoStepSerial();
  if (next == PlaceNext::Stop) return;
  if (next == PlaceNext::Ending) {
    ctx.wrote = true;
    CommonEnding(ctx);
    return;
  }
  if (ctx.stacked && ctx.stackedFromSlot != 23) Settings[si::UndoOnDelete] = 1;
  PlaceTool(ctx);
}

}  // namespace lor
