// The layout arithmetic and the window's arrangement around the picture.
#include <QScrollBar>
#include <QToolBar>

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

}  // namespace
}  // namespace lor
