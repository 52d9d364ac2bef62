// The print command with a print queue the test stands in for, and with
// PDF output: the document holds exactly the score pages asked for, a job
// the queue refuses is reported, jobs are named after the score, and the
// pages are laid out for the paper chosen in the printer dialog.
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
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
#include "render/PrintJob.h"
#include "tests/platform/FakePrintQueues.h"
#include "tests/render/ReferenceScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;
using test::FakePrintQueues;

constexpr const char* kQueue = "乐谱打印机";

RenderSession& Session() {
  static RenderSession session(MusicFontFolder(fs::path(LOR_BINARY_DIR) / "fonts"));
  return session;
}

QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  process.waitForFinished();
  return QString::fromUtf8(process.readAllStandardOutput());
}

int PageCount(const fs::path& pdf) {
  const QRegularExpressionMatch pages =
      QRegularExpression(R"(Pages:\s+(\d+))").match(Run("pdfinfo", {QString::fromStdString(pdf.string())}));
  return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

// The page number printed in the footer of each page of a PDF.
std::vector<int> PrintedPageNumbers(const fs::path& pdf) {
  std::vector<int> numbers;
  const int pages = PageCount(pdf);
  for (int page = 1; page <= pages; ++page) {
    const QString text = Run("pdftotext", {"-f", QString::number(page), "-l", QString::number(page),
                                           QString::fromStdString(pdf.string()), "-"});
    const QRegularExpressionMatch number = QRegularExpression(R"(第\s*(\d+)\s*页)").match(text);
    numbers.push_back(number.hasMatch() ? number.captured(1).toInt() : 0);
  }
  return numbers;
}

// Points: the paper of the first page, and how far the text and glyphs on
// it reach to the right and down.
struct PageExtent {
  double width = 0, height = 0, right = 0, bottom = 0;
};

PageExtent ExtentOfFirstPage(const fs::path& pdf) {
  const QString box = Run("pdftotext", {"-f", "1", "-l", "1", "-bbox", QString::fromStdString(pdf.string()), "-"});
  PageExtent extent;
  const QRegularExpressionMatch page =
      QRegularExpression(R"re(<page width="([\d.]+)" height="([\d.]+)")re").match(box);
  if (page.hasMatch()) extent = {page.captured(1).toDouble(), page.captured(2).toDouble(), 0, 0};
  QRegularExpressionMatchIterator words =
      QRegularExpression(R"re(<word xMin="[\d.]+" yMin="[\d.]+" xMax="([\d.]+)" yMax="([\d.]+)")re").globalMatch(box);
  while (words.hasNext()) {
    const QRegularExpressionMatch word = words.next();
    extent.right = std::max(extent.right, word.captured(1).toDouble());
    extent.bottom = std::max(extent.bottom, word.captured(2).toDouble());
  }
  return extent;
}

class PrintQueueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable("pdftotext").isEmpty()) GTEST_SKIP() << "poppler-utils are not installed";
    home_ = fs::temp_directory_path() / ("lor_print_queue_home_" + std::to_string(::getpid()));
    fs::remove_all(home_);
    fs::create_directories(home_);
    setenv("HOME", home_.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home_ / ".config").c_str(), 1);
    Session();
    // Four pages.
    test::BuildFullPage(28);
    Settings[si::LastRow] = 27;
    Session().SetZoom(100, 4);
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    PrintPageOffset = 0;
    CurrentFileName.clear();
    queues_ = std::make_unique<FakePrintQueues>(home_ / "queue", std::vector<std::string>{kQueue});
  }
  void TearDown() override {
    queues_.reset();
    dialogs::ClearPrinterAnswers();
    CurrentFileName.clear();
    fs::remove_all(home_);
  }

  static void Answer(const std::string& pages, const std::string& queue = kQueue,
                     std::optional<PageSize> paper = std::nullopt) {
    dialogs::QueuePrinterAnswer(dialogs::PrinterAnswer{pages, queue, paper});
  }

  fs::path home_;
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

TEST_F(PrintQueueTest, AJobTheQueueRefusesIsReportedWithItsReason) {
  const std::string reason = "Destination \"乐谱打印机\" is not accepting jobs.";
  queues_->Refuse(reason);
  Answer("1");
  EXPECT_FALSE(PrintScoreToPrinter());
  const auto asked = dialogs::Asked();
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, std::string(kPrintFailedMessage) + "\n" + kQueue + "：" + reason);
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

// The queue gets the score's paper unless another was chosen; then the
// page is laid out for that paper: on Letter, shorter than A4, the footer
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
    const PageExtent page = ExtentOfFirstPage(job.copy);
    EXPECT_NEAR(page.width, c.width, 1);
    EXPECT_NEAR(page.height, c.height, 1);
    EXPECT_GT(page.bottom, page.height * 0.8) << "the footer stands at the foot";
    EXPECT_LT(page.bottom, page.height - 10) << "and on the sheet";
    EXPECT_GT(page.right, page.width * 0.8) << "the rows run across the page";
    EXPECT_LT(page.right, page.width) << "and stay on it";
  }
}

}  // namespace
}  // namespace lor
