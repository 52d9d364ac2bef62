// Lornum's main window on a screen Qt scales by 2: a click still places the
// note in the column under the pointer, and the digits are drawn at the
// screen's resolution rather than enlarged.
#include <QTest>
#include <filesystem>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "mainwin/MainWindow.h"
#include "platform/qt/PictureBox.h"
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/mainwin/ScaledScreen.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

class ScaledNumberedWindow : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::ScaleTheScreenBy2();
    test::PointProgramAt(Home());
    test::PrepareApplication();
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(Home()); }
  static std::filesystem::path Home() {
    static const std::filesystem::path folder = test::UseScratchFolder("LOR_SCALED_NUMBERED", "scaled_numbered");
    return folder;
  }
  void SetUp() override { test::StartProgram("/usr/bin/Lornum"); }
  void TearDown() override {
    Settings[si::ScoreModified] = 0;
    test::EndProgram();
  }
};

TEST_F(ScaledNumberedWindow, ClicksPlaceNotesUnderThePointerAndDigitsAreSharp) {
  MainWindow& form = MainForm();
  ASSERT_EQ(form.Pic0->devicePixelRatioF(), 2.0);
  EXPECT_EQ(form.Pic0->Surface().DevicePixelRatio(), 2.0);
  EXPECT_EQ(GlyphAtlasPicture->PixelWidth() * 2, static_cast<QtSurface*>(GlyphAtlasPicture)->DisplayImage().width());

  const std::vector<int> degrees{1, 2, 3, 4, 5, 6, 7, 5};
  std::vector<int> columns;
  int column = FirstNoteColumn;
  for (int degree : degrees) {
    test::TypeKey(static_cast<Qt::Key>(Qt::Key_0 + degree));
    while (ScoreGrid.Get(column, 46, 0).SymbolCode != 0) ++column;
    test::ClickAt(ColumnToX(column, 0) + 15, SlotToY(23, 0));
    ASSERT_EQ(ScoreGrid.Get(column, 23, 0).SymbolCode, -1) << "column " << column;
    EXPECT_EQ(ScoreGrid.Get(column, 23, 0).DegreeBit, 1u << (degree - 1)) << "column " << column;
    columns.push_back(column++);
  }

  const QImage shown = test::ShownPicture(*form.Pic0);
  ASSERT_EQ(shown.size(), form.Pic0->size() * 2);
  const QRect digits(QPoint(static_cast<int>(ColumnToX(columns.front(), 0) / 15) * 2 - 20, SlotToY(19, 0) / 15 * 2),
                     QPoint(static_cast<int>(ColumnToX(columns.back(), 0) / 15) * 2 + 40, SlotToY(27, 0) / 15 * 2));
  EXPECT_GT(test::MixedBlocks(shown.copy(digits)), 50);
}

}  // namespace
}  // namespace lor
