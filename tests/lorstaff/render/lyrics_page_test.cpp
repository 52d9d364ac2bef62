// Lyrics on Lorstaff's page under a staff of two melodies: every syllable
// stands clear of each mark of its staff (the lower melody's stems, the
// fermatas under it) and of the next staff's notes, on the screen and on
// paper; the system makes the room.
#include <QImage>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/ScoreTables.h"
#include "tests/lorstaff/render/StaffPageSession.h"
#include "tests/render/LyricInk.h"
#include "tests/render/StaffScores.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::Dark;

// The hymn drawn at `zoom` %, with its verse as it is or with every
// syllable blank (the same verse's length, so the same layout).
QImage HymnPage(int zoom, bool syllables) {
  test::BuildHymn();
  if (!syllables) {
    const std::string blank = test::BlankedVerse(test::HymnVerse());
    for (int row : {0, 2}) LyricsOfRow(row) = blank;
  }
  return test::DrawnStaffPageAt(zoom, "hymn_lyrics_" + std::to_string(zoom) + (syllables ? "" : "_blank") + ".png", 4);
}

// Every syllable of the hymn's verse stands clear of the rest of the page:
// over the height of its line and the width of its ink, two pixels round,
// the page without the syllables is blank.
TEST(HymnLyrics, StandClearOfEveryMarkOfTheirStaffAndOfTheNextStaff) {
  test::StaffPageSession();
  for (int zoom : {100, 200}) {
    SCOPED_TRACE(zoom);
    const QImage page = HymnPage(zoom, true);
    const QImage rest = HymnPage(zoom, false);
    ASSERT_FALSE(page.isNull());
    ASSERT_EQ(page.size(), rest.size());
    const QImage lyrics = test::LyricInk(page, rest, Dark);
    const auto lines = test::LyricLines(lyrics, Dark);
    ASSERT_EQ(lines.size(), 2u) << "a verse line under each system's treble staff";
    for (const auto& [top, bottom] : lines)
      EXPECT_EQ(test::InkUnderSyllables(lyrics, rest, top, bottom, Dark), 0)
          << "ink under the syllables of the line at " << top << ".." << bottom;
  }
}

}  // namespace
}  // namespace lor
