// Turning the page with the scroll bar, and the page-count panel that
// removes the last 16 rows.
#include <QLabel>
#include <QScrollBar>
#include <algorithm>

#include "core/GridGrowth.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "mainwin/LyricBox.h"
#include "mainwin/MainWindow.h"
#include "mainwin/MainWindowLayout.h"
#include "mainwin/keys/EntryCursorState.h"
#include "texts/MessageTexts.h"
#include "marks/BarLines.h"
#include "platform/Dialogs.h"
#include "render/Coordinates.h"
#include "render/RedrawPage.h"
#include "render/Relayout.h"
#include "render/VisibleRows.h"

namespace lor {

void MainWindow::VScroll1_Change() {
  if (GridResizing == 1) return;
  FlushLyricBoxes();
  Pic0->Surface().Cls();
  Settings[si::FirstShownRow] = static_cast<float>(VScroll1->value());
  if (Settings[si::LastRow] < Settings[si::FirstShownRow]) Settings[si::LastRow] = Settings[si::FirstShownRow];
  ResetCursorLines();
  RedrawPage(0);
  // A page within one screen of the end: the score grows by 16 rows, and
  // the new systems get their bar lines.
  if (GridRowOfDisplayRow(Settings.Int(si::FirstShownRow)) > VScroll1->maximum() - VisibleRowCount() &&
      GrowScoreBy16Rows()) {
    RebuildVisibleRowMap();
    AddBarLines();
    RedrawPage(0);
  }
  if (Settings.Int(si::LyricEntry) == 1) {
    const int first = Settings.Int(si::FirstShownRow);
    for (int i = 0; i < 7; ++i) {
      const int row = GridRowOfDisplayRow(first + i);
      Text1[static_cast<std::size_t>(i)]->setText(LyricRowValid(row) ? QString::fromStdString(LyricsOfRow(row))
                                                                     : QString());
    }
  }
  // The boxes take the places, columns and note shading of the rows now
  // shown.
  PlaceLineWidgets();
  if (UpdateStatusBar) UpdateStatusBar();
  ApplyDefaultLineHeights();
}

bool MainWindow::RemoveLast16Rows() {
  const int max = VScroll1->maximum();
  int filled = 0;
  for (int row = std::max(max - 16, 0); row <= ScoreGrid.RowHi(); ++row)
    for (int column = ScoreGrid.ColLo(); column <= ScoreGrid.ColHi(); ++column)
      filled += ScoreGrid.Get(column, 46, row).SymbolCode > 0 ? 1 : 0;
  std::string question = MessageTexts.MsgReduceRows;
  if (filled > 0) question += "\r" + MessageTexts.MsgReduceRowsContent + std::to_string(filled);
  if (MsgBox(question, 308, MessageTexts.MsgReduceRowsTitle) != 6) return false;
  if (max <= 16) return false;
  {
    const QSignalBlocker quiet(VScroll1);
    if (VScroll1->value() > max - 20) VScroll1->setValue(max - 20);
    VScroll1->setMaximum(max - 16);
  }
  ScoreGrid.ResizeRows(max - 16 + 16);
  Settings[si::FirstShownRow] = static_cast<float>(VScroll1->value());
  if (Settings.Int(si::LastRow) + 1 > VScroll1->maximum())
    Settings[si::LastRow] = static_cast<float>(VScroll1->maximum() - 1);
  if (UpdateStatusBar) UpdateStatusBar();
  return true;
}

}  // namespace lor
