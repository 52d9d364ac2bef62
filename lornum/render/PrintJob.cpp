// Lornum's print job: page breaks from the row heights, each page drawn
// by RedrawPage on the print target with its footer and file title.
#include "lornum/render/PrintJob.h"

#include <algorithm>
#include <exception>

#include "core/ProgramState.h"
#include "core/RowContents.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/LyricRoom.h"
#include "lornum/render/OutputDevice.h"
#include "lornum/render/PageFurniture.h"
#include "platform/Dialogs.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "playback/PerformanceCompiler.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "render/RedrawPage.h"
#include "render/Relayout.h"

namespace lor::lornum {

namespace {

constexpr const char* kCancelledMessage = "打印被取消，请不要再次取消！";

// Printed under the page number, each line indented by 13 blanks.
constexpr const char* kNoticeLines[] = {
    "             本乐谱由 Lornum 简谱软件排版",
    "             Lornum：数字简谱的编辑、排版与演奏",
    "             页码与文件标题可在“设置”中关闭",
};

// The mark byte the page furniture reads on every score row while printing.
void SetPrintRowMarks(std::uint8_t mark) {
  const std::int32_t last = Settings.Int(si::LastRow);
  for (std::int32_t row = 0; row <= last; ++row) {
    if (!ScoreGrid.InRange(FirstColumn - 1, 45, row)) continue;
    ScoreGrid(FirstColumn - 1, 45, row).Velocity = mark;
  }
}

double WorkingSlotSize(int slot) {
  return static_cast<double>(FontSlots[static_cast<std::size_t>(slot)].size) * FontScale;
}

void DrawPageFooter(std::int32_t pageIndex) {
  Surface& target = CurrentSurface();
  const double size = WorkingSlotSize(6);
  SetFontName(TextFontFace);
  SetFontSize(static_cast<float>(size));
  target.SetCurrentX(Zoom * (PrintOffsetX + 5220.0));
  target.SetCurrentY(static_cast<double>(WorkPageHeight) - WorkFooterBand - 200);
  Relayout();
  target.Print(PageNumberText(pageIndex), PrintEnd::Stay);
  SetFontSize(static_cast<float>(size * 1.2));
  for (const char* line : kNoticeLines) target.Print(line);
}

// Centred by the length of the name with its extension, near the top.
void DrawFileTitle() {
  const std::string title = FileTitleText(CurrentFileName);
  if (title.empty()) return;
  Surface& target = CurrentSurface();
  const double characters = static_cast<double>(Surface::DecodeText(FileNameWithoutFolders(CurrentFileName)).size());
  target.SetCurrentX(5720 - characters / 2 * 290);
  target.SetCurrentY(1750);
  SetFontSize(static_cast<float>(WorkingSlotSize(5)));
  target.Print(title, PrintEnd::Stay);
  SetFontSize(static_cast<float>(WorkingSlotSize(6)));
}

// The screen state a job changes, put back on every way out.
class ScreenStateGuard {
 public:
  ScreenStateGuard()
      : firstShownRow_(Settings[si::FirstShownRow]),
        screenMargin_(ScreenMargin),
        scoreLeft_(ScoreLeft),
        scoreTop_(ScoreTop) {}
  ~ScreenStateGuard() {
    Settings[si::PrintingFlag] = 0;
    Settings[si::ShowDurationCheck] = 0;
    Settings[si::FirstShownRow] = firstShownRow_;
    ScoreTop = scoreTop_;
    ScoreLeft = scoreLeft_;
    ScreenMargin = screenMargin_;
    SetPrintRowMarks(0);
    try {
      Relayout();
      RowSpacing = RoundHalfEven(Settings[si::LineSpacingAdjust] + static_cast<double>(RowSpacingBase));
      ApplyDefaultLineHeights();
      if (PrintHooks.LayoutMainWindow) PrintHooks.LayoutMainWindow();
      if (Pic0 != nullptr) RedrawPage(0);
    } catch (const std::exception&) {
      // The screen is redrawn by the next repaint; the state above is back.
    }
  }
  ScreenStateGuard(const ScreenStateGuard&) = delete;
  ScreenStateGuard& operator=(const ScreenStateGuard&) = delete;

 private:
  float firstShownRow_;
  std::int32_t screenMargin_;
  std::int32_t scoreLeft_;
  std::int32_t scoreTop_;
};

void DrawOnePage(std::int32_t i, std::int32_t scoreLeft, std::int32_t scoreTop) {
  const PrintedPage& page = PageTable[static_cast<std::size_t>(i)];
  RowSpacing = RoundHalfEven(Settings[si::LineSpacingAdjust] + static_cast<double>(RowSpacingBase) + PrintOffsetY);
  ApplyDefaultLineHeights();
  if (Settings.Int(si::PaperKind) == 1) ScoreLeft = scoreLeft + PrintOffsetX;
  if (Settings[si::LayoutOptions + 5] == 0) DrawPageFooter(i);
  Settings[si::FirstShownRow] = static_cast<float>(page.firstRow);
  DrawTitleBlock();
  PrintPageIndex = i;
  PrintPageDrawn = 0;
  if (Settings[si::PrintTitleFooter] == 1) DrawFileTitle();
  ScoreTop = scoreTop;
  Settings[si::FirstShownRow] = static_cast<float>(page.firstRow);
  Settings[si::ShowDurationCheck] = 1;
  CompileScore();
  RedrawPage(0);
  PrintPageDrawn = 1;
  ScoreTop = scoreTop;
  ScoreLeft = scoreLeft;
}

// The last page of the table on which any row holds a symbol; 0 when none.
std::int32_t LastPageHoldingSymbols() {
  for (std::int32_t i = static_cast<std::int32_t>(PageTable.size()) - 1; i > 0; --i) {
    const PrintedPage& page = PageTable[static_cast<std::size_t>(i)];
    for (std::int32_t row = page.firstRow; row < page.lastRow; ++row)
      if (RowHoldsAnySymbol(row)) return i;
  }
  return 0;
}

}  // namespace

void SetPaperSizeGlobals() {
  const std::int32_t kind = Settings.Int(si::PaperKind);
  if (kind == 0 || kind == 1) PrintPageHeight = WorkPageHeight;
}

void ComputePageBreaks() {
  LayOutLyricRoom();
  Settings[si::FirstShownRow] = 0;
  PrintPageIndex = 0;
  PageTable.assign(1, PrintedPage{});
  const std::int32_t last = Settings.Int(si::LastRow);
  const std::int32_t limit = PrintPageHeight - 1400;
  for (std::int32_t r = 0; r <= last; ++r) {
    const std::int32_t first = Settings.Int(si::FirstShownRow);
    // A row taller than the page still gets a page of its own rather than
    // an empty page before it.
    if (r == first || SlotToY(44, r) <= limit) continue;
    PrintedPage& page = PageTable.back();
    page.lastRow = r;
    page.rowCount = r - first;
    Settings[si::FirstShownRow] = static_cast<float>(r);
    PageTable.push_back(PrintedPage{r, 0, 0});
    ++PrintPageIndex;
  }
  // The last page runs through the last row.
  PrintedPage& page = PageTable.back();
  page.lastRow = last + 1;
  page.rowCount = last + 1 - page.firstRow;
}

}  // namespace lor::lornum

namespace lor {

using namespace lornum;

PrintOutcome PrintScore() {
  ScreenStateGuard screen;
  ScreenMargin = 0;
  SetPaperSizeGlobals();
  ComputePageBreaks();
  const std::int32_t lastTablePage = static_cast<std::int32_t>(PageTable.size()) - 1;

  if (PrintTarget == nullptr) return PrintOutcome::Failed;
  PrintTarget->SetFontTransparent(true);
  SetPrintRowMarks(2);
  Settings[si::PrintingFlag] = 1;
  if (Settings.Int(si::RowsPerPage) == 0) Settings[si::RowsPerPage] = 8;

  const bool printing = PrintKind == 1;
  std::int32_t from = 0;
  std::int32_t to = 0;
  if (printing) {
    if (PrintHooks.AskPageOffset) PrintHooks.AskPageOffset();
    to = LastPageIndex();
    if (!PrintHooks.ChoosePages || !PrintHooks.ChoosePages(LastPageIndex(), from, to)) {
      MsgBox(kCancelledMessage, vbOKOnly);
      return PrintOutcome::Cancelled;
    }
    if (PrintHooks.SetOrientation) PrintHooks.SetOrientation(PaperOrientation == "纵向" ? 1 : 2);
    // The dialog counts pages by rows per page, the table by row heights;
    // blank pages at the end (rows the score keeps free) are left out.
    from = std::max(from, 0);
    to = std::max(from, std::min(to, LastPageHoldingSymbols()));
  } else {
    from = std::clamp(Settings.Int(si::PreviewPage), 0, lastTablePage);
    Settings[si::PreviewPage] = static_cast<float>(from);
    to = from;
  }

  const std::int32_t scoreLeft = ScoreLeft;
  const std::int32_t scoreTop = ScoreTop;
  Relayout();
  PrintModeScope printMode(1, PrintTarget);
  try {
    for (std::int32_t i = from; i <= to; ++i) {
      if (printing && i > from && PrintHooks.NewPage) PrintHooks.NewPage();
      DrawOnePage(i, scoreLeft, scoreTop);
    }
    if (printing && PrintHooks.EndDoc && !PrintHooks.EndDoc()) {
      MsgBox(kCancelledMessage, vbOKOnly);
      return PrintOutcome::Failed;
    }
  } catch (const std::exception&) {
    if (printing && PrintHooks.KillDoc) PrintHooks.KillDoc();
    MsgBox(kCancelledMessage, vbOKOnly);
    return PrintOutcome::Failed;
  }
  return PrintOutcome::Printed;
}

}  // namespace lor
