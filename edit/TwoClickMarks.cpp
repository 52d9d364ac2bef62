// The two-click marks of the placement routine. The first click stores the
// start (ArcStartColumn, ArcStartRow, ArcStartSlot) and writes the start
// mark; the second writes the end, or, when it lies before the start in
// reading order, the start at the click and the end at the stored cell.
// Every cell beyond the four the frame recorded is recorded here before it
// changes, so one undo takes the whole click back.
#include "edit/TwoClickMarks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/Helpers.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "core/Undo.h"
#include "edit/CellWriters.h"
#include "edit/EditorUi.h"
#include "edit/Grouping.h"
#include "edit/PlaceContext.h"
#include "edit/ToolbarButtons.h"
#include "marks/ArcPlacement.h"
#include "marks/ArcTexts.h"
#include "marks/BarDurationCheck.h"
#include "platform/Dialogs.h"
#include "render/RedrawPage.h"

namespace lor {

namespace {

struct MarkKind {
  const char* startText;
  int startCode;
  const char* endText;
  int endCode;
  bool allSlots;  // the text also goes to every occupied slot of the column
};
constexpr MarkKind kTuplet{"357头", 16, "357尾", 17, true};
constexpr MarkKind kSlur{"圆滑头", 30, "圆滑尾", 31, false};
constexpr MarkKind kTie{"延音头", 32, "延音尾", 33, true};

int StartColumn() { return Settings.Int(si::ArcStartColumn); }
int StartRow() { return Settings.Int(si::ArcStartRow); }
int StartSlot() { return Settings.Int(si::ArcStartSlot); }

void StoreStart(int column, int row, int slot) {
  Settings[si::ArcStartColumn] = static_cast<float>(column);
  Settings[si::ArcStartRow] = static_cast<float>(row);
  Settings[si::ArcStartSlot] = static_cast<float>(slot);
}

bool IsClicked(const PlaceContext& ctx, int c, int s, int r) {
  return c == ctx.column && s == ctx.slot && r == ctx.row;
}

// Writes a code into a cell, recording it and the column's counter first;
// an empty cell other than the clicked one (which the frame counted)
// raises the counter.
void WriteCode(const PlaceContext& ctx, int c, int s, int r, int code) {
  if (!ScoreGrid.InRange(c, s, r)) return;
  SaveUndoCell(c, s, r);
  ScoreCell& cell = ScoreGrid(c, s, r);
  if (cell.SymbolCode == 0 && !IsClicked(ctx, c, s, r)) {
    SaveUndoCell(c, kSlotOccupancy, r);
    ScoreGrid(c, kSlotOccupancy, r).SymbolCode += 1;
  }
  cell.SymbolCode = static_cast<std::int16_t>(code);
}

void WriteMark(const PlaceContext& ctx, int c, int s, int r, const MarkKind& kind, bool start) {
  if (!ScoreGrid.InRange(c, s, r)) return;
  const std::string text = start ? kind.startText : kind.endText;
  if (ScoreGrid.Get(c, s, r).SymbolCode == kCodeNumberedNote) {
    if (kind.allSlots) {
      PutCellCodeOrText(c, s, r, text);
    } else {
      SaveUndoCell(c, s, r);
      ScoreGrid(c, s, r).CellText = text;
    }
  } else {
    WriteCode(ctx, c, s, r, start ? kind.startCode : kind.endCode);
  }
}

// The end of a mark whose start is stored; reversed when the stored start
// comes at or after the click.
void WriteSecondEnd(const PlaceContext& ctx, const MarkKind& kind) {
  const int slot = StartSlot();
  if (StartComesAfter(StartColumn(), StartRow(), ctx.column, ctx.row)) {
    WriteMark(ctx, ctx.column, slot, ctx.row, kind, true);
    WriteMark(ctx, StartColumn(), slot, StartRow(), kind, false);
  } else {
    WriteMark(ctx, ctx.column, slot, ctx.row, kind, false);
  }
}

bool SamePitch(const PlaceContext& ctx) {
  const int slot = StartSlot();
  if (!ScoreGrid.InRange(StartColumn(), slot - 1, StartRow())) return false;
  const ScoreCell& a = ScoreGrid.Get(ctx.column, slot, ctx.row);
  const ScoreCell& b = ScoreGrid.Get(StartColumn(), slot, StartRow());
  return a.DegreeBit == b.DegreeBit && ScoreGrid.Get(ctx.column, slot - 1, ctx.row).SymbolCode ==
                                           ScoreGrid.Get(StartColumn(), slot - 1, StartRow()).SymbolCode;
}

PlaceNext Complete(int mode, int key) {
  Settings[mode] = 0;
  if (Settings.Int(si::TieProcessPasses) != 0) {
    Settings[mode] = 2;
  } else {
    SetToolbarButtonPressed(key, false);
    RestorePreviousTool();
  }
  RedrawPage(0);
  return PlaceNext::Stop;
}

PlaceNext FirstClick(PlaceContext& ctx, int mode, const MarkKind& kind) {
  WriteMark(ctx, ctx.column, ctx.slot, ctx.row, kind, true);
  Settings[mode] = 1;
  StoreStart(ctx.column, ctx.row, ctx.slot);
  return PlaceNext::Ending;
}

PlaceNext PlaceTie(PlaceContext& ctx) {
  if (Settings.Int(si::TieMode) == 2) {
    if (!IsChordSlot(ctx.slot)) return PlaceNext::Stop;
    if (ScoreGrid.Get(ctx.column, ctx.slot, ctx.row).SymbolCode == kCodeNumberedNote &&
        ScoreGrid.Get(ctx.column, 23, ctx.row).SymbolCode == kCodeNumberedNote)
      PutCellCodeOrText(ctx.column, 23, ctx.row, kTie.startText);
    else
      WriteMark(ctx, ctx.column, ctx.slot, ctx.row, kTie, true);
    Settings[si::TieMode] = 1;
    StoreStart(ctx.column, ctx.row, ctx.slot);
    return PlaceNext::Ending;
  }
  if (!IsChordSlot(ctx.slot)) return PlaceNext::Stop;
  if (!SamePitch(ctx) && Settings.Int(si::AutoLineTypeCheck) == 0) MsgBox(kDifferentPitchTieText);
  WriteSecondEnd(ctx, kTie);
  return Complete(si::TieMode, 39);
}

// The route of the ending whose start is placed: both of its marks take
// it, whatever the route window holds by the second click.
std::string VoltaRoute;

PlaceNext PlaceVolta(PlaceContext& ctx) {
  if (Settings.Int(si::VoltaMode) == 2) {
    // The route chosen in the window counts from its digits on. A click
    // without one only asks for it: the ending's start and end are the
    // next two clicks.
    VoltaRoute = EditorUi.JumpRoute ? EditorUi.JumpRoute() : std::string();
    if (VoltaRoute.empty()) {
      if (EditorUi.AskJumpRoute) EditorUi.AskJumpRoute();
      DropCurrentStepIfUnchanged();
      return PlaceNext::Stop;
    }
    WriteCode(ctx, ctx.column, kSlotJumpMark, ctx.row, kCodeJumpMark);
    PutVoltaMark(kCodeJumpMark, ctx.column, ctx.row, VoltaRoute);
    Settings[si::VoltaMode] = 1;
    StoreStart(ctx.column, ctx.row, kSlotJumpMark);
    return PlaceNext::Ending;
  }
  const int c1 = StartColumn(), r1 = StartRow();
  if (StartComesAfter(c1, r1, ctx.column, ctx.row)) {
    WriteCode(ctx, ctx.column, kSlotJumpMark, ctx.row, kCodeJumpMark);
    PutVoltaMark(kCodeJumpMark, ctx.column, ctx.row, VoltaRoute);
    WriteCode(ctx, c1, kSlotJumpMark, r1, kCodeJumpTarget);
    PutVoltaMark(kCodeJumpTarget, c1, r1, VoltaRoute);
  } else {
    WriteCode(ctx, ctx.column, kSlotJumpMark, ctx.row, kCodeJumpTarget);
    PutVoltaMark(kCodeJumpTarget, ctx.column, ctx.row, VoltaRoute);
  }
  Settings[si::VoltaMode] = 0;
  SetToolbarButtonPressed(74, false);
  RestorePreviousTool();
  RedrawPage(0);
  return PlaceNext::Stop;
}

PlaceNext PlaceHairpin(PlaceContext& ctx) {
  if (Settings.Int(si::HairpinMode) == 2) {
    WriteCode(ctx, ctx.column, ctx.slot, ctx.row, 36);
    Settings[si::HairpinMode] = 1;
    StoreStart(ctx.column, ctx.row, ctx.slot);
    return PlaceNext::Ending;
  }
  const int c1 = StartColumn(), r1 = StartRow(), s1 = StartSlot();
  // A click on the voice's row of another system ends the wedge there, over
  // the row breaks between; one on another voice's row (a stray one into
  // the staff above or below) ends it on the start's row.
  const bool otherSystem = ctx.row != r1 && (ctx.row - r1) % VoicesPerSystem() == 0;
  const int r = otherSystem ? ctx.row : r1;
  int s = ctx.slot;
  if (!otherSystem && r1 < ctx.row) s = s1 - 3;
  if (!otherSystem && r1 > ctx.row) s = s1 + 3;
  if (otherSystem ? r1 < ctx.row : c1 < ctx.column) {
    WriteCode(ctx, ctx.column, s, r, 37);
  } else {
    WriteCode(ctx, ctx.column, s, r, 38);
    WriteCode(ctx, c1, s1, r1, 39);
  }
  Settings[si::HairpinMode] = 0;
  SetToolbarButtonPressed(73, false);
  RestorePreviousTool();
  RedrawPage(0);
  return PlaceNext::Stop;
}

// Lorstaff's line tools (30..40, the drawing toolbar): the first click
// writes the line's code t + 40, the second keeps the end column in the
// start cell's ExtraValue (saved and undone with the cell, unlike the
// compiled fields), and the tool is armed again.
void PlaceLineTool(PlaceContext& ctx) {
  const int tool = CurrentTool;
  const int state = si::CurveToolState + tool;
  if (Settings.Int(state) == 2) {
    Settings[state] = 1;
    WriteCode(ctx, ctx.column, ctx.slot, ctx.row, tool + 40);
    StoreStart(ctx.column, ctx.row, ctx.slot);
    ctx.wrote = true;
    return;
  }
  Settings[state] = 2;
  // The frame counted the clicked cell, which the end leaves empty.
  if (ScoreGrid.Get(ctx.column, ctx.slot, ctx.row).SymbolCode == 0) {
    std::int16_t& count = ScoreGrid(ctx.column, kSlotOccupancy, ctx.row).SymbolCode;
    if (count > 0) --count;
  }
  if (ScoreGrid.InRange(StartColumn(), StartSlot(), StartRow())) {
    SaveUndoCell(StartColumn(), StartSlot(), StartRow());
    ScoreGrid(StartColumn(), StartSlot(), StartRow()).ExtraValue = static_cast<std::int16_t>(ctx.column);
  }
  RedrawPage(0);
}

}  // namespace

bool EndingEndsOnItsStart(const PlaceContext& ctx) {
  const int voices = std::max(1, VoiceCountNow());
  return Settings.Int(si::VoltaMode) == 1 && ctx.column == StartColumn() && ctx.row / voices == StartRow() / voices;
}

bool EndingMeetsOctaveLine(const PlaceContext& ctx) {
  const auto codeAt = [&ctx](int row) {
    return ScoreGrid.InRange(ctx.column, kSlotJumpMark, row) ? ScoreGrid.Get(ctx.column, kSlotJumpMark, row).SymbolCode
                                                             : std::int16_t{0};
  };
  if (CurrentTool == kOctaveLineDownTool || CurrentTool == kOctaveLineUpTool) {
    if (ctx.slot != kSlotJumpMark) return false;
    const std::int16_t code = codeAt(ctx.row);
    if (code != kCodeJumpMark && code != kCodeJumpTarget) return false;
    MsgBox(MsgOctaveLineOnEnding);
    return true;
  }
  if (Settings.Int(si::VoltaMode) == 0) return false;
  // A first click without a route only asks for one.
  if (Settings.Int(si::VoltaMode) == 2 && !(EditorUi.JumpRoute && !EditorUi.JumpRoute().empty())) return false;
  const int voices = std::max(1, VoiceCountNow());
  const int first = ctx.row / voices * voices;
  for (int row = first; row < first + voices; ++row) {
    const std::int16_t code = codeAt(row);
    if (code == kCodeOctaveLineUp || code == kCodeOctaveLineDown) {
      MsgBox(MsgEndingOnOctaveLine);
      return true;
    }
  }
  return false;
}

void SecondClickSlot(PlaceContext& ctx) {
  const bool numbered = ctx.NumberedMarks();
  if (Settings.Int(si::TupletMode) == 1 || Settings.Int(si::TieMode) == 1 || Settings.Int(si::VoltaMode) == 1 ||
      (Settings.Int(si::SlurMode) == 1 && numbered))
    ctx.slot = StartSlot();
}

PlaceNext PlaceTwoClickMarks(PlaceContext& ctx) {
  if (ctx.edition->lineTools && CurrentTool >= 30 && CurrentTool <= 40) PlaceLineTool(ctx);
  if (ctx.NumberedMarks()) {
    const int tuplet = Settings.Int(si::TupletMode), slur = Settings.Int(si::SlurMode), tie = Settings.Int(si::TieMode);
    if (tuplet == 2) return FirstClick(ctx, si::TupletMode, kTuplet);
    if (tuplet == 1) {
      WriteSecondEnd(ctx, kTuplet);
      // The tuplet's notes are grouped in its time, as one where it fills a beat.
      if (Settings.Int(si::AutoGroupOff) == 0) CheckBarDurationNumbered(ctx.column, ctx.slot, ctx.row);
      return Complete(si::TupletMode, 12);
    }
    if (slur == 2) return FirstClick(ctx, si::SlurMode, kSlur);
    if (slur == 1) {
      WriteSecondEnd(ctx, kSlur);
      const ScoreCell& cell = ScoreGrid.Get(ctx.column, StartSlot(), ctx.row);
      if (SamePitch(ctx) && cell.DegreeBit != 0) MsgBox(kSamePitchSlurText);
      return Complete(si::SlurMode, 11);
    }
    if (tie == 1 || tie == 2) return PlaceTie(ctx);
  } else {
    // Staff rows keep ties, slurs and tuplets as arc items with a shape.
    if (PlaceArcStart(ctx.column, ctx.slot, ctx.row) != 0) return PlaceNext::Ending;
    if (PlaceArcEnd(ctx.column, ctx.slot, ctx.row) == -2) return PlaceNext::Stop;
  }
  const int volta = Settings.Int(si::VoltaMode);
  if (volta == 1 || volta == 2) return PlaceVolta(ctx);
  const int hairpin = Settings.Int(si::HairpinMode);
  if (hairpin == 1 || hairpin == 2) return PlaceHairpin(ctx);
  return PlaceNext::On;
}

PlaceNext PlaceManualGroup(PlaceContext& ctx) {
  if (Settings.Int(si::ManualGroupMode) == 2) {
    Settings[si::ManualGroupMode] = 1;
    Settings[si::GroupRange] = static_cast<float>(ctx.column);
    Settings[si::GroupRange + 1] = static_cast<float>(ctx.slot);
    Settings[si::GroupRange + 2] = static_cast<float>(ctx.row);
    Settings[si::BlockMarked] = 1;
    ScoreGrid(ctx.column, kSlotBlockMark, ctx.row).SymbolCode = 1;
    RedrawPage(0);
    return PlaceNext::Stop;
  }
  Settings[si::ManualGroupMode] = 0;
  const int c1 = Settings.Int(si::GroupRange), s1 = Settings.Int(si::GroupRange + 1),
            r1 = Settings.Int(si::GroupRange + 2);
  const bool reversed = StartComesAfter(c1, r1, ctx.column, ctx.row);
  const int first[3] = {reversed ? ctx.column : c1, reversed ? ctx.slot : s1, reversed ? ctx.row : r1};
  const int last[3] = {reversed ? c1 : ctx.column, reversed ? s1 : ctx.slot, reversed ? r1 : ctx.row};
  for (int i = 0; i < 3; ++i) {
    Settings[si::GroupRange + i] = static_cast<float>(first[i]);
    Settings[si::GroupRange + 3 + i] = static_cast<float>(last[i]);
  }
  if (Settings.Int(si::TieProcessPasses) != 0) {
    Settings[si::ManualGroupMode] = 2;
  } else {
    SetToolbarButtonPressed(47, false);
    RestorePreviousTool();
  }
  BeginUndoStep();
  if (!ctx.NumberedMarks()) {
    for (int m = 0; m <= 5; ++m) AutoGroupNotes(m);
  } else {
    AutoGroupNumberedNotes();
  }
  RedrawPage(0);
  return PlaceNext::Stop;
}

}  // namespace lor
