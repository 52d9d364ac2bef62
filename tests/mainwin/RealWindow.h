// Helpers for runs in a real window (an X server, under xvfb-run in CI):
// the user's clicks on toolbar buttons, screenshots of the screen, and the
// check that a widget is really the one seen at its place.
#pragma once

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <filesystem>
#include <string>

#include "mainwin/MainWindow.h"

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
// (LOR_SCREENSHOT_DIR, else the build folder's "screenshots").
inline void Screenshot(const std::string& program, const std::string& name) {
  QApplication::processEvents();
  const char* set = std::getenv("LOR_SCREENSHOT_DIR");
  const std::filesystem::path folder = (set != nullptr && *set != '\0')
                                           ? std::filesystem::path(set)
                                           : std::filesystem::path(LOR_BINARY_DIR) / "screenshots";
  std::filesystem::create_directories(folder);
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

}  // namespace lor::test
