/*
 * Drives the key, jump-route and text windows the way a user does: a tool key or a click on the
 * score opens a window, buttons in it are pressed, and the result is read from the grid,
 * CurrentDegree or the route string. A modal window blocks the call that opens it, so its answer
 * is queued beforehand and runs inside the window's own event loop. The jump window is modeless
 * when its tool opens it, and tests then act on it directly, but modal when an ending asks for a
 * route. The last test starts the main window, which stays for the rest of the program.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "core/PageGeometry.h"
#include "dialogs/keytext/JumpRouteParts.h"
#include "dialogs/keytext/JumpRouteWindow.h"
#include "dialogs/keytext/KeyChoiceWindow.h"
#include "dialogs/keytext/KeyTextHooks.h"
#include "dialogs/keytext/TextEntryWindow.h"
#include "mainwin/MainWindow.h"
#include "marks/KeyPlacement.h"
#include "platform/qt/PictureBox.h"
#include "platform/qt/QtApplication.h"
#include "render/RedrawState.h"
#include "tests/edit/PlaceFixture.h"
#include "tests/mainwin/MainWindowFixture.h"

namespace lor {
namespace {

// Runs `step` on the modal window of type W as soon as it shows; `step`
// ends the showing itself (a button or the close box).
template <typename W>
void WhenShown(std::function<void(W&)> step) {
  // A zero timer fires as soon as an event loop runs, which is the modal window's own loop when
  // this is called just before the showing. The step is copied into the timer's function because
  // WhenShown returns before it runs.
  QTimer::singleShot(0, [step] {
    auto* window = dynamic_cast<W*>(QApplication::activeModalWidget());
    if (window == nullptr) {
      ADD_FAILURE() << "the window was not shown modally";
      // Closes whatever modal window did appear, so that a wrong window fails the test instead of
      // blocking it for good.
      if (QWidget* other = QApplication::activeModalWidget()) other->close();
      return;
    }
    step(*window);
  });
}

// Compares the whole caption, inner spaces included, and gives null when no button matches.
QPushButton* ButtonCaptioned(QWidget& window, const QString& caption) {
  for (QPushButton* button : window.findChildren<QPushButton*>())
    if (button->text() == caption) return button;
  return nullptr;
}

// A numbered score with the three windows connected to the editor.
class KeyTextTest : public PlaceTest {
 protected:
  void SetUp() override {
    EnsureApplication();
    PlaceTest::SetUp();
    InstallKeyTextHooks();
    // Sends this hook straight to PlaceKeySignature, with column, slot and row passed on
    // unchanged.
    PlaceUi.ConvertVoiceToPercussion = [](int column, int slot, int row) { PlaceKeySignature(column, slot, row); };
    RedrawNotationKind = 1;
    Settings[si::ConvertKeyFromDialog] = 0;
    Settings[si::KeyOffsetPlus2] = 2;
    JumpRouteChoices.Clear();
  }
  void TearDown() override {
    // The jump window is modeless and a test may leave it open, so it is deleted here, before the
    // base class takes down the score. Deleting a null text window does nothing.
    if (JumpRouteWindow* jump = Open设置跳转()) delete jump;
    delete LoadedTextEntryWindow();
    PlaceTest::TearDown();
  }

  // Shows the key window through the key-signature tool, presses the keys
  // named and closes it with "确   定" or the close box.
  static void ChooseKeys(const std::vector<const char*>& captions, bool confirm) {
    WhenShown<KeyChoiceWindow>([captions, confirm](KeyChoiceWindow& window) {
      for (const char* caption : captions) {
        QPushButton* button = ButtonCaptioned(window, QString::fromUtf8(caption));
        ASSERT_NE(button, nullptr) << caption;
        button->click();
      }
      if (confirm) {
        window.Command2->click();
      } else {
        window.close();
      }
    });
    // Opens the key window and returns only once it is closed, which is why the answer is queued
    // above.
    Key(42);
  }

  // Places a text object at (column, 20) with the text window answered by `step`.
  static void PlaceTextObject(int column, std::function<void(TextEntryWindow&)> step) {
    // Queued before the click, since the text window opens within it and holds it up until the
    // step has answered.
    WhenShown<TextEntryWindow>(std::move(step));
    Key(76);
    Click(column, 20);
  }
};

TEST_F(KeyTextTest, KeyWindowHandsOnTheLastKeyPressedHoweverItCloses) {
  struct Case {
    std::vector<const char*> pressed;
    bool confirm;
    int key;
  };
  // The last button pressed counts, so G followed by D gives 4, and no button at all gives 2, the
  // starting key. Captions that sound alike share a number: bC and B give 1, #F and bG give 8, #C
  // and bD give 3.
  const Case cases[] = {
      {{"1=bB"}, false, 0},        {{"1=G", "1=D"}, true, 4}, {{}, false, 2},          {{}, true, 2},
      {{"1=bC"}, true, 1},         {{"1=B"}, true, 1},        {{"1=#F"}, true, 8},     {{"1=bG"}, false, 8},
      {{"1=#C", "1=bD"}, true, 3}, {{"1=A"}, true, 11},       {{"1=F", "1=C"}, true, 2}, {{"1=bE"}, true, 5},
  };
  for (const Case& c : cases) {
    // 99 is not among the expected keys, so a window that wrote nothing would show up, even in the
    // cases without a press.
    CurrentDegree = 99;
    ChooseKeys(c.pressed, c.confirm);
    EXPECT_EQ(CurrentDegree, c.key) << (c.pressed.empty() ? "none" : c.pressed.back()) << " confirm " << c.confirm;
    EXPECT_EQ(Settings.Int(si::KeyOffsetPlus2), 2) << "live entry keeps its key";
  }
}

TEST_F(KeyTextTest, KeyWindowCarriesItsTextsAndStartsAtCEachTime) {
  ChooseKeys({"1=E"}, true);
  ASSERT_EQ(CurrentDegree, 6);
  bool checked = false;
  // The flag proves that the step ran. The showing before ended on 6, so a ChosenKey of 2 here
  // cannot be a leftover.
  WhenShown<KeyChoiceWindow>([&checked](KeyChoiceWindow& window) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("选择调性"));
    EXPECT_EQ(window.Command2->text(), QStringLiteral("确   定"));
    EXPECT_EQ(window.ChosenKey, 2);
    checked = true;
    window.Command2->click();
  });
  Key(42);
  EXPECT_TRUE(checked);
  EXPECT_EQ(CurrentDegree, 2) << "a new showing starts at C";
}

TEST_F(KeyTextTest, ChosenKeyIsPlacedByTheNextClick) {
  ChooseKeys({"1=bA"}, true);
  Click(5, 20);
  bool found = false;
  // The click is in slot 20 but the marker goes to slot 5, and it is searched for over columns 2
  // to 9 rather than expected in the clicked column.
  for (int column = 2; column < 10; ++column) {
    const ScoreCell& cell = At(column, 5);
    if (cell.SymbolCode != 19) continue;
    found = true;
    EXPECT_EQ(cell.DegreeBit, 10);
  }
  EXPECT_TRUE(found) << "no key marker placed";
}

// With ConvertKeyFromDialog set, the two results swap roles: the chosen key goes to KeyOffsetPlus2
// and CurrentDegree keeps its 7. The close box hands the key on here as well.
TEST_F(KeyTextTest, KeyWindowFeedsTheKeyboardConversionWhenItAsks) {
  Settings[si::ConvertKeyFromDialog] = 1;
  CurrentDegree = 7;
  WhenShown<KeyChoiceWindow>([](KeyChoiceWindow& window) {
    ButtonCaptioned(window, QStringLiteral("1=D"))->click();
    window.close();
  });
  ShowKeyChoiceWindow(nullptr);
  EXPECT_EQ(Settings.Int(si::KeyOffsetPlus2), 4);
  EXPECT_EQ(CurrentDegree, 7);
}

// Clicks the digit buttons of the open jump window: {row, digit} pairs.
void ClickDigits(JumpRouteWindow& window, const std::vector<std::pair<int, int>>& clicks) {
  // The buttons lie in one array, nine to a row for the digits 0 to 8: {1, 7} is button 16 and {3,
  // 8} is button 35.
  for (auto [row, digit] : clicks) window.Command1[static_cast<std::size_t>(9 * row + digit)]->click();
}

TEST_F(KeyTextTest, JumpRouteListsEachChosenDigitWithADot) {
  struct Case {
    std::vector<std::pair<int, int>> clicks;
    std::string route;
  };
  // A row holds one digit, and a later click replaces it: 3 then 5 in row 0 gives "5.". Rows
  // without a choice are left out, so digits in rows 0 and 2 give "2.5.". A 0 is a real choice and
  // gives "0.".
  const Case cases[] = {
      {{{0, 3}, {0, 5}}, "5."},
      {{{0, 1}, {1, 2}, {2, 0}, {3, 4}}, "1.2.0.4."},
      {{{1, 7}}, "7."},
      {{{0, 2}, {2, 5}}, "2.5."},
      {{{3, 8}, {3, 0}}, "0."},
      {{}, ""},
  };
  for (const Case& c : cases) {
    Key(74);
    JumpRouteWindow* window = Open设置跳转();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isModal()) << "the score stays clickable";
    ClickDigits(*window, c.clicks);
    window->Command2->click();
    // Gives pending window events a turn before the window is looked up again. The route is read
    // after that, so it must outlive the window.
    QApplication::processEvents();
    EXPECT_EQ(Open设置跳转(), nullptr) << "确 定 closes the window";
    EXPECT_EQ(跳转rt(), c.route) << "after " << c.clicks.size() << " clicks";
  }
}

// The window says what its rows and digits are, in full: the text over the
// rows fits its box and the rows' labels fit beside the digits.
TEST_F(KeyTextTest, JumpWindowSaysWhatItsRowsAndDigitsMean) {
  Key(74);
  JumpRouteWindow& window = *Open设置跳转();
  EXPECT_EQ(window.windowTitle(), QStringLiteral("设置跳转"));
  EXPECT_EQ(window.Command2->text(), QStringLiteral("确 定"));
  EXPECT_EQ(window.Label1[2]->text(), QStringLiteral("第3个"));
  EXPECT_EQ(window.Command1[9 * 3 + 8]->text(), QStringLiteral("8"));
  ASSERT_NE(window.Label2, nullptr);
  EXPECT_TRUE(window.Label2->isVisible());
  EXPECT_TRUE(window.Label2->text().contains(QStringLiteral("第几遍演奏")));
  // Asks how tall the text becomes when wrapped at the label's present width; more than the
  // label's height would hide its last lines.
  EXPECT_LE(window.Label2->heightForWidth(window.Label2->width()), window.Label2->height()) << "the text is cut off";
  EXPECT_LE(window.Label2->geometry().bottom(), window.Label1[0]->geometry().top());
  for (QLabel* label : window.Label1) {
    EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
    EXPECT_LE(label->geometry().right(), window.Command1[0]->geometry().left());
  }
  EXPECT_LE(window.Command2->geometry().bottom(), window.height());
}

TEST_F(KeyTextTest, EveryActivationAndShowingStartsTheRouteAfresh) {
  Key(74);
  ClickDigits(*Open设置跳转(), {{0, 4}});
  Open设置跳转()->Command2->click();
  ASSERT_EQ(跳转rt(), "4.");

  Key(74);
  EXPECT_EQ(跳转rt(), "") << "showing again clears the last route";
  JumpRouteWindow& window = *Open设置跳转();
  ClickDigits(window, {{0, 1}, {1, 2}});
  QEvent activate(QEvent::WindowActivate);
  // sendEvent delivers the activation at once, between the two groups of clicks. The 1 and 2
  // chosen before it are dropped, and only the 6 from row 2 is left.
  QApplication::sendEvent(&window, &activate);
  ClickDigits(window, {{2, 6}});
  window.Command2->click();
  EXPECT_EQ(跳转rt(), "6.") << "choices before the activation are gone";

  Key(74);
  ClickDigits(*Open设置跳转(), {{0, 3}});
  Open设置跳转()->close();
  QApplication::processEvents();
  EXPECT_EQ(Open设置跳转(), nullptr);
  EXPECT_EQ(跳转rt(), "") << "the close box builds nothing";
}

// An ending takes the route chosen for it in the window, with "确 定"
// pressed or not; a click without a route asks for it in the window and
// places nothing: the next two clicks place the ending, when a route was
// chosen.
TEST_F(KeyTextTest, EndingsCarryTheRouteChosenForThem) {
  // An empty `chosen` means that the first click on the score is expected to ask. `answered` and
  // `answerConfirmed` matter only then.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> chosen;
    bool confirmed;
    std::vector<std::pair<int, int>> answered;  // in the window that asks
    bool answerConfirmed;
    std::string route;
  };
  const Case cases[] = {
      {"chosen, the window left open", {{0, 2}, {2, 5}}, false, {}, false, "2.5."},
      {"chosen and confirmed", {{0, 1}}, true, {}, false, "1."},
      {"asked and answered", {}, false, {{1, 2}}, true, "2."},
      {"asked, digits chosen, then the close box", {}, false, {{0, 3}}, false, ""},
      {"asked, nothing chosen", {}, false, {}, true, ""},
  };
  int column = 8;
  for (const Case& c : cases) {
    Key(74);
    QApplication::processEvents();  // the window's activation, which clears the choices
    ClickDigits(*Open设置跳转(), c.chosen);
    if (c.confirmed) Open设置跳转()->Command2->click();
    bool asked = false;
    // The answer is queued only when the click should open the modal window. Otherwise the timer
    // would find no such window and report a failure.
    if (c.chosen.empty())
      WhenShown<JumpRouteWindow>([&](JumpRouteWindow& window) {
        asked = true;
        QApplication::processEvents();  // its activation
        ClickDigits(window, c.answered);
        if (c.answerConfirmed)
          window.Command2->click();
        else
          window.close();
      });
    // With a route already chosen, this click places the start of the ending. Without one it only
    // opens the window, and the start needs another click in the same place.
    Click(column, 16);
    EXPECT_EQ(asked, c.chosen.empty()) << c.what;
    if (asked) {
      EXPECT_EQ(At(column, 16).SymbolCode, 0) << c.what << ": the click that asked";
      if (!c.route.empty()) Click(column, 16);
    }
    // No route means no ending, so the column stays free and the next case can use it again.
    if (c.route.empty()) {
      EXPECT_EQ(At(column, 16).SymbolCode, 0) << c.what;
      continue;
    }
    Click(column + 4, 16);
    // The start carries code 34 and the end, four columns on, code 35; both hold the same route
    // text.
    EXPECT_EQ(At(column, 16).SymbolCode, 34) << c.what;
    EXPECT_EQ(At(column + 4, 16).SymbolCode, 35) << c.what;
    EXPECT_EQ(At(column, 16).CellText, c.route) << c.what;
    EXPECT_EQ(At(column + 4, 16).CellText, c.route) << c.what;
    // Moves past the ending just placed: the three cases that place one start at columns 8, 16 and
    // 24.
    column += 8;
  }
}

TEST_F(KeyTextTest, TextObjectKeepsLinesAndFontAndTheWindowOffersThemAgain) {
  PlaceTextObject(10, [](TextEntryWindow& window) {
    EXPECT_EQ(window.windowTitle(), QStringLiteral("请输入文本"));
    EXPECT_EQ(window.Command1->text(), QStringLiteral("确  定"));
    EXPECT_EQ(window.Command2->text(), QStringLiteral("字体设置"));
    window.Text1->setPlainText(QStringLiteral("Allegro\nmolto"));
    window.Command1->click();
  });
  EXPECT_EQ(At(10, 20).SymbolCode, 90);
  // The cell keeps the text, the font name, two flags and the size, each followed by "~". Line
  // breaks are stored as "\r\n" and offered again as "\n".
  EXPECT_EQ(At(10, 20).CellText, "Allegro\r\nmolto~宋体~False~False~12~");

  QString offered;
  // The answer has to be queued before the step presses the font button, which takes it in place
  // of a real dialog. The size is given second here but stored last, after the two flags.
  dialogs::QueueFontAnswer(FontChoice{"黑体", 14, true, false});
  PlaceTextObject(14, [&offered](TextEntryWindow& window) {
    offered = window.Text1->toPlainText();
    window.Command2->click();
    window.Command1->click();
  });
  EXPECT_EQ(offered, QStringLiteral("Allegro\nmolto"));
  EXPECT_EQ(At(14, 20).CellText, "Allegro\r\nmolto~黑体~True~False~14~");
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].kind, dialogs::DialogKind::Font);

  // An empty answer stands for a cancelled dialog. This step also leaves the text box alone, so
  // the text stored at column 18 is the one offered from the last object.
  dialogs::QueueFontAnswer(std::nullopt);
  PlaceTextObject(18, [](TextEntryWindow& window) {
    window.Command2->click();
    window.Command1->click();
  });
  EXPECT_EQ(At(18, 20).CellText, "Allegro\r\nmolto~黑体~True~False~14~") << "a cancelled font dialog keeps the font";
}

TEST_F(KeyTextTest, ClickingATextObjectOffersItsOwnText) {
  PlaceTextObject(10, [](TextEntryWindow& window) {
    window.Text1->setPlainText(QStringLiteral("Dolce\ncantabile"));
    window.Command1->click();
  });
  PlaceTextObject(12, [](TextEntryWindow& window) {
    window.Text1->setPlainText(QStringLiteral("rit."));
    window.Command1->click();
  });
  QString offered;
  // The last text entered was "rit.", so being offered "Dolce" shows that the text comes from the
  // clicked cell. appendPlainText starts a new paragraph, which is why the "e" is stored as a
  // third line.
  PlaceTextObject(10, [&offered](TextEntryWindow& window) {
    offered = window.Text1->toPlainText();
    window.Text1->appendPlainText(QStringLiteral("e"));
    window.Command1->click();
  });
  EXPECT_EQ(offered, QStringLiteral("Dolce\ncantabile"));
  EXPECT_EQ(At(10, 20).CellText, "Dolce\r\ncantabile\r\ne~宋体~False~False~12~");
}

TEST_F(KeyTextTest, ClosingTheTextWindowPlacesNothingAndForgetsItsContents) {
  // The font is really chosen in this window before it is closed, so the later object with size 12
  // instead of 20 shows that the choice was dropped.
  dialogs::QueueFontAnswer(FontChoice{"黑体", 20, false, true});
  PlaceTextObject(10, [](TextEntryWindow& window) {
    window.Command2->click();
    window.Text1->setPlainText(QStringLiteral("lost"));
    window.close();
  });
  EXPECT_EQ(At(10, 20).SymbolCode, 0);
  // The occupancy count must stay 0 too, or the column would count as used with nothing in it.
  EXPECT_EQ(At(10, kSlotOccupancy).SymbolCode, 0);

  QString offered;
  PlaceTextObject(12, [&offered](TextEntryWindow& window) {
    offered = window.Text1->toPlainText();
    window.Text1->setPlainText(QStringLiteral("kept"));
    window.Command1->click();
  });
  EXPECT_EQ(offered, QString());
  EXPECT_EQ(At(12, 20).CellText, "kept~宋体~False~False~12~") << "the font went with the window";

  PlaceTextObject(14, [](TextEntryWindow& window) {
    window.Text1->clear();
    window.Command1->click();
  });
  EXPECT_EQ(At(14, 20).SymbolCode, 0) << "an empty box places nothing";
}

// Last in the program: from here on the main window exists.
TEST(KeyTextMainWindowTest, TextWindowOpensBesideTheClickedCellAndStaysOnTheScreen) {
  test::StartMainWindow();
  test::FreshScore();
  InstallKeyTextHooks();
  MainWindow& form = MainForm();
  form.show();
  ToolbarCommand("a76", ToolbarOfKey[76]);
  const int displayRow = 1;
  // The grid is indexed by grid row while the vertical position is computed from the display row,
  // so both are kept.
  const int row = GridRowOfDisplayRow(displayRow);
  // One column near the left end and one near the right, where the window may have to be moved in
  // to stay on the screen.
  for (int column : {3, ColumnCount - 2}) {
    SCOPED_TRACE(column);
    const double x = ColumnToX(column, row);
    const double y = SlotToY(20, displayRow);
    PlacementPoint = {static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
    // The expected corner lies 100 units right of the cell's point and 300 above it. At 15 units
    // to a pixel that is 20 pixels up and between 6 and 7 across.
    const QPoint beside =
        form.Pic0->mapToGlobal(QPoint(static_cast<int>((x + 100) / 15), static_cast<int>((y - 300) / 15)));
    QRect shownAt;
    QRect screen;
    // The position is read inside the step, while the window is still open. Capturing locals by
    // reference works because PlaceSymbolAtPoint does not return before the window is answered.
    WhenShown<TextEntryWindow>([&](TextEntryWindow& window) {
      shownAt = window.frameGeometry();
      screen = window.screen()->availableGeometry();
      window.Text1->setPlainText(QStringLiteral("f"));
      window.Command1->click();
    });
    PlaceSymbolAtPoint(0);
    EXPECT_EQ(ScoreGrid.Get(column, 20, row).CellText, "f~宋体~False~False~12~");
    EXPECT_TRUE(screen.contains(shownAt)) << "window off the screen";
    EXPECT_EQ(shownAt.top(), beside.y()) << "level with the cell";
    // If the window fits where it is wanted, its left edge must be exactly there; if not, its
    // right edge must touch the screen's, so it has moved no further than needed.
    if (screen.contains(QRect(beside, shownAt.size()))) {
      EXPECT_EQ(shownAt.left(), beside.x());
    } else {
      EXPECT_EQ(shownAt.right(), screen.right()) << "moved in only as far as the screen needs";
    }
  }
}

}  // namespace
}  // namespace lor
