#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStyle>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "mainwin/preview/PrintCommands.h"
#include "mainwin/preview/PrintPreviewWindow.h"
#include "mainwin/preview/PrinterDialog.h"
#include "platform/Dialogs.h"
#include "render/Coordinates.h"
#include "render/GifWriter.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "tests/render/ReferenceScores.h"
#include "tests/mainwin/PrintingScore.h"
#include "tests/platform/PdfReading.h"
#include "tests/render/ImageCompare.h"
#include "tools/renderpage/RenderSession.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;
using test::DifferingBlocks;
using test::PdfPageCount;

class PreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartPrintingScore(home_, 24);
    Settings[si::RelayoutRequest] = 0;
  }
  void TearDown() override {
    UnloadPrintPreview();
    PreviewHooks = PreviewWindowHooks{};
    dialogs::ClearQueue();
  }

  QImage PreviewOf(int page) {
    Settings[si::PreviewPage] = static_cast<float>(page);
    ShowPrintPreview();
    return PrintPreview()->Pic1().RetainedImage().copy();
  }

  const test::TempFolder scratch_{"lor_preview_home"};
  const fs::path home_ = scratch_.path();
};

// Three pages to PDF: one document of three pages, each showing its page
// as the preview does.
TEST_F(PreviewTest, PrintedPdfPagesMatchThePreview) {
  if (QStandardPaths::findExecutable("pdftoppm").isEmpty()) GTEST_SKIP() << "pdftoppm is not installed";
  dialogs::QueuePrinterAnswer(std::pair{0, 2});
  PrintScoreToPrinter();
  ASSERT_EQ(PageTable.size(), 3u);
  const fs::path folder = PdfFolder();
  const fs::path pdf = folder / "打印1.pdf";
  ASSERT_TRUE(fs::exists(pdf)) << pdf;
  EXPECT_EQ(PdfPageCount(pdf), 3);
  EXPECT_FALSE(fs::exists(folder / "打印2.pdf"));
  EXPECT_EQ(dialogs::Asked().back().text, "已经保留到" + pdf.string());
  std::vector<QImage> printedPages, previews;
  for (int page = 0; page < 3; ++page) {
    const fs::path png = home_ / ("page" + std::to_string(page));
    const QString number = QString::number(page + 1);
    QProcess::execute("pdftoppm", {"-r", "96", "-png", "-singlefile", "-f", number, "-l", number,
                                   QString::fromStdString(pdf.string()), QString::fromStdString(png.string())});
    const QImage printed(QString::fromStdString(png.string() + ".png"));
    ASSERT_FALSE(printed.isNull());
    const QImage preview = PreviewOf(page);
    printedPages.push_back(printed);
    previews.push_back(preview);
  }
  // The same page differs in under 4 % of the blocks (font rasterising at
  // two resolutions); a neighbouring page in about 7 %.
  for (int page = 0; page < 3; ++page) {
    const double same = DifferingBlocks(previews[page], printedPages[page]);
    EXPECT_LT(same, 0.05) << "page " << page;
    for (int other = 0; other < 3; ++other) {
      if (other == page) continue;
      EXPECT_LT(same, DifferingBlocks(previews[page], printedPages[other])) << page << "/" << other;
    }
  }
}

// A one-page song in a score with free rows after it: one PDF of one page,
// named in the message.
TEST_F(PreviewTest, OnePageSongPrintsOnePdfOfOnePage) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "pdfinfo is not installed";
  test::BuildFullPage(4);
  Settings[si::LastRow] = 47;
  dialogs::QueuePrinterAnswer(std::pair{0, 5});
  ASSERT_TRUE(PrintScoreToPrinter());
  const fs::path pdf = PdfFolder() / "打印1.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(PdfPageCount(pdf), 1);
  EXPECT_FALSE(fs::exists(PdfFolder() / "打印2.pdf"));
  EXPECT_EQ(dialogs::Asked().back().text, "已经保留到" + pdf.string());
}

// A new score has bar lines on every row: its free rows make no page of
// their own, and the PDF takes the score's name.
TEST_F(PreviewTest, ANewScoresOnePageOfMusicPrintsAsOnePdfPageNamedAfterTheScore) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "pdfinfo is not installed";
  test::BuildFullPage(4);
  Settings[si::LastRow] = 47;
  if (ScoreGrid.RowHi() < 47) ScoreGrid.ResizeRows(47);
  for (int row = 4; row <= 47; ++row) ScoreGrid.At(FirstNoteColumn + 16, kSlotBarLine, row).SymbolCode = kCodeBarLine;
  CurrentFileName = (home_ / "小星星.mus").string();
  dialogs::QueuePrinterAnswer(std::pair{0, 5});
  ASSERT_TRUE(PrintScoreToPrinter());
  CurrentFileName.clear();
  const fs::path pdf = PdfFolder() / "小星星.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(PdfPageCount(pdf), 1);
  EXPECT_EQ(dialogs::Asked().back().text, "已经保留到" + pdf.string());
}

TEST_F(PreviewTest, GifOfAPreviewedPageHoldsItsPixels) {
  const QImage preview = PreviewOf(1).convertToFormat(QImage::Format_RGB32);
  const fs::path gif = home_ / "page.gif";
  ASSERT_TRUE(SaveGIF(PrintPreview()->Pic1().Image(), gif));
  const QImage decoded = QImage(QString::fromStdString(gif.string())).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(decoded, preview);
}

// The window with its title bar fits on the screen, however tall the page.
TEST_F(PreviewTest, WindowWithItsTitleBarFitsOnTheScreen) {
  ShowPrintPreview();
  PrintPreviewWindow& window = *PrintPreview();
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
  EXPECT_GT(window.Pic1().PixelHeight(), area.height()) << "a page taller than the screen";
  EXPECT_LE(window.height() + titleBar, area.height());
  EXPECT_GE(window.y() - titleBar, area.y());
  EXPECT_LE(window.y() + window.height(), area.y() + area.height());
}

// The page buttons step through the pages printing makes and no further:
// the tall piano piece's twenty rows take three pages by their height, its
// chords keeping their room where the pages press their rows, and the
// third holds the last system.
TEST_F(PreviewTest, PageButtonsStepThroughThePagesPrintingMakes) {
  if (QStandardPaths::findExecutable("pdfinfo").isEmpty()) GTEST_SKIP() << "pdfinfo is not installed";
  test::BuildTallPiano(10);
  Settings[si::RowsPerPage] = 8;
  ShowPrintPreview();
  PrintPreviewWindow& window = *PrintPreview();
  EXPECT_EQ(Settings[si::PreviewPage], 0);
  window.PreviousPage();
  EXPECT_EQ(Settings[si::PreviewPage], 0);
  for (int press = 0; press < 4; ++press) window.NextPage();
  EXPECT_EQ(Settings[si::PreviewPage], 2);
  ASSERT_EQ(PageTable.size(), 3u);
  EXPECT_EQ(PageTable[2].lastRow, 20) << "the last page shows the last system";
  EXPECT_EQ(PageTable[2].firstRow % 2, 0) << "and the whole of it";
  EXPECT_EQ(PrintTarget, &window.Pic1());
  EXPECT_EQ(PrintMode, 0);
  dialogs::QueuePrinterAnswer(dialogs::PrinterAnswer{});
  ASSERT_TRUE(PrintScoreToPrinter());
  EXPECT_EQ(PdfPageCount(PdfFolder() / "打印1.pdf"), 3);
}

TEST_F(PreviewTest, ClosingReturnsToTheTopOfTheScore) {
  int shown = 0;
  PreviewHooks.ShowMainWindow = [&shown] { ++shown; };
  Settings[si::FirstShownRow] = 8;
  ShowPrintPreview();
  PrintPreview()->NextPage();
  EXPECT_EQ(Settings[si::FirstShownRow], 8);
  PrintPreview()->ReturnToScore();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Settings[si::FirstShownRow], 0);
  EXPECT_EQ(Settings[si::PreviewPage], 0);
}

TEST_F(PreviewTest, PicturePrintsOnlyWhenTheDialogIsAccepted) {
  ShowPrintPreview();
  dialogs::QueuePrinterAnswer(std::nullopt);
  PrintPreview()->PrintPicture();
  dialogs::QueuePrinterAnswer(std::nullopt);
  PrintPreview()->PrintPages();
  EXPECT_FALSE(fs::exists(PdfFolder() / "打印1.pdf"));
  EXPECT_EQ(dialogs::QueuedPrinterAnswerCount(), 0u);

  dialogs::QueuePrinterAnswer(std::pair{0, 0});
  PrintPreview()->PrintPicture();
  EXPECT_TRUE(fs::exists(PdfFolder() / "打印1.pdf"));
  EXPECT_EQ(dialogs::Asked().back().text, "已经保留到" + (PdfFolder() / "打印1.pdf").string());
}

// "万能打印" on Letter, shorter than the A4 page: the page comes out whole,
// its foot (the page number and the notice lines under it) on the sheet,
// and drawn at the printer's resolution, its text as text rather than the
// pixels of a picture.
TEST_F(PreviewTest, UniversalPrintPutsTheWholePageOnTheSheetAtThePrintersResolution) {
  ShowPrintPreview();
  dialogs::QueuePrinterAnswer(dialogs::PrinterAnswer{"", "", PageSize{12240, 15840}, {}});
  PrintPreview()->PrintPicture();
  const fs::path pdf = PdfFolder() / "打印1.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  const QString text = test::PdfPageText(pdf, 1);
  EXPECT_TRUE(text.contains(QStringLiteral("第1页"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("页码与文件标题可在"))) << "the last notice line";
  const test::PageExtent page = test::PdfPageExtent(pdf);
  EXPECT_NEAR(page.width, 612, 1);
  EXPECT_NEAR(page.height, 792, 1);
  EXPECT_GT(page.bottom, page.height * 0.85) << "the foot stands at the foot";
  EXPECT_LT(page.bottom, page.height - 14) << "and on the sheet, clear of its edge";
  EXPECT_LT(page.right, page.width);
}

}  // namespace
}  // namespace lor
