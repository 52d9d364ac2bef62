#include "render/PrintJob.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "core/EndingSpan.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "platform/Dialogs.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/Coordinates.h"
#include "render/PageBreaks.h"
#include "render/PrintTarget.h"
#include "render/PreviewLayout.h"
#include "render/RedrawPage.h"
#include "render/Relayout.h"
#include "render/RowRoom.h"

namespace lor {

namespace {

// The mark byte (RowPrintMark) of every score row, which the page drawing
// reads while printing: 2 before the pages, 0 after them.
void SetPrintRowMarks(std::uint8_t mark) {
  const std::int32_t last = Settings.Int(si::LastRow);
  for (std::int32_t row = 0; row <= last; ++row) {
    if (!ScoreGrid.InRange(FirstColumn - 1, 45, row)) continue;
    ScoreGrid(FirstColumn - 1, 45, row).Velocity = mark;
  }
}

// The mark bytes as the print compile left them, for the next page of a
// preview.
std::vector<std::uint8_t> PrintRowMarks() {
  const std::int32_t last = Settings.Int(si::LastRow);
  std::vector<std::uint8_t> marks;
  for (std::int32_t row = 0; row <= last; ++row)
    marks.push_back(ScoreGrid.InRange(FirstColumn - 1, 45, row) ? ScoreGrid.Get(FirstColumn - 1, 45, row).Velocity : 0);
  return marks;
}

void PutBackPrintRowMarks(const std::vector<std::uint8_t>& marks) {
  for (std::size_t row = 0; row < marks.size(); ++row) {
    const auto r = static_cast<std::int32_t>(row);
    if (ScoreGrid.InRange(FirstColumn - 1, 45, r)) ScoreGrid(FirstColumn - 1, 45, r).Velocity = marks[row];
  }
}

// The rows a page takes at most where they are more than fit it at their
// size, for the job running (PrintJobSteps::rowsAPage); 0 for none.
std::int32_t JobRowsAPage = 0;

}  // namespace

LayoutPaperWidthScope::LayoutPaperWidthScope() : wider_(PrintedSheetTurn.wider) {
  WorkLineWidth -= wider_;
  WorkBaseLineWidth -= wider_;
}

LayoutPaperWidthScope::~LayoutPaperWidthScope() {
  WorkLineWidth += wider_;
  WorkBaseLineWidth += wider_;
}

double SheetColumnStretch(std::int32_t row) {
  if (PrintedSheetTurn.wider == 0) return 1;
  const double onSheet = ColumnWidth(row);
  const LayoutPaperWidthScope layoutPaper;
  const double onLayoutPaper = ColumnWidth(row);
  return onLayoutPaper > 0 ? onSheet / onLayoutPaper : 1;
}

std::string FileNameWithoutFolders(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string PageNumberText(std::int32_t pageIndex) {
  return " " + PagePrefixText + std::to_string(pageIndex + 1 + PrintPageOffset) + PageSuffixText;
}

std::string FileTitleText(const std::string& fileName) {
  const std::string name = FileNameWithoutFolders(fileName);
  return name.substr(0, name.find('.'));
}

double FileTitleLeft(const std::string& fileName) {
  const double characters = static_cast<double>(Surface::DecodeText(FileNameWithoutFolders(fileName)).size());
  return 5720 + PrintedSheetTurn.wider / 2.0 - characters / 2 * 290;
}

std::vector<std::int32_t> PagesToPrint(const PageChoice& choice, std::int32_t lastPage, PageOrder order) {
  std::vector<std::int32_t> pages;
  for (std::int32_t page = 0; page <= lastPage; ++page) {
    const std::int32_t number = page + 1;
    const bool chosen = choice.empty() || std::any_of(choice.begin(), choice.end(), [number](const PageRange& range) {
                          return range.first <= number && number <= range.last;
                        });
    const bool odd = number % 2 == 1;
    const bool ofParity = order.parity == PageParity::All || (order.parity == PageParity::Odd) == odd;
    if (chosen && ofParity) pages.push_back(page);
  }
  if (order.lastFirst) std::reverse(pages.begin(), pages.end());
  return pages;
}

namespace {

// The screen state a job changes, put back on every way out. The job
// compiles the score for paper; while the duration check is on, the score
// is compiled again for the screen, whose bar lines show its marks: for a
// preview that keeps its layout, once the preview ends.
class ScreenStateGuard {
 public:
  explicit ScreenStateGuard(const PrintJobSteps& steps)
      : steps_(steps),
        firstShownRow_(Settings[si::FirstShownRow]),
        durationCheck_(Settings[si::ShowDurationCheck]),
        screenMargin_(ScreenMargin),
        scoreLeft_(ScoreLeft),
        scoreTop_(ScoreTop),
        lineWidth_(WorkLineWidth),
        baseLineWidth_(WorkBaseLineWidth) {}
  ~ScreenStateGuard() {
    printedRowPress = 1;
    mostSystemGap = 0;
    SetSystemGap(0);
    WorkLineWidth = lineWidth_;
    WorkBaseLineWidth = baseLineWidth_;
    PrintedSheetTurn = {};
    Settings[si::PrintingFlag] = 0;
    Settings[si::ShowDurationCheck] = durationCheck_;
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
      if (durationCheck_ == 1 && steps_.compile) CompileForScreen();
      if (steps_.redrawScreen) steps_.redrawScreen();
    } catch (const std::exception&) {
      // The screen is redrawn by the next repaint; the state above is back.
    }
  }
  ScreenStateGuard(const ScreenStateGuard&) = delete;
  ScreenStateGuard& operator=(const ScreenStateGuard&) = delete;

 private:
  void CompileForScreen() {
    if (PrintKind != 1 && KeepingPreviewLayouts()) {
      OweScreenCompile(steps_.compile);
      return;
    }
    steps_.compile();
    ScreenCompileDone();
  }

  const PrintJobSteps& steps_;
  float firstShownRow_;
  float durationCheck_;
  std::int32_t screenMargin_;
  std::int32_t scoreLeft_;
  std::int32_t scoreTop_;
  std::int32_t lineWidth_;
  std::int32_t baseLineWidth_;
};

void SayPrintingFailed() {
  const std::string detail = PrintHooks.FailureDetail ? PrintHooks.FailureDetail() : std::string();
  MsgBox(detail.empty() ? std::string(kPrintFailedMessage) : std::string(kPrintFailedMessage) + "\n" + detail,
         vbOKOnly | vbExclamation);
}

bool Landscape(const PageSize& paper) { return paper.width > paper.height; }

// Whether a sheet lies the other way round from the layout's page (横向
// chosen for a portrait layout, or the other way round).
bool Turned(const PageSize& page, const PageSize& sheet) {
  return page.width != page.height && sheet.width > 0 && sheet.height > 0 && Landscape(sheet) != Landscape(page);
}

// A turned sheet takes pages laid out on it, not the layout's pages shrunk
// onto it: the rows run across the turned sheet, as wide as it lets them,
// and the pages are cut again at its height.
void LayOutOnTurnedSheet(const PageSize& page) {
  PrintedSheetTurn = {page.height - page.width, page.width - page.height};
  WorkLineWidth += PrintedSheetTurn.wider;
  WorkBaseLineWidth += PrintedSheetTurn.wider;
  PrintPageHeight += PrintedSheetTurn.taller;
  // The rows a page the layout asks for are its paper's: the turned sheet
  // takes what fits it.
  BreakPagesFillingThem();
}

// The layout's page of the job whose printer dialog is open; none while no
// dialog of a job is.
std::optional<PageSize>& PageOfOpenDialog() {
  static std::optional<PageSize> page;
  return page;
}

// Names the layout's page while the printer dialog is open, on every way
// out of it.
class OpenDialogPage {
 public:
  explicit OpenDialogPage(const PageSize& page) { PageOfOpenDialog() = page; }
  ~OpenDialogPage() { PageOfOpenDialog().reset(); }
  OpenDialogPage(const OpenDialogPage&) = delete;
  OpenDialogPage& operator=(const OpenDialogPage&) = delete;
};

// The pages as laid out before a sheet is tried in the printer dialog, put
// back when the trial is over.
class LaidOutPages {
 public:
  LaidOutPages()
      : pages_(PageTable),
        index_(PrintPageIndex),
        height_(PrintPageHeight),
        firstShownRow_(Settings[si::FirstShownRow]),
        lineWidth_(WorkLineWidth),
        baseLineWidth_(WorkBaseLineWidth),
        turn_(PrintedSheetTurn),
        press_(printedRowPress),
        gap_(mostSystemGap) {}
  ~LaidOutPages() {
    printedRowPress = press_;
    mostSystemGap = gap_;
    UsePrintedRowSpacing();
    PageTable = pages_;
    PrintPageIndex = index_;
    PrintPageHeight = height_;
    Settings[si::FirstShownRow] = firstShownRow_;
    WorkLineWidth = lineWidth_;
    WorkBaseLineWidth = baseLineWidth_;
    PrintedSheetTurn = turn_;
  }
  LaidOutPages(const LaidOutPages&) = delete;
  LaidOutPages& operator=(const LaidOutPages&) = delete;

 private:
  std::vector<PrintedPage> pages_;
  std::int32_t index_;
  std::int32_t height_;
  float firstShownRow_;
  std::int32_t lineWidth_;
  std::int32_t baseLineWidth_;
  SheetTurn turn_;
  double press_;
  double gap_;
};

// The page-number window, then the printer dialog on the score's paper
// with the pages that hold music offered; false when either was cancelled.
bool AskForPages(const PrintJobSteps& steps, PageChoice& choice) {
  if (PrintHooks.AskPageOffset && !PrintHooks.AskPageOffset()) return false;
  const PageSize paper = steps.scorePaper();
  if (PrintHooks.SetPaperSize) PrintHooks.SetPaperSize(paper.width, paper.height);
  if (!PrintHooks.ChoosePages) return false;
  const OpenDialogPage open(paper);
  return PrintHooks.ChoosePages(LastPageHoldingMusic(), choice);
}

// The sheet chosen in the printer dialog, when it is turned against the
// layout's page, takes pages laid out on it. Returns the page the job now
// lays out, twips as it lies.
PageSize TurnToChosenSheet(const PageSize& page) {
  if (!PrintHooks.ChosenPaper || !Turned(page, PrintHooks.ChosenPaper())) return page;
  LayOutOnTurnedSheet(page);
  return PageSize{page.height, page.width};
}

// Puts each laid-out page whole on the paper chosen in the printer dialog:
// a page wider or taller than the paper is drawn smaller until it fits
// both ways. The pages stay the ones the dialog offered and the preview
// shows, so the numbers typed there are the pages that come out.
void FitToChosenPaper(const PageSize& page) {
  if (!PrintHooks.ChosenPaper) return;
  const PageSize paper = PrintHooks.ChosenPaper();
  if (paper.width <= 0 || paper.height <= 0 || page.width <= 0 || page.height <= 0) return;
  // The layout's paper sizes are rounded (A4 is 11910 x 16845 twips there,
  // 11906 x 16838 on the printer): the same paper changes nothing.
  constexpr std::int32_t kSamePaper = 30;
  if (std::abs(paper.width - page.width) <= kSamePaper && std::abs(paper.height - page.height) <= kSamePaper) return;
  const double scale = std::min({1.0, static_cast<double>(paper.width) / page.width,
                                 static_cast<double>(paper.height) / page.height});
  if (PrintHooks.SetDrawingScale) PrintHooks.SetDrawingScale(scale);
}

// While it lives, what is drawn on PrintTarget is `scale` times its size,
// about the page's top edge and its middle: the page's foot lies 1 / scale
// times as far down.
class SmallerPage {
 public:
  explicit SmallerPage(double scale) : scale_(scale), height_(PrintPageHeight), left_(ScoreLeft) {
    if (scale_ >= 1.0) return;
    const double width = PrintTarget->Width();
    PrintTarget->SetPageScale(scale_);
    PrintPageHeight = RoundHalfEven((height_ - 1400) / scale_) + 1400;
    ScoreLeft += RoundHalfEven(width * (1 / scale_ - 1) / 2);
  }
  ~SmallerPage() {
    if (scale_ >= 1.0) return;
    PrintTarget->SetPageScale(1.0);
    PrintPageHeight = height_;
    ScoreLeft = left_;
  }
  SmallerPage(const SmallerPage&) = delete;
  SmallerPage& operator=(const SmallerPage&) = delete;

 private:
  double scale_;
  std::int32_t height_;
  std::int32_t left_;
};

// Draws page i of PageTable on PrintTarget: footer, title block and file
// title, then its rows by the page redraw, smaller where the page asks. The
// score's origin as it was before the job is given.
void DrawPrintedPage(const PrintJobSteps& steps, std::int32_t i, std::int32_t scoreLeft, std::int32_t scoreTop) {
  const PrintedPage& page = PageTable[static_cast<std::size_t>(i)];
  if (Settings.Int(si::PaperKind) == 1) ScoreLeft = scoreLeft + PrintOffsetX;
  if (Settings[si::LayoutOptions + 5] == 0) steps.drawFooter(i);
  const SmallerPage smaller(page.scale);
  Settings[si::FirstShownRow] = static_cast<float>(page.firstRow);
  // The title block measures the page's first rows, fermatas and segnos
  // as this page lays them out, not as the page drawn before it left them.
  PrintPageIndex = i;
  PrintPageDrawn = 0;
  steps.drawTitleBlock();
  if (Settings[si::PrintTitleFooter] == 1) steps.drawFileTitle();
  ScoreTop = scoreTop;
  Settings[si::FirstShownRow] = static_cast<float>(page.firstRow);
  RedrawPage(0);
  PrintPageDrawn = 1;
  ScoreTop = scoreTop;
  ScoreLeft = scoreLeft;
}

}  // namespace

std::optional<std::int32_t> LastPageOnSheet(const PageSize& sheet) {
  const std::optional<PageSize> page = PageOfOpenDialog();
  if (!page) return std::nullopt;
  if (!Turned(*page, sheet)) return LastPageHoldingMusic();
  const LaidOutPages layoutPages;
  LayOutOnTurnedSheet(*page);
  return LastPageHoldingMusic();
}

namespace {

// The page breaks of the job: those `kept` holds, or laid out afresh from
// every row's room.
void LayOutPages(const PrintJobSteps& steps, const std::optional<PreviewLayout>& kept) {
  if (!kept) {
    // Measured where the pages draw it, whatever pages were drawn before.
    const PageLayoutScope onPages;
    steps.layOutRowRoom();
    // Pages are cut at the spacing they are printed with: a page's last row
    // stays above its foot, and fewer rows a page on the same paper mean a
    // wider spacing, not a page with its foot left empty.
    BreakPagesFillingThem(JobRowsAPage);
    return;
  }
  printedRowPress = kept->rowPress;
  mostSystemGap = kept->systemGap;
  UsePrintedRowSpacing();
  PageTable = kept->pages;
  PrintPageIndex = kept->pageIndex;
  Settings[si::FirstShownRow] = static_cast<float>(kept->firstShownRow);
}

// The job of RunPrintJob, with the layout an earlier page of the preview
// kept, if any; `made` receives the layout the job drew with.
PrintOutcome PrintPages(const PrintJobSteps& steps, const std::optional<PreviewLayout>& kept, PreviewLayout& made) {
  ScreenStateGuard screen(steps);
  ScreenMargin = 0;
  steps.setPaperSize();
  JobRowsAPage = steps.rowsAPage ? steps.rowsAPage() : 0;
  LayOutPages(steps, kept);
  made.pages = PageTable;
  made.pageIndex = PrintPageIndex;
  made.firstShownRow = Settings.Int(si::FirstShownRow);
  made.rowPress = printedRowPress;
  made.systemGap = mostSystemGap;

  if (PrintTarget == nullptr) return PrintOutcome::Failed;
  PrintTarget->SetFontTransparent(true);
  SetPrintRowMarks(2);
  Settings[si::PrintingFlag] = 1;
  if (Settings.Int(si::RowsPerPage) == 0) Settings[si::RowsPerPage] = kDefaultRowsPerPage;

  const bool printing = PrintKind == 1;
  std::vector<std::int32_t> pages;
  if (printing) {
    PageChoice choice;
    if (!AskForPages(steps, choice)) {
      MsgBox(kPrintCancelledMessage, vbOKOnly);
      return PrintOutcome::Cancelled;
    }
    FitToChosenPaper(TurnToChosenSheet(steps.scorePaper()));
    const PageOrder order = PrintHooks.ChosenOrder ? PrintHooks.ChosenOrder() : PageOrder{};
    // Blank pages at the end (rows the score keeps free) are left out.
    pages = PagesToPrint(choice, LastPageHoldingMusic(), order);
    if (pages.empty()) {
      MsgBox(kPrintNoPagesMessage, vbOKOnly);
      return PrintOutcome::NoPages;
    }
  } else {
    // The preview shows the pages the printer dialog offers.
    made.lastPageWithMusic = kept ? kept->lastPageWithMusic : LastPageHoldingMusic();
    const std::int32_t page = std::clamp(Settings.Int(si::PreviewPage), 0, made.lastPageWithMusic);
    Settings[si::PreviewPage] = static_cast<float>(page);
    pages.push_back(page);
  }

  const std::int32_t scoreLeft = ScoreLeft;
  const std::int32_t scoreTop = ScoreTop;
  Relayout();
  PrintModeScope printMode(1, PrintTarget);
  try {
    // Every page is drawn at the printed spacing from one compile for
    // paper, which marks the rows that hold notes.
    UsePrintedRowSpacing();
    Settings[si::ShowDurationCheck] = 1;
    if (kept) {
      PutBackPrintRowMarks(kept->rowMarks);
    } else {
      steps.compile();
    }
    made.rowMarks = PrintRowMarks();
    made.startMarks = kept ? kept->startMarks : ReadStartMarksBefore();
    const StartMarksBeforeInUse startMarks(made.startMarks);
    for (const std::int32_t i : pages) {
      if (printing && i != pages.front() && PrintHooks.NewPage) PrintHooks.NewPage();
      DrawPrintedPage(steps, i, scoreLeft, scoreTop);
    }
    if (printing && PrintHooks.EndDoc && !PrintHooks.EndDoc()) {
      SayPrintingFailed();
      return PrintOutcome::Failed;
    }
  } catch (const std::exception&) {
    if (printing && PrintHooks.KillDoc) PrintHooks.KillDoc();
    SayPrintingFailed();
    return PrintOutcome::Failed;
  }
  return PrintOutcome::Printed;
}

}  // namespace

PrintOutcome RunPrintJob(const PrintJobSteps& steps) {
  const bool preview = PrintKind != 1;
  const std::optional<PreviewLayout> kept = preview ? TakePreviewLayout() : std::nullopt;
  PreviewLayout made;
  const PrintOutcome outcome = PrintPages(steps, kept, made);
  // Kept once the screen's state is back, so that only a later change
  // makes the next page lay out anew.
  if (preview && outcome == PrintOutcome::Printed) KeepPreviewLayout(std::move(made));
  return outcome;
}

}  // namespace lor
