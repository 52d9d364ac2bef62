// The lyric boxes of lyric entry: each under its row's first note column,
// inside the window, each typed character where the page will set it;
// what is typed into them counts as an edit of the score.
#include <QFontMetricsF>
#include <QPushButton>
#include <QApplication>
#include <QTextCursor>
#include <algorithm>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/LyricBox.h"
#include "mainwin/MainWindow.h"
#include "platform/Dialogs.h"
#include "render/Coordinates.h"
#include "render/RedrawState.h"
#include "tests/mainwin/LyricBoxShading.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

TEST(LyricBoxes, SitUnderTheirRowsWithTheTextStartingWhereThePageStartsIt) {
  test::StartMainWindow();
  test::FreshScore();
  MainWindow& form = MainForm();
  form.resize(1024, 768);
  form.show();
  for (int row = 0; row < 7; ++row) test::PutNote(FirstNoteColumn, row, 1, 12);
  ToolbarCommand("a59", 1);
  ASSERT_EQ(Settings.Int(si::LyricEntry), 1);
  const QRect window = form.centralWidget()->rect();
  const int first = Settings.Int(si::FirstShownRow);
  int shown = 0;
  for (int i = 0; i < 7; ++i) {
    LyricBox* box = form.Text1[static_cast<std::size_t>(i)];
    if (!box->isVisible()) continue;
    const int row = first + i;
    const double columnX = form.Pic0->x() + ColumnToX(FirstNoteColumn, row) / 15;
    const double columnWidth = (ColumnToX(FirstNoteColumn + 1, row) - ColumnToX(FirstNoteColumn, row)) / 15;
    const double rowTop = form.Pic0->y() + SlotToY(0, row) / 15.0;
    const double lyricTop = form.Pic0->y() + SlotToY(LyricSlot, row) / 15.0;
    if (lyricTop > window.bottom()) continue;  // rows whose lyrics lie below the window
    ++shown;
    SCOPED_TRACE(i);
    EXPECT_TRUE(window.contains(box->geometry().topLeft())) << box->x() << "," << box->y();
    // The text starts the width of a "7" left of the first column, as the
    // page sets the first syllable.
    box->moveCursor(QTextCursor::Start);
    const QRect cursor = box->cursorRect().translated(box->viewport()->pos());
    const double seven = QFontMetricsF(box->font()).horizontalAdvance(QLatin1Char('7'));
    EXPECT_NEAR(box->x() + cursor.center().x(), columnX - seven, 2);
    EXPECT_GT(box->y(), rowTop);
    EXPECT_NEAR(box->ColumnPixels(), columnWidth, 0.5);
  }
  EXPECT_GE(shown, 3);
  ToolbarCommand("a59", 1);
  form.hide();
}

// What is typed stands on the row's column grid: a Chinese character takes
// a column, a letter or a space half a column, on columns of any width (a
// row whose notes nudge their columns).
TEST(LyricBoxes, EachTypedCharacterStandsWhereThePageSetsIt) {
  test::StartMainWindow();
  test::FreshScore();
  MainWindow& form = MainForm();
  form.resize(1024, 768);
  form.show();
  test::PutNote(FirstNoteColumn, 0, 5, 6);
  test::PutNote(FirstNoteColumn + 2, 0, 3, 12);
  ScoreGrid.At(FirstNoteColumn + 3, kSlotOccupancy, 0).ColumnOffsetX = -0.2f;
  ToolbarCommand("a59", 1);
  LyricBox* box = form.Text1[0];
  const int row = Settings.Int(si::FirstShownRow);
  struct Case {
    const char* text;
    std::vector<float> positions;  // the column of each character
  };
  const Case cases[] = {
      {"长  江流水", {0, 1, 1.5f, 2, 3, 4}},
      {"la la", {0, 0.5f, 1, 1.5f, 2}},
      {"a啦 b", {0, 0.5f, 1.5f, 2}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    box->setPlainText(QString::fromUtf8(k.text));
    QApplication::processEvents();
    const QString typed = box->toPlainText();
    ASSERT_EQ(static_cast<std::size_t>(typed.size()), k.positions.size());
    const double first = box->viewport()->mapTo(form.centralWidget(), box->cursorRect(QTextCursor(box->document())).topLeft()).x();
    for (int i = 0; i < typed.size(); ++i) {
      QTextCursor at(box->document());
      at.setPosition(i);
      const double x = box->viewport()->mapTo(form.centralWidget(), box->cursorRect(at).topLeft()).x();
      const double page = (FractionalColumnToX(FirstNoteColumn + k.positions[static_cast<std::size_t>(i)], row) -
                           ColumnToX(FirstNoteColumn, row)) / 15.0;
      EXPECT_NEAR(x - first, page, 1.0) << "character " << i;
    }
  }
  box->setPlainText(QString());
  ToolbarCommand("a59", 1);
  ScoreGrid.At(FirstNoteColumn + 3, kSlotOccupancy, 0).ColumnOffsetX = 0;
  form.hide();
}

// After the page is scrolled each lyric box shades the notes of the row it
// now stands under, not those of the row it stood under before.
TEST(LyricBoxes, ShadeTheNotesOfTheirRowsAfterTheyScroll) {
  test::StartMainWindow();
  test::FreshScore();
  MainWindow& form = MainForm();
  form.resize(1024, 768);
  form.show();
  test::ExpectLyricBoxesShadeTheirOwnRows(
      form, [](int column, int row) { test::PutNote(column, row, 3, 12); }, [] { ToolbarCommand("a59", 1); });
  form.hide();
}

// Each row button "行设置" opens the settings of the row at its place
// (FirstShownRow + i), so it stands at that row's lyric line, beside the
// row's lyric box, wherever its parent widget starts; one is shown beside
// each row the page shows.
TEST(RowButtons, StandBesideTheRowTheyEdit) {
  test::StartMainWindow();
  test::FreshScore();
  MainWindow& form = MainForm();
  form.resize(1024, 768);
  form.show();
  ToolbarCommand("a58", 1);
  ASSERT_EQ(Settings.Int(si::LineSettingsMode), 1);
  const int first = Settings.Int(si::FirstShownRow);
  int shown = 0;
  for (int i = 0; i < 7; ++i) {
    QPushButton* button = form.Command1[static_cast<std::size_t>(i)];
    const int row = first + i;
    const double lyricTop = form.Pic0->y() + (SlotToY(LyricSlot, row) + 30) / 15.0;
    const double nextLyricTop = form.Pic0->y() + (SlotToY(LyricSlot, row + 1) + 30) / 15.0;
    SCOPED_TRACE(i);
    const int top = button->mapTo(&form, QPoint(0, 0)).y() - form.centralWidget()->mapTo(&form, QPoint(0, 0)).y();
    EXPECT_NEAR(top, lyricTop, 1);
    EXPECT_LT(top + button->height(), nextLyricTop);
    if (button->isVisible()) ++shown;
  }
  ASSERT_GT(Settings.Int(si::LastRow), 6);
  EXPECT_EQ(shown, std::min(6, ScreenRowCount));
  ToolbarCommand("a58", 1);
  form.hide();
}

// Lyrics typed into a box right after a save, then a new score: the
// program asks to save them first, and Cancel keeps them.
TEST(LyricBoxes, TypedLyricsAreAskedForBeforeANewScore) {
  test::StartMainWindow();
  test::FreshScore();
  MainWindow& form = MainForm();
  test::PutNote(FirstNoteColumn, 0, 1, 12);
  ToolbarCommand("a59", 1);
  ASSERT_EQ(Settings.Int(si::LyricEntry), 1);
  Settings[si::ScoreModified] = 0;
  const int first = Settings.Int(si::FirstShownRow);
  form.Text1[0]->setText(QString::fromUtf8("一闪一闪"));
  dialogs::ClearAsked();
  dialogs::QueueMsgBoxAnswer(vbCancel);
  EXPECT_FALSE(form.Opennew_Click());
  EXPECT_EQ(dialogs::Asked().size(), 1u) << "asked to save the typed lyrics";
  EXPECT_EQ(LyricsOfRow(first), "一闪一闪");
  dialogs::ClearQueue();
  ToolbarCommand("a59", 1);
}

// Two verses typed into a box, the second after Enter, become the row's
// text with a line break between them; a row's text shown and not edited
// stays as it was, whatever its line breaks, and asks for no save.
TEST(LyricBoxes, VersesAreLinesAndAnUntouchedTextStaysAsItWas) {
  test::StartMainWindow();
  test::FreshScore();
  MainWindow& form = MainForm();
  const int first = Settings.Int(si::FirstShownRow);
  LyricsOfRow(first + 1) = "春眠\n不觉晓";
  ToolbarCommand("a59", 1);
  ASSERT_EQ(Settings.Int(si::LyricEntry), 1);
  EXPECT_EQ(form.Text1[1]->toPlainText(), QString::fromUtf8("春眠\n不觉晓"));
  form.Text1[0]->setPlainText(QString::fromUtf8("一闪一闪\n亮晶晶"));
  Settings[si::ScoreModified] = 0;
  LyricsOfRow(first) = "一闪一闪\r\n亮晶晶";
  EXPECT_EQ(form.YesNoCancel(), 0) << "nothing was edited";
  ToolbarCommand("a59", 1);
  EXPECT_EQ(LyricsOfRow(first), "一闪一闪\r\n亮晶晶");
  EXPECT_EQ(LyricsOfRow(first + 1), "春眠\n不觉晓");
  LyricsOfRow(first).clear();
  LyricsOfRow(first + 1).clear();
}

}  // namespace
}  // namespace lor
