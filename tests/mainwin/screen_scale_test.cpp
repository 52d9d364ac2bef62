// Lornum's windows on a screen Qt scales by 2: in the main window a click
// still places the note in the column under the pointer, and the digits are
// drawn at the screen's resolution rather than enlarged; so are the print
// preview's page and the slur editor's curve, whose control points follow
// the mouse to where it is let go.
#include <QTest>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "dialogs/marksdialogs/ArcEditorWindow.h"
#include "mainwin/MainWindow.h"
#include "mainwin/preview/PrintCommands.h"
#include "mainwin/preview/PrintPreviewWindow.h"
#include "marks/ArcEditorModel.h"
#include "platform/qt/PictureBox.h"
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/PictureExport.h"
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

namespace lor {
namespace {

// Eight notes typed into the first row.
void EnterAMelody() {
  int column = FirstNoteColumn;
  for (int i = 0; i < 8; ++i) {
    test::TypeKey(static_cast<Qt::Key>(Qt::Key_1 + i % 7));
    while (ScoreGrid.Get(column, 46, 0).SymbolCode != 0) ++column;
    test::ClickAt(ColumnToX(column, 0) + 15, SlotToY(23, 0));
    ++column;
  }
}

// The page as the preview window shows it, in device pixels.
QImage ShownPreview() { return test::ShownPicture(PrintPreview()->PictureWidget()); }

// The print preview's page is drawn at the screen's resolution and again at
// a new ratio of its window; the exported and copied page keeps the page's
// size in pixels and is the page an unscaled screen shows.
TEST_F(ScaledNumberedWindow, PreviewPageIsSharpAndItsCopyKeepsThePageSize) {
  EnterAMelody();
  ShowPrintPreview();
  PrintPreviewWindow& preview = *PrintPreview();
  QtSurface& page = preview.Pic1();
  ASSERT_EQ(preview.PictureWidget().devicePixelRatioF(), 2.0);
  EXPECT_EQ(page.DevicePixelRatio(), 2.0);
  const QImage shown = ShownPreview();
  ASSERT_EQ(shown.size(), preview.PictureWidget().size() * 2);
  EXPECT_GT(test::MixedBlocks(shown), 500);

  std::optional<PixelImage> copied;
  PutImageOnClipboard = [&copied](const PixelImage& image) { copied = image; };
  preview.CopyPicture();
  ASSERT_TRUE(copied.has_value());
  EXPECT_EQ(page.DevicePixelRatio(), 2.0) << "the shown page stays sharp";

  // The same page at one image pixel a pixel, on the shown picture.
  page.SetDevicePixelRatio(1);
  DrawPreviewPage(page);
  const PixelImage unscaled = page.Image();
  ASSERT_EQ(copied->width, page.PixelWidth());
  ASSERT_EQ(copied->height, page.PixelHeight());
  EXPECT_TRUE(copied->pixels == unscaled.pixels) << "the copy is the page of an unscaled screen";

  // The next paint finds the window's ratio again and the page drawn anew.
  preview.PictureWidget().repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(page.DevicePixelRatio(), 2.0);
  EXPECT_GT(test::MixedBlocks(ShownPreview()), 500);
  preview.close();
  UnloadPrintPreview();
}

// The slur editor over the score: the curve is drawn at the screen's
// resolution, and a control point dragged by the mouse lands at the
// picture's pixel where the button is let go.
TEST_F(ScaledNumberedWindow, SlurEditorCurveIsSharpAndControlPointsLandUnderThePointer) {
  MainWindow& form = MainForm();
  std::int32_t x1 = 200;
  float a1 = 0, a2 = 0, l1 = 0, l2 = 0;
  进入时初始化各点(20, x1, 300, 500, 300, a1, a2, l1, l2, 0);
  ArcEditorWindow editor(form.Pic0, &form);
  editor.Arrange();
  editor.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
  PictureBox& picture = *editor.Picture();
  EXPECT_EQ(picture.Surface().DevicePixelRatio(), 2.0);

  const PixelPoint from = ArcEditor.P[1];
  const QPoint to(from.x + 37, from.y + 21);
  QTest::mousePress(&picture, Qt::LeftButton, Qt::NoModifier, QPoint(from.x, from.y));
  QTest::mouseMove(&picture, QPoint(from.x + 15, from.y + 9));
  QTest::mouseRelease(&picture, Qt::LeftButton, Qt::NoModifier, to);
  EXPECT_EQ(ArcEditor.P[1].x, to.x());
  EXPECT_EQ(ArcEditor.P[1].y, to.y());
  EXPECT_EQ(ArcEditor.Dragging, 0);

  const QImage shown = test::ShownPicture(picture);
  ASSERT_EQ(shown.size(), picture.size() * 2);
  const QRect curve(QPoint(ArcEditor.P[0].x * 2, 0), QPoint(ArcEditor.P[3].x * 2, shown.height() - 1));
  EXPECT_GT(test::MixedBlocks(shown.copy(curve)), 100);
  editor.close();
}

}  // namespace
}  // namespace lor
