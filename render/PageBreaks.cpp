// The page breaks of a print job: where each printed page begins and ends,
// measured from the rows' room, and how closely the rows are pressed where
// that saves a page (ComputePageBreaks, BreakPagesFillingThem).
#include "render/PageBreaks.h"

#include <algorithm>
#include <set>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/RowContents.h"
#include "core/Settings.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "render/Relayout.h"
#include "render/RowRoom.h"
#include "render/VisibleRows.h"
#include "render/staff/PieceEnd.h"

namespace lor {

double printedRowPress = 1;
double mostSystemGap = 0;

namespace {

// The printed row spacing: the screen's with the change the paper and the
// rows per page make, pressed as the job's pages need.
double FullPrintedRowSpacing() {
  return Settings[si::LineSpacingAdjust] + static_cast<double>(RowSpacingBase) + PrintOffsetY;
}

std::int32_t SystemOfDisplayRow(std::int32_t displayRow) { return GridRowOfDisplayRow(displayRow) / VoicesPerSystem(); }

// Pages are cut from the shown rows: the display row of the score's last
// row, and the display rows up to the piece's end (0 where it has none).
// Hidden rows take no room on the pages.
std::int32_t LastShownRow() { return DisplayRowOfGridRow(Settings.Int(si::LastRow)); }
std::int32_t ShownRowsThroughPieceEnd() {
  const std::int32_t rows = RowsThroughPieceEnd();
  return rows > 0 ? DisplayRowOfGridRow(rows - 1) + 1 : 0;
}
bool ShownRowHoldsMusicOrLyrics(std::int32_t displayRow) {
  return RowHoldsMusicOrLyrics(GridRowOfDisplayRow(displayRow));
}

// The display row the system of `displayRow` starts on, looking back no
// further than `pageFirst`.
std::int32_t SystemStart(std::int32_t displayRow, std::int32_t pageFirst) {
  const std::int32_t system = SystemOfDisplayRow(displayRow);
  std::int32_t start = displayRow;
  while (start > pageFirst && SystemOfDisplayRow(start - 1) == system) --start;
  return start;
}

}  // namespace

void UsePrintedRowSpacing() {
  RowSpacing = RoundHalfEven(FullPrintedRowSpacing() * printedRowPress);
  const double half = std::max(0.0, FullPrintedRowSpacing() - RowSpacing) / 2;
  SetSystemGap(VoicesPerSystem() > 1 ? std::min(half, mostSystemGap) : 0);
  ApplyDefaultLineHeights();
}

void ComputePageBreaks() {
  Settings[si::FirstShownRow] = 0;
  PrintPageIndex = 0;
  PageTable.assign(1, PrintedPage{});
  const std::int32_t last = LastShownRow();
  const std::int32_t limit = PrintPageHeight - 1400;
  for (std::int32_t r = 0; r <= last; ++r) {
    const std::int32_t first = Settings.Int(si::FirstShownRow);
    // A row taller than the page still gets a page of its own rather than
    // an empty page before it.
    if (r == first || PrintedRowBottom(r) <= limit) continue;
    // The whole system goes on to the next page, unless it alone is taller
    // than a page.
    std::int32_t next = SystemStart(r, first);
    if (next == first) next = r;
    PrintedPage& page = PageTable.back();
    page.lastRow = next;
    page.rowCount = next - first;
    Settings[si::FirstShownRow] = static_cast<float>(next);
    PageTable.push_back(PrintedPage{next, 0, 0});
    ++PrintPageIndex;
    // The rows of the system moved on are measured again on their page.
    r = next;
  }
  // The last page runs through the last row.
  PrintedPage& page = PageTable.back();
  page.lastRow = last + 1;
  page.rowCount = last + 1 - page.firstRow;
}

std::int32_t LastPageHoldingMusic() {
  const std::int32_t piece = ShownRowsThroughPieceEnd();
  for (std::int32_t i = static_cast<std::int32_t>(PageTable.size()) - 1; i > 0; --i) {
    const PrintedPage& page = PageTable[static_cast<std::size_t>(i)];
    if (piece > 0 && page.firstRow >= piece) continue;
    for (std::int32_t row = page.firstRow; row < page.lastRow; ++row)
      if (ShownRowHoldsMusicOrLyrics(row)) return i;
  }
  return 0;
}

std::int32_t SystemsHoldingMusic(std::int32_t pageIndex) {
  if (pageIndex < 0 || pageIndex >= static_cast<std::int32_t>(PageTable.size())) return 0;
  const PrintedPage& page = PageTable[static_cast<std::size_t>(pageIndex)];
  const std::int32_t piece = ShownRowsThroughPieceEnd();
  std::set<std::int32_t> systems;
  for (std::int32_t row = page.firstRow; row < page.lastRow; ++row)
    if ((piece <= 0 || row < piece) && ShownRowHoldsMusicOrLyrics(row)) systems.insert(SystemOfDisplayRow(row));
  return static_cast<std::int32_t>(systems.size());
}

bool PrintedSpacingSetByTheUser() {
  const std::int32_t rows = Settings.Int(si::RowsPerPage);
  return Settings[si::LineSpacingAdjust] != 0 || (rows != 0 && rows != kDefaultRowsPerPage);
}

double LeastPrintedRowPress() {
  const double full = FullPrintedRowSpacing();
  if (full <= 0) return 1;
  // A system of numbered rows only may stand closer than one with a staff.
  bool staff = false;
  for (std::int32_t row = 0; row < VoicesPerSystem() && !staff; ++row) staff = IsStaffLine(row) != 0;
  const double least = staff ? kLeastPressedRowSpacing : kLeastPressedNumberedRowSpacing;
  return std::min(1.0, least * RowSpacingBase / full);
}
namespace {

// How far down the rows from `first` up to the last that holds music before
// `end` reach on a page that begins at `first`.
std::int32_t MusicBottom(std::int32_t first, std::int32_t end) {
  const std::int32_t piece = ShownRowsThroughPieceEnd();
  std::int32_t last = first;
  for (std::int32_t row = first; row < end; ++row)
    if ((piece <= 0 || row < piece) && ShownRowHoldsMusicOrLyrics(row)) last = row;
  const float shown = Settings[si::FirstShownRow];
  Settings[si::FirstShownRow] = static_cast<float>(first);
  const std::int32_t bottom = PrintedRowBottom(last);
  Settings[si::FirstShownRow] = shown;
  return bottom;
}

// Whether the rows from `first` up to the last that holds music before
// `end` fit a page that begins at `first`.
bool FitsAPage(std::int32_t first, std::int32_t end) { return MusicBottom(first, end) <= PrintPageHeight - 1400; }

// The display row the page that begins at `first` ends before when it
// takes the systems that fit it at their size, as ComputePageBreaks cuts.
std::int32_t EndByHeight(std::int32_t first, std::int32_t last) {
  const float shown = Settings[si::FirstShownRow];
  Settings[si::FirstShownRow] = static_cast<float>(first);
  std::int32_t end = last + 1;
  for (std::int32_t r = first + 1; r <= last; ++r) {
    if (PrintedRowBottom(r) <= PrintPageHeight - 1400) continue;
    end = SystemStart(r, first);
    if (end == first) end = r;
    break;
  }
  Settings[si::FirstShownRow] = shown;
  return end;
}

// The display row after `systems` whole systems from `first`.
std::int32_t EndBySystems(std::int32_t first, std::int32_t last, std::int32_t systems) {
  std::int32_t taken = 0;
  std::int32_t current = -1;
  for (std::int32_t r = first; r <= last; ++r) {
    const std::int32_t system = SystemOfDisplayRow(r);
    if (system == current) continue;
    if (taken == systems) return r;
    ++taken;
    current = system;
  }
  return last + 1;
}

// Each page takes as many whole systems as `rowsAPage` rows hold, where
// that is more than fit it at their size.
void FillPagesToRows(std::int32_t rowsAPage) {
  const std::int32_t systems = rowsAPage / VoicesPerSystem();
  if (systems < 1) return;
  const std::int32_t last = LastShownRow();
  PageTable.clear();
  for (std::int32_t first = 0; first <= last;) {
    const std::int32_t end = std::max(EndByHeight(first, last), EndBySystems(first, last, systems));
    PageTable.push_back(PrintedPage{first, end, end - first});
    first = end;
  }
  if (PageTable.empty()) PageTable.push_back(PrintedPage{});
  PrintPageIndex = static_cast<std::int32_t>(PageTable.size()) - 1;
  Settings[si::FirstShownRow] = static_cast<float>(PageTable.back().firstRow);
}

// A page of two or more systems whose music reaches past its foot is drawn
// small enough to end above it.
void ScalePagesToFit() {
  const double limit = PrintPageHeight - 1400;
  for (std::size_t i = 0; i < PageTable.size(); ++i) {
    PrintedPage& page = PageTable[i];
    page.scale = 1.0;
    if (SystemsHoldingMusic(static_cast<std::int32_t>(i)) < 2) continue;
    const double bottom = MusicBottom(page.firstRow, page.lastRow);
    if (bottom > limit) page.scale = limit / bottom;
  }
}

// A last page that would hold a single system takes the last system of the
// page before, where that page keeps two or more.
void KeepCompanyOnTheLastPage() {
  const std::int32_t last = LastPageHoldingMusic();
  if (last <= 0 || SystemsHoldingMusic(last) != 1 || SystemsHoldingMusic(last - 1) < 3) return;
  PrintedPage& before = PageTable[static_cast<std::size_t>(last - 1)];
  PrintedPage& page = PageTable[static_cast<std::size_t>(last)];
  const std::int32_t moved = SystemStart(before.lastRow - 1, before.firstRow);
  if (moved <= before.firstRow || !FitsAPage(moved, page.lastRow)) return;
  before.lastRow = moved;
  before.rowCount = moved - before.firstRow;
  page.firstRow = moved;
  page.rowCount = page.lastRow - moved;
}

std::int32_t LastPageAt(double press, double gap) {
  printedRowPress = press;
  mostSystemGap = gap;
  UsePrintedRowSpacing();
  ComputePageBreaks();
  return LastPageHoldingMusic();
}

// The pages cut at the printed spacing, pressed where that saves pages and
// the spacing is the program's own.
void PressAndBreak() {
  constexpr int kSteps = 12;
  const std::int32_t last = LastPageAt(1, 0);
  // The printed spacing is a row's: the staves of a system may stand closer
  // than rows of their own, and one-staff rows keep their spacing but to
  // spare a page for a single system. A spacing the user set is printed as
  // set.
  const bool pressable = last > 0 && !PrintedSpacingSetByTheUser() &&
                         (VoicesPerSystem() > 1 || SystemsHoldingMusic(last) == 1);
  const double least = LeastPrintedRowPress();
  const std::int32_t fewest = pressable && least < 1 ? LastPageAt(least, 0) : last;
  if (fewest >= last) {
    LastPageAt(1, 0);
  } else {
    // The widest gap between systems, up to a sixth of a row, that the
    // pages saved leave room for.
    double gap = RowSpacingBase / 6.0;
    if (LastPageAt(least, gap) > fewest) {
      double low = 0, high = gap;
      for (int step = 0; step < kSteps; ++step) {
        const double tried = (low + high) / 2;
        (LastPageAt(least, tried) <= fewest ? low : high) = tried;
      }
      gap = low;
    }
    // The widest spacing that still saves the pages, where it can be had
    // with no page holding fewer systems than the page after it (a first
    // page under a title takes less than the next at the widest): `low`
    // does, `high` not.
    const auto saves = [&](double press, bool fullerFirst) {
      if (LastPageAt(press, gap) > fewest) return false;
      for (std::int32_t page = 0; fullerFirst && page < fewest; ++page)
        if (SystemsHoldingMusic(page) < SystemsHoldingMusic(page + 1)) return false;
      return true;
    };
    const bool fullerFirst = saves(least, true);
    double low = least, high = 1;
    for (int step = 0; step < kSteps; ++step) {
      const double press = (low + high) / 2;
      (saves(press, fullerFirst) ? low : high) = press;
    }
    LastPageAt(low, gap);
  }
}

// The row spacing narrowed in the layout window, the rows a page left as
// they are: printed closer than the program's own spacing, not as set.
bool NarrowedByTheUser() {
  const std::int32_t rows = Settings.Int(si::RowsPerPage);
  return Settings[si::LineSpacingAdjust] < 0 && (rows == 0 || rows == kDefaultRowsPerPage);
}

// Lays out the pages at the program's own row spacing while it lives; the
// spacing the user set comes back on every way out.
class OwnRowSpacing {
 public:
  OwnRowSpacing() : adjust_(Settings[si::LineSpacingAdjust]) { Settings[si::LineSpacingAdjust] = 0; }
  ~OwnRowSpacing() { Settings[si::LineSpacingAdjust] = adjust_; }
  OwnRowSpacing(const OwnRowSpacing&) = delete;
  OwnRowSpacing& operator=(const OwnRowSpacing&) = delete;

 private:
  float adjust_;
};

}  // namespace

void BreakPagesFillingThem(std::int32_t rowsAPage) {
  // The pages hold the rows shown now.
  RebuildVisibleRowMap();
  if (NarrowedByTheUser()) {
    // Pressed as the program's own spacing would be on these pages, a
    // narrowed spacing never prints wider than that, nor than a wider one.
    {
      const OwnRowSpacing own;
      PressAndBreak();
    }
    LastPageAt(printedRowPress, mostSystemGap);
  } else {
    PressAndBreak();
  }
  if (rowsAPage > 0) FillPagesToRows(rowsAPage);
  KeepCompanyOnTheLastPage();
  if (rowsAPage > 0) ScalePagesToFit();
}

}  // namespace lor
