// An old staff file read as numbered notes (调五线谱) on a two-staff page,
// with the instruments' names shown: numbered notes from the first note
// column, an octave line over the first bar of each staff, against
// pictures a person has looked at, at 100 % and printed at 200 %.
// LOR_UPDATE_REFERENCES=1 writes the pictures afresh.
#include <QImage>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/Settings.h"
#include "core/ScoreCell.h"
#include "lorstaff/core/OldStaffConversion.h"
#include "platform/AtomicFile.h"
#include "render/Coordinates.h"
#include "render/PageOptions.h"
#include "tests/core/oldstaff_support.h"
#include "tests/lorstaff/render/StaffPageSession.h"
#include "tests/render/ImageCompare.h"
#include "tests/render/SavedPicture.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;

using test::kHideInstrumentOption;
using test::kShowTempoOption;

// The old file's records drawn as numbered notes, without the tempo mark,
// at 100 % or printed enlarged, the first system indented `indent` twips a
// column; in grey. The picture kept for a person is named after the test.
QImage OldStaffPage(const std::vector<Record>& records, int zoom, int indent = 0) {
  const test::TempFolder folder("old_staff");
  const fs::path file = folder / "old.mus";
  EXPECT_TRUE(WriteFileAtomic(file, OldFile(records, {.tag = "zuz#2.0", .voices = 1, .lastRow = 1})));
  EXPECT_TRUE(lorstaff::LoadOldStaffFile(file.string()));
  Settings[kShowTempoOption] = 1;
  FirstLineIndent = indent;
  test::StaffPageSession().SetZoom(100, 2);
  if (zoom == 100) {
    test::StaffPageSession().DrawPage(0);
    return test::StaffPageSession().Picture().RetainedImage().convertToFormat(QImage::Format_Grayscale8);
  }
  test::StaffPageSession().DrawPageEnlarged(0, zoom);
  const std::string name =
      std::string("old_staff_") + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
  QImage drawn;
  EXPECT_TRUE(test::SaveAndReadBack(test::StaffPageSession(), name, drawn));
  return drawn.convertToFormat(QImage::Format_Grayscale8);
}

// The box of the pixels dark in one picture and not the other, within
// the rows from top to bottom.
QRect DifferingRowsBox(const QImage& a, const QImage& b, int top = 0, int bottom = 1 << 20) {
  QRect box;
  for (int y = std::max(0, top); y < std::min({a.height(), b.height(), bottom + 1}); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x)
      if (test::Dark(a, x, y) != test::Dark(b, x, y)) box |= QRect(x, y, 1, 1);
  return box;
}

// An octave line (its tools' codes in an old file) over or under numbered
// notes with octave dots: its "8" and dots stand half a staff space clear
// of the notes' ink (the line below ran into a low note's dot), and its
// dots stay dots on the screen and printed at 200 % (a wider pen drew them
// as one solid line).
TEST(OldStaffPages, AnOctaveLineStandsClearOfTheNotesItSpans) {
  test::StaffPageSession();
  struct Case {
    const char* name;
    int key;       // an octave up: a dot above; an octave down: a dot below
    int slot;      // the line's slot and code
    int code;
  };
  for (const Case c : {Case{"above", 72, 16, 129}, Case{"below", 48, 30, 127}}) {
    for (const int zoom : {100, 200}) {
      SCOPED_TRACE(::testing::Message() << c.name << " at " << zoom << " %");
      const std::vector<Record> notes = {{9, 23, c.key, 8, -1, 0}, {11, 23, c.key + 2, 8, -1, 0},
                                         {13, 23, c.key, 4, -1, 0}};
      std::vector<Record> marked = notes;
      marked.push_back({9, c.slot, 0, 0, c.code, 0});
      marked.push_back({18, c.slot, 0, 0, c.code, 0});
      const QImage withLine = OldStaffPage(marked, zoom);
      const QImage withNotes = OldStaffPage(notes, zoom);
      const QImage bare = OldStaffPage({{30, 23, 60, 4, -1, 0}}, zoom);
      const QRect line = DifferingRowsBox(withLine, withNotes);
      // The notes from the first note column to the line's end.
      QRect ink = DifferingRowsBox(withNotes, bare);
      ASSERT_FALSE(line.isEmpty());
      ASSERT_FALSE(ink.isEmpty());
      ink.setRight(std::min(ink.right(), line.right()));
      const int halfSpace = 4 * zoom / 100;
      const int gap = c.slot < 23 ? ink.top() - line.bottom() - 1 : line.top() - ink.bottom() - 1;
      EXPECT_GE(gap, halfSpace) << "line " << line.top() << ".." << line.bottom() << ", notes " << ink.top() << ".."
                                << ink.bottom();
      // The middle half of the line lies between its marks: along the row
      // of the dots, dark and light in turn.
      const int from = line.left() + line.width() / 4, to = line.right() - line.width() / 4;
      int dotsRow = line.top(), mostDark = 0;
      for (int y = line.top(); y <= line.bottom(); ++y) {
        int dark = 0;
        for (int x = from; x <= to; ++x) dark += test::Dark(withLine, x, y) ? 1 : 0;
        if (dark > mostDark) mostDark = dark, dotsRow = y;
      }
      int dots = 0;
      for (int x = from + 1; x <= to; ++x)
        dots += test::Dark(withLine, x, dotsRow) && !test::Dark(withLine, x - 1, dotsRow) ? 1 : 0;
      EXPECT_GE(dots, 5) << "dark runs along row " << dotsRow << " from " << from << " to " << to;
    }
  }
  Settings[kShowTempoOption] = 0;
}

TEST(OldStaffPages, NumberedNotesAndOctaveLinesMatchReference) {
  test::StaffPageSession();
  // Old columns from 9 (the old first note column): eighths a fifth and
  // an octave up, a quarter, a half, a whole; an octave line (code 129 at
  // slot 16, 127 at slot 30) over the first bar of each staff.
  const std::vector<Record> records = {
      {9, 23, 72, 8, -1, 0},  {11, 23, 62, 8, -1, 0}, {13, 23, 64, 4, -1, 0}, {16, 23, 65, 2, -1, 0},
      {22, 23, 84, 1, -1, 0}, {9, 23, 48, 8, -1, 1},  {12, 23, 50, 8, -1, 1}, {9, 16, 0, 0, 129, 0},
      {18, 16, 0, 0, 129, 0}, {9, 30, 0, 0, 127, 1},  {18, 30, 0, 0, 127, 1},
  };
  const test::TempFolder folder("old_staff_page");
  const fs::path file = folder / "old.mus";
  ASSERT_TRUE(WriteFileAtomic(file, OldFile(records, {.tag = "zuz#2.0", .voices = 2, .lastRow = 3})));
  ASSERT_TRUE(lorstaff::LoadOldStaffFile(file.string()));
  Settings[kHideInstrumentOption] = 0;
  InstrumentName = [](std::int32_t, bool) { return std::string("1-Piano"); };
  for (const int zoom : {100, 200}) {
    test::ExpectStaffPageMatchesReference(zoom == 100 ? "old_staff_numbered" : "old_staff_numbered_200", zoom, 4, 0.002);
  }
  InstrumentName = nullptr;
}

// A sign of a numbered note (an old file's sign cell in the column before
// the note) stands a hair left of its own digit, with the wider blank
// towards the digit before: on its own column a flat stood nearer the "5"
// before it than the "1" it belongs to.
TEST(OldStaffPages, ANumberedNotesSignStandsByItsOwnDigit) {
  test::StaffPageSession();
  const Record five{9, 23, 67, 8, -1, 0}, flat{10, 23, 0, 0, 9, 0}, one{11, 23, 60, 8, -1, 0};
  for (const int zoom : {100, 200}) {
    SCOPED_TRACE(::testing::Message() << zoom << " %");
    const QImage all = OldStaffPage({five, flat, one}, zoom);
    const QImage withoutFive = OldStaffPage({{7, 23, 62, 4, -1, 0}, flat, one}, zoom);
    const QImage withoutFlat = OldStaffPage({five, one}, zoom);
    const QImage fiveAlone = OldStaffPage({five}, zoom);
    // The digits' ink in the sign's rows, above their underlines.
    const QRect sign = DifferingRowsBox(all, withoutFlat);
    ASSERT_FALSE(sign.isEmpty());
    QRect fiveInk = DifferingRowsBox(all, withoutFive, sign.top(), sign.bottom());
    const QRect oneInk = DifferingRowsBox(withoutFlat, fiveAlone, sign.top(), sign.bottom());
    ASSERT_FALSE(oneInk.isEmpty());
    // Without the five a quarter stands two columns before: only the five's
    // own ink lies right of it.
    fiveInk.setLeft(std::max(fiveInk.left(), sign.left() - 30 * zoom / 100));
    ASSERT_LT(fiveInk.left(), sign.left());
    const int before = sign.left() - fiveInk.right() - 1;
    const int after = oneInk.left() - sign.right() - 1;
    EXPECT_GE(after, 1) << "the sign touches its digit";
    EXPECT_LT(after, before) << "five " << fiveInk.left() << ".." << fiveInk.right() << ", sign " << sign.left() << ".."
                             << sign.right() << ", one " << oneInk.left() << ".." << oneInk.right();
  }
}

// A triplet's arch over numbered notes (an old file's tuplet codes) spans
// its first and last digit wherever the row lays its columns: on an
// indented first system the columns are narrower than the nominal width
// the arch took its size from, and it ran out past both digits.
TEST(OldStaffPages, ATripletsArchSpansItsDigits) {
  test::StaffPageSession();
  struct Case {
    const char* name;
    int row, indent;
    int step, duration;  // old columns from one note to the next; 8: an eighth
  };
  const Case cases[] = {
      {"eighths on an indented first system", 0, 30, 2, 8},
      {"quarters on an indented first system", 0, 30, 3, 4},
      {"quarters on the second system", 1, 30, 3, 4},
  };
  for (const Case& c : cases) {
    // C, D, E from the old first note column.
    std::vector<Record> notes;
    for (int i = 0; i < 3; ++i) notes.push_back({9 + i * c.step, 23, 60 + 2 * i, c.duration, -1, c.row});
    for (const int zoom : {100, 200}) {
      SCOPED_TRACE(::testing::Message() << c.name << " at " << zoom << " %");
      std::vector<Record> marked = notes;
      marked.push_back({notes.front().column, 17, 0, 0, kCodeTupletStart, c.row});
      marked.push_back({notes.back().column, 17, 0, 0, kCodeTupletEnd, c.row});
      const QImage withArch = OldStaffPage(marked, zoom, c.indent);
      const QImage plain = OldStaffPage(notes, zoom, c.indent);
      const QImage withoutFirst = OldStaffPage({notes.begin() + 1, notes.end()}, zoom, c.indent);
      const QImage withoutLast = OldStaffPage({notes.begin(), notes.end() - 1}, zoom, c.indent);
      const QRect arch = DifferingRowsBox(withArch, plain);
      ASSERT_FALSE(arch.isEmpty());
      // The digits' own ink, below the arch (their underlines run wider).
      const QRect first = DifferingRowsBox(plain, withoutFirst, arch.bottom() + 1, arch.bottom() + 20 * zoom / 100);
      const QRect last = DifferingRowsBox(plain, withoutLast, arch.bottom() + 1, arch.bottom() + 20 * zoom / 100);
      ASSERT_FALSE(first.isEmpty());
      ASSERT_FALSE(last.isEmpty());
      // Its ends stand over the digits' middles, within a third of the
      // row's column.
      const double column =
          (ColumnToX(FirstNoteColumn + 1, c.row) - ColumnToX(FirstNoteColumn, c.row)) / 15 * zoom / 100;
      EXPECT_NEAR(arch.left(), (first.left() + first.right()) / 2.0, column / 3)
          << "first digit " << first.left() << ".." << first.right();
      EXPECT_NEAR(arch.right(), (last.left() + last.right()) / 2.0, column / 3)
          << "last digit " << last.left() << ".." << last.right();
    }
  }
  FirstLineIndent = 0;
}

}  // namespace
}  // namespace lor
