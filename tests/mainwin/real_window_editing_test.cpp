// Lornum in a real window, the editor's road past the first melody: a
// staff voice written in a numbered score (the help's "简谱旋律配五线谱伴奏"),
// the duration check's red bar lines, the zoom box, and lyrics typed on the
// column grid. Screenshots of each stage go to the screenshot folder.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetricsF>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "dialogs/linestyle/LineSettingsDialog.h"
#include "dialogs/voices/VoiceDialog.h"
#include "dialogs/voices/VoiceSettingsWindow.h"
#include "edit/EditorState.h"
#include "mainwin/LyricBox.h"
#include "mainwin/MainWindow.h"
#include "marks/Lyrics.h"
#include "marks/MarksHooks.h"
#include "platform/Dialogs.h"
#include "platform/qt/QtSurface.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/VisibleRows.h"
#include "tests/WhenModal.h"
#include "tests/mainwin/NumberedProgramTest.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/mainwin/RealWindow.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

using EditingRealWindow = test::NumberedProgramTest;

// A left click on a cell of the shown row `displayRow`, where the user
// clicks it.
void ClickRowCell(int displayRow, int column, int slot) {
  test::ClickAt(ColumnToX(column, GridRowOfDisplayRow(displayRow)) + 15, SlotToY(slot, displayRow));
}

// The pointer moved over a cell of the shown row `displayRow`.
void PointAt(int displayRow, int column, int slot) {
  const double x = ColumnToX(column, GridRowOfDisplayRow(displayRow)) + 15, y = SlotToY(slot, displayRow);
  QTest::mouseMove(MainForm().Pic0, QPoint(static_cast<int>(x / 15.0), static_cast<int>(y / 15.0)));
  QApplication::processEvents();
}

bool Visible(const char* key) { return MainForm().ToolButton(QString::fromLatin1(key))->isVisible(); }

bool IsRed(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 90 && qBlue(pixel) < 90; }
bool IsDark(QRgb pixel) { return qRed(pixel) < 90 && qGreen(pixel) < 90 && qBlue(pixel) < 90; }

// The pixels of the bar line's stroke at column `column` of the first row,
// on the screen picture.
std::vector<QRgb> BarStroke(int column) {
  const QImage picture = MainForm().Pic0->grab().toImage();
  std::vector<QRgb> stroke;
  const int x = static_cast<int>(std::lround(ColumnToX(column, 0) / 15.0));
  const int y = static_cast<int>(std::lround(SlotToY(23, 0) / 15.0));
  for (int dx = -3; dx <= 3; ++dx) stroke.push_back(picture.pixel(x + dx, y));
  return stroke;
}

bool AnyOf(const std::vector<QRgb>& pixels, bool (*test)(QRgb)) {
  for (QRgb p : pixels)
    if (test(p)) return true;
  return false;
}

// Quarter notes from here on: a pressed duration-line button is released.
void WriteQuarters() {
  for (const char* key : {"a21", "a22", "a23", "a82", "a67", "a68"})
    if (MainForm().ToolButton(QString::fromLatin1(key))->isChecked()) test::ClickToolButton(key);
  // A line mode without its button down goes by pressing one on and off.
  if (CurrentValueCode != 12) {
    test::ClickToolButton("a21");
    test::ClickToolButton("a21");
  }
  ASSERT_EQ(CurrentValueCode, 12);
}

// The zoom box's entry `text` chosen from its list: the box clicked open,
// the entry reached with the arrow keys and taken with Enter.
void ChooseZoom(const QString& text) {
  QComboBox* box = MainForm().Combo1;
  const int target = box->findText(text);
  ASSERT_GE(target, 0) << text.toStdString();
  QTest::mouseClick(box, Qt::LeftButton);
  QAbstractItemView* list = box->view();
  ASSERT_TRUE(list->isVisible());
  const int from = list->currentIndex().row();
  for (int i = from; i != target; i += target > from ? 1 : -1)
    QTest::keyClick(list, target > from ? Qt::Key_Down : Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_Return);
  QApplication::processEvents();
}

// The height in pixels of the ink of the glyph atlas's box of `code`,
// which its first copy draws into the atlas.
int AtlasInkHeight(int code) {
  QtSurface copy(100, 100);
  CopyAtlasGlyph(copy, 0, 0, code);
  const GlyphBox box = AtlasBox(code);
  const QImage atlas = static_cast<QtSurface*>(GlyphAtlasPicture)->RetainedImage();
  int top = -1, bottom = -1;
  for (int y = 0; y < box.height; ++y)
    for (int x = 0; x < box.width; ++x)
      if (qGray(atlas.pixel(box.x + x, box.y + y)) < 128) {
        if (top < 0) top = y;
        bottom = y;
      }
  return top < 0 ? 0 : bottom - top + 1;
}

TEST_F(EditingRealWindow, AStaffVoiceIsWrittenInANumberedScore) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  MainWindow& form = MainForm();

  // Two voices; the second voice's row settings make it a staff.
  form.Menu("ytor")->trigger();
  ASSERT_EQ(Settings.Int(si::VoiceCount), 2);
  test::ClickToolButton("a58");
  ASSERT_TRUE(form.Command1[1]->isVisible());
  test::WhenModal<LineSettingsDialog> makeStaff([](LineSettingsDialog& window) {
    for (QRadioButton* option : window.findChildren<QRadioButton*>())
      if (option->text() == QString::fromUtf8("五线谱")) option->click();
    window.findChild<QPushButton*>(QStringLiteral("Command2"))->click();
  });
  QTest::mouseClick(form.Command1[1], Qt::LeftButton);
  ASSERT_TRUE(makeStaff.acted());
  ASSERT_NE(IsStaffLine(1), 0);
  test::ClickToolButton("a58");
  // Back in the main window, as the user's next click brings it forward.
  test::ActivateMainWindow();

  // The melody on the numbered row: do re mi.
  WriteQuarters();
  const int start = test::BarStart(0);
  PointAt(0, start, 23);
  for (int i = 0; i < 3; ++i) {
    test::TypeKey(static_cast<Qt::Key>(Qt::Key_1 + i));
    ClickRowCell(0, start + 2 * i, 23);
  }
  EXPECT_TRUE(Visible("a31"));
  EXPECT_FALSE(Visible("a-3"));

  // "1" and a click on the staff: a staff quarter on the line clicked; over
  // the staff the staff values stand in the degrees' place.
  test::TypeKey(Qt::Key_1);
  PointAt(1, start, 27);
  EXPECT_TRUE(Visible("a-3"));
  EXPECT_TRUE(form.ToolButton("a-3")->isChecked()) << "the quarter of the armed degree";
  ClickRowCell(1, start, 27);
  const ScoreCell& first = ScoreGrid.Get(start, 27, 1);
  EXPECT_EQ(first.SymbolCode, kCodeStaffNote);
  EXPECT_EQ(first.ValueCode, 12);
  EXPECT_EQ(ScoreGrid.Get(start, 23, 1).SymbolCode, 0) << "no digit on the staff";
  EXPECT_TRUE(Visible("a-3"));
  EXPECT_FALSE(Visible("a31"));
  test::Screenshot(test::kNumberedScreenshotPrefix, "mixed-1-staff-note");

  // On the staff row the digit keys choose values: 2 a half, on the space above.
  test::TypeKey(Qt::Key_2);
  EXPECT_TRUE(form.ToolButton("a-2")->isChecked());
  ClickRowCell(1, start + 2, 26);
  EXPECT_EQ(ScoreGrid.Get(start + 2, 26, 1).ValueCode, 6);
  // A wrong pitch taken back with Ctrl+Z, and written again a step lower.
  ClickRowCell(1, start + 6, 20);
  ASSERT_EQ(ScoreGrid.Get(start + 6, 20, 1).SymbolCode, kCodeStaffNote);
  test::TypeKey(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(ScoreGrid.Get(start + 6, 20, 1).SymbolCode, 0) << "Ctrl+Z takes the staff note back";
  ClickRowCell(1, start + 6, 21);
  EXPECT_EQ(ScoreGrid.Get(start + 6, 21, 1).SymbolCode, kCodeStaffNote);

  // Back over the numbered row: the degrees again, 5 is sol.
  PointAt(0, start + 6, 23);
  EXPECT_TRUE(Visible("a31"));
  test::TypeKey(Qt::Key_5);
  ClickRowCell(0, start + 6, 23);
  EXPECT_EQ(ScoreGrid.Get(start + 6, 23, 0).SymbolCode, kCodeNumberedNote);
  EXPECT_EQ(ScoreGrid.Get(start + 6, 23, 0).DegreeBit, 16);
  test::Screenshot(test::kNumberedScreenshotPrefix, "mixed-2-both-rows");

  // Computer-keyboard entry on the staff row writes staff notes there.
  const int bar2 = test::BarStart(1);
  test::ClickToolButton("a20");
  ClickRowCell(1, bar2, 23);
  ASSERT_EQ(KeyboardCursor.EntryCursorRow, 1);
  for (Qt::Key key : {Qt::Key_1, Qt::Key_2}) test::HoldKey(form, key, 450);
  int staffNotes = 0, digits = 0;
  for (int c = bar2; c < ColumnCount; ++c)
    for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) {
      if (ScoreGrid.Get(c, s, 1).SymbolCode == kCodeStaffNote) ++staffNotes;
      if (ScoreGrid.Get(c, s, 1).SymbolCode == kCodeNumberedNote) ++digits;
    }
  EXPECT_EQ(staffNotes, 2);
  EXPECT_EQ(digits, 0);
  test::ClickToolButton("a20");
  test::Screenshot(test::kNumberedScreenshotPrefix, "mixed-3-keyboard-entry");
}

TEST_F(EditingRealWindow, TheDurationCheckDrawsAWrongBarRedOnTheScreenOnly) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  // A new score in 2/4: a full first bar, three quarters in the second.
  test::NewScoreInTwoFour();
  WriteQuarters();
  const int bar1 = test::BarStart(0), bar2 = test::BarStart(1), bar3 = test::BarStart(2);
  for (int column : {bar1, bar1 + 2, bar2, bar2 + 2, bar2 + 4}) {
    test::TypeKey(Qt::Key_1);
    test::ClickCell(column, 23);
  }
  ASSERT_LT(bar2 + 4, bar3 - 1);
  EXPECT_FALSE(AnyOf(BarStroke(bar3 - 1), IsRed));

  test::ClickToolButton("a24");
  ASSERT_EQ(Settings.Int(si::ShowDurationCheck), 1);
  EXPECT_TRUE(AnyOf(BarStroke(bar3 - 1), IsRed)) << "the three-beat bar's line is red";
  for (int column : {bar2 - 1, test::BarStart(3) - 1}) {
    EXPECT_FALSE(AnyOf(BarStroke(column), IsRed)) << "a full bar and an empty one are not marked: " << column;
    EXPECT_TRUE(AnyOf(BarStroke(column), IsDark)) << column;
  }
  test::Screenshot(test::kNumberedScreenshotPrefix, "barcheck-1-red-bar-line");
  // The same button switches the marks off again.
  test::ClickToolButton("a24");
  EXPECT_FALSE(AnyOf(BarStroke(bar3 - 1), IsRed));
}

TEST_F(EditingRealWindow, TheZoomBoxDrawsThePageSharpAtEachSizeAndClicksFindTheirCells) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  MainWindow& form = MainForm();
  QComboBox* box = form.Combo1;
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(test::SeenAtItsPlace(box)) << "the zoom box is on the screen";
  ASSERT_EQ(box->count(), 12);
  EXPECT_EQ(box->itemText(0), QStringLiteral("25%"));
  EXPECT_EQ(box->itemText(11), QStringLiteral("300%"));
  EXPECT_EQ(box->currentText(), QStringLiteral("100%"));
  const int digitAtFullSize = AtlasInkHeight(35);
  ASSERT_GT(digitAtFullSize, 0);
  WriteQuarters();

  const int start = test::BarStart(0);
  struct Case {
    const char* text;
    float zoom;
    const char* shot;
  };
  int column = start;
  for (const Case& k : {Case{"50%", 0.5f, "zoom-50"}, Case{"200%", 2.0f, "zoom-200"}, Case{"300%", 3.0f, "zoom-300"},
                        Case{"150%", 1.5f, "zoom-150"}}) {
    SCOPED_TRACE(k.text);
    ChooseZoom(QString::fromLatin1(k.text));
    EXPECT_FLOAT_EQ(SlotHeight, 60.0f * k.zoom) << "the grid is zoomed";
    EXPECT_EQ(box->currentText(), QString::fromLatin1(k.text)) << "the box shows the zoom in force";
    // The atlas is rendered at the size: a digit's ink grows with the zoom.
    EXPECT_NEAR(AtlasInkHeight(35), digitAtFullSize * k.zoom, 2.0 + k.zoom);
    // A click where a cell is drawn writes into that cell.
    test::TypeKey(Qt::Key_1);
    test::ClickCell(column, 23);
    EXPECT_EQ(ScoreGrid.Get(column, 23, 0).SymbolCode, kCodeNumberedNote);
    for (int c : {column - 1, column + 1}) EXPECT_EQ(ScoreGrid.Get(c, 23, 0).SymbolCode, 0) << c;
    test::Screenshot(test::kNumberedScreenshotPrefix, k.shot);
    column += 2;
  }

  // At 300 % the page is wider than the window: the scroll bar brings its
  // right end into view, and a click there finds its cell too.
  ChooseZoom(QStringLiteral("300%"));
  ASSERT_GT(form.HScroll1->maximum(), 0);
  form.HScroll1->setValue(form.HScroll1->maximum());
  QApplication::processEvents();
  const int last = ColumnCount - 2;
  ASSERT_TRUE(form.Pic0->mapTo(form.centralWidget(), QPoint(static_cast<int>(ColumnToX(last, 0) / 15), 0)).x() <
              form.VScroll1->x())
      << "the last column is in view";
  test::TypeKey(Qt::Key_3);
  test::ClickCell(last - 1, 23);
  EXPECT_EQ(ScoreGrid.Get(last - 1, 23, 0).SymbolCode, kCodeNumberedNote);
  test::Screenshot(test::kNumberedScreenshotPrefix, "zoom-300-right-end");

  // A new score comes back at 100 %, and the box says so.
  dialogs::QueueMsgBoxAnswer(vbNo);
  test::TypeKey(Qt::Key_N, Qt::ControlModifier);
  EXPECT_FLOAT_EQ(SlotHeight, 60.0f);
  EXPECT_EQ(box->currentText(), QStringLiteral("100%"));
  EXPECT_EQ(form.HScroll1->maximum(), 0);
  EXPECT_EQ(AtlasInkHeight(35), digitAtFullSize);
}

TEST_F(EditingRealWindow, LyricsTypedStandUnderTheColumnsTheyGoTo) {
  if (!test::RealWindowSystem()) GTEST_SKIP() << "needs an X server: run under xvfb-run";
  MainWindow& form = MainForm();
  // 5 held over two columns (a half, its dash in the next column), then 3 2 1.
  WriteQuarters();
  const int start = FirstNoteColumn;
  test::ClickToolButton("a82");
  test::TypeKey(Qt::Key_5);
  test::ClickCell(start, 23);
  test::ClickToolButton("a82");
  const int degrees[] = {3, 2, 1};
  for (int i = 0; i < 3; ++i) {
    test::TypeKey(static_cast<Qt::Key>(Qt::Key_0 + degrees[i]));
    test::ClickCell(start + 2 + i, 23);
  }
  ASSERT_EQ(ScoreGrid.Get(start, 23, 0).ValueCode, 6);

  test::ClickToolButton("a59");
  LyricBox* lyrics = form.Text1[0];
  ASSERT_TRUE(lyrics->isVisible());
  QTest::mouseClick(lyrics->viewport(), Qt::LeftButton);
  // Two spaces, half a column each, skip the column of the dash.
  test::CommitText(QString::fromUtf8("长"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  test::CommitText(QString::fromUtf8("江流水"));
  QApplication::processEvents();
  // Each character stands centred under the column it goes to.
  ASSERT_GT(lyrics->ColumnPixels(), 0);
  const QFontMetricsF metrics(lyrics->font());
  const QString typed = lyrics->toPlainText();
  ASSERT_EQ(typed, QString::fromUtf8("长  江流水"));
  const int columns[] = {start, start + 1, start + 1, start + 2, start + 3, start + 4};
  for (int i = 0; i < typed.size(); ++i) {
    QTextCursor at(lyrics->document());
    at.setPosition(i);
    const QPoint left = lyrics->viewport()->mapTo(form.centralWidget(), lyrics->cursorRect(at).topLeft());
    const double centre = left.x() + metrics.horizontalAdvance(typed.at(i)) / 2;
    const double columnX = form.Pic0->x() + ColumnToX(columns[i], 0) / 15.0;
    if (typed.at(i) == QLatin1Char(' ')) continue;
    EXPECT_NEAR(centre, columnX, 2.0) << "character " << i;
  }
  test::Screenshot(test::kNumberedScreenshotPrefix, "lyrics-1-typed-on-the-grid");
  test::ClickToolButton("a59");
  ASSERT_EQ(LyricsOfRow(0), "长  江流水");
  // What the box showed is what the page keeps.
  DistributeLyrics(0);
  const char* const words[] = {"长", "", "江", "流", "水"};
  for (int i = 0; i < 5; ++i) {
    const ScoreCell& cell = ScoreGrid.Get(start + i, kSlotFirstLyric, 0);
    EXPECT_EQ(cell.CellText, words[i]) << "column " << start + i;
  }
  test::Screenshot(test::kNumberedScreenshotPrefix, "lyrics-2-on-the-page");
}

}  // namespace
}  // namespace lor
