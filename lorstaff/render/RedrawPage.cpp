// Lorstaff's page redraw (RedrawPage): the visible rows of the score with
// their staves, row heads, notes and marks, on the main window's canvas
// or, while printing, on the print target. The writes to the score that
// the page needs (bar numbers, a head cell for a row without one, the
// row-start bar, bar marks spread over their system, tuplet counts) are
// made in one pass before any drawing, and are the same at every redraw.
#include "render/RedrawPage.h"

#include <algorithm>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lorstaff/marks/BarDrawing.h"
#include "lorstaff/marks/JumpWordPlace.h"
#include "lorstaff/marks/StaffArcDrawing.h"
#include "marks/BarGroupSpans.h"
#include "lorstaff/render/CellDispatch.h"
#include "lorstaff/render/Coordinates.h"
#include "lorstaff/render/LyricRoom.h"
#include "lorstaff/render/PrintedInkRoom.h"
#include "lorstaff/render/OutputDevice.h"
#include "lorstaff/render/PageFurniture.h"
#include "lorstaff/render/PageRows.h"
#include "lorstaff/render/RowTexts.h"
#include "lorstaff/render/SpanMarks.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "playback/Checkpoints.h"
#include "playback/PerformanceSettings.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/RedrawFrame.h"
#include "render/VisibleRows.h"
#include "render/staff/PieceEnd.h"
#include "render/staff/BeamGroup.h"
#include "render/staff/MarkRoom.h"
#include "render/staff/StaffFurniture.h"
#include "render/staff/WedgePlace.h"

namespace lor::lorstaff {

namespace {

bool InFirstSystem(std::int32_t row) { return row / VoicesPerSystem() < 1; }


// After a text object a failure is mostly a face that cannot be set: the
// rest of the page is drawn in the digit face.
void FallBackToDigitFace(Surface& canvas) {
  if (PrintMode == 1 && PrintTarget != nullptr) PrintTarget->SetFontName(DigitFontFace);
  canvas.SetFontName(DigitFontFace);
}

void ResetFonts(Surface& canvas) {
  if (PrintMode == 1 && PrintTarget != nullptr) {
    PrintTarget->SetFontItalic(false);
    PrintTarget->SetFontBold(false);
  }
  canvas.SetFontItalic(false);
  canvas.SetFontBold(false);
}

// The starting settings of the piece and the labels of the first system.
void DrawFirstSystemLabels(std::int32_t first, std::int32_t count, RedrawFailureLog& failures) {
  const float playFromButton = Settings[si::PlayFromButton];
  if (playFromButton != 0 && !(playFromButton == 1 && static_cast<float>(first) / VoicesPerSystem() > 1)) return;
  if (InFirstSystem(GridRowOfDisplayRow(first))) ApplySettingsSet(FirstColumn, kSlotBarLine, 0, 1);
  for (std::int32_t i = first; i < first + count; ++i) {
    const std::int32_t row = GridRowOfDisplayRow(i);
    if (InFirstSystem(row)) failures.Guard([&] { DrawInstrumentLabel(FirstColumn, i, row); });
  }
}

void DrawStaves(std::int32_t first, std::int32_t count, RedrawFailureLog& failures) {
  for (std::int32_t i = first; i < first + count; ++i) {
    const std::int32_t row = GridRowOfDisplayRow(i);
    if (IsStaffLine(row) != 0 && !RowPastPieceEnd(row)) failures.Guard([&] { DrawStaffLines(i); });
  }
}

// The line through all staves of every system that shows more than one,
// drawn as one staff group whatever the rows' own group types
// (ForceDefaultGroupType).
void DrawSystemLines(std::int32_t first, std::int32_t count, RedrawFailureLog& failures) {
  SystemLineGrouping grouping;
  for (std::int32_t i = first; i < first + count; ++i) {
    const std::int32_t row = GridRowOfDisplayRow(i);
    if (!OpensSystemWithLine(row) || RowPastPieceEnd(row)) continue;
    failures.Guard([&] {
      std::int32_t x = 1, y = 1;
      DrawBarCell(3, 1, 35, x, FirstColumn - 1, y, row, i, 252, 2);
    });
  }
}

void DrawColumn(std::int32_t column, std::int32_t row, std::int32_t displayRow, RedrawFailureLog& failures) {
  if (!ScoreGrid.InRange(column, kSlotOccupancy, row) || ScoreGrid.Get(column, kSlotOccupancy, row).SymbolCode == 0)
    return;
  const std::int32_t x = RoundHalfEven(ColumnToX(column, row));
  for (int s = kSlotFirstMusic; s <= kSlotBarLine; ++s) {
    if (ScoreGrid.Get(column, s, row).SymbolCode == 0) continue;
    const CellPoint p{column, s, row, displayRow, x, SlotToY(s, displayRow)};
    failures.Guard([&] {
      if (DrawStaffPageCell(p)) failures.TextObjectDrawn();
    });
  }
}

void DrawRow(std::int32_t displayRow, std::int32_t column, bool& tempoDrawn, RedrawFailureLog& failures) {
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  if (!ScoreGrid.InRange(FirstColumn - 2, kSlotBarLine, row) || !ScoreGrid.InRange(ColumnCount, kSlotBarLine, row))
    return;
  if (RowPastPieceEnd(row)) return;
  if (Settings[si::ProcessLyrics] == 0) failures.Guard([&] { DrawRowLyrics(row, displayRow); });
  failures.Guard([&] { DrawRowLabels(row, displayRow); });
  const std::int32_t from = column > 0 ? column - 1 : FirstColumn - 2;
  const std::int32_t to = column > 0 ? column + 1 : ColumnCount - 1;
  for (std::int32_t c = from; c <= to; ++c) {
    if (c == FirstNoteColumn && !tempoDrawn && !RowLeftOutOfPrint(row)) {
      tempoDrawn = true;
      failures.Guard([] {
        DrawTempoMark([](double left, double right) { return SlursTopOver(GridRowOfDisplayRow(0), 0, left, right); });
      });
    }
    DrawColumn(c, row, displayRow, failures);
    BracketLineEnd(c, kSlotOccupancy, displayRow);
    SpanColumnEnd(c, row, displayRow);
  }
}

}  // namespace

}  // namespace lor::lorstaff

namespace lor {

using namespace lorstaff;

void RedrawPage(std::int32_t column) {
  if (MainCanvas == nullptr) return;
  Surface& canvas = *MainCanvas;
  RedrawFailureLog failures(&canvas, [&canvas] { FallBackToDigitFace(canvas); });
  ScoreSettingsKeeper keeper;
  RebuildVisibleRowMap();
  Settings[si::CursorSpriteErased] = 1;
  const std::int32_t first = Settings.Int(si::FirstShownRow);
  const std::int32_t count = VisibleRowCount();
  PreparePageRows(first, count);
  // Nothing the row heads and wedges are made of changes while the page is
  // laid out and drawn: each row's head width and wedges are read once.
  const RowHeadWidthMemo headWidths;
  const WedgeCellsMemo wedgeCells;
  LayOutLyricRoom(first, count, PrintMode == 0);
  if (PrintMode != 0) KeepPrintedInkApart(first, count);
  LayOutMarkRoom(first, count, LastVerseBottom, JumpWordsInkUnder);
  const BeamGroupMemo beamGroups;
  ClearPendingBrackets();
  ClearSpanRecords();
  ClearRepeatTables();

  canvas.SetAutoRedraw(true);
  ResetFonts(canvas);
  if (column == 0 && PrintMode == 0) canvas.Cls();
  DrawFirstSystemLabels(first, count, failures);
  if (Settings[si::PrintingFlag] == 0) failures.Guard([] { DrawStaffTitleBlock(); });
  DrawBlockMarks(canvas, first, count);
  if (column == 0) {
    if (PageShowsStaffFurniture()) {
      DrawGuideLine();
      DrawRowNumbers(first, count);
      DrawStaves(first, count, failures);
    }
    DrawSystemLines(first, count, failures);
    RefreshPlayCursor();
  }
  bool tempoDrawn = false;
  for (std::int32_t i = first; i < first + count; ++i) DrawRow(i, column, tempoDrawn, failures);
  if (UpdateStatusBar) UpdateStatusBar();
}

}  // namespace lor
