// A Lorstaff page printed to PDF looks like its preview: the same staves,
// clefs and notes in the same places, on the paper the layout chose.
#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <numeric>
#include <string>
#include <unistd.h>

#include "core/Helpers.h"
#include "core/ScoreCell.h"
#include "core/ScoreTables.h"
#include "dialogs/layout/LayoutSlots.h"
#include "lorstaff/render/FixedCodeGifWriter.h"
#include "lorstaff/render/OutputDevice.h"
#include "platform/Folders.h"
#include "platform/RecordingSurface.h"
#include "platform/qt/MusicFonts.h"
#include "platform/qt/PrinterSurface.h"
#include "platform/qt/QtApplication.h"
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "render/VisibleRows.h"
#include "render/staff/StaffGlyphs.h"
#include "tests/lorstaff/core/staff_score_support.h"
#include "tests/platform/PdfReading.h"
#include "tests/render/ImageCompare.h"

namespace lor {
namespace {

namespace fs = std::filesystem;
using test::DifferingBlocks;

// Prints a sixteen-row score through the real print job and checks the result as pixels, page
// numbers or recorded drawing calls. The print job finds its surface, its mode and its printer
// callbacks in globals, so a test sets PrintTarget, PrintKind and PrintHooks before calling
// PrintScore. Printing also fills PageTable, which the tests read afterwards for the number of
// pages and their rows. Previews go through the same PrintScore with another kind, which makes the
// two comparable.
class StaffPdfTest : public StaffScoreTest {
 protected:
  void SetUp() override {
    // The application object has to exist before fonts are registered, as Qt's font database
    // depends on it.
    EnsureApplication();
    MapChineseFaces();
    RegisterMusicFonts(FontFolder());
    StaffScoreTest::SetUp();
    ResetVoiceNotation(2);
    Settings[si::VoiceCount] = 1;
    // Rows 0 to 15 at eight a page make two upright pages.
    Settings[si::LastRow] = 15;
    Settings[si::RowsPerPage] = 8;
    FontScale = 1.0f;
    SetPaperKind(0);
    PrintHooks = PrintJobHooks{};
    RebuildVisibleRowMap();
    // The page redraw runs with the main window's canvas, as in the program.
    lorstaff::MainCanvas = &canvas_;
    // A scale on every row, so each page has notes of its own.
    for (int row = 0; row <= 15; ++row)
      for (int c = 3; c <= 10; ++c) {
        // The slot runs from 27 down to 19 and shifts by one with each row: at c = 3 row 0 gets
        // slot 24, row 1 slot 23 and row 8 slot 25, so the first rows of the two pages differ.
        ScoreCell& cell = ScoreGrid.At(c * 4, 27 - (c + row) % 9, row);
        cell.SymbolCode = kCodeStaffNote;
        cell.ValueCode = 12;
        ScoreGrid.At(c * 4, kSlotOccupancy, row).SymbolCode += 1;
      }
  }
  // The globals may still point to the canvas, to a test's local surface or to hooks that captured
  // a local printer, above all when an assertion left the test early. They are cleared here so
  // that nothing later follows them.
  void TearDown() override {
    lorstaff::MainCanvas = nullptr;
    PrintHooks = PrintJobHooks{};
    PrintTarget = nullptr;
    PrintKind = 0;
    StaffScoreTest::TearDown();
  }

  // Draws one page, counted from 0, into a picture of A4 size at 96 dots per inch. It overwrites
  // PrintKind and PreviewPage and leaves PrintTarget null, so a test that prints afterwards must
  // set them again.
  QImage Preview(int page) {
    QtSurface picture(794, 1123);
    picture.SetAutoRedraw(true);
    picture.Cls();
    PrintTarget = &picture;
    PrintKind = 4;
    Settings[si::PreviewPage] = static_cast<float>(page);
    EXPECT_EQ(PrintScore(), PrintOutcome::Printed);
    PrintTarget = nullptr;
    return picture.RetainedImage().copy();
  }

  QtSurface canvas_{800, 600};
};

TEST_F(StaffPdfTest, PrintedPagesMatchTheirPreviews) {
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
  PrinterSurface printer(dir_, true);
  // Accepts the dialog and leaves the page choice as it was handed over.
  PrintHooks.ChoosePages = [](std::int32_t, PageChoice&) { return true; };
  PrintHooks.SetPaperSize = [&printer](double w, double h) { printer.SetPaperSize(w, h); };
  PrintHooks.NewPage = [&printer] { printer.NewPage(); };
  PrintHooks.EndDoc = [&printer] { return printer.EndDoc(); };
  PrintTarget = &printer;
  PrintKind = 1;
  ASSERT_EQ(PrintScore(), PrintOutcome::Printed);
  PrintTarget = nullptr;
  const int pages = static_cast<int>(PageTable.size());
  // With a single page the comparison between different pages below would check nothing.
  ASSERT_GE(pages, 2);
  ASSERT_FALSE(printer.LastPdf().empty());

  std::vector<QImage> printed, previews;
  for (int page = 0; page < pages; ++page) {
    const fs::path png = dir_ / ("page" + std::to_string(page));
    const QString number = QString::number(page + 1);
    // The tool counts pages from 1, and -singlefile keeps it from adding a page number to the file
    // name, so the picture is found at the given name plus ".png". The resolution of 96 gives it
    // the preview's size.
    QProcess::execute("pdftoppm", {"-r", "96", "-png", "-singlefile", "-f", number, "-l", number,
                                   QString::fromStdString(printer.LastPdf().string()),
                                   QString::fromStdString(png.string())});
    const QImage image(QString::fromStdString(png.string() + ".png"));
    ASSERT_FALSE(image.isNull()) << page;
    // A4 at 96 dots per inch.
    EXPECT_NEAR(image.width(), 794, 2);
    EXPECT_NEAR(image.height(), 1123, 2);
    printed.push_back(image);
    previews.push_back(Preview(page));
  }
  for (int page = 0; page < pages; ++page) {
    // Measures how far the page is from its own preview; lower is closer.
    const double same = DifferingBlocks(previews[page], printed[page]);
    EXPECT_LT(same, 0.05) << "page " << page;
    for (int other = 0; other < pages; ++other) {
      if (other != page) {
        // Pages of staves look much alike, so a low difference alone could also come from the
        // wrong page. Each preview must be nearer to its own print than to any other.
        EXPECT_LT(same, DifferingBlocks(previews[page], printed[other])) << page << "/" << other;
      }
    }
  }
}

// 横向 chosen in the printer dialog: the staves are laid out across the
// landscape sheet, not the portrait page shrunk onto its left, and the
// pages are cut again at the sheet's height, each with its number.
TEST_F(StaffPdfTest, ALandscapeSheetTakesStavesLaidOutAcrossIt) {
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
  PrinterSurface printer(dir_, true);
  PrintHooks.SetPaperSize = [&printer](double w, double h) { printer.SetPaperSize(w, h); };
  // The user turns the sheet in the printer dialog.
  PrintHooks.ChoosePages = [&printer](std::int32_t, PageChoice&) {
    // A4 on its side in twips: at 15 to a pixel, 16838 by 11906 gives the 1123 by 794 pixels
    // expected below.
    printer.SetPaperSize(16838, 11906);
    return true;
  };
  // Reports the size the dialog hook has just set, which is how the print job learns that the
  // sheet was turned.
  PrintHooks.ChosenPaper = [&printer] {
    const auto [width, height] = printer.PaperSize();
    return PageSize{static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)};
  };
  PrintHooks.SetDrawingScale = [&printer](double scale) { printer.SetDrawingScale(scale); };
  PrintHooks.NewPage = [&printer] { printer.NewPage(); };
  PrintHooks.EndDoc = [&printer] { return printer.EndDoc(); };
  PrintTarget = &printer;
  PrintKind = 1;
  ASSERT_EQ(PrintScore(), PrintOutcome::Printed);
  PrintTarget = nullptr;
  const int pages = static_cast<int>(PageTable.size());
  EXPECT_GT(pages, 2) << "upright, eight rows a page take two pages";
  // The rows end at index 15, so 16 shows that the last page reaches the end of the score after
  // the pages were cut again.
  EXPECT_EQ(PageTable.back().lastRow, 16);
  ASSERT_FALSE(printer.LastPdf().empty());
  std::vector<int> numbers(static_cast<std::size_t>(pages));
  // Three pages, for instance, give 1, 2, 3: no number may be missing, repeated or out of order.
  std::iota(numbers.begin(), numbers.end(), 1);
  EXPECT_EQ(test::PrintedPageNumbers(printer.LastPdf()), numbers);
  for (int page = 0; page < pages; ++page) {
    const fs::path png = dir_ / ("landscape" + std::to_string(page));
    const QString number = QString::number(page + 1);
    QProcess::execute("pdftoppm", {"-r", "96", "-png", "-singlefile", "-f", number, "-l", number,
                                   QString::fromStdString(printer.LastPdf().string()),
                                   QString::fromStdString(png.string())});
    // Grey at one byte a pixel lets the scan below index a line directly by x.
    const QImage image = QImage(QString::fromStdString(png.string() + ".png")).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(image.isNull()) << page;
    EXPECT_NEAR(image.width(), 1123, 2);
    EXPECT_NEAR(image.height(), 794, 2);
    // The longest dark run across the sheet: a staff line.
    int longest = 0;
    for (int y = 0; y < image.height(); ++y) {
      const uchar* line = image.constScanLine(y);
      for (int x = 0, run = 0; x < image.width(); ++x) {
        // A light pixel sets the run back to 0, so broken marks such as a row of notes cannot add
        // up to a long one.
        run = line[x] < 128 ? run + 1 : 0;
        longest = std::max(longest, run);
      }
    }
    // 0.8 of 1123 pixels is about 898. An upright page shrunk to the sheet's height would be only
    // about 561 wide, so its staves could not reach that.
    EXPECT_GT(longest, image.width() * 0.8) << "page " << page << ": the staves run across the sheet";
  }
}

// A staff printed without notes keeps its clef, as the screen shows it:
// the printed page holds no bare staves.
TEST_F(StaffPdfTest, RowsWithoutNotesKeepTheirClefInThePreview) {
  // Row 0 keeps its notes, so the page mixes a filled staff with empty ones.
  for (int row = 1; row <= 15; ++row) ScoreGrid.ClearRow(row);
  // Records the drawing calls instead of painting, so clefs can be counted by their glyph rather
  // than searched for in pixels.
  RecordingSurface page(794, 1123);
  PrintTarget = &page;
  PrintKind = 4;
  Settings[si::PreviewPage] = 0;
  ASSERT_EQ(PrintScore(), PrintOutcome::Printed);
  PrintTarget = nullptr;
  int clefs = 0;
  for (const SurfaceCall& call : page.CallsOf("TextOutA"))
    if (call.args[2] == staff_glyph::kTrebleClef) ++clefs;
  EXPECT_EQ(clefs, PageTable[0].rowCount) << "one clef on every row of the page";
}

TEST_F(StaffPdfTest, AGifOfAPreviewedPageHoldsItsPixels) {
  const QImage preview = Preview(1).convertToFormat(QImage::Format_RGB32);
  PixelImage pixels{preview.width(), preview.height(), {}};
  // Row by row from the top, left to right, the order in which the pixel list is filled for the
  // writer.
  for (int y = 0; y < preview.height(); ++y)
    for (int x = 0; x < preview.width(); ++x) pixels.pixels.push_back(preview.pixel(x, y));
  const fs::path gif = dir_ / "page.gif";
  ASSERT_TRUE(lorstaff::SaveGIF(pixels, gif));
  // Compared exactly: a colour moved to a near palette entry would already fail.
  EXPECT_EQ(QImage(QString::fromStdString(gif.string()), "gif").convertToFormat(QImage::Format_RGB32), preview);
}

}  // namespace
}  // namespace lor
