// The print tab ("打印乐曲") and its two windows: a cancel in either ends
// the print with nothing sent and one message; and the start-up's printer
// check, which warns only when nothing can be printed at all.
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/PageGeometry.h"
#include "core/Startup.h"
#include "dialogs/titles/PageNumberWindow.h"
#include "mainwin/MainWindow.h"
#include "mainwin/preview/PrintCommands.h"
#include "mainwin/preview/PrinterDialog.h"
#include "platform/Dialogs.h"
#include "render/PrintJob.h"
#include "texts/MessageTexts.h"
#include "tests/ScopedEnv.h"
#include "tests/WhenModal.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/platform/FakePrintQueues.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;



class PrintTab : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartMainWindow();
    test::FreshScore();
    test::PutNote(FirstNoteColumn, 0, 1, 12);
    MainForm().show();
  }
  void TearDown() override {
    dialogs::ClearPrinterAnswers();
  }

  void ClickPrintTab() {
    QTabBar& tabs = *MainForm().TabStrip1;
    for (int i = 0; i < tabs.count(); ++i)
      if (tabs.tabData(i).toString() == QStringLiteral("打印乐曲"))
        QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(i).center());
  }

  const test::TempFolder scratch_{"lor_print_tab_home"};
  const fs::path home_ = scratch_.path();
  test::ScopedEnv homeVariable_{"HOME", home_.string()};
};

TEST_F(PrintTab, ACancelAtAnyStepEndsThePrintWithNothingSentAndOneMessage) {
  struct Case {
    const char* name;
    std::function<void(PageNumberWindow&)> pageNumberWindow;
    bool printerDialogAnswers;  // false: Cancel there
    bool printed;
  };
  const Case cases[] = {
      {"Cancel in the page-number window", [](PageNumberWindow& w) { w.CancelButton->click(); }, true, false},
      {"Cancel in the printer dialog", [](PageNumberWindow& w) { w.OKButton->click(); }, false, false},
      {"OK in both", [](PageNumberWindow& w) { w.OKButton->click(); }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::FakePrintQueues queues(home_ / "queue", {"乐谱打印机"});
    dialogs::ClearPrinterAnswers();
    dialogs::ClearAsked();
    if (c.printerDialogAnswers)
      dialogs::QueuePrinterAnswer(dialogs::PrinterAnswer{"1", "乐谱打印机", {}, {}});
    else
      dialogs::QueuePrinterAnswer(std::nullopt);
    test::WhenModal<PageNumberWindow> pageNumbers(c.pageNumberWindow);
    ClickPrintTab();
    EXPECT_TRUE(pageNumbers.acted()) << "the tab starts a print with the page-number window";
    EXPECT_EQ(queues.jobs.size(), c.printed ? 1u : 0u);
    const auto asked = dialogs::Asked();
    if (c.printed) {
      EXPECT_TRUE(asked.empty());
    } else {
      ASSERT_EQ(asked.size(), 1u) << "one message";
      EXPECT_EQ(asked[0].text, kPrintCancelledMessage);
    }
    if (c.name == cases[0].name) {
      EXPECT_EQ(dialogs::QueuedPrinterAnswerCount(), 1u) << "no printer dialog";
    }
  }
}

// No print queue and no folder a PDF can be written into: the one case in
// which nothing can be printed, and the only one the start warns about.
TEST_F(PrintTab, TheStartWarnsOnlyWhenNothingCanBePrinted) {
  ASSERT_TRUE(StartupHooks.TestPrinter) << "the start runs the printer check";
  // Beneath a file: no folder can be made there, whoever asks.
  const std::string nowhere = "/dev/null/lor-no-such-folder";
  struct Case {
    const char* name;
    std::vector<std::string> queues;
    bool pdfFolder;
    bool warned;
  };
  const Case cases[] = {
      {"a queue and a PDF folder", {"乐谱打印机"}, true, false},
      {"a PDF folder only", {}, true, false},
      {"a queue only", {"乐谱打印机"}, false, false},
      {"neither", {}, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::FakePrintQueues queues(home_ / "queue", c.queues);
    test::ScopedEnv home("HOME", c.pdfFolder ? home_.string() : nowhere);
    test::ScopedEnv data("LOR_DATA_DIR", c.pdfFolder ? (home_ / "data").string() : nowhere);
    dialogs::ClearAsked();
    StartupHooks.TestPrinter();
    const auto asked = dialogs::Asked();
    if (c.warned) {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].text, MessageTexts.MsgPrinterDriverAdvice);
      EXPECT_EQ(asked[0].text, "即使没有打印机,我们也建议您安装一个打印机驱动,否则,程序中可能会出现打印机错误消息!");
    } else {
      EXPECT_TRUE(asked.empty());
    }
  }
}

// The start's printer check asks the folders' permissions: it leaves no
// trace in them, not even a file made and removed again.
TEST_F(PrintTab, TheStartsPrinterCheckWritesNothing) {
  const fs::path documents = home_ / "Documents";
  fs::create_directories(documents);
  test::ScopedEnv data("LOR_DATA_DIR", (home_ / "data").string());
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(24);
  for (const fs::path& folder : {home_, documents}) fs::last_write_time(folder, longAgo);
  dialogs::ClearAsked();
  StartupHooks.TestPrinter();
  EXPECT_TRUE(dialogs::Asked().empty());
  for (const fs::path& folder : {home_, documents}) EXPECT_EQ(fs::last_write_time(folder), longAgo) << folder;
  EXPECT_TRUE(fs::is_empty(documents));
}

}  // namespace
}  // namespace lor
