// Helpers for runs in a real window (an X server, under xvfb-run in CI):
// the user's clicks on toolbar buttons and cells, screenshots of the
// screen, the check that a widget is really the one seen at its place, and
// the steps both programs' runs take alike.
#pragma once

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QToolBar>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "dialogs/linestyle/LineSettingsDialog.h"
#include "dialogs/voices/VoiceDialog.h"
#include "dialogs/voices/VoiceSettingsWindow.h"
#include "mainwin/MainWindow.h"
#include "marks/MarksHooks.h"
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/qt/DesktopWindows.h"
#include "platform/qt/KeyRepeatPairs.h"
#include "render/Coordinates.h"
#include "tests/WhenModal.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/ScreenshotFolder.h"
#include "texts/MessageTexts.h"

#include <gtest/gtest.h>

namespace lor::test {

// True on a real window system; the offscreen platform hides the faults
// these runs look for.
inline bool RealWindowSystem() { return QGuiApplication::platformName() == QStringLiteral("xcb"); }

// A left click on the toolbar button of key `key` ("a16"), where the user
// clicks it.
inline void ClickToolButton(const char* key) {
  QAction* action = MainForm().ToolButton(QString::fromLatin1(key));
  ASSERT_NE(action, nullptr) << key;
  ASSERT_TRUE(action->isEnabled()) << key;
  for (QToolBar* bar : MainForm().findChildren<QToolBar*>()) {
    QWidget* button = bar->widgetForAction(action);
    if (button == nullptr || !button->isVisible()) continue;
    QTest::mouseClick(button, Qt::LeftButton);
    return;
  }
  FAIL() << "no visible button for " << key;
}

// The whole screen saved as `name`.png in the run's screenshot folder
// (tests/ScreenshotFolder.h); none when that folder cannot be written.
inline void Screenshot(const std::string& program, const std::string& name) {
  QApplication::processEvents();
  const std::filesystem::path folder = WritableScreenshotFolder();
  if (folder.empty()) return;
  const QPixmap shot = QGuiApplication::primaryScreen()->grabWindow(0);
  EXPECT_TRUE(shot.save(QString::fromStdString((folder / (program + "-" + name + ".png")).string())));
}

// Chinese text as an input method hands it over: committed in one piece to
// the widget with the focus.
inline void CommitText(const QString& text) {
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(focus, &event);
}

// True when the widget is what the screen shows at its own centre.
inline bool SeenAtItsPlace(QWidget* widget) {
  QApplication::processEvents();
  const QWidget* top = QApplication::widgetAt(widget->mapToGlobal(QPoint(widget->width() / 4, widget->height() / 2)));
  return top == widget || (top != nullptr && widget->isAncestorOf(top));
}

// A key of the computer keyboard held for `ms`, as the window system hands
// it over: the press and the release carry time stamps `ms` apart, which
// the program reads the held time from, whenever it gets to them. Both are
// handled when this returns.
inline void HoldKey(QWidget& window, Qt::Key key, int ms) {
  static std::uint64_t stamp = 1000;
  const QString text = key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde ? QString(QChar(key)) : QString();
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  press.setTimestamp(stamp);
  QApplication::sendEvent(&window, &press);
  stamp += static_cast<std::uint64_t>(ms);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  release.setTimestamp(stamp);
  QApplication::sendEvent(&window, &release);
  // A stamped release waits a moment for a press that would make it half
  // of an auto-repeat pair.
  EXPECT_TRUE(QTest::qWaitFor([] { return KeyRepeatPairs::HeldReleases() == 0; }, 2000));
  stamp += 100;
}

// The caption the window system shows on the window's title bar: what the
// user reads there.
inline std::string TitleOnScreen(const QWidget& window) {
  QApplication::processEvents();
  QGuiApplication::sync();
  for (const DesktopWindow& shown : ListDesktopWindows())
    if (shown.handle == window.winId()) return shown.title;
  return {};
}

// The main window's timer ticks `ticks` times on its own, the clock it
// reads moving `stepMs` before each tick.
inline void LetTheTimerTick(int ticks, std::uint64_t stepMs) {
  const bool ownClock = !TestClock::Installed();
  if (ownClock) TestClock::Install(1000);
  for (int i = 0; i < ticks; ++i) {
    TestClock::Advance(stepMs);
    const float before = Settings[si::AutosaveTick];
    EXPECT_TRUE(QTest::qWaitFor([&] { return Settings[si::AutosaveTick] != before; }, 2000)) << "tick " << i;
  }
  if (ownClock) TestClock::Uninstall();
}

// Without news the title bar keeps the window's caption, the program's
// title last, however long the window stands: no tip runs through it.
inline void TitleBarKeepsItsCaption(const std::string& program) {
  MainWindow& form = MainForm();
  LetTheTimerTick(1, 1000);
  const std::string caption = TitleOnScreen(form);
  const std::string& title = ProgramTitle();
  ASSERT_GE(caption.size(), title.size()) << caption;
  EXPECT_EQ(caption.substr(caption.size() - title.size()), title) << caption;
  // Long enough for a tip to run into the title and through it.
  LetTheTimerTick(60, 1000);
  EXPECT_EQ(TitleOnScreen(form), caption);
  Screenshot(program, "title-bar");
}

// A left click on the cell of the first row, where the user clicks it.
inline void ClickCell(int column, int slot) { ClickAt(ColumnToX(column, 0) + 15, SlotToY(slot, 0)); }

// The first column of bar `bar` (from 0) of the first row.
inline int BarStart(int bar) {
  int column = FirstNoteColumn;
  for (int lines = 0; lines < bar && column < ColumnCount; ++column)
    if (ScoreGrid.Get(column, kSlotBarLine, 0).SymbolCode != 0) ++lines;
  return column;
}

// The picture's pixels around a cell of the first row.
inline QImage AroundCell(int column, int slot) {
  const QImage picture = MainForm().Pic0->grab().toImage();
  const QPoint centre(static_cast<int>(ColumnToX(column, 0) / 15), static_cast<int>(SlotToY(slot, 0) / 15));
  return picture.copy(centre.x() - 20, centre.y() - 20, 40, 40);
}

inline std::vector<int> BarLineColumns(int row) {
  std::vector<int> columns;
  for (int c = FirstNoteColumn; c < ColumnCount; ++c)
    if (ScoreGrid.Get(c, kSlotBarLine, row).SymbolCode != 0) columns.push_back(c);
  return columns;
}

// The score's metre set in the voice window (the wizard's "设定音色及节拍").
inline void SetMetreInVoiceWindow(int numerator, int denominator) {
  MarksHooks.ShowVoiceDialog();
  VoiceSettingsWindow* voices = VoiceDialog();
  ASSERT_NE(voices, nullptr);
  voices->VScroll6->setValue(numerator);
  voices->VScroll2->setValue(denominator);
  voices->close();
  QApplication::processEvents();
}

// A new score (Ctrl+N) set to 2/4 in the voice window.
inline void NewScoreInTwoFour() {
  TypeKey(Qt::Key_N, Qt::ControlModifier);
  SetMetreInVoiceWindow(2, 4);
}

// A new score set to 2/4 shows its empty rows with 2/4 bar lines; a note
// (typed with `noteKey`) clicked onto a bar line's column is refused with a
// word.
inline void NewScoreInTwoFourRefusesANoteOnABarLine(const std::string& program, Qt::Key noteKey) {
  NewScoreInTwoFour();
  EXPECT_EQ(BarLineColumns(0).size(), 6u) << "six bars of 2/4 a row";
  EXPECT_EQ(BarLineColumns(1).size(), 6u);
  Screenshot(program, "9-new-score-in-2-4");
  const int barLine = BarLineColumns(0).at(0);
  dialogs::ClearAsked();
  dialogs::QueueMsgBoxAnswer(vbOK);
  TypeKey(noteKey);
  ClickCell(barLine, 23);
  ASSERT_EQ(dialogs::Asked().size(), 1u) << "the refused note says why";
  EXPECT_NE(dialogs::Asked()[0].text.find("小节线"), std::string::npos);
}

// The voice of the shown row `displayRow` drawn on a staff, chosen as the
// user does: the row-settings button (行属性设置), the row's 行设置 button,
// "五线谱" and 退 出, the row settings off again.
inline void MakeVoiceAStaff(int displayRow) {
  MainWindow& form = MainForm();
  ClickToolButton("a58");
  WhenModal<LineSettingsDialog> makeStaff([](LineSettingsDialog& window) {
    for (QRadioButton* option : window.findChildren<QRadioButton*>())
      if (option->text() == QString::fromUtf8("五线谱")) option->click();
    window.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
  });
  QTest::mouseClick(form.Command1[static_cast<std::size_t>(displayRow)], Qt::LeftButton);
  ASSERT_TRUE(makeStaff.acted());
  ClickToolButton("a58");
  ActivateMainWindow();
}

}  // namespace lor::test
