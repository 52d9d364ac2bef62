// Printed numbered pages filled before one is added: spacing pressed, set and
// widened, systems taken by the ink that fits, staff rows kept and ended.
#include <QImage>
#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/RowInfo.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "platform/Rounding.h"
#include "dialogs/layout/LayoutSlots.h"
#include "lornum/render/AccidentalRoom.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "lornum/render/PrintJob.h"
#include "lornum/render/ZoomChange.h"
#include "marks/Lyrics.h"
#include "platform/Dialogs.h"
#include "platform/RecordingSurface.h"
#include "platform/qt/QtSurface.h"
#include "playback/PerformanceCompiler.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "render/Relayout.h"
#include "render/RowRoom.h"
#include "render/VisibleRows.h"
#include "tests/lornum/render/NumberedPageSession.h"
#include "tests/lornum/render/PrintJobFixture.h"
#include "tests/render/PrintedSheet.h"
#include "tests/midi/SmfBytes.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

using namespace numbered_print;

// The last page that holds music when the pages are cut with the rows
// `spacing` twips apart and two systems `gap` twips further.
std::int32_t LastPageAtSpacing(double spacing, double gap = 0) {
  RowSpacing = RoundHalfEven(spacing);
  SetSystemGap(gap);
  ApplyDefaultLineHeights();
  ComputePageBreaks();
  return LastPageHoldingMusic();
}

// Pages are filled before one is added, on generated scores of 1 to 4
// rows a system and 2 to 30 systems. Systems of several rows take the
// fewest pages their rows give pressed (no closer than the least spacing),
// pressed alike and no more than that needs, and two systems stand further
// apart than two rows of one where the pages leave room for it; rows of one
// staff keep the printed spacing but where the pages before can take a
// last page's single system. No job takes more pages than the printed
// spacing gives, no page starts within a system, and a last page holds a
// single system only where the page before has no more than two to give it.
TEST_F(PrintJobTest, PagesAreFilledBeforeOneIsAdded) {
  std::mt19937 random(79);
  int pressed = 0, kept = 0, company = 0, apart = 0;
  for (int trial = 0; trial < 80; ++trial) {
    const int voices = std::uniform_int_distribution<int>(1, 4)(random);
    const int systems = std::uniform_int_distribution<int>(2, 30)(random);
    SCOPED_TRACE(std::to_string(systems) + " systems of " + std::to_string(voices) + " rows");
    BuildSystems(systems, voices);
    // No room left from an earlier page's lyrics or chords.
    ClearRowRoom(Settings.Int(si::LastRow));
    Settings[si::RowsPerPage] = 8;
    SetPaperSizeGlobals();
    const double full = Settings[si::LineSpacingAdjust] + RowSpacingBase + PrintOffsetY;
    const double least = kLeastPressedNumberedRowSpacing * RowSpacingBase;
    const std::int32_t atFull = LastPageAtSpacing(full);
    const bool lone = atFull > 0 && SystemsHoldingMusic(atFull) == 1;
    const std::int32_t atLeast = LastPageAtSpacing(least);
    BreakPagesFillingThem();
    const std::int32_t got = LastPageHoldingMusic();
    const double spacing = RowSpacing, gap = SystemGap();
    for (const PrintedPage& page : PageTable) EXPECT_EQ(page.firstRow % voices, 0) << "a page begins inside a system";
    if (got > 0 && SystemsHoldingMusic(got) == 1) {
      EXPECT_LE(SystemsHoldingMusic(got - 1), 2) << "a last system alone where the page before could give it company";
    }
    // Cut as the pages come, the last page would have held one system.
    if (const std::int32_t cut = LastPageAtSpacing(spacing, gap);
        cut > 0 && SystemsHoldingMusic(cut) == 1 && SystemsHoldingMusic(cut - 1) > 2) {
      ++company;
      EXPECT_EQ(cut, got);
    }
    RowSpacing = static_cast<std::int32_t>(spacing);
    if ((voices > 1 || lone) && atLeast < atFull) {
      ++pressed;
      EXPECT_EQ(got, atLeast);
      EXPECT_GE(RowSpacing, RoundHalfEven(least));
      EXPECT_LT(RowSpacing, RoundHalfEven(full));
      if (voices > 1 && systems >= 2) {
        // Two systems stand at least as far apart as two rows of one.
        Settings[si::FirstShownRow] = 0;
        const std::int32_t between = SlotToY(23, voices) - SlotToY(23, voices - 1);
        const std::int32_t within = SlotToY(23, voices + 1) - SlotToY(23, voices);
        EXPECT_GE(between, within);
        if (between > within + RowSpacingBase / 12) ++apart;
      }
      // No more than the pages saved need: a little wider, its systems no
      // further apart, takes a page more.
      EXPECT_GT(LastPageAtSpacing(spacing * 1.02, std::min(gap, (full - spacing * 1.02) / 2)), got);
    } else {
      ++kept;
      EXPECT_EQ(got, atFull);
      EXPECT_EQ(RowSpacing, RoundHalfEven(full));
    }
  }
  SetSystemGap(0);
  EXPECT_GT(pressed, 5);
  EXPECT_GT(kept, 5);
  EXPECT_GT(company, 2);
  EXPECT_GT(apart, 5);
}

// The print job and the preview take the filled pages: five systems of two
// rows, four of which fill a page at the printed spacing, print on one page,
// and the screen's spacing is back after the job.
TEST_F(PrintJobTest, APrintedLastSystemJoinsThePagesBefore) {
  BuildSystems(5, 2);
  Settings[si::RowsPerPage] = 8;
  const std::int32_t rowSpacing = RowSpacing;
  Settings[si::FirstShownRow] = 4;
  PrintedJob job;
  EXPECT_EQ(PrintOfferingEveryPage(job, printer_), 0);
  ASSERT_EQ(job.modeAtEnd.size(), 1u) << "one document";
  EXPECT_EQ(job.documents[0].size(), 1u);
  ExpectScreenStateBack(rowSpacing);
}

// A spacing the user set is printed as set, never pressed to save a page,
// on generated scores of 1 to 4 rows a system and 2 to 30 systems: a
// spacing widened in the layout window, or twelve or sixteen rows a page
// chosen; the job takes the pages the rows take at that spacing, and no
// page starts within a system. A spacing narrowed there never prints wider
// than the program's own would on the same score.
TEST_F(PrintJobTest, ASpacingTheUserSetIsPrintedAsSet) {
  std::mt19937 random(87);
  for (int trial = 0; trial < 60; ++trial) {
    const int voices = std::uniform_int_distribution<int>(1, 4)(random);
    const int systems = std::uniform_int_distribution<int>(2, 30)(random);
    const int rowsPerPage = std::array{8, 12, 16}[std::uniform_int_distribution<std::size_t>(0, 2)(random)];
    int adjust = std::uniform_int_distribution<int>(-300, 1000)(random);
    if (rowsPerPage == kDefaultRowsPerPage && adjust == 0) adjust = 1;
    SCOPED_TRACE(std::to_string(systems) + " systems of " + std::to_string(voices) + " rows, " +
                 std::to_string(rowsPerPage) + " rows a page, spacing changed by " + std::to_string(adjust));
    BuildSystems(systems, voices);
    ClearRowRoom(Settings.Int(si::LastRow));
    Settings[si::RowsPerPage] = static_cast<float>(rowsPerPage);
    Settings[si::LineSpacingAdjust] = static_cast<float>(adjust);
    SetPaperSizeGlobals();
    const double set = Settings[si::LineSpacingAdjust] + RowSpacingBase + PrintOffsetY;
    const std::int32_t atSetSpacing = LastPageAtSpacing(set);
    if (adjust < 0 && rowsPerPage == kDefaultRowsPerPage) {
      // Narrowed in the layout window: pressed as the program's own spacing
      // is on the same pages, never wider than that nor than set, never on
      // more pages.
      Settings[si::LineSpacingAdjust] = 0;
      BreakPagesFillingThem();
      const std::int32_t own = RowSpacing, ownLast = LastPageHoldingMusic();
      Settings[si::LineSpacingAdjust] = static_cast<float>(adjust);
      BreakPagesFillingThem();
      EXPECT_LE(RowSpacing, own);
      EXPECT_LE(RowSpacing, RoundHalfEven(set));
      EXPECT_LE(LastPageHoldingMusic(), ownLast);
      continue;
    }
    BreakPagesFillingThem();
    EXPECT_EQ(RowSpacing, RoundHalfEven(set));
    EXPECT_EQ(SystemGap(), 0);
    if (const std::int32_t last = LastPageHoldingMusic(); last > 0 && SystemsHoldingMusic(last) == 1)
      EXPECT_LE(SystemsHoldingMusic(last - 1), 2) << "a last system alone where the page before could give it company";
    else
      EXPECT_EQ(last, atSetSpacing);
    for (const PrintedPage& page : PageTable) EXPECT_EQ(page.firstRow % voices, 0) << "a page begins inside a system";
  }
  Settings[si::LineSpacingAdjust] = 0;
  Settings[si::RowsPerPage] = static_cast<float>(kDefaultRowsPerPage);
}

// Three rows a system, thirteen systems, the spacing widened in the layout
// window to 1945 twips: every page is drawn with the rows 1945 twips apart
// (they were drawn 1001 apart, on four pages), on more pages than pressed
// rows took, and the screen's spacing is back after the job.
TEST_F(PrintJobTest, AWidenedSpacingIsPrintedAsSet) {
  BuildSystems(13, 3);
  ClearRowRoom(Settings.Int(si::LastRow));
  Settings[si::RowsPerPage] = 8;
  Settings[si::LineSpacingAdjust] = static_cast<float>(1945 - RowSpacingBase - PrintOffsetY);
  RowSpacing = RoundHalfEven(Settings[si::LineSpacingAdjust] + RowSpacingBase);
  ApplyDefaultLineHeights();
  const std::int32_t rowSpacing = RowSpacing;
  Settings[si::FirstShownRow] = 4;
  std::vector<std::int32_t> drawnSpacings;
  PrintedJob job;
  PrintTarget = &printer_;
  PrintKind = 1;
  PrintHooks.ChoosePages = [](std::int32_t, PageChoice&) { return true; };
  RecordPrinting(job, printer_);
  const auto recordPage = PrintHooks.NewPage;
  PrintHooks.NewPage = [&] {
    drawnSpacings.push_back(RowSpacing);
    recordPage();
  };
  ASSERT_EQ(PrintScore(), PrintOutcome::Printed);
  ASSERT_FALSE(job.documents.empty());
  EXPECT_GT(job.documents[0].size(), 4u);
  EXPECT_FALSE(drawnSpacings.empty());
  for (const std::int32_t spacing : drawnSpacings) EXPECT_EQ(spacing, 1945);
  ExpectScreenStateBack(rowSpacing);
  Settings[si::LineSpacingAdjust] = 0;
}


// A choir of `voices` rows a system, the lowest `staves` of them on staves
// (a bass clef's for the last), four bars of quarters a system and, with
// `verses`, a verse under every row but the last; free rows after it.
void BuildChoir(int systems, int voices, int staves, bool verses) {
  test::NewNumberedScore();
  Settings[si::VoiceCount] = static_cast<float>(voices);
  for (int v = 0; v < voices; ++v) VoiceNotation[static_cast<std::size_t>(v)] = v >= voices - staves ? 5 : 1;
  const int rows = systems * voices;
  if (ScoreGrid.RowHi() < rows + 16) ScoreGrid.ResizeRows(rows + 16);
  Settings[si::LastRow] = static_cast<float>(rows + voices - 1);
  for (int row = 0; row < rows; ++row) {
    const bool staff = IsStaffLine(row) != 0;
    if (staff) test::SetRowHead(row, row % voices == voices - 1 ? 1 : 0, 0);
    for (int bar = 0; bar < 4; ++bar) {
      const int start = FirstNoteColumn + 13 * bar;
      for (int c = start; c < start + 12; c += 3) {
        if (staff)
          test::PutStaffChord(c, row, {{22 + (c + row) % 9, 12}});
        else
          test::PutNote(c, row, {static_cast<std::uint8_t>((c + row) % 7 + 1), 12});
      }
      test::PutBar(start + 12, row);
    }
    if (verses && row % voices != voices - 1) {
      LyricsOfRow(row) = "一二三四五六七八九十一二三四五六";
      DistributeLyrics(row);
    }
  }
}

// A page takes every system whose ink ends above its foot: a choir of five
// rows a system, staves or numbered rows, a verse under each voice, prints
// two systems a page, where measuring each row down to its lowest slot
// (most of a row below its ink) left a staff choir's system a page of its
// own (four staves without verses, their staves set closer, three); and on
// every page the ink of the rows keeps clear of the page number under them.
TEST_F(PrintJobTest, PagesTakeTheSystemsWhoseInkFits) {
  struct Case {
    const char* name;
    int systems, voices, staves;
    bool verses;
    std::int32_t pages;
  };
  const Case cases[] = {
      {"five staves with verses", 4, 5, 5, true, 2},
      {"four staves and a numbered row", 4, 5, 4, true, 2},
      {"two numbered rows over three staves", 3, 5, 3, true, 2},
      {"five numbered rows with verses", 4, 5, 0, true, 2},
      {"four staves without verses", 6, 4, 4, false, 2},
      {"two staves", 9, 2, 2, true, 2},
  };
  QtSurface picture(794, 1123);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BuildChoir(c.systems, c.voices, c.staves, c.verses);
    Settings[si::RowsPerPage] = 8;
    PrintTarget = &picture;
    PrintKind = 4;
    for (std::int32_t page = 0;; ++page) {
      Settings[si::PreviewPage] = static_cast<float>(page);
      picture.SetAutoRedraw(true);
      picture.Cls();
      ASSERT_EQ(PrintScore(), PrintOutcome::Printed);
      if (Settings.Int(si::PreviewPage) != page) {
        EXPECT_EQ(page, c.pages) << "pages";
        break;
      }
      if (page >= c.pages) {
        ADD_FAILURE() << "more than " << c.pages << " pages";
        break;
      }
      EXPECT_EQ(PageTable[static_cast<std::size_t>(page)].firstRow % c.voices, 0) << "page " << page;
      // The page number's line begins here; a blank of four pixels at least
      // stands between it and the lowest ink of the rows.
      const int footer = test::PagePixel(WorkPageHeight - WorkFooterBand - 200);
      const QImage image = picture.RetainedImage().convertToFormat(QImage::Format_Grayscale8);
      int lowest = 0;
      for (int y = 0; y < footer; ++y)
        for (int x = 0; x < image.width(); ++x)
          if (image.constScanLine(y)[x] < 128) lowest = y;
      EXPECT_LT(lowest, footer - 4) << "page " << page << ": the rows' ink reaches the page number";
    }
  }
  PrintTarget = nullptr;
}

// What a page draws, call by call: the operation, its arguments, its text
// (a text without characters draws nothing).
std::vector<std::string> DrawnCalls(const RecordingSurface& surface) {
  std::vector<std::string> calls;
  for (const SurfaceCall& call : surface.Calls()) {
    if (call.op == "Print" && call.text.empty()) continue;
    std::string drawn = call.op + " " + call.text;
    for (const double a : call.args) drawn += " " + std::to_string(RoundHalfEven(a));
    calls.push_back(drawn);
  }
  return calls;
}

// "过滤空小节线" leaves a row out of print only together with its system:
// a voice left unwritten through a system where the others have notes
// prints its staff, its clef or start line and the system's line as the
// window shows them, the page as it prints with the option off; on scores
// of one to five rows a system, numbered rows and staves mixed, the voice
// in the first, a middle or the last system. A system where no voice has
// a note still prints without them.
TEST_F(PrintJobTest, AnUnwrittenVoiceKeepsItsStaffWhereItsSystemHoldsMusic) {
  struct Case {
    const char* name;
    int voices, staves, emptyVoice, emptySystem;
    bool systemLeftOut;  // no voice of the system has a note
  };
  const Case cases[] = {
      {"a staff under a numbered row, first system", 2, 1, 1, 0, false},
      {"the lower of two staves under a numbered row, middle system", 3, 2, 2, 1, false},
      {"the top staff of four, last system", 4, 4, 0, 2, false},
      {"the upper staff of a piano under three numbered rows", 5, 2, 3, 0, false},
      {"the bass staff of five staves, middle system", 5, 5, 4, 1, false},
      {"a numbered row over a staff, last system", 3, 1, 0, 2, false},
      {"a single staff", 1, 1, 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto printed = [&](float printEmptyBars) {
      BuildChoir(3, c.voices, c.staves, false);
      Settings[si::LastRow] = static_cast<float>(3 * c.voices - 1);
      const int row = c.emptySystem * c.voices + c.emptyVoice;
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
        for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
          if (ScoreGrid.Get(column, slot, row).SymbolCode == 0) continue;
          ScoreGrid.At(column, slot, row) = ScoreCell{};
          ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode -= 1;
        }
      Settings[si::LayoutOptions + 10] = printEmptyBars;
      PrintTarget = &target_;
      PrintKind = 4;
      std::vector<std::string> pages;
      for (std::int32_t page = 0; page < 3; ++page) {
        target_.ClearCalls();
        Settings[si::PreviewPage] = static_cast<float>(page);
        EXPECT_EQ(PrintScore(), PrintOutcome::Printed);
        if (Settings.Int(si::PreviewPage) != page) break;
        const std::vector<std::string> calls = DrawnCalls(target_);
        pages.insert(pages.end(), calls.begin(), calls.end());
      }
      return pages;
    };
    const std::vector<std::string> filtered = printed(0);
    const std::vector<std::string> everything = printed(1);
    Settings[si::LayoutOptions + 10] = 0;
    if (c.systemLeftOut) {
      EXPECT_LT(filtered.size(), everything.size());
    } else {
      EXPECT_EQ(filtered, everything);
    }
  }
}

// On paper a staff row's five lines end at the last bar line printed: where
// the row's last bar is empty in every voice, "过滤空小节线" leaves its line
// out, and the lines end at the bar line before it, not past it.
TEST_F(PrintJobTest, AStaffRowsLinesEndAtItsLastPrintedBarLine) {
  for (const std::int16_t code : {kCodeBarLine, kCodeRepeatEnd, kCodeDoubleBar}) {
    SCOPED_TRACE(code);
    BuildChoir(3, 2, 2, false);
    for (int row = 0; row < 6; ++row) {
      ScoreGrid.At(FirstNoteColumn + 51, kSlotBarLine, row).SymbolCode = code;
      test::PutBar(ColumnCount - 1, row);
    }
    QtSurface picture(794, 1123);
    PrintTarget = &picture;
    PrintKind = 4;
    Settings[si::PreviewPage] = 0;
    picture.SetAutoRedraw(true);
    picture.Cls();
    ASSERT_EQ(PrintScore(), PrintOutcome::Printed);
    const QImage image = picture.RetainedImage().convertToFormat(QImage::Format_Grayscale8);
    const auto rightmost = [&image](int y) {
      int right = -1;
      for (int x = 0; x < image.width(); ++x)
        if (image.constScanLine(y)[x] < 128) right = x;
      return right;
    };
    // The page is laid out again as it was drawn: a staff line (slot 21) of
    // the first system's rows and the space under it, where only bar lines
    // stand at the row's end.
    Settings[si::FirstShownRow] = 0;
    PrintPageIndex = 0;
    PrintPageDrawn = 0;
    const PrintModeScope laidOut(1, &picture);
    for (const int row : {0, 1}) {
      SCOPED_TRACE(row);
      const int barEnd = rightmost(test::PagePixel(SlotToY(22, row)));
      EXPECT_LT(barEnd, test::PagePixel(ColumnToX(ColumnCount - 1, row)) - 4) << "the empty last bar is left out";
      EXPECT_NEAR(rightmost(test::PagePixel(SlotToY(21, row))), barEnd, 1);
    }
  }
  PrintTarget = nullptr;
}

}  // namespace
}  // namespace lor
