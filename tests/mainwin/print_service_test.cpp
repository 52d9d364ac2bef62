// The print command against a real print service that the test starts
// itself (tests/platform/PrivateScheduler.h), with an A4 queue and a Letter
// queue, the default, whose jobs come out as PDF files: the pages asked for
// arrive through the program's libcups route; the toolkit's own printer
// dialog starts on the score's A4 and its page list, page set, page order
// and destination are printed as chosen; a queue that refuses jobs or is
// paused, a queue deleted and a service that stops while the dialog is
// open, are told in the program's words; and a test sends the service
// nothing unless it brings the service's queues back itself.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPageSize>
#include <QPrintDialog>
#include <QSpinBox>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/ProgramState.h"
#include "core/Settings.h"
#include "mainwin/preview/PrintCommands.h"
#include "mainwin/preview/PrinterDialog.h"
#include "platform/Dialogs.h"
#include "platform/PrintQueues.h"
#include "render/PrintJob.h"
#include "texts/MessageTexts.h"
#include "tests/WhenModal.h"
#include "tests/platform/FakePrintQueues.h"
#include "tests/mainwin/PrintingScore.h"
#include "tests/platform/PdfReading.h"
#include "tests/platform/PrivateScheduler.h"
#include "tests/render/ReferenceScores.h"
#include "tools/renderpage/RenderSession.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;
using test::PdfPageExtent;
using test::PrintedPageNumbers;

constexpr const char* kA4Queue = "ScoreA4";
constexpr const char* kLetterQueue = "ScoreLetter";

template <typename W>
W& Find(QWidget& window, const char* name) {
  W* widget = window.findChild<W*>(QString::fromLatin1(name));
  if (widget == nullptr) throw std::runtime_error(std::string("the printer dialog has no ") + name);
  return *widget;
}

class PrintServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(scheduler_.Running()) << scheduler_.Error();
    ASSERT_TRUE(scheduler_.AddQueue(kA4Queue, "A4")) << scheduler_.Error();
    ASSERT_TRUE(scheduler_.AddQueue(kLetterQueue, "Letter", true)) << scheduler_.Error();
    // Four pages.
    test::StartPrintingScore(home_, 28);
  }
  void TearDown() override {
    if (systemQueues_) SetPrintQueues(previousQueues_);
    dialogs::ClearPrinterAnswers();
  }

  // From now on the program asks the print service which queues there are,
  // as it does outside the tests.
  void UseTheServicesQueues() {
    previousQueues_ = SetPrintQueues(nullptr);
    systemQueues_ = true;
  }

  // Prints through the toolkit's printer dialog, on which `act` runs once it
  // is open; the job's output once the queue has finished it, nothing when
  // it went elsewhere.
  bool PrintInTheDialog(const std::function<void(QPrintDialog&)>& act) {
    test::WhenModal<QPrintDialog> dialog([&act](QPrintDialog& shown) {
      try {
        act(shown);
      } catch (const std::exception& missing) {
        ADD_FAILURE() << missing.what();
        shown.reject();
      }
    });
    const bool printed = PrintScoreToPrinter();
    EXPECT_TRUE(dialog.acted()) << "the printer dialog opened";
    return printed;
  }

  std::vector<int> PagesReceivedBy(const std::string& queue) {
    if (!scheduler_.WaitForCompletedJobs(queue, ++completed_[queue])) {
      ADD_FAILURE() << "the job did not come out of " << queue << ":\n" << scheduler_.Log();
      return {};
    }
    return PrintedPageNumbers(scheduler_.OutputOf(queue));
  }

  test::PrivateScheduler scheduler_;
  const test::TempFolder scratch_{"lor_print_service_home"};
  const fs::path home_ = scratch_.path();
  PrintQueues* previousQueues_ = nullptr;
  bool systemQueues_ = false;
  std::map<std::string, int> completed_;
};

TEST_F(PrintServiceTest, TheQueueReceivesExactlyThePagesAskedFor) {
  UseTheServicesQueues();
  dialogs::QueuePrinterAnswer(dialogs::PrinterAnswer{"2,4", kA4Queue, {}, {}});
  ASSERT_TRUE(PrintScoreToPrinter());
  EXPECT_EQ(PagesReceivedBy(kA4Queue), (std::vector<int>{2, 4}));
  const test::PageExtent page = PdfPageExtent(scheduler_.OutputOf(kA4Queue));
  EXPECT_NEAR(page.width, 595, 1);
  EXPECT_NEAR(page.height, 842, 1);
  EXPECT_EQ(scheduler_.JobCount(kLetterQueue), 0);
  EXPECT_TRUE(dialogs::Asked().empty());
}

// A test that installed no queues of its own prints to a PDF file, even
// with a print service and its default queue beside it; the queue gets
// nothing.
TEST_F(PrintServiceTest, ATestWithoutQueuesOfItsOwnSendsTheServiceNothing) {
  EXPECT_TRUE(CurrentPrintQueues().Names().empty());
  dialogs::QueuePrinterAnswer(std::pair{0, 3});
  ASSERT_TRUE(PrintScoreToPrinter());
  EXPECT_EQ(PrintedPageNumbers(PdfFolder() / "打印1.pdf"), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(scheduler_.JobCount(kLetterQueue), 0);
  EXPECT_EQ(scheduler_.JobCount(kA4Queue), 0);
}

// Queues a test installs stand in for the service's: a document that goes
// to no queue of theirs becomes a PDF file, though the service's default
// queue is where the toolkit's printer starts out.
TEST_F(PrintServiceTest, QueuesOfATestsOwnStandInForTheServices) {
  test::FakePrintQueues queues(home_ / "queue", {"乐谱打印机"});
  dialogs::QueuePrinterAnswer(std::pair{0, 3});
  ASSERT_TRUE(PrintScoreToPrinter());
  EXPECT_EQ(PrintedPageNumbers(PdfFolder() / "打印1.pdf"), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_TRUE(queues.jobs.empty());
  EXPECT_EQ(scheduler_.JobCount(kLetterQueue), 0);
}

// The dialog opens on the default queue, whose own paper is Letter, and
// the score's A4 is what its page set-up shows and what the job is printed
// on, whether or not the user looks at the page set-up.
TEST_F(PrintServiceTest, TheRealDialogStartsOnTheScoresPaperOnALetterQueue) {
  UseTheServicesQueues();
  for (const bool openPageSetup : {true, false}) {
    SCOPED_TRACE(openPageSetup ? "with the page set-up opened" : "straight away");
    QString destination;
    std::optional<QPageSize> shownPaper;
    ASSERT_TRUE(PrintInTheDialog([&](QPrintDialog& dialog) {
      destination = Find<QComboBox>(dialog, "printers").currentText();
      if (openPageSetup) {
        QTimer pageSetup;
        QObject::connect(&pageSetup, &QTimer::timeout, [&] {
          auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
          if (shown == nullptr || shown == &dialog) return;
          pageSetup.stop();
          shownPaper = Find<QComboBox>(*shown, "pageSizeCombo").currentData().value<QPageSize>();
          shown->accept();
        });
        pageSetup.start(5);
        Find<QAbstractButton>(dialog, "properties").click();
      }
      dialog.accept();
    }));
    EXPECT_EQ(destination.toStdString(), kLetterQueue);
    if (openPageSetup) {
      ASSERT_TRUE(shownPaper);
      EXPECT_EQ(shownPaper->id(), QPageSize::A4) << shownPaper->name().toStdString();
    }
    EXPECT_EQ(PagesReceivedBy(kLetterQueue), (std::vector<int>{1, 2, 3, 4}));
    const test::PageExtent page = PdfPageExtent(scheduler_.OutputOf(kLetterQueue));
    EXPECT_NEAR(page.width, 595, 1);
    EXPECT_NEAR(page.height, 842, 1);
  }
}

// 横向 chosen in the dialog's page set-up ("属性"): the pages are laid out
// across the turned sheet, more of them than upright, and the dialog's
// range, which ran to the last upright page, runs to the last turned page
// and prints every page of the piece.
TEST_F(PrintServiceTest, TheRealDialogOffersThePagesOfTheSheetTurnedInItsPageSetUp) {
  UseTheServicesQueues();
  int offeredUpright = 0, offeredTurned = 0, rangeEnd = 0;
  ASSERT_TRUE(PrintInTheDialog([&](QPrintDialog& dialog) {
    offeredUpright = Find<QSpinBox>(dialog, "to").maximum();
    Find<QAbstractButton>(dialog, "printRange").click();
    QTimer pageSetup;
    QObject::connect(&pageSetup, &QTimer::timeout, [&] {
      auto* shown = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (shown == nullptr || shown == &dialog) return;
      pageSetup.stop();
      Find<QAbstractButton>(*shown, "landscape").click();
      shown->accept();
    });
    pageSetup.start(5);
    Find<QAbstractButton>(dialog, "properties").click();
    offeredTurned = Find<QSpinBox>(dialog, "to").maximum();
    rangeEnd = Find<QSpinBox>(dialog, "to").value();
    dialog.accept();
  }));
  // The pages the job laid out across the turned sheet.
  const int turnedPages = LastPageHoldingMusic() + 1;
  EXPECT_EQ(offeredUpright, 4);
  EXPECT_GT(turnedPages, offeredUpright);
  EXPECT_EQ(offeredTurned, turnedPages);
  EXPECT_EQ(rangeEnd, turnedPages);
  std::vector<int> every(static_cast<std::size_t>(turnedPages));
  std::iota(every.begin(), every.end(), 1);
  EXPECT_EQ(PagesReceivedBy(kLetterQueue), every);
}

// What the user chooses in the dialog's page list, page set, "反向打印" and
// destination is what comes out.
TEST_F(PrintServiceTest, TheRealDialogsPageChoicesArePrintedAsChosen) {
  UseTheServicesQueues();
  struct Case {
    const char* name;
    const char* typed;
    bool reverse;
    const char* pageSet;  // as the dialog shows it in Chinese
    bool toPdf;
    std::vector<int> pages;
  };
  const Case cases[] = {
      {"a full-width comma", "2，4", false, "全部页面", false, {2, 4}},
      {"last page first", "1,3-4", true, "全部页面", false, {4, 3, 1}},
      {"the odd pages among those typed", "2-4", false, "奇数页面", false, {3}},
      {"a list typed before switching to a PDF file", "2,4", false, "全部页面", true, {2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool listOpenForPdf = false;
    ASSERT_TRUE(PrintInTheDialog([&](QPrintDialog& dialog) {
      Find<QAbstractButton>(dialog, "pagesRadioButton").click();
      Find<QLineEdit>(dialog, "pagesLineEdit").setText(QString::fromUtf8(c.typed));
      auto& pageSet = Find<QComboBox>(dialog, "pageSetCombo");
      pageSet.setCurrentIndex(pageSet.findText(QString::fromUtf8(c.pageSet)));
      Find<QCheckBox>(dialog, "reverse").setChecked(c.reverse);
      if (c.toPdf) {
        auto& destinations = Find<QComboBox>(dialog, "printers");
        destinations.setCurrentIndex(destinations.count() - 1);
        listOpenForPdf = Find<QLineEdit>(dialog, "pagesLineEdit").isEnabled() &&
                         Find<QAbstractButton>(dialog, "pagesRadioButton").isEnabled();
      }
      dialog.accept();
    }));
    if (c.toPdf) {
      EXPECT_TRUE(listOpenForPdf) << "the list is still in force, so it is not greyed out";
      const fs::path pdf = PdfFolder() / "打印1.pdf";
      EXPECT_EQ(PrintedPageNumbers(pdf), c.pages);
      EXPECT_EQ(scheduler_.JobCount(kLetterQueue), static_cast<int>(completed_[kLetterQueue]));
    } else {
      EXPECT_EQ(PagesReceivedBy(kLetterQueue), c.pages) << "no blank sheet, no other page";
    }
  }
}

// A list the program cannot read keeps the dialog open with a message;
// the list typed next is printed.
TEST_F(PrintServiceTest, TheRealDialogRefusesAListItCannotRead) {
  UseTheServicesQueues();
  bool stayedOpen = false;
  ASSERT_TRUE(PrintInTheDialog([&](QPrintDialog& dialog) {
    Find<QAbstractButton>(dialog, "pagesRadioButton").click();
    auto& list = Find<QLineEdit>(dialog, "pagesLineEdit");
    list.setText(QStringLiteral("abc"));
    dialog.accept();
    stayedOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
    list.setText(QStringLiteral("2 4"));
    dialog.accept();
  }));
  EXPECT_TRUE(stayedOpen);
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, MessageTexts.MsgUnreadablePages + "\nabc");
  EXPECT_EQ(PagesReceivedBy(kLetterQueue), (std::vector<int>{2, 4}));
}

// A queue set to refuse jobs and a paused one, as the service's own tools
// make them: the refusal is told in the program's words and the queue
// holds no job; the paused queue keeps the job, and the print says that it
// waits there.
TEST_F(PrintServiceTest, ARefusingOrPausedQueueIsToldInTheProgramsWords) {
  UseTheServicesQueues();
  ASSERT_TRUE(scheduler_.Refuse(kA4Queue)) << scheduler_.Error();
  dialogs::QueuePrinterAnswer(dialogs::PrinterAnswer{"1", kA4Queue, {}, {}});
  EXPECT_FALSE(PrintScoreToPrinter());
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text,
            std::string(kPrintFailedMessage) + "\n" + kA4Queue + "：" + MessageTexts.MsgPrintQueueRefuses);
  EXPECT_EQ(scheduler_.JobCount(kA4Queue), 0);

  dialogs::ClearAsked();
  ASSERT_TRUE(scheduler_.Pause(kLetterQueue)) << scheduler_.Error();
  dialogs::QueuePrinterAnswer(dialogs::PrinterAnswer{"1", kLetterQueue, {}, {}});
  EXPECT_TRUE(PrintScoreToPrinter());
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, std::string(kLetterQueue) + "：" + MessageTexts.MsgPrintQueuePaused);
  EXPECT_EQ(scheduler_.JobCount(kLetterQueue), 1);
  EXPECT_EQ(scheduler_.JobCount(kLetterQueue, true), 0) << "the job waits";
}

// The queue chosen is deleted while the dialog is open: the message names
// it and says it is no longer there, in the program's words, and the
// service keeps no job.
TEST_F(PrintServiceTest, AQueueRemovedWhileTheDialogIsOpenIsToldAsMissing) {
  UseTheServicesQueues();
  EXPECT_FALSE(PrintInTheDialog([&](QPrintDialog& dialog) {
    ASSERT_EQ(Find<QComboBox>(dialog, "printers").currentText().toStdString(), kLetterQueue);
    ASSERT_TRUE(scheduler_.RemoveQueue(kLetterQueue)) << scheduler_.Error();
    dialog.accept();
  }));
  ASSERT_FALSE(dialogs::Asked().empty());
  EXPECT_EQ(dialogs::Asked().back().text,
            std::string(kPrintFailedMessage) + "\n" + kLetterQueue + "：" + MessageTexts.MsgPrintQueueMissing);
  EXPECT_EQ(scheduler_.JobCount(kA4Queue), 0);
}

// The print service stops while the dialog is open: the message names the
// queue and says the service is not running.
TEST_F(PrintServiceTest, AServiceThatStoppedIsNamedInTheMessage) {
  UseTheServicesQueues();
  EXPECT_FALSE(PrintInTheDialog([&](QPrintDialog& dialog) {
    scheduler_.Stop();
    dialog.accept();
  }));
  ASSERT_FALSE(dialogs::Asked().empty());
  EXPECT_EQ(dialogs::Asked().back().text,
            std::string(kPrintFailedMessage) + "\n" + kLetterQueue + "：" + MessageTexts.MsgPrintServiceDown);
}

}  // namespace
}  // namespace lor
