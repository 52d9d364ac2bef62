// A printed page holds the rows the layout window's rows-per-page choice
// asks for, in whole systems, drawn smaller where their fermatas, verses
// and ledger lines make them taller than the page: the hymn of four
// two-staff systems (eight rows) goes on one page at the eight rows a page
// every new score starts with, where its rows at their size took two
// pages of two systems; and twelve or sixteen rows a page put more systems
// on a page than eight. Printed pages are the preview's, and every page
// is drawn within its paper.
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/ProgramState.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lorstaff/render/PrintJob.h"
#include "platform/Dialogs.h"
#include "platform/RecordingSurface.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "tests/midi/SmfBytes.h"
#include "tests/render/FirstPageDrawings.h"
#include "tests/render/PreviewPage.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;

constexpr int kPaperPixelsHigh = 1123;

// The layout window's choice: the rows and the spacing they print at.
void ChooseRowsAPage(std::int32_t rows) {
  Settings[si::RowsPerPage] = static_cast<float>(rows);
  PrintOffsetY = lorstaff::PrintOffsetYForRows(rows, Settings.Int(si::PaperKind)).value_or(PrintOffsetY);
}

struct Pages {
  std::vector<std::int32_t> systems;  // systems holding music, page by page
  std::vector<double> scales;
  int lowestPixel = 0;                // of everything drawn on any page
};

Pages PagesOfTheTable() {
  Pages pages;
  for (std::int32_t page = 0; page <= LastPageHoldingMusic(); ++page) {
    pages.systems.push_back(SystemsHoldingMusic(page));
    pages.scales.push_back(PageTable[static_cast<std::size_t>(page)].scale);
  }
  return pages;
}

// Every page as the preview shows it, each on a picture of its own.
Pages Previewed() {
  Pages pages;
  for (std::int32_t page = 0;; ++page) {
    RecordingSurface picture(794, kPaperPixelsHigh);
    test::DrawPreviewPage(picture, page);
    pages.lowestPixel = std::max(pages.lowestPixel, picture.Extent().bottom);
    if (page >= LastPageHoldingMusic()) break;
  }
  const Pages table = PagesOfTheTable();
  pages.systems = table.systems;
  pages.scales = table.scales;
  return pages;
}

// Every page printed in one document; the pages sent.
int Printed(Pages& pages) {
  RecordingSurface printer(794, kPaperPixelsHigh, 15.0, true);
  int sheets = 1;
  PrintHooks = PrintJobHooks{};
  PrintHooks.AskPageOffset = [] { return true; };
  PrintHooks.ChoosePages = [](std::int32_t, PageChoice& chosen) {
    chosen.clear();
    return true;
  };
  PrintHooks.NewPage = [&] {
    pages.lowestPixel = std::max(pages.lowestPixel, printer.Extent().bottom);
    printer.ClearCalls();
    ++sheets;
  };
  PrintTarget = &printer;
  PrintKind = 1;
  EXPECT_EQ(PrintScore(), PrintOutcome::Printed);
  pages.lowestPixel = std::max(pages.lowestPixel, printer.Extent().bottom);
  PrintTarget = nullptr;
  PrintKind = 0;
  PrintHooks = PrintJobHooks{};
  const Pages table = PagesOfTheTable();
  pages.systems = table.systems;
  pages.scales = table.scales;
  return sheets;
}

void Open(const fs::path& file) {
  dialogs::ClearQueue();
  std::string error;
  ASSERT_TRUE(test::PageSession().Load(file.string(), error)) << error;
  test::PageSession().SetZoom(100, 4);
}

TEST(RowsAPage, TheHymnOfFourSystemsGoesOnOnePage) {
  Open(fs::path(LOR_SOURCE_DIR) / "tests/render/fixtures/hymn_marks.mus");
  ChooseRowsAPage(8);
  const Pages previewed = Previewed();
  EXPECT_EQ(previewed.systems, std::vector<std::int32_t>{4});
  ASSERT_EQ(previewed.scales.size(), 1u);
  EXPECT_LT(previewed.scales[0], 1.0);
  EXPECT_GT(previewed.scales[0], 0.6);
  EXPECT_LT(previewed.lowestPixel, kPaperPixelsHigh);
  Pages printed;
  EXPECT_EQ(Printed(printed), 1);
  EXPECT_EQ(printed.systems, previewed.systems);
  EXPECT_LT(printed.lowestPixel, kPaperPixelsHigh);
}

// A tune over a bass, two staves a system.
std::string Tune(int bars) {
  constexpr int kQuarter = 480;
  test::TrackEvents melody, bass;
  melody.TimeSignature(0, 4, 2).Tempo(0, 600000);
  for (int bar = 0; bar < bars; ++bar) {
    for (int beat = 0; beat < 4; ++beat) melody.Note(0, 0, 67 + (bar + beat) % 7, kQuarter);
    bass.Note(0, 1, bar % 2 == 0 ? 43 : 48, 4 * kQuarter);
  }
  melody.End();
  bass.End();
  return test::Header(1, 2, kQuarter) + melody.Chunk() + bass.Chunk();
}

// `verses` verses under the tune on every system, which stand its rows
// further apart than a page of twelve or sixteen rows sets them.
void AddVerses(int verses) {
  for (std::int32_t row = 0; row <= Settings.Int(si::LastRow); row += VoicesPerSystem()) {
    std::string text;
    for (int verse = 0; verse < verses; ++verse) {
      if (verse > 0) text += "\r\n";
      for (int syllable = 0; syllable < 32; ++syllable) text += "la ";
    }
    LyricsOfRow(row) = text;
  }
}

TEST(RowsAPage, MoreRowsAPagePutMoreSystemsOnAPage) {
  const test::TempFolder folder("lor_rows_a_page");
  const fs::path file = folder / "tune.mid";
  std::ofstream(file, std::ios::binary) << Tune(192);
  std::vector<int> sheets;
  for (const std::int32_t rows : {8, 12, 16}) {
    SCOPED_TRACE(rows);
    Open(file);
    AddVerses(3);
    ChooseRowsAPage(rows);
    const Pages previewed = Previewed();
    ASSERT_GE(previewed.systems.size(), 2u);
    // Every page but the last holds the systems the rows hold at least.
    for (std::size_t page = 0; page + 1 < previewed.systems.size(); ++page)
      EXPECT_GE(previewed.systems[page], rows / VoicesPerSystem()) << page;
    EXPECT_LT(previewed.lowestPixel, kPaperPixelsHigh);
    Pages printed;
    sheets.push_back(Printed(printed));
    EXPECT_EQ(sheets.back(), static_cast<int>(previewed.systems.size()));
    EXPECT_EQ(printed.systems, previewed.systems);
    EXPECT_EQ(printed.scales, previewed.scales);
    EXPECT_LT(printed.lowestPixel, kPaperPixelsHigh);
  }
  // Eight rows a page press their rows as close as twelve set them where
  // that saves pages.
  EXPECT_GE(sheets[0], sheets[1]);
  EXPECT_GT(sheets[1], sheets[2]);
}

// The pixel rows of the staff lines drawn on the picture (lines across
// most of its width), top down; the staves' top lines every fifth.
std::vector<double> StaffTops(const RecordingSurface& picture) {
  std::vector<double> lines;
  for (const SurfaceCall& call : picture.CallsOf("Line"))
    if (call.box.top == call.box.bottom && call.box.right - call.box.left > picture.PixelWidth() / 2)
      lines.push_back(call.box.top);
  std::sort(lines.begin(), lines.end());
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  std::vector<double> tops;
  for (std::size_t i = 0; i < lines.size(); i += 5) tops.push_back(lines[i]);
  return tops;
}

// The row spacing narrowed in the layout window never prints wider than
// the program's own, which presses the rows of a piano score to save pages,
// nor on more pages: the narrower the spacing, the closer its printed
// staves and the fewer its pages; a widened one prints as set.
TEST(RowsAPage, ANarrowedSpacingNeverPrintsWiderThanAWiderOne) {
  const test::TempFolder folder("lor_narrowed_spacing");
  const fs::path file = folder / "tune.mid";
  std::ofstream(file, std::ios::binary) << Tune(96);
  struct Printed {
    float adjust;
    double closest;  // pixels between two staves of the first page
    std::int32_t pages;
  };
  std::vector<Printed> printed;
  for (const float adjust : {-600.0f, -300.0f, 0.0f, 300.0f}) {
    SCOPED_TRACE(adjust);
    Open(file);
    Settings[si::LineSpacingAdjust] = adjust;
    RecordingSurface picture(794, kPaperPixelsHigh);
    test::DrawPreviewPage(picture, 0);
    const std::vector<double> tops = StaffTops(picture);
    ASSERT_GE(tops.size(), 4u);
    double closest = tops[1] - tops[0];
    for (std::size_t i = 1; i + 1 < tops.size(); ++i) closest = std::min(closest, tops[i + 1] - tops[i]);
    printed.push_back({adjust, closest, LastPageHoldingMusic() + 1});
  }
  for (std::size_t i = 0; i + 1 < printed.size(); ++i) {
    SCOPED_TRACE(std::to_string(printed[i].adjust) + " against " + std::to_string(printed[i + 1].adjust));
    EXPECT_LE(printed[i].closest, printed[i + 1].closest);
    EXPECT_LE(printed[i].pages, printed[i + 1].pages);
  }
  EXPECT_LT(printed[1].closest, printed[2].closest) << "narrowed by 300 twips, closer than the program's own";
}

}  // namespace
}  // namespace lor
