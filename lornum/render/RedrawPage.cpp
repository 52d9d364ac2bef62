// Lornum's page redraw: the visible rows of the score, with the numbered
// edition's notes, marks and page furniture, on the screen picture or on
// the print target.
#include "render/RedrawPage.h"

#include <array>
#include <cmath>
#include <string>

#include "core/CoreHooks.h"
#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "lornum/core/NotationRows.h"
#include "lornum/marks/BarDrawing.h"
#include "lornum/marks/StaffArcDrawing.h"
#include "lornum/render/AccidentalRoom.h"
#include "lornum/render/CellDispatch.h"
#include "lornum/render/Coordinates.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/LyricRoom.h"
#include "marks/Lyrics.h"
#include "lornum/render/NumberedArcs.h"
#include "lornum/render/OutputDevice.h"
#include "lornum/render/PageFurniture.h"
#include "lornum/render/PieceHeader.h"
#include "lornum/render/RowMarks.h"
#include "marks/BarLines.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "playback/Checkpoints.h"
#include "playback/PerformanceSettings.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/RedrawFrame.h"
#include "render/RedrawState.h"
#include "render/Relayout.h"
#include "render/VisibleRows.h"
#include "render/staff/StaffFurniture.h"

namespace lor::lornum {

namespace {

std::size_t Utf8Length(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

bool PrintsAsOnePiece(Surface& s, const std::string& verse, std::int32_t row) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < verse.size(); ++characters) {
    const auto lead = static_cast<unsigned char>(verse[i]);
    if (lead < 0x80) return false;
    i += Utf8Length(lead);
  }
  if ((row / VoicesPerSystem() == 0 && FirstLineIndent != 0) || RowHasNudgedColumns(row)) return false;
  const double pitch = LyricEntryLayout != 0 ? DefaultColumnWidth : ColumnWidth(row);
  return std::abs(s.TextWidth(verse) - static_cast<double>(characters) * pitch) < 1.0;
}

void DrawLyrics(std::int32_t row, std::int32_t displayRow) {
  const std::string* text = RowLyrics(row);
  if (text == nullptr) return;
  SplitVerses(*text, LyricVerses);
  // The first verse starts below the lowest underline or low octave dot of
  // the row, a little clear of it.
  const double top = SlotToY(23, displayRow) + FirstVerseDepth(row);
  const FontSlot& slot = FontSlots[2];
  const double size = LyricFontSize();
  SetFontName(slot.face);
  SetFontSize(static_cast<float>(size));
  SetFontBold(slot.bold != 0);
  Surface& s = CurrentSurface();
  const double w = GlyphWidthTwips(s, slot.face, size, '7');
  SelectLyricFont(s);
  const double offsetY = Settings[si::LyricOffset];
  const double offsetX = Settings[si::LyricOffset + 1];
  const double spacing = VerseSpacing(s);
  for (std::size_t k = 0; k < 10; ++k) {
    const std::string& verse = LyricVerses[k];
    if (verse.empty()) continue;
    const std::int32_t y = RoundHalfEven(static_cast<double>(k) * spacing + top + offsetY);
    // Each syllable is placed on its own column: a Chinese character
    // takes a column, any other character half a column. A verse of
    // Chinese characters whose font advances exactly a column each is
    // the same picture printed in one piece.
    if (PrintsAsOnePiece(s, verse, row)) {
      PrintTextAt(RoundHalfEven(ColumnToX(FirstNoteColumn, row) + offsetX - w), y, verse);
      continue;
    }
    float p = static_cast<float>(FirstNoteColumn);
    for (std::size_t i = 0; i < verse.size();) {
      const auto lead = static_cast<unsigned char>(verse[i]);
      const std::size_t len = std::min(Utf8Length(lead), verse.size() - i);
      if (verse[i] != ' ')
        PrintTextAt(RoundHalfEven(FractionalColumnToX(p, row) + offsetX - w), y, verse.substr(i, len));
      p += LyricColumns(lead);
      i += len;
    }
  }
  SetFontBold(false);
}

void DrawRow(std::int32_t displayRow, std::int32_t column, bool& tempoDrawn, RedrawFailureLog& failures) {
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  if (!ScoreGrid.InRange(FirstColumn - 2, 45, row) || !ScoreGrid.InRange(ColumnCount, 45, row)) return;
  if (Settings[si::ProcessLyrics] == 0) failures.Guard([&] { DrawLyrics(row, displayRow); });
  failures.Guard([&] { DrawRowLabels(row, displayRow); });
  const std::int32_t from = column > 0 ? column - 1 : FirstColumn - 2;
  const std::int32_t to = column > 0 ? column + 1 : ColumnCount - 1;
  EnsureRowStartBar(row);
  const bool staffRow = IsStaffLine(row) != 0;
  if (staffRow && column == 0) failures.Guard([&] { DrawMissingStaffHead(row, displayRow); });
  std::int32_t slotLeft = 0;
  for (std::int32_t c = from; c <= to; ++c) {
    if (!ScoreGrid.InRange(c, 46, row)) continue;
    if (c == FirstNoteColumn && !staffRow) failures.Guard([&] { DrawPieceHeader(displayRow, row); });
    // The tempo of a score of staves only stands once above the first page;
    // a score with numbered voices has it in the piece header.
    if (c == FirstNoteColumn && staffRow && RedrawNotationKind == 2 && !tempoDrawn && !SystemLeftOutOfPrint(row)) {
      tempoDrawn = true;
      failures.Guard([] { DrawTempoMark(); });
    }
    if (ScoreGrid.Get(c, 46, row).SymbolCode != 0) {
      for (int s = -3; s <= 45; ++s) {
        const std::int16_t code = ScoreGrid.Get(c, s, row).SymbolCode;
        if (code == 0) continue;
        failures.Guard([&] { DrawScoreCell(c, s, row, displayRow); });
        if (code == 90) failures.TextObjectDrawn();
      }
      slotLeft = 46;
    }
    failures.Guard([&] {
      ArcLineBoundary(c, slotLeft, displayRow);
      CloseArcsAtLineEnd(c, slotLeft, displayRow);
    });
  }
}

}  // namespace

}  // namespace lor::lornum

namespace lor {

using namespace lornum;

void RedrawPage(std::int32_t column) {
  if (Pic0 == nullptr) return;
  RedrawFailureLog failures(Pic0);
  ScoreSettingsKeeper keeper;
  RebuildVisibleRowMap();
  // Room for accidentals; when columns moved, redrawing a few is not enough.
  failures.Guard([&] {
    if (LayOutAccidentalRoom(Settings.Int(si::FirstShownRow), VisibleRowCount())) column = 0;
  });
  failures.Guard([] { MeasureFontsByMetrics(); });
  DrawColumnWidth = RoundHalfEven(GetColumnWidth());
  DrawSlotHeight = RoundHalfEven(GetSlotHeight());
  RedrawNotationKind = ScoreNotationKind();
  // Open marks and bar-line joins never carry over from an earlier picture.
  ClearPendingArcs();
  ClearRepeatTables();
  ClearPendingBrackets();
  LayOutShownRowRoom(Settings.Int(si::FirstShownRow), VisibleRowCount());
  Settings[si::BarCounter] = 0;
  NumberBars();
  Settings[si::CursorSpriteErased] = 1;

  Pic0->SetAutoRedraw(true);
  if (PrintMode == 1 && PrintTarget != nullptr) {
    PrintTarget->SetFontItalic(false);
    PrintTarget->SetFontBold(false);
  }
  Pic0->SetFontItalic(false);
  Pic0->SetFontBold(false);
  if (column == 0 && PrintMode == 0) Pic0->Cls();

  const std::int32_t first = Settings.Int(si::FirstShownRow);
  const std::int32_t count = DrawnRowCount();
  const float playFromButton = Settings[si::PlayFromButton];
  if (playFromButton == 0 || (playFromButton == 1 && static_cast<double>(first) / VoicesPerSystem() > 1)) {
    if (GridRowOfDisplayRow(first) < VoicesPerSystem()) ApplySettingsSet(FirstColumn, 45, 0, 1);
    for (std::int32_t i = first; i < first + count; ++i) {
      const std::int32_t row = GridRowOfDisplayRow(i);
      if (row < VoicesPerSystem()) failures.Guard([&] { DrawInstrumentLabel(FirstColumn, i, row); });
    }
  }
  if (Settings[si::PrintingFlag] == 0) failures.Guard([] { DrawTitleBlock(); });
  DrawBlockMarks(*Pic0, first, count);
  if (column == 0) {
    failures.Guard([] { DrawPageFurniture(); });
    RefreshPlayCursor();
  }
  bool tempoDrawn = false;
  for (std::int32_t i = first; i < first + count; ++i) DrawRow(i, column, tempoDrawn, failures);
  if (UpdateStatusBar) UpdateStatusBar();
}

}  // namespace lor
