// Lorstaff's main window on a screen Qt scales by 2: the score picture is
// drawn at the screen's resolution (staff space twice as many device
// pixels, staff lines thin and sharp, noteheads with edges finer than a
// pixel of the drawing code), and a click still places the pitch under the
// pointer; the print preview's page is drawn at that resolution too.
#include <QCoreApplication>
#include <QTest>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ToolState.h"
#include "mainwin/MainWindow.h"
#include "mainwin/preview/PrintCommands.h"
#include "mainwin/preview/PrintPreviewWindow.h"
#include "platform/qt/PictureBox.h"
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "tests/lorstaff/ui/StaffProgramTest.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/mainwin/ScaledScreen.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

class ScaledStaffWindow : public test::StaffProgramTest {
 protected:
  static void SetUpTestSuite() {
    test::ScaleTheScreenBy2();
    test::StaffProgramTest::SetUpTestSuite();
  }
};

TEST_F(ScaledStaffWindow, ClicksPlaceThePitchUnderThePointerOnASharpPage) {
  MainWindow& form = MainForm();
  ASSERT_EQ(form.Pic0->devicePixelRatioF(), 2.0);
  EXPECT_EQ(form.Pic0->Surface().DevicePixelRatio(), 2.0);

  // Quarter notes from below the staff to above it, each clicked where its
  // slot lies.
  test::TypeKey(Qt::Key_3);
  const std::vector<int> noteSlots{27, 25, 23, 21, 19, 17, 15, 13};
  int column = FirstNoteColumn;
  for (int slot : noteSlots) {
    while (ScoreGrid.Get(column, kSlotBarLine, 0).SymbolCode != 0) ++column;
    test::ClickAt(ColumnToX(column, 0) + 15, SlotToY(slot, 0));
    ASSERT_EQ(ScoreGrid.Get(column, slot, 0).SymbolCode, kCodeStaffNote) << "slot " << slot;
    ++column;
  }

  const QImage shown = test::ShownPicture(*form.Pic0);
  ASSERT_EQ(shown.size(), form.Pic0->size() * 2);
  // The first staff: five lines of two device pixels, the pixel of the
  // drawing code, with clean edges.
  const std::vector<test::Stroke> strokes = test::HorizontalStrokes(shown, shown.width() / 3);
  ASSERT_GE(strokes.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    const test::Stroke& line = strokes[static_cast<std::size_t>(i)];
    EXPECT_EQ(line.thickness, 2) << "staff line " << i;
    EXPECT_LT(line.edgeGrey, 0.2) << "staff line " << i;
    if (i > 0) {
      const int logicalSpace = (SlotToY(21, 0) - SlotToY(19, 0)) / 15;
      EXPECT_NEAR(line.top - strokes[static_cast<std::size_t>(i) - 1].top, 2 * logicalSpace, 2) << "staff space";
    }
  }
  // The notes are drawn in device pixels: their edges do not keep to the
  // 2 × 2 blocks an enlarged picture is made of.
  const QRect notes(QPoint(static_cast<int>(ColumnToX(FirstNoteColumn, 0) / 15) * 2,
                           SlotToY(noteSlots.back() - 4, 0) / 15 * 2),
                    QPoint(static_cast<int>(ColumnToX(column, 0) / 15) * 2, SlotToY(noteSlots.front() + 4, 0) / 15 * 2));
  EXPECT_GT(test::MixedBlocks(shown.copy(notes)), 100);
}

// A window that comes to a screen of another ratio: the picture, the glyph
// atlas and the cursor's picture take the window's ratio at the next paint,
// and the page is drawn afresh at it.
TEST_F(ScaledStaffWindow, PicturesTakeANewRatioOfTheWindowAtTheNextPaint) {
  MainWindow& form = MainForm();
  QtSurface& page = form.Pic0->Surface();
  auto& atlas = dynamic_cast<QtSurface&>(*GlyphAtlasPicture);
  page.SetDevicePixelRatio(1);
  atlas.SetDevicePixelRatio(1);
  form.picCopy->SetDevicePixelRatio(1);
  form.Pic0->repaint();
  QCoreApplication::processEvents();
  EXPECT_EQ(page.DevicePixelRatio(), 2.0);
  EXPECT_EQ(atlas.DevicePixelRatio(), 2.0);
  EXPECT_EQ(form.picCopy->DevicePixelRatio(), 2.0);

  const QImage shown = test::ShownPicture(*form.Pic0);
  const std::vector<test::Stroke> strokes = test::HorizontalStrokes(shown, shown.width() / 3);
  ASSERT_GE(strokes.size(), 5u) << "the page is drawn again";
  EXPECT_EQ(strokes.front().thickness, 2);
  // The clef comes from the atlas rendered anew.
  const QRect clef(strokes.front().left, strokes.front().top - 20, 60, 120);
  EXPECT_GT(test::MixedBlocks(shown.copy(clef)), 20);
}

// The preview's staves: lines of two device pixels with clean edges, and
// the signs on them with edges finer than a pixel of the drawing code.
TEST_F(ScaledStaffWindow, PreviewPageIsDrawnAtTheScreensResolution) {
  test::TypeKey(Qt::Key_3);
  int column = FirstNoteColumn;
  for (int slot : {25, 23, 21, 19}) {
    while (ScoreGrid.Get(column, kSlotBarLine, 0).SymbolCode != 0) ++column;
    test::ClickAt(ColumnToX(column, 0) + 15, SlotToY(slot, 0));
    ++column;
  }
  ShowPrintPreview();
  PictureBox& picture = PrintPreview()->PictureWidget();
  ASSERT_EQ(picture.Surface().DevicePixelRatio(), 2.0);
  const QImage shown = test::ShownPicture(picture);
  ASSERT_EQ(shown.size(), picture.size() * 2);
  // The first staff ends at the final bar line after the four notes.
  const std::vector<test::Stroke> strokes = test::HorizontalStrokes(shown, 300);
  ASSERT_GE(strokes.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(strokes[static_cast<std::size_t>(i)].thickness, 2) << "staff line " << i;
    EXPECT_LT(strokes[static_cast<std::size_t>(i)].edgeGrey, 0.2) << "staff line " << i;
  }
  const test::Stroke& top = strokes.front();
  const QRect firstStaff(top.left, top.top - 80, top.right - top.left, 200);
  EXPECT_GT(test::MixedBlocks(shown.copy(firstStaff)), 200);
  PrintPreview()->close();
  UnloadPrintPreview();
}

}  // namespace
}  // namespace lor
