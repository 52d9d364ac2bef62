// The note shading of the lyric boxes as they are painted, for the tests of
// both programs: after the page is scrolled each box shades the notes of
// the row it now stands under.
#pragma once

#include <QColor>
#include <QFontMetricsF>
#include <QImage>
#include <QScrollBar>
#include <functional>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/Settings.h"
#include "mainwin/LyricBox.h"
#include "mainwin/MainWindow.h"
#include "render/VisibleRows.h"

#include <gtest/gtest.h>

namespace lor::test {

// The column of the note a row of the shading scene holds: each row its own.
inline int ShadedColumnOfRow(int row) { return FirstNoteColumn + 2 + 3 * (row % 7); }

// The columns from the first note column that the box paints in the note
// colour, `count` of them, read from its picture at the middle of each
// column's cell near the box's foot.
inline std::vector<int> PaintedNoteColumns(LyricBox& box, int count) {
  const QImage picture = box.viewport()->grab().toImage();
  const double shift = QFontMetricsF(box.font()).horizontalAdvance(QLatin1Char('7'));
  std::vector<int> columns;
  for (int k = 0; k < count; ++k) {
    const int x = static_cast<int>(box.PositionX(2 * static_cast<std::size_t>(k)) + shift);
    if (x < 0 || x >= picture.width()) continue;
    if (QColor(picture.pixel(x, picture.height() - 3)) == QColor(255, 200, 150)) columns.push_back(FirstNoteColumn + k);
  }
  return columns;
}

// Lyric entry on a score whose rows each hold one note in a column of
// their own (put there by `putNote(column, row)`), on the first page and
// a page further down: every shown box shades its own row's note and no
// other column. `lyricKey` switches lyric entry on and off.
inline void ExpectLyricBoxesShadeTheirOwnRows(MainWindow& form, const std::function<void(int, int)>& putNote,
                                              const std::function<void()>& lyricKey) {
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row) putNote(ShadedColumnOfRow(row), row);
  form.VScroll1->setValue(0);
  lyricKey();
  ASSERT_EQ(Settings.Int(si::LyricEntry), 1);
  const int pageRows = VisibleRowCount();
  for (const int page : {0, 1, 0}) {
    form.VScroll1->setValue(page * pageRows);
    const int first = Settings.Int(si::FirstShownRow);
    ASSERT_EQ(first, page * pageRows);
    for (int i = 0; i < pageRows; ++i) {
      LyricBox& box = *form.Text1[static_cast<std::size_t>(i)];
      if (!box.isVisible()) continue;
      const int row = GridRowOfDisplayRow(first + i);
      SCOPED_TRACE("page " + std::to_string(page) + ", box " + std::to_string(i) + ", row " + std::to_string(row));
      EXPECT_EQ(PaintedNoteColumns(box, ColumnCount - FirstNoteColumn), std::vector<int>{ShadedColumnOfRow(row)});
    }
  }
  form.VScroll1->setValue(0);
  lyricKey();
  ASSERT_EQ(Settings.Int(si::LyricEntry), 0);
}

}  // namespace lor::test
