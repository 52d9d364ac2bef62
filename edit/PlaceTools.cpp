// The tool cases of the placement routine and its common ending, which
// shows a simple symbol by stamping the tool's glyph instead of redrawing.
#include <string>

#include "core/Helpers.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "edit/CellWriters.h"
#include "edit/EditorUi.h"
#include "edit/NoteMarks.h"
#include "edit/NumberedNoteEntry.h"
#include "edit/PaletteTables.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "edit/StaffNoteEntry.h"
#include "edit/PlaceContext.h"
#include "marks/BarDurationCheck.h"
#include "platform/Dialogs.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

constexpr const char* kDotMessage = "附点音符需要放在音符的后面一格,您这样的输入可能导致演奏不正常";
constexpr const char* kLooseAccidentalMessage =
    "您输入的升降号无法修饰正常的音符，仅作符号使用（可用于产生自己的调号），不产生演奏效果，"
    "如果要修饰音符，请微调输入的位置（如鼠标指针直接点击在虚线上），按undo取消。";

void SetCode(const PlaceContext& ctx, int code) {
  ScoreGrid(ctx.column, ctx.slot, ctx.row).SymbolCode = static_cast<std::int16_t>(code);
}

int BarCodeOfTool(int tool) { return tool == 52 ? kCodeBarLine : tool + 100; }

bool IsBarTool(int tool) { return tool == 52 || tool == 141 || tool == 142 || (tool >= 144 && tool <= 151); }

// Puts the counter raised by the frame back when the clicked cell ends up
// empty after all.
void UndoCounterOfEmptyCell(const PlaceContext& ctx) {
  if (ScoreGrid.Get(ctx.column, ctx.slot, ctx.row).SymbolCode != 0) return;
  std::int16_t& counter = ScoreGrid(ctx.column, kSlotOccupancy, ctx.row).SymbolCode;
  if (counter > 0) --counter;
}

void PlaceText(PlaceContext& ctx) {
  SetCode(ctx, 90);
  TextObjectInput input;
  if (PlaceUi.AskTextObject) input = PlaceUi.AskTextObject(ctx.column, ctx.slot, ctx.row);
  if (input.text.empty()) {
    SetCode(ctx, 0);
    UndoCounterOfEmptyCell(ctx);
    return;
  }
  if (input.face.empty()) input.face = TextFontFace;
  ScoreGrid(ctx.column, ctx.slot, ctx.row).CellText = TextObjectRecord(input);
  RedrawPage(0);
}

// Returns true when the routine ends without the common ending.
bool PlaceAccidental(PlaceContext& ctx) {
  static constexpr int kStaff[] = {1, -1, -2, 2, 3};
  static constexpr int kNumbered[] = {8, 9, 10, 13, 12};
  const int i = CurrentTool - 200;
  if (!ctx.NumberedMarks()) {
    SetNoteAccidental(ctx.column, ctx.slot, ctx.row, kStaff[i]);
    return true;
  }
  if (!IsChordSlot(ctx.slot)) {
    if (i > 1) return true;
    MsgBox(kLooseAccidentalMessage);
  }
  PutSymbolAllSystems(ctx.column, ctx.slot, ctx.row, kNumbered[i]);
  return false;
}

bool IsNoteHead(const ScoreCell& cell) {
  return cell.SymbolCode == kCodeStaffNote || (cell.SymbolCode >= -1 && cell.SymbolCode <= 3 && cell.SymbolCode != 0);
}

// Returns true when the routine ends without the common ending.
bool PlaceDot(PlaceContext& ctx) {
  if (!ctx.NumberedMarks()) {
    AddDot(ctx.column, ctx.slot, ctx.row);
    return true;
  }
  if (!IsChordSlot(ctx.slot)) return true;
  // A dot never takes the place of the note clicked: it belongs in the
  // cell after it.
  if (IsNoteHead(ScoreGrid.Get(ctx.column, ctx.slot, ctx.row))) {
    MsgBox(kDotMessage);
    return true;
  }
  const int before = ScoreGrid.InRange(ctx.column - 1, ctx.slot, ctx.row)
                         ? ScoreGrid.Get(ctx.column - 1, ctx.slot, ctx.row).SymbolCode
                         : 0;
  if (before != -1 && before != 1 && before != 2 && before != 3) MsgBox(kDotMessage);
  SetCode(ctx, 7);
  if (Settings.Int(si::AutoGroupOff) != 0) return false;
  CheckBarDurationNumbered(ctx.column, ctx.slot, ctx.row);
  RedrawPage(0);
  return true;
}

bool IsMarkTool(int tool) {
  return tool >= 1000 || tool == 152 || tool == 209 || tool == 300 || tool == 303 || tool == 305 || tool == 341 ||
         tool == kOctaveLineDownTool || tool == kOctaveLineUpTool;
}

// Returns true when the routine ends without the common ending.
bool RunToolCase(PlaceContext& ctx) {
  const int tool = CurrentTool;
  if (ctx.edition->keepNoteHeads && IsMarkTool(tool) && IsNoteHead(ScoreGrid.Get(ctx.column, ctx.slot, ctx.row)))
    return false;
  if (tool >= 1000) {
    SetCode(ctx, PaletteSymbolCode(tool));
    RedrawPage(0);
    return true;
  }
  switch (tool) {
    case 1: return PutNumberedNote(ctx.column, ctx.slot, ctx.row);
    case 5:
      if (!ctx.NumberedMarks() && PutStaffNote(ctx.column, ctx.slot, ctx.row)) return true;
      // Nothing was written (a numbered row, the bar-line slot).
      UndoCounterOfEmptyCell(ctx);
      return false;
    case 42: return PlaceDot(ctx);
    case 977:
      Settings[si::GraceTargetCell] = static_cast<float>(ctx.column);
      Settings[si::GraceTargetCell + 1] = static_cast<float>(ctx.row);
      SetCode(ctx, 93);
      CallUi(PlaceUi.ShowGraceWindow);
      RedrawPage(0);
      return true;
    case 976: PlaceText(ctx); return true;
    case 152: SetCode(ctx, 91); return false;
    case 209: SetCode(ctx, 96); return false;
    case 300:
    case 303:
    case 305: SetCode(ctx, tool - 200); return false;
    // A fermata faces its notes and stands clear of them, not where it was
    // clicked: the page shows it as every redraw draws it.
    case 341:
      SetCode(ctx, tool - 200);
      RedrawPage(0);
      return true;
    case kOctaveLineDownTool:
    case kOctaveLineUpTool:
      SetCode(ctx, tool - 200);
      RedrawPage(0);
      return true;
    case 200:
    case 201:
    case 202:
    case 203:
    case 204: return PlaceAccidental(ctx);
    case 210: CallUi(PlaceUi.ConvertVoiceToPercussion, ctx.column, ctx.slot, ctx.row); return true;
    default: break;
  }
  if (IsBarTool(tool)) {
    if (!ColumnHasNote(ctx.column, ctx.row)) {
      PutSpanSymbol(BarCodeOfTool(tool), ctx.column, ctx.row);
      EraseToolCursor();
    }
    RedrawPage(0);
    return true;
  }
  return false;
}

}  // namespace

void PlaceTool(PlaceContext& ctx) {
  if (!RunToolCase(ctx)) CommonEnding(ctx);
}

void CommonEnding(PlaceContext& ctx) {
  const bool written = ctx.wrote || !(ScoreGrid.Get(ctx.column, ctx.slot, ctx.row) == ctx.before);
  EraseToolCursor();
  if (written && PlaceUi.StampToolGlyph) {
    const double x = ColumnToX(ctx.column, ctx.row);
    const double y = SlotToY(ctx.slot, ctx.displayRow);
    PlaceUi.StampToolGlyph(x / 15.0, y / 15.0, CursorId);
  }
  Settings[si::CursorSpriteErased] = 1;
  if (ctx.redrawAtEnd) {
    ctx.redrawAtEnd = false;
    RedrawPage(0);
  }
}

}  // namespace lor
