// The print tab ("打印乐曲") and its two windows: a cancel in either ends
// the print with nothing sent and one message.
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/PageGeometry.h"
#include "dialogs/titles/PageNumberWindow.h"
#include "mainwin/MainWindow.h"
#include "mainwin/preview/PrintCommands.h"
#include "mainwin/preview/PrinterDialog.h"
#include "platform/Dialogs.h"
#include "render/PrintJob.h"
#include "tests/ScopedEnv.h"
#include "tests/WhenModal.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/platform/FakePrintQueues.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;


fs::path TestHome() { return fs::temp_directory_path() / ("lor_print_tab_home_" + std::to_string(::getpid())); }

class PrintTab : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartMainWindow();
    test::FreshScore();
    fs::remove_all(home_);
    fs::create_directories(home_);
    test::PutNote(FirstNoteColumn, 0, 1, 12);
    MainForm().show();
  }
  void TearDown() override {
    dialogs::ClearPrinterAnswers();
    fs::remove_all(home_);
  }

  void ClickPrintTab() {
    QTabBar& tabs = *MainForm().TabStrip1;
    for (int i = 0; i < tabs.count(); ++i)
      if (tabs.tabData(i).toString() == QStringLiteral("打印乐曲"))
        QTest::mouseClick(&tabs, Qt::LeftButton, Qt::NoModifier, tabs.tabRect(i).center());
  }

  const fs::path home_ = TestHome();
  test::ScopedEnv homeVariable_{"HOME", TestHome().string()};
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
      dialogs::QueuePrinterAnswer(dialogs::PrinterAnswer{"1", "乐谱打印机", {}});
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

}  // namespace
}  // namespace lor
