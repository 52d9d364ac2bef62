// The printer surface: printer geometry and PDF output when no printer is
// installed (forced here, so a machine with a printer prints nothing).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/qt/PrinterSurface.h"
#include "platform/qt/QtApplication.h"
#include "tests/platform/FakePrintQueues.h"
#include "tests/TempFolder.h"

namespace lor {
namespace {

class PrinterFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    EnsureApplication();
  }

  int FileCount() const {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++n;
    return n;
  }

  const test::TempFolder scratch{"lor_printer_test"};
  const std::filesystem::path folder = scratch.path();
};

TEST_F(PrinterFixture, PdfPrinterHasItsOwnPixelSize) {
  PrinterSurface printer(folder, true);
  EXPECT_TRUE(printer.WritesPdf());
  EXPECT_TRUE(printer.IsPrinterDC());
  EXPECT_EQ(printer.PrintQuality(), 600);
  EXPECT_DOUBLE_EQ(printer.TwipsPerPixelX(), 2.4);
  EXPECT_DOUBLE_EQ(printer.TwipsPerPixelY(), 2.4);
  // An A4 printable area is somewhat under 8.27 × 11.69 inches.
  EXPECT_GT(printer.ScaleWidth(), 10000);
  EXPECT_LT(printer.ScaleWidth(), 8.27 * 1440 + 1);
  EXPECT_GT(printer.ScaleHeight(), printer.ScaleWidth());
  printer.SetOrientation(2);
  EXPECT_EQ(printer.Orientation(), 2);
  EXPECT_GT(printer.ScaleWidth(), printer.ScaleHeight());
}

TEST_F(PrinterFixture, EachDocumentBecomesItsOwnPdfFile) {
  PrinterSurface printer(folder, true);
  for (int page = 0; page < 2; ++page) {
    printer.SetFontName("宋体");
    printer.SetFontSize(12);
    printer.SetCurrentX(1440);
    printer.SetCurrentY(1440);
    printer.Print(" 第1页");
    printer.Line(1440, 2000, 5000, 2000);
    printer.Circle(3000, 4000, 500, std::nullopt, 0.785375, 2.356125);
    printer.ExtCreatePen(6);
    printer.MoveToEx(600, 600);
    printer.LineTo(1200, 600);
    printer.PolyBezier({{600, 900}, {700, 800}, {900, 800}, {1000, 900}});
    printer.TextOutA(600, 1200, 'A');
    ASSERT_TRUE(printer.EndDoc());
    ASSERT_FALSE(printer.LastPdf().empty());
    EXPECT_EQ(printer.LastPdf().parent_path(), folder);
  }
  EXPECT_EQ(printer.LastPdf().filename().string(), "打印2.pdf");
  EXPECT_EQ(FileCount(), 2);  // no temporary file left behind
  std::ifstream in(printer.LastPdf(), std::ios::binary);
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
}

// The printer dialog shows the proposed file; what the user settles on
// there is the file written and reported, not a cancel.
TEST_F(PrinterFixture, ThePdfIsProposedUnderAPlainNameAndWrittenWhereTheUserChose) {
  PrinterSurface printer(folder, true, "小星星");
  EXPECT_EQ(printer.Printer().outputFileName().toStdString(), (folder / "小星星.pdf").string());
  printer.Line(1440, 1440, 2880, 2880);
  ASSERT_TRUE(printer.EndDoc());
  EXPECT_EQ(printer.LastPdf(), folder / "小星星.pdf");
  EXPECT_EQ(printer.Printer().outputFileName().toStdString(), (folder / "小星星1.pdf").string())
      << "the next document does not overwrite the first";

  const std::filesystem::path chosen = folder / "我的乐谱.pdf";
  printer.Printer().setOutputFileName(QString::fromStdString(chosen.string()));
  printer.Line(1440, 1440, 2880, 2880);
  ASSERT_TRUE(printer.EndDoc());
  EXPECT_EQ(printer.LastPdf(), chosen);
  EXPECT_GT(std::filesystem::file_size(chosen), 0u);
  EXPECT_EQ(FileCount(), 2);
}

TEST_F(PrinterFixture, TwoPagesInOneDocument) {
  PrinterSurface printer(folder, true);
  printer.Line(1440, 1440, 2880, 2880);
  printer.NewPage();
  printer.Line(1440, 1440, 2880, 2880);
  ASSERT_TRUE(printer.EndDoc());
  std::ifstream in(printer.LastPdf(), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::size_t pages = 0;
  for (std::size_t at = bytes.find("/Type /Page\n"); at != std::string::npos;
       at = bytes.find("/Type /Page\n", at + 1)) {
    ++pages;
  }
  EXPECT_EQ(pages, 2u);
}

TEST_F(PrinterFixture, EmptyOrAbandonedDocumentsLeaveNoFile) {
  {
    PrinterSurface printer(folder, true);
    EXPECT_TRUE(printer.EndDoc());
    EXPECT_TRUE(printer.LastPdf().empty());
    printer.Line(0, 0, 1440, 1440);
    printer.KillDoc();
    printer.Line(0, 0, 1440, 1440);
  }  // destroyed with a document open: abandoned
  EXPECT_EQ(FileCount(), 0);
}

TEST_F(PrinterFixture, UnwritableFolderFailsTheDocument) {
  PrinterSurface printer(folder / "missing", true);
  printer.Line(0, 0, 1440, 1440);
  EXPECT_FALSE(printer.EndDoc());
  EXPECT_TRUE(printer.LastPdf().empty());
}

// A document for a print queue is drawn into a spool file and handed to
// the queue under the job's name with the printer's paper; the spool file
// goes with it. A queue that refuses the job fails the document and the
// printer says which queue and why.
TEST_F(PrinterFixture, ADocumentForAQueueIsHandedToItAndARefusalFailsIt) {
  test::FakePrintQueues queues(folder / "queue", {"乐谱打印机"});
  PrinterSurface printer(folder, true);
  printer.SetJobName("小星星");
  printer.SetPaperSize(12240, 15840);
  printer.SendToQueue("乐谱打印机");
  EXPECT_FALSE(printer.WritesPdf());
  printer.Line(1440, 1440, 2880, 2880);
  ASSERT_TRUE(printer.EndDoc());
  ASSERT_EQ(queues.jobs.size(), 1u);
  const test::FakePrintQueues::Job& job = queues.jobs[0];
  EXPECT_EQ(job.request.queue, "乐谱打印机");
  EXPECT_EQ(job.request.title, "小星星");
  EXPECT_EQ(test::FakePrintQueues::Option(job, "media"), "Letter");
  EXPECT_EQ(test::FakePrintQueues::Option(job, "copies"), "(none)");
  EXPECT_FALSE(std::filesystem::exists(job.request.document)) << "the spool file is gone";
  std::ifstream in(job.copy, std::ios::binary);
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  EXPECT_EQ(printer.LastJob(), 1);
  EXPECT_TRUE(printer.LastPdf().empty());

  queues.Refuse("Destination \"乐谱打印机\" is not accepting jobs.");
  printer.Line(1440, 1440, 2880, 2880);
  EXPECT_FALSE(printer.EndDoc());
  EXPECT_EQ(printer.FailureDetail(), "乐谱打印机：Destination \"乐谱打印机\" is not accepting jobs.");
  EXPECT_EQ(queues.jobs.size(), 1u);
  EXPECT_EQ(FileCount(), 1) << "only the queue's own folder: no PDF beside it";
}

// A document for a queue is spooled in a folder of its printer's own that
// only the user may enter, not under a name in the shared temporary folder
// that someone else could have chosen first; the folder goes with the
// printer.
TEST_F(PrinterFixture, SpoolFilesLiveInAPrivateFolderThatGoesWithThePrinter) {
  test::FakePrintQueues queues(folder / "queue", {"乐谱打印机"});
  std::vector<std::filesystem::path> spoolFolders;
  for (int printerNumber = 0; printerNumber < 2; ++printerNumber) {
    PrinterSurface printer(folder, true);
    printer.SendToQueue("乐谱打印机");
    printer.Line(1440, 1440, 2880, 2880);
    ASSERT_TRUE(printer.EndDoc());
    const std::filesystem::path spool = queues.jobs.back().request.document.parent_path();
    EXPECT_NE(spool, std::filesystem::temp_directory_path());
    ASSERT_TRUE(std::filesystem::is_directory(spool));
    const auto others = std::filesystem::perms::group_all | std::filesystem::perms::others_all;
    EXPECT_EQ(std::filesystem::status(spool).permissions() & others, std::filesystem::perms::none);
    spoolFolders.push_back(spool);
  }
  EXPECT_NE(spoolFolders[0], spoolFolders[1]);
  for (const auto& spool : spoolFolders) EXPECT_FALSE(std::filesystem::exists(spool)) << spool;
}

TEST_F(PrinterFixture, PaperHasNoPictureToReadBack) {
  PrinterSurface printer(folder, true);
  EXPECT_EQ(printer.Image().width, 0);
  EXPECT_FALSE(printer.SaveBmp(folder / "x.bmp"));
}

}  // namespace
}  // namespace lor
