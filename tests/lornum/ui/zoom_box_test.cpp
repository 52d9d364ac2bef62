// Lornum's zoom box: its sizes, the page drawn at the size chosen (grid,
// fonts and glyph atlas scaled, the picture wider), a click finding its
// cell at every size, and a new score back at 100 %.
#include <QComboBox>
#include <QScrollBar>

#include "core/PageGeometry.h"
#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "edit/ToolbarCommand.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/Relayout.h"
#include "mainwin/MainWindow.h"
#include "platform/qt/PictureBox.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

QComboBox* ZoomBox() { return MainForm().findChild<QComboBox*>(QStringLiteral("Combo1")); }

void Choose(QComboBox& box, const QString& text) {
  box.setCurrentIndex(box.findText(text));
  emit box.textActivated(text);
}

TEST(ZoomBox, ChoosesTheSizeOfThePageAndANewScoreComesBackAt100) {
  test::StartMainWindow();
  test::FreshScore();
  MainWindow& form = MainForm();
  form.resize(1024, 768);
  form.show();
  QComboBox* box = ZoomBox();
  ASSERT_NE(box, nullptr) << "the main window has a zoom box";
  QStringList entries;
  for (int i = 0; i < box->count(); ++i) entries << box->itemText(i);
  EXPECT_EQ(entries,
            QStringList({"25%", "50%", "75%", "100%", "125%", "150%", "175%", "200%", "225%", "250%", "275%", "300%"}));
  EXPECT_EQ(box->currentText(), QStringLiteral("100%"));
  const int digitAtFullSize = AtlasBox(35).height;
  const int pictureAtFullSize = form.Pic0->width();

  struct Case {
    const char* text;
    float zoom;
  };
  int column = FirstNoteColumn + 2;
  for (const Case& k : {Case{"25%", 0.25f}, Case{"75%", 0.75f}, Case{"200%", 2.0f}, Case{"300%", 3.0f}}) {
    SCOPED_TRACE(k.text);
    Choose(*box, QString::fromLatin1(k.text));
    EXPECT_FLOAT_EQ(SlotHeight, 60.0f * k.zoom);
    EXPECT_NEAR(AtlasBox(35).height, digitAtFullSize * k.zoom, 1.0 + k.zoom) << "the atlas is rendered at the size";
    if (k.zoom > 1) {
      EXPECT_GT(form.HScroll1->maximum(), 0);
      EXPECT_GT(form.Pic0->width(), pictureAtFullSize) << "the picture holds the zoomed page";
    }
    // A click at the cell's place writes into that cell.
    ToolbarCommand("a31", 1);
    PlacementPoint = {static_cast<std::int32_t>(ColumnToX(column, 0)), static_cast<std::int32_t>(SlotToY(23, 0))};
    PlaceSymbolAtPoint(0);
    EXPECT_EQ(ScoreGrid.Get(column, 23, 0).SymbolCode, kCodeNumberedNote) << column;
    column += 3;
  }

  Settings[si::ScoreModified] = 0;
  ASSERT_TRUE(form.Opennew_Click());
  EXPECT_EQ(box->currentText(), QStringLiteral("100%"));
  EXPECT_FLOAT_EQ(SlotHeight, 60.0f);
  EXPECT_EQ(AtlasBox(35).height, digitAtFullSize);
  EXPECT_EQ(form.HScroll1->maximum(), 0);
  EXPECT_EQ(form.Pic0->width(), pictureAtFullSize);
  form.hide();
}

// A zoom draws the page larger or smaller; it never changes the page a
// score was written for. A score opened with a wide page keeps its columns
// and its notes through any zoom and the save after it.
TEST(ZoomBox, AWidePageOpenedFromAFileKeepsItsColumnsAndNotesThroughAZoom) {
  test::StartMainWindow();
  test::FreshScore();
  MainWindow& form = MainForm();
  form.resize(1024, 768);
  form.show();
  lornum::PaperName = "A4";
  lornum::PaperOrientation = "横向";
  lornum::LookupPaperSize();
  lornum::ApplyPaperTable();
  lornum::ApplyZoomToPage();
  lornum::RelayoutForPaper();
  const std::int32_t wideColumns = ColumnCount;
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, Settings.Int(si::LastRow) + CellGrid::kGrowthRows);
  ASSERT_GT(wideColumns, 57);
  const int lastColumn = wideColumns - 2;
  test::PutNote(lastColumn, 0, 5, 2);
  const std::string path = (test::DataFolder() / "wide-page.mjw").string();
  ASSERT_TRUE(SaveScoreFile(path));

  test::FreshScore();
  ASSERT_EQ(ColumnCount, 57);
  ASSERT_TRUE(LoadScoreFile(path));
  ASSERT_EQ(ColumnCount, wideColumns);
  const std::int32_t pageWidth = WorkPageWidth;

  QComboBox* box = ZoomBox();
  Choose(*box, QStringLiteral("200%"));
  EXPECT_EQ(ColumnCount, wideColumns) << "a zoom keeps the columns of a row";
  EXPECT_EQ(WorkPageWidth, 2 * pageWidth) << "the page is the file's, drawn twice as large";
  Choose(*box, QStringLiteral("100%"));
  EXPECT_EQ(ColumnCount, wideColumns);
  EXPECT_EQ(WorkPageWidth, pageWidth);
  ASSERT_TRUE(SaveScoreFile(path));

  test::FreshScore();
  ASSERT_TRUE(LoadScoreFile(path));
  EXPECT_EQ(ColumnCount, wideColumns);
  EXPECT_EQ(ScoreGrid.Get(lastColumn, 23, 0).SymbolCode, kCodeNumberedNote) << "the note at the row's end is kept";
  form.hide();
}

}  // namespace
}  // namespace lor
