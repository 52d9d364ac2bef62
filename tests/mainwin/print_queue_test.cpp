// The print command with a print queue the test stands in for, and with
// PDF output: the document holds exactly the score pages asked for, in the
// set and order asked for, a page list that cannot be read prints nothing
// and says so, a job the queue refuses or keeps waiting is told in the
// program's words, jobs are named after the score, and the pages are put
// whole on the paper chosen in the printer dialog.
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/ProgramState.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "dialogs/wizard/WizardTitles.h"
#include "mainwin/preview/PrintCommands.h"
#include "mainwin/preview/PrinterDialog.h"
#include "platform/Dialogs.h"
#include "platform/PrintQueues.h"
#include "render/PrintJob.h"
#include "texts/MessageTexts.h"
#include "tests/platform/FakePrintQueues.h"
#include "tests/mainwin/PrintingScore.h"
#include "tests/platform/PdfReading.h"
#include "tests/render/ReferenceScores.h"
#include "tools/renderpage/RenderSession.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;
using test::FakePrintQueues;
using test::PdfPageCount;
using test::PdfPageExtent;
using test::PrintedPageNumbers;

constexpr const char* kQueue = "乐谱打印机";

class PrintQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils are not installed";
    // Four pages.
    test::StartPrintingScore(home_, 28);
    queues_ = std::make_unique<FakePrintQueues>(home_ / "queue", std::vector<std::string>{kQueue});
  }
  void TearDown() override {
    queues_.reset();
    dialogs::ClearPrinterAnswers();
    CurrentFileName.clear();
  }

  static void Answer(const std::string& pages, const std::string& queue = kQueue,
                     std::optional<PageSize> paper = std::nullopt, PageOrder order = {}) {
    dialogs::QueuePrinterAnswer(dialogs::PrinterAnswer{pages, queue, paper, order});
  }

  const test::TempFolder scratch_{"lor_print_queue_home"};
  const fs::path home_ = scratch_.path();
  std::unique_ptr<FakePrintQueues> queues_;
};

TEST_F(PrintQueueTest, TheDocumentHoldsExactlyTheScorePagesAskedFor) {
  struct Case {
    const char* typed;
    std::vector<int> pages;
  };
  const Case cases[] = {
      {"2,4", {2, 4}},        // a list
      {"2-3", {2, 3}},        // a range
      {"1,3-4", {1, 3, 4}},   // a list with a range
      {"3-9", {3, 4}},        // a range running past the last page
      {"4,2", {2, 4}},        // in the order of the pages
      {"", {1, 2, 3, 4}},     // every page
      // As a Chinese input method types a list: full-width and ideographic
      // commas, blanks, full-width digits and dashes.
      {"2，4", {2, 4}},
      {"2、4", {2, 4}},
      {"2 4", {2, 4}},
      {"2　4", {2, 4}},
      {"１，３－４", {1, 3, 4}},
      {" 1 - 2 ，4 ", {1, 2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Answer(c.typed);
    ASSERT_TRUE(PrintScoreToPrinter());
    ASSERT_FALSE(queues_->jobs.empty());
    const FakePrintQueues::Job& job = queues_->jobs.back();
    EXPECT_EQ(job.request.queue, kQueue);
    EXPECT_EQ(PrintedPageNumbers(job.copy), c.pages);
    EXPECT_EQ(FakePrintQueues::Option(job, "page-ranges"), "(none)") << "the queue takes the whole document";
  }
  EXPECT_TRUE(dialogs::Asked().empty()) << "a job the queue took needs no word";
}

// The page set and "反向打印" of the dialog pick and order the pages the
// queue receives: the odd or even pages among those asked for and nothing
// else, last page first when asked.
TEST_F(PrintQueueTest, ThePagesComeInTheSetAndOrderAsked) {
  struct Case {
    const char* typed;
    PageOrder order;
    std::vector<int> pages;
  };
  const Case cases[] = {
      {"1,3-4", {PageParity::All, true}, {4, 3, 1}},
      {"2-4", {PageParity::Odd, false}, {3}},
      {"2-4", {PageParity::Even, false}, {2, 4}},
      {"", {PageParity::Odd, true}, {3, 1}},
      {"", {PageParity::Even, true}, {4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Answer(c.typed, kQueue, std::nullopt, c.order);
    ASSERT_TRUE(PrintScoreToPrinter());
    EXPECT_EQ(PrintedPageNumbers(queues_->jobs.back().copy), c.pages);
  }
  // A PDF takes them the same way.
  Answer("1-4", "", std::nullopt, {PageParity::Odd, true});
  ASSERT_TRUE(PrintScoreToPrinter());
  EXPECT_EQ(PrintedPageNumbers(PdfFolder() / "打印1.pdf"), (std::vector<int>{3, 1}));
}

// A list that cannot be read prints nothing: the dialog says so, and the
// user's next try is taken; closing the dialog then is a cancel.
TEST_F(PrintQueueTest, AListThatCannotBeReadPrintsNothingAndSaysSo) {
  for (const char* typed : {"abc", "0", "3-1", "2,x", "1-"}) {
    SCOPED_TRACE(typed);
    dialogs::ClearAsked();
    Answer(typed);
    dialogs::QueuePrinterAnswer(std::nullopt);
    EXPECT_FALSE(PrintScoreToPrinter());
    EXPECT_TRUE(queues_->jobs.empty());
    const auto asked = dialogs::Asked();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].text, MessageTexts.MsgUnreadablePages + "\n" + typed);
    EXPECT_EQ(asked[1].text, kPrintCancelledMessage);
  }
  dialogs::ClearAsked();
  Answer("abc");
  Answer("2,4");
  ASSERT_TRUE(PrintScoreToPrinter());
  ASSERT_EQ(queues_->jobs.size(), 1u);
  EXPECT_EQ(PrintedPageNumbers(queues_->jobs[0].copy), (std::vector<int>{2, 4}));
  ASSERT_EQ(dialogs::Asked().size(), 1u);
}

// Without a queue the PDF file holds the same pages, and says where it went.
TEST_F(PrintQueueTest, APdfHoldsThePagesAskedForToo) {
  Answer("2,4", "");
  ASSERT_TRUE(PrintScoreToPrinter());
  const fs::path pdf = PdfFolder() / "打印1.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(PrintedPageNumbers(pdf), (std::vector<int>{2, 4}));
  EXPECT_TRUE(queues_->jobs.empty());
  EXPECT_EQ(dialogs::Asked().back().text, "已经保留到" + pdf.string());
}

TEST_F(PrintQueueTest, PagesAfterTheLastPrintNothingAndSaySo) {
  Answer("5,7-8");
  EXPECT_FALSE(PrintScoreToPrinter());
  EXPECT_TRUE(queues_->jobs.empty());
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, kPrintNoPagesMessage);
}

// A job the queue does not take is reported with the cause in the
// program's words; only a cause it does not know is told in the print
// service's own.
TEST_F(PrintQueueTest, AJobTheQueueRefusesIsReportedWithItsCause) {
  struct Case {
    QueueProblem problem;
    const char* words;
    std::string said;
  };
  const Case cases[] = {
      {QueueProblem::NotAccepting, "Destination \"乐谱打印机\" is not accepting jobs.",
       MessageTexts.MsgPrintQueueRefuses},
      {QueueProblem::NoSuchQueue, "The printer or class does not exist.", MessageTexts.MsgPrintQueueMissing},
      {QueueProblem::NotAllowed, "Forbidden", MessageTexts.MsgPrintQueueForbidden},
      {QueueProblem::Other, "Printer busy", MessageTexts.MsgPrintQueueAnswer + "Printer busy"},
  };
  for (const Case& c : cases) {
    dialogs::ClearAsked();
    queues_->Refuse(c.words, c.problem);
    Answer("1");
    EXPECT_FALSE(PrintScoreToPrinter());
    const auto asked = dialogs::Asked();
    ASSERT_EQ(asked.size(), 1u) << c.words;
    EXPECT_EQ(asked[0].text, std::string(kPrintFailedMessage) + "\n" + kQueue + "：" + c.said);
  }
}

// A paused queue takes the job and keeps it: the print says so, and says
// nothing when the queue prints at once.
TEST_F(PrintQueueTest, APausedQueueSaysTheJobWaits) {
  Answer("1");
  ASSERT_TRUE(PrintScoreToPrinter());
  EXPECT_TRUE(dialogs::Asked().empty());
  queues_->Pause();
  Answer("1");
  ASSERT_TRUE(PrintScoreToPrinter());
  EXPECT_EQ(queues_->jobs.size(), 2u);
  const auto asked = dialogs::Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, std::string(kQueue) + "：" + MessageTexts.MsgPrintQueuePaused);
}

TEST_F(PrintQueueTest, JobsAreNamedAfterTheScoreOrItsFile) {
  struct Case {
    std::string title, file, job;
  };
  const Case cases[] = {
      {"小星星", "/乐谱/歌.mjp", "小星星"},
      {"", "/乐谱/歌.mjp", "歌"},
      {kUnsetScoreTitle, "/乐谱/歌.mjp", "歌"},
      {"", "", kUnsetScoreTitle},
  };
  for (const Case& c : cases) {
    ScoreTitle = c.title;
    CurrentFileName = c.file;
    Answer("1");
    ASSERT_TRUE(PrintScoreToPrinter());
    EXPECT_EQ(queues_->jobs.back().request.title, c.job) << c.title << " / " << c.file;
  }
}

// The queue gets the score's paper unless another was chosen; then each
// page goes on that paper whole: on Letter, shorter than A4, the footer
// stays on the sheet, and A5 takes the page shrunk to its width.
TEST_F(PrintQueueTest, ThePagesAreLaidOutForThePaperChosen) {
  struct Case {
    const char* name;
    std::optional<PageSize> paper;
    const char* media;
    double width, height;  // points
  };
  const Case cases[] = {
      {"the score's", std::nullopt, "A4", 595, 842},
      {"Letter", PageSize{12240, 15840}, "Letter", 612, 792},
      {"A5", PageSize{8391, 11906}, "A5", 420, 595},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Answer("1", kQueue, c.paper);
    ASSERT_TRUE(PrintScoreToPrinter());
    const FakePrintQueues::Job& job = queues_->jobs.back();
    EXPECT_EQ(FakePrintQueues::Option(job, "media"), c.media);
    const test::PageExtent page = PdfPageExtent(job.copy);
    EXPECT_NEAR(page.width, c.width, 1);
    EXPECT_NEAR(page.height, c.height, 1);
    EXPECT_GT(page.bottom, page.height * 0.8) << "the footer stands at the foot";
    EXPECT_LT(page.bottom, page.height - 10) << "and on the sheet";
    EXPECT_GT(page.right, page.width * 0.8) << "the rows run across the page";
    EXPECT_LT(page.right, page.width) << "and stay on it";
  }
}

// 横向 chosen in the printer dialog for the portrait score: the pages are
// laid out on the landscape sheet, not the portrait page shrunk onto its
// left: the rows run across the sheet, the footer stands at its foot, and
// every row is printed once, on more pages than upright.
TEST_F(PrintQueueTest, ALandscapeSheetTakesPagesLaidOutAcrossIt) {
  const auto syllables = [](const fs::path& pdf) {
    return test::RunPoppler("pdftotext", {QString::fromStdString(pdf.string()), "-"}).count(QStringLiteral("啦"));
  };
  Answer("");
  ASSERT_TRUE(PrintScoreToPrinter());
  const fs::path upright = queues_->jobs.back().copy;
  Answer("", kQueue, PageSize{16838, 11906});
  ASSERT_TRUE(PrintScoreToPrinter());
  const FakePrintQueues::Job& job = queues_->jobs.back();
  EXPECT_EQ(FakePrintQueues::Option(job, "media"), "A4");
  const int pages = PdfPageCount(job.copy);
  EXPECT_GT(pages, PdfPageCount(upright));
  for (int page = 1; page <= pages; ++page) {
    SCOPED_TRACE(page);
    const test::PageExtent extent = PdfPageExtent(job.copy, page);
    EXPECT_NEAR(extent.width, 842, 1);
    EXPECT_NEAR(extent.height, 595, 1);
    EXPECT_GT(extent.right, extent.width * 0.85) << "the rows run across the sheet";
    EXPECT_LT(extent.right, extent.width);
    EXPECT_GT(extent.bottom, extent.height * 0.85) << "the footer stands at the foot";
    EXPECT_LT(extent.bottom, extent.height - 10);
  }
  std::vector<int> numbers(static_cast<std::size_t>(pages));
  std::iota(numbers.begin(), numbers.end(), 1);
  EXPECT_EQ(PrintedPageNumbers(job.copy), numbers);
  EXPECT_EQ(syllables(job.copy), syllables(upright)) << "every row once";
}

// The pages typed on Letter are the score's pages as the dialog offered
// and the preview shows them: the fourth is the fourth, whole, and there is
// no fifth.
TEST_F(PrintQueueTest, OnAnotherPaperThePagesTypedAreThePagesThatComeOut) {
  Answer("");
  ASSERT_TRUE(PrintScoreToPrinter());
  const fs::path a4 = queues_->jobs.back().copy;
  Answer("", kQueue, PageSize{12240, 15840});
  ASSERT_TRUE(PrintScoreToPrinter());
  const fs::path letter = queues_->jobs.back().copy;
  EXPECT_EQ(PrintedPageNumbers(letter), (std::vector<int>{1, 2, 3, 4}));
  const QStringList letterPages = test::PdfPagesText(letter), a4Pages = test::PdfPagesText(a4);
  ASSERT_EQ(letterPages.size(), 4);
  ASSERT_EQ(a4Pages.size(), 4);
  // The same text page by page; the text reader may part the syllables of
  // a lyric line into words differently on the shrunk page.
  const auto unspaced = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))).toStdString(); };
  for (int page = 0; page < 4; ++page)
    EXPECT_EQ(unspaced(letterPages[page]), unspaced(a4Pages[page])) << "page " << page + 1;

  dialogs::ClearAsked();
  Answer("5", kQueue, PageSize{12240, 15840});
  EXPECT_FALSE(PrintScoreToPrinter());
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, kPrintNoPagesMessage);
}

}  // namespace
}  // namespace lor
