// The layout arithmetic and the window's arrangement around the picture.
#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>

#include "mainwin/MainWindow.h"
#include "mainwin/MainWindowLayout.h"
#include "render/Coordinates.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

TEST(MainWindowLayout, ScreenMarginRoundsHalvesToEven) {
  struct Case {
    int width, margin;
  } cases[] = {{12090, 0}, {12091, 0}, {12093, 2}, {12095, 2}, {12097, 4}, {12000, -45}, {15360, 1635}};
  for (const Case& c : cases) EXPECT_EQ(ScreenMarginFor(c.width), c.margin) << c.width;
}

TEST(MainWindowLayout, PalettesFollowTheOuterHeight) {
  EXPECT_DOUBLE_EQ(PaletteTopFor(9180), 1080);
  EXPECT_DOUBLE_EQ(PaletteTopFor(9181), 1080.5);
  EXPECT_DOUBLE_EQ(PaletteTopFor(12180), 2580);
}

TEST(MainWindowLayout, PalettesStandInThreeColumnsLeftOfTheScrollBar) {
  test::StartMainWindow();
  MainWindow& form = MainForm();
  form.resize(1100, 800);
  LayoutMainWindow();
  const int right = form.VScroll1->x();
  EXPECT_EQ(form.VScroll1->x() + form.VScroll1->width(), form.centralWidget()->width());
  for (int k : {13, 11, 8, 6, 3}) EXPECT_EQ(form.Toolbar1[k]->x(), right - 24) << k;
  for (int k : {14, 9, 7, 4, 12}) EXPECT_EQ(form.Toolbar1[k]->x(), right - 48) << k;
  for (int k : {10, 5}) EXPECT_EQ(form.Toolbar1[k]->x(), right - 72) << k;
  EXPECT_EQ(ScreenMargin, ScreenMarginFor(form.ScaleWidth()));
  EXPECT_TRUE(form.Toolbar1[3]->isVisibleTo(&form));
  EXPECT_FALSE(form.Toolbar1[5]->isVisibleTo(&form));
}

// Ten of the twelve glyph palettes start hidden; their buttons are made
// when a palette first shows, not on the way to the first window. Their
// actions are there from the start, and the buttons made later stand
// where those of a palette shown from the start stand, with their tips.
TEST(MainWindowLayout, HiddenPalettesMakeTheirButtonsWhenTheyFirstShow) {
  test::StartMainWindow();
  MainWindow& form = MainForm();
  form.show();
  auto glyphAction = [&form](int k, int i) { return form.ToolButton(QString("a%1").arg(101 + 20 * (k - 3) + i)); };
  for (int k = 3; k <= 14; ++k) {
    QToolBar* palette = form.Toolbar1[k];
    const bool startsShown = k == 3 || k == 4;
    ASSERT_EQ(palette->isVisibleTo(&form), startsShown) << k;
    for (int i = 0; i < 20; ++i) {
      QAction* action = glyphAction(k, i);
      ASSERT_NE(action, nullptr) << k << " " << i;
      EXPECT_EQ(palette->widgetForAction(action) != nullptr, startsShown) << k << " " << i;
    }
  }

  QToolBar* palette = form.Toolbar1[14];
  palette->show();
  QApplication::processEvents();
  // Laid out as the palette that had its buttons from the start.
  QToolBar* first = form.Toolbar1[3];
  for (int i = 0; i < 20; ++i) {
    QAction* action = glyphAction(14, i);
    const auto* button = qobject_cast<QToolButton*>(palette->widgetForAction(action));
    ASSERT_NE(button, nullptr) << i;
    EXPECT_EQ(button->defaultAction(), action);
    EXPECT_EQ(button->toolTip(), action->toolTip()) << i;
    EXPECT_FALSE(button->toolTip().isEmpty()) << i;
    EXPECT_TRUE(button->isVisible()) << i;
    EXPECT_EQ(button->geometry(), first->widgetForAction(glyphAction(3, i))->geometry()) << i;
  }
  EXPECT_EQ(palette->actions().size(), 20);
  // A second show adds nothing more.
  palette->hide();
  palette->show();
  EXPECT_EQ(palette->actions().size(), 20);
  palette->hide();
}

}  // namespace
}  // namespace lor
