// Lorstaff's print job (PrintScore): each page of the page table with its
// footer and, when asked, the file title, drawn by the page redraw on the
// print target from one compile in print mode (which marks the rows without
// notes, so that they can be hidden).
#include "lorstaff/render/PrintJob.h"

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreCell.h"
#include "core/Settings.h"
#include "lorstaff/marks/JumpWordPlace.h"
#include "lorstaff/render/OutputDevice.h"
#include "lorstaff/render/LyricRoom.h"
#include "lorstaff/render/PageRows.h"
#include "lorstaff/render/PrintedInkRoom.h"
#include "lorstaff/render/RowTexts.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "playback/PaperCompile.h"
#include "playback/PerformanceSettings.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "render/RedrawPage.h"
#include "render/Relayout.h"
#include "render/staff/MarkRoom.h"
#include "render/staff/StaffFurniture.h"

namespace lor::lorstaff {

namespace {

constexpr PrintPaper kA4{11910, 16845, 0, 105};
constexpr PrintPaper k16K{11060, 15313, -1200, -75};

// Text sizes of the printed page, before the font scale.
constexpr double kFooterSize = 9;
constexpr double kFileTitleSize = 20;

// Compiles with the voices' percussion flags left as they are, also when
// the compiler throws.
class KeepDrumFlagsScope {
 public:
  KeepDrumFlagsScope() { KeepDrumFlags = 1; }
  ~KeepDrumFlagsScope() { KeepDrumFlags = 0; }
  KeepDrumFlagsScope(const KeepDrumFlagsScope&) = delete;
  KeepDrumFlagsScope& operator=(const KeepDrumFlagsScope&) = delete;
};

// " 第1页" under the page; with eight rows a page it sits lower by twice the
// row-spacing change, else higher by it.
void DrawFooter(std::int32_t page) {
  const PrintPaper* paper = PaperOfKind(Settings.Int(si::PaperKind));
  const double offsetY = paper != nullptr ? paper->footerOffsetY : 0;
  Surface& target = *PrintTarget;
  target.SetFontName(TextFontFace);
  target.SetFontSize(FontScale * kFooterSize);
  target.SetCurrentX(PrintOffsetX + 5220.0 + PrintedSheetTurn.wider / 2.0);
  const double y = Settings.Int(si::RowsPerPage) == 8 ? offsetY + 2.0 * PrintOffsetY + 15150
                                                       : offsetY - PrintOffsetY + 15150.0;
  target.SetCurrentY(y + PrintedSheetTurn.taller);
  target.Print(PageNumberText(page), PrintEnd::Stay);
}

void DrawFileTitle() {
  const std::string title = FileTitleText(CurrentFileName);
  if (title.empty()) return;
  Surface& target = *PrintTarget;
  target.SetCurrentX(FileTitleLeft(CurrentFileName));
  target.SetCurrentY(1750);
  target.SetFontSize(FontScale * kFileTitleSize);
  target.Print(title, PrintEnd::Stay);
  target.SetFontSize(FontScale * kFooterSize);
}

}  // namespace

const PrintPaper* PaperOfKind(std::int32_t kind) {
  if (kind == 0) return &kA4;
  if (kind == 1) return &k16K;
  return nullptr;
}

void SetPaperSizeGlobals() {
  if (const PrintPaper* paper = PaperOfKind(Settings.Int(si::PaperKind))) PrintPageHeight = paper->height;
  if (const auto offset = PrintOffsetYForRows(Settings.Int(si::RowsPerPage), Settings.Int(si::PaperKind)))
    PrintOffsetY = *offset;
}

std::optional<std::int32_t> PrintOffsetYForRows(std::int32_t rows, std::int32_t paperKind) {
  const PrintPaper* paper = PaperOfKind(paperKind);
  if (paper == nullptr) return std::nullopt;
  if (rows == 12) return paperKind == 1 ? -465 : -405;
  if (rows == 16) return -630;
  return paper->rowOffsetY;
}

}  // namespace lor::lorstaff

namespace lor {

using namespace lorstaff;

// A staff row is measured to its lowest slot.
std::int32_t PrintedRowBottom(std::int32_t displayRow) { return SlotToY(kSlotLastMusic, displayRow); }

// Lorstaff's preview shows the page at its paper's own size.
std::optional<PageSize> PreviewPageSize() {
  const PrintPaper* paper = PaperOfKind(Settings.Int(si::PaperKind));
  if (paper == nullptr) return std::nullopt;
  return PageSize{paper->width, paper->height};
}

PrintOutcome PrintScore() {
  return RunPrintJob({
      SetPaperSizeGlobals,
      // The page breaks follow the room the rows' lyrics, fermatas, wedges and
      // jump words take, measured on every row prepared and its system spaced
      // as its page draws it.
      [] {
        // Without the score's canvas no page is drawn, and nothing measured.
        if (MainCanvas != nullptr) PreparePageRows(0, Settings.Int(si::LastRow) + 1);
        LayOutLyricRoom(0, Settings.Int(si::LastRow) + 1, false);
        KeepPrintedInkApart(0, Settings.Int(si::LastRow) + 1);
        LayOutMarkRoom(0, Settings.Int(si::LastRow) + 1, LastVerseBottom, JumpWordsInkUnder);
      },
      // A page holds the rows the layout window's rows-per-page choice asks
      // for, drawn smaller where their room is taller than the page.
      [] { return Settings.Int(si::RowsPerPage) > 0 ? Settings.Int(si::RowsPerPage) : kDefaultRowsPerPage; },
      // Precise print ("精密打印") always takes A4 paper; a 16K layout is
      // printed onto it at its own offsets.
      [] { return PageSize{kA4.width, kA4.height}; },
      DrawFooter,
      // The redraw leaves the title block to the print job while printing.
      DrawStaffTitleBlock,
      DrawFileTitle,
      [] {
        KeepDrumFlagsScope keep;
        CompileScoreForPaper();
      },
      [] { RedrawPage(0); },
  });
}

}  // namespace lor
