// Lyrics under a staff row of Lornum's page (a voice shown on a staff): a
// staff of two melodies with the lower one's stems down, a low note on a
// ledger line and fermatas under it, and a second staff under it; a staff
// under a numbered voice with an accent under its low note, and a numbered
// row under it. Every syllable stands clear of each mark of its staff and
// of the next row's notes, on the screen and on paper; the system makes
// the room. Lyric
// entry's boxes stand where the verses are set.
#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "mainwin/MainWindowLayout.h"
#include "platform/qt/QtSurface.h"
#include "tests/lornum/render/NumberedPageSession.h"
#include "tests/render/LyricInk.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;

bool Dark(const QImage& image, int x, int y) {
  return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 160;
}

// A numbered voice over a staff voice, the staff's melody down to a
// ledger line with an accent under its lowest note, a verse under the
// staff and the next system's numbered row, its digits under high octave
// dots, right under the verse.
void BuildMixedWithStaffVerse() {
  test::BuildMixedScore();
  test::PutStaffChord(7, 1, {{31, 12}});
  ScoreGrid.At(7, 34, 1).SymbolCode = 100;
  ScoreGrid.At(7, kSlotOccupancy, 1).SymbolCode += 1;
  std::string verse;
  for (int column = FirstNoteColumn; column <= 31; ++column)
    verse += (column >= 4 && column <= 25 && (column - 4) % 3 == 0) || column == 30 ? "唱" : "  ";
  LyricsOfRow(1) = verse;
  for (int i = 0; i < 8; ++i) {
    test::PutNote(4 + 3 * i, 2, {5, 12});
    test::PutOctave(4 + 3 * i, 2, 2);
  }
}

struct VerseCase {
  const char* name;
  void (*build)();
  std::vector<int> lyricRows;
  std::size_t verseLines;  // on the first page
};

const VerseCase kCases[] = {
    {"hymn", test::BuildHymn, {0, 2}, 2},
    {"mixed", BuildMixedWithStaffVerse, {1}, 1},
};

// The score with its verses as they are, or with every syllable blank (the
// verses' lengths kept, so the layout stays the same).
void BuildWithVerses(const VerseCase& c, bool syllables) {
  c.build();
  if (syllables) return;
  for (int row : c.lyricRows) LyricsOfRow(row) = test::BlankedVerse(LyricsOfRow(row));
}

// The score's first page at `zoom` %, on the screen or through the print path.
QImage FirstPage(const VerseCase& c, int zoom, bool printed, bool syllables) {
  RenderSession& session = test::NumberedPageSession();
  BuildWithVerses(c, syllables);
  session.SetZoom(zoom, 4);
  QImage page;
  if (printed) {
    QtSurface paper(1, 1);
    session.DrawPagePrinted(0, paper);
    page = paper.RetainedImage().convertToFormat(QImage::Format_RGB32);
  } else {
    session.DrawPage(0);
    page = session.Picture().RetainedImage().convertToFormat(QImage::Format_RGB32);
  }
  if (const char* folder = std::getenv("LOR_PICTURE_DIR"); folder != nullptr && syllables)
    page.save(QString::fromStdString((fs::path(folder) / ("lornum_" + std::string(c.name) + "_" +
                                                           std::to_string(zoom) + (printed ? "_printed" : "") + ".png"))
                                         .string()));
  return page;
}

// Over the height of each verse line and the width of its syllables, two
// pixels round, the page without the syllables is blank.
TEST(StaffRowLyrics, StandClearOfEveryMarkOfTheirStaffAndOfTheNextRow) {
  for (const VerseCase& c : kCases) {
    for (const bool printed : {false, true}) {
      for (const int zoom : {100, 200}) {
        SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(zoom) + (printed ? " % printed" : " % on the screen"));
        const QImage page = FirstPage(c, zoom, printed, true);
        const QImage rest = FirstPage(c, zoom, printed, false);
        ASSERT_FALSE(page.isNull());
        ASSERT_EQ(page.size(), rest.size());
        const QImage lyrics = test::LyricInk(page, rest, Dark);
        const auto lines = test::LyricLines(lyrics, Dark);
        ASSERT_EQ(lines.size(), c.verseLines) << "a verse line under each staff with lyrics";
        if (!printed) {
          FirstPage(c, zoom, false, true);
          const LyricBoxPlace box = LyricBoxPlaceOfRow(c.lyricRows.front());
          EXPECT_NEAR(box.top / 15, lines[0].first, box.fontPixels / 2) << "the first lyric row's box";
        }
        for (const auto& [top, bottom] : lines)
          EXPECT_EQ(test::InkUnderSyllables(lyrics, rest, top, bottom, Dark), 0)
              << "ink under the syllables of the line at " << top << ".." << bottom;
      }
    }
  }
}

}  // namespace
}  // namespace lor
