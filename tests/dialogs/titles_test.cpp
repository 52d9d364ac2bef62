// The titles window, the page-number window before printing, the about
// window and the news items that replace the tips of the day.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoreHooks.h"
#include "core/ProgramState.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "dialogs/titles/AboutWindow.h"
#include "dialogs/titles/PageNumberWindow.h"
#include "dialogs/titles/SplashPicture.h"
#include "dialogs/titles/TitleWindowHooks.h"
#include "dialogs/titles/TitlesWindow.h"
#include "platform/Dialogs.h"
#include "platform/RecordingSurface.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "tests/WhenModal.h"
#include "tests/dialogs/TitlesFixture.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::CentredOnScreen;
using test::Contains;
using test::PrintedTexts;
using TitleWindows = test::TitleWindowsTest;

// The offset is the number at the start of the text, and whatever follows is ignored: "12页" gives
// 12, and "2e" gives 2 because its exponent has no digits. Text without a leading number gives 0.
// Halves go to the even neighbour, so 2.5 becomes 2 and 3.5 becomes 4. Results are held within
// plus and minus 1,000,000,000, which keeps them inside 32 bits.
TEST(PageOffsetText, LeadingNumberRoundedHalfToEven) {
  struct Case { const char* text; std::int32_t offset; };
  const Case cases[] = {
      {"10", 10}, {"2.5", 2}, {"3.5", 4}, {"12页", 12}, {"7abc", 7}, {"", 0}, {"abc", 0},
      {"  -3", -3}, {"+4", 4}, {"1e2", 100}, {"2e", 2}, {".", 0}, {"0.4", 0}, {"-", 0},
      {"99999999999999", 1'000'000'000}, {"-1e300", -1'000'000'000},
  };
  for (const Case& c : cases) EXPECT_EQ(PageOffsetFromText(QString::fromUtf8(c.text)), c.offset) << c.text;
}

TEST_F(TitleWindows, PageNumberWindowLoadsItsTextsAndKeepsTheOffsetUntilEdited) {
  // A value other than 0 shows that opening the window writes nothing: the box starts at "0" while
  // the offset stays 5.
  PrintPageOffset = 5;
  PageNumberWindow window;
  EXPECT_EQ(window.windowTitle(), "指定页码");
  EXPECT_EQ(window.Label1->text(), "指定打印页码（默认为0）如要将多曲打印为一连续页码可用此选项");
  EXPECT_EQ(window.OKButton->text(), "确定");
  EXPECT_EQ(window.CancelButton->text(), "取消");
  EXPECT_EQ(window.Text1->text(), "0");
  EXPECT_EQ(PrintPageOffset, 5);
  EXPECT_GE(window.width(), 402);
}

TEST_F(TitleWindows, PageNumberWindowButtonsAndClosing) {
  struct Case {
    const char* typed;
    std::function<void(PageNumberWindow&)> close;
    std::int32_t offset;
  };
  const Case cases[] = {
      {"10", [](PageNumberWindow& w) { w.OKButton->click(); }, 10},
      {"3.5", [](PageNumberWindow& w) { QTest::keyClick(w.Text1, Qt::Key_Return); }, 4},
      {"10", [](PageNumberWindow& w) { w.CancelButton->click(); }, 0},
      {"10", [](PageNumberWindow& w) { QTest::keyClick(w.Text1, Qt::Key_Escape); }, 0},
      // The close button keeps what the last edit left.
      {"7", [](PageNumberWindow& w) { w.close(); }, 7},
  };
  for (const Case& c : cases) {
    // No case expects 99, so a path that failed to write the offset would show up here. Cancel and
    // Escape write 0; they neither restore this value nor keep the number typed.
    PrintPageOffset = 99;
    test::WhenModal<PageNumberWindow> answer([&c](PageNumberWindow& w) {
      // Selecting first makes the typed text replace the initial "0". Real key clicks are used so
      // that the edit handler runs as it does for a user, which the close-box case depends on.
      w.Text1->selectAll();
      QTest::keyClicks(w.Text1, c.typed);
      c.close(w);
    });
    Show指定页码(nullptr);
    EXPECT_TRUE(answer.acted());
    EXPECT_EQ(PrintPageOffset, c.offset) << c.typed;
  }
}

// The page-number window comes first; OK goes on to the printer dialog
// with the offset typed, while Cancel or the close box ends the print
// there: no printer dialog, nothing printed, one message.
TEST_F(TitleWindows, PrintJobAsksForTheFirstPageNumberAndACancelEndsIt) {
  // Connects the page-number window to the print job. The other print hooks are replaced below, so
  // the job runs to its end without a real printer dialog.
  InstallTitleWindowHooks();
  RecordingSurface printer(800, 1100, 15.0, true);
  PrintTarget = &printer;
  PrintKind = 1;
  Settings[si::LayoutOptions + 5] = 0;
  int printerDialogs = 0;
  // Counts its calls and picks page 1 alone. The count tells whether the job got past the
  // page-number window.
  PrintHooks.ChoosePages = [&printerDialogs](std::int32_t, PageChoice& pages) {
    ++printerDialogs;
    pages = {{1, 1}};
    return true;
  };
  std::vector<std::string> pages;
  // Gathers the page-number lines when the job ends; `rfind(..., 0) == 0` is a starts-with test.
  // The recorded calls are then cleared, or the next case would collect this one's texts again.
  PrintHooks.EndDoc = [&] {
    for (const std::string& text : PrintedTexts(printer))
      if (text.rfind(" 第", 0) == 0) pages.push_back(text);
    printer.ClearCalls();
    return true;
  };
  struct Case {
    const char* name;
    std::function<void(PageNumberWindow&)> answer;
    PrintOutcome outcome;
    std::vector<std::string> pages;
  };
  // Typing 10 and printing page 1 gives " 第11页": the offset is added to the page's own number.
  // Both ways of giving up expect no page line at all.
  const Case cases[] = {
      {"OK", [](PageNumberWindow& w) { w.Text1->setText("10"), w.OKButton->click(); }, PrintOutcome::Printed,
       {" 第11页"}},
      {"Cancel", [](PageNumberWindow& w) { w.CancelButton->click(); }, PrintOutcome::Cancelled, {}},
      {"close box", [](PageNumberWindow& w) { w.close(); }, PrintOutcome::Cancelled, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    printerDialogs = 0;
    pages.clear();
    dialogs::ClearAsked();
    test::WhenModal<PageNumberWindow> answer(c.answer);
    EXPECT_EQ(PrintScore(), c.outcome);
    EXPECT_TRUE(answer.acted());
    EXPECT_EQ(pages, c.pages);
    EXPECT_EQ(printerDialogs, c.outcome == PrintOutcome::Printed ? 1 : 0) << "the printer dialog";
    const auto asked = dialogs::Asked();
    if (c.outcome == PrintOutcome::Cancelled) {
      ASSERT_EQ(asked.size(), 1u);
      EXPECT_EQ(asked[0].text, kPrintCancelledMessage);
    } else {
      EXPECT_TRUE(asked.empty());
    }
  }
  // The hooks are global and two of them hold references to locals of this test, so they must be
  // gone before it returns. The same goes for PrintTarget, which points to the local surface.
  PrintHooks.AskPageOffset = nullptr;
  PrintHooks.ChoosePages = nullptr;
  PrintHooks.EndDoc = nullptr;
  PrintTarget = nullptr;
  PrintKind = 0;
  PrintPageOffset = 0;
}

// Sends the click to the child under the point, as a real mouse would, with the position converted
// to that child's coordinates. Where no child lies there, the window itself gets it.
void ClickAt(QWidget& window, QPoint at) {
  QWidget* target = window.childAt(at);
  if (target == nullptr) target = &window;
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(&window, at));
}

TEST_F(TitleWindows, AboutWindowLooksAsDesignedAndClosesOnItsBackgroundAndName) {
  {
    AboutWindow window;
    EXPECT_EQ(window.windowTitle(), "关于Lorvane");
    EXPECT_EQ(window.Label6->text(), "Lorvane");
    EXPECT_EQ(window.Label7->text(), "2005简谱专业版");
    EXPECT_FALSE(window.Label14->text().isEmpty());
    EXPECT_EQ(window.size(), QSize(376, 352));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    // Placed by design; a box grows only to fit its text.
    EXPECT_EQ(window.Label6->pos(), QPoint(74, 58));
    EXPECT_GE(window.Label6->width(), 267);
    EXPECT_TRUE(window.Label6->font().bold());
    EXPECT_TRUE(CentredOnScreen(window));
  }
  struct Case { const char* where; std::function<QPoint(AboutWindow&)> point; };
  const Case closing[] = {
      {"background", [](AboutWindow&) { return QPoint(5, 340); }},
      {"Label6", [](AboutWindow& w) { return w.Label6->geometry().center(); }},
      {"Label7", [](AboutWindow& w) { return w.Label7->geometry().center(); }},
  };
  for (const Case& c : closing) {
    // Each round first clicks the version line, which must leave the window open, and then the
    // spot under test. The modal call returns only if that second click closes the window.
    bool stillOpenAfterVersionClick = false;
    test::WhenModal<AboutWindow> answer([&](AboutWindow& w) {
      ClickAt(w, w.Label14->geometry().center());
      stillOpenAfterVersionClick = w.isVisible();
      ClickAt(w, c.point(w));
    });
    ShowAboutWindow(nullptr);
    EXPECT_TRUE(answer.acted()) << c.where;
    EXPECT_TRUE(stillOpenAfterVersionClick) << c.where;
  }
}

TEST_F(TitleWindows, AboutWindowShowsATextWiderThanItsBoxWhole) {
  AboutWindow window;
  const QString longer = window.Label11->text().repeated(6);
  window.Label11->setText(longer);
  // Confirms the starting point: setting the text alone has not widened the box yet. The growth is
  // checked after grab(), which renders the window without showing it.
  ASSERT_GT(window.Label11->sizeHint().width(), window.Label11->width()) << "the text must outgrow its box";
  window.grab();
  EXPECT_GE(window.Label11->width(), window.Label11->sizeHint().width());
  EXPECT_EQ(window.Label11->pos(), QPoint(82, 324)) << "the box grows from its designed place";
}

TEST_F(TitleWindows, SplashShowsItsStoredPictureUntilWhatItIsDrawnFromChanges) {
  const std::filesystem::path file = test::DataFolder() / "splash-picture-test.png";
  std::filesystem::remove(file);
  AboutWindow drawn;
  // The key stands for what the picture is drawn from. Two untouched windows give equal keys,
  // while another version text or text colour gives a different one, and a stored picture is shown
  // only for its own key.
  const QString key = SplashPictureKey(drawn);
  EXPECT_FALSE(ShowStoredSplashPicture(drawn, file, key)) << "nothing stored yet";
  const QImage look = drawn.grab().toImage();
  StoreSplashPicture(drawn, file, key);

  AboutWindow later;
  ASSERT_EQ(SplashPictureKey(later), key);
  ASSERT_TRUE(ShowStoredSplashPicture(later, file, key));
  EXPECT_TRUE(later.ShowsPicture());
  // An image read back from a file may use another pixel format, so it is converted before the
  // pixels are compared.
  EXPECT_EQ(later.grab().toImage().convertToFormat(look.format()), look);
  EXPECT_EQ(later.Label6->geometry(), drawn.Label6->geometry()) << "the name's box as it grew";

  // Clicks act as on the drawn window: the version line keeps it open,
  // the background closes it.
  later.show();
  ClickAt(later, later.Label14->geometry().center());
  EXPECT_TRUE(later.isVisible());
  ClickAt(later, QPoint(5, 340));
  EXPECT_FALSE(later.isVisible());

  AboutWindow changed;
  changed.Label14->setText("V2.0");
  EXPECT_NE(SplashPictureKey(changed), key);
  EXPECT_FALSE(ShowStoredSplashPicture(changed, file, SplashPictureKey(changed)));
  AboutWindow darker;
  QPalette palette = darker.palette();
  palette.setColor(QPalette::WindowText, Qt::darkRed);
  darker.setPalette(palette);
  EXPECT_NE(SplashPictureKey(darker), key) << "the texts' colour is part of the picture";

  // An empty file, plain text and a bare PNG signature with no image after it. The key is the
  // matching one, so the refusal comes from the file's contents alone.
  for (const char* damage : {"", "not a picture", "\x89PNG\r\n\x1a\n"}) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damage;
    AboutWindow again;
    EXPECT_FALSE(ShowStoredSplashPicture(again, file, key)) << damage;
    EXPECT_FALSE(again.ShowsPicture());
  }
  std::filesystem::remove(file);
}

// Hidden top-level windows are in Qt's list too, so visibility is checked; a splash that was
// closed but not yet deleted is passed over.
AboutWindow* ShownAboutWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (auto* about = dynamic_cast<AboutWindow*>(widget); about && about->isVisible()) return about;
  return nullptr;
}

TEST_F(TitleWindows, SplashStandsUntilTheMainWindowIsUpOrItIsClicked) {
  const StartupHookSet saved = StartupHooks;
  InstallAboutSplash();
  StartupHooks.ShowSplash();
  AboutWindow* splash = ShownAboutWindow();
  ASSERT_NE(splash, nullptr);
  // A modal splash would hold up the start-up that it is meant to cover.
  EXPECT_FALSE(splash->isModal());
  StartupHooks.HideSplash();
  // Deletions asked for with deleteLater wait for an event loop, and none runs here, so they are
  // delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ShownAboutWindow(), nullptr);

  // Clicked away first: hiding it later is harmless.
  StartupHooks.ShowSplash();
  splash = ShownAboutWindow();
  ASSERT_NE(splash, nullptr);
  ClickAt(*splash, QPoint(5, 340));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(ShownAboutWindow(), nullptr);
  // By now the user's click has already closed the splash, so hiding has to cope with a window
  // that is gone.
  StartupHooks.HideSplash();
  StartupHooks = saved;
}

}  // namespace
}  // namespace lor
