// Lornum's print job: page breaks from the row heights, each page drawn
// by RedrawPage on the print target with its footer and file title.
#include "lornum/render/PrintJob.h"

#include <algorithm>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lornum/render/ChordStack.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/LyricRoom.h"
#include "lornum/render/OutputDevice.h"
#include "lornum/render/PageFurniture.h"
#include "lornum/render/StaffRowInk.h"
#include "lornum/render/ZoomChange.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "playback/PaperCompile.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "render/RedrawPage.h"
#include "render/RedrawState.h"
#include "render/Relayout.h"
#include "render/RowRoom.h"
#include "render/VisibleRows.h"

namespace lor::lornum {

namespace {

// Printed under the page number, each line indented by 13 blanks.
constexpr const char* kNoticeLines[] = {
    "             本乐谱由 Lornum 简谱软件排版",
    "             Lornum：数字简谱的编辑、排版与演奏",
    "             页码与文件标题可在“设置”中关闭",
};

// The top of the page number's line under the rows.
double FooterTop() { return static_cast<double>(WorkPageHeight) + PrintedSheetTurn.taller - WorkFooterBand - 200; }

// Twips the ink of a page's last row keeps clear of the page number.
constexpr double kFooterBlank = 240;

double WorkingSlotSize(int slot) {
  return static_cast<double>(FontSlots[static_cast<std::size_t>(slot)].size) * FontScale;
}

// The rows' widgets are laid out first: a staff row measures its marks in
// the music font on the surface drawn on, so the footer's face and size
// are set after them, just before it is printed.
void DrawPageFooter(std::int32_t pageIndex) {
  Surface& target = CurrentSurface();
  Relayout();
  const double size = WorkingSlotSize(6);
  SetFontName(TextFontFace);
  SetFontSize(static_cast<float>(size));
  target.SetCurrentX(Zoom * (PrintOffsetX + 5220.0) + PrintedSheetTurn.wider / 2.0);
  target.SetCurrentY(FooterTop());
  target.Print(PageNumberText(pageIndex), PrintEnd::Stay);
  SetFontSize(static_cast<float>(size * 1.2));
  for (const char* line : kNoticeLines) target.Print(line);
}

// Centred by the length of the name with its extension, near the top.
void DrawFileTitle() {
  const std::string title = FileTitleText(CurrentFileName);
  if (title.empty()) return;
  Surface& target = CurrentSurface();
  target.SetCurrentX(FileTitleLeft(CurrentFileName));
  target.SetCurrentY(1750);
  SetFontSize(static_cast<float>(WorkingSlotSize(5)));
  target.Print(title, PrintEnd::Stay);
  SetFontSize(static_cast<float>(WorkingSlotSize(6)));
}

}  // namespace

// At 100 % the page is the working one; at another zoom the job lays out
// at 100 % from the paper's own sizes, which the zoomed ones are rounded
// from.
PageSize LayoutPaper() {
  if (ZoomPercent() == 100) return PageSize{WorkPageWidth, WorkPageHeight};
  return PageSize{PageDefaults.PageWidth, PageDefaults.PageHeight};
}

void SetPaperSizeGlobals() {
  const std::int32_t kind = Settings.Int(si::PaperKind);
  if (kind == 0 || kind == 1) PrintPageHeight = WorkPageHeight;
}

}  // namespace lor::lornum

namespace lor {

using namespace lornum;

// A row ends where its ink does: a numbered row's digits with their
// underlines and low octave dots, a staff row's staff with its notes and
// their marks, the verses under either, and every mark written under the
// row, taken a slot deep. So a page takes every system whose ink ends above
// its foot.
std::int32_t PrintedRowBottom(std::int32_t displayRow) {
  const std::int32_t row = GridRowOfDisplayRow(displayRow);
  const double line = SlotToY(kSlotStaffMiddleLine, displayRow);
  const double notes = IsStaffLine(row) != 0 ? StaffRowInkReach(row).below : RowNotesReach(row).below;
  double bottom = line + std::max(notes, RowInkBelow(row));
  for (int slot = kSlotLastMusic; slot > kSlotStaffMiddleLine; --slot) {
    if (!ScoreGrid.InRange(ColumnCount, slot, row) || !ScoreGrid.LineStored(slot, row)) continue;
    bool marked = false;
    for (std::int32_t c = FirstColumn; c <= ColumnCount && !marked; ++c)
      marked = ScoreGrid.Get(c, slot, row).SymbolCode != 0;
    if (!marked) continue;
    bottom = std::max(bottom, static_cast<double>(SlotToY(slot + 1, displayRow)));
    break;
  }
  // The page number under the rows keeps its blank from their ink.
  if (Settings[si::LayoutOptions + 5] == 0)
    bottom += std::max(0.0, PrintPageHeight - 1400.0 - (FooterTop() - kFooterBlank));
  return RoundHalfEven(bottom);
}

// The preview shows the page at the size it is printed, whatever the
// screen's zoom.
std::optional<PageSize> PreviewPageSize() {
  const std::int32_t kind = Settings.Int(si::PaperKind);
  if (kind != 0 && kind != 1) return std::nullopt;
  return LayoutPaper();
}

PrintOutcome PrintScore() {
  // Paper shows the page at its own size whatever the screen's zoom: a
  // printed or previewed job is laid out and drawn at 100 %, so the
  // preview shows the pages printing makes, and the screen gets its zoom
  // back before it is drawn again.
  const int screenZoom = ZoomPercent();
  const bool unzoomed = screenZoom != 100;
  return RunPrintJob({
      [unzoomed] {
        if (unzoomed) ApplyZoom(100);
        // The row room reads the font measures, taken at the job's zoom
        // rather than left from the last redraw.
        MeasureFontsByMetrics();
        DrawSlotHeight = RoundHalfEven(GetSlotHeight());
        SetPaperSizeGlobals();
      },
      // The page breaks follow the rows' room, laid out afresh.
      LayOutRowRoom,
      // A page takes the rows that fit it.
      nullptr,
      LayoutPaper,
      DrawPageFooter,
      DrawTitleBlock,
      DrawFileTitle,
      CompileScoreForPaper,
      [unzoomed, screenZoom] {
        if (unzoomed) {
          ApplyZoom(screenZoom);
          if (PrintHooks.LayoutMainWindow) PrintHooks.LayoutMainWindow();
        }
        if (Pic0 != nullptr) RedrawPage(0);
      },
  });
}

}  // namespace lor
