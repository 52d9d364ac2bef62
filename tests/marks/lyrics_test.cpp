/*
 * Checks how DistributeLyrics spreads a row's lyric text over the grid: each line becomes a verse
 * on its own slot, counted from kSlotFirstLyric, and its characters fill the columns from 3
 * onwards. Each run replaces what the previous one placed, and the column occupancy counts have to
 * follow.
 */
#include <string>
#include <vector>

#include "MarksFixture.h"
#include "core/ScoreTables.h"
#include "marks/Lyrics.h"

namespace lor {
namespace {

using LyricsTest = MarksTest;

std::string Syllable(int column, int verse, int row = 0) {
  const ScoreCell& cell = ScoreGrid.Get(column, kSlotFirstLyric + verse, row);
  return cell.SymbolCode == kCodeLyric ? cell.CellText : std::string("<none>");
}

TEST_F(LyricsTest, ChineseTakesAColumnAndLettersHalfAColumn) {
  LyricsOfRow(2) = "一二三";
  DistributeLyrics(2);
  EXPECT_EQ(Syllable(3, 0, 2), "一");
  EXPECT_EQ(Syllable(4, 0, 2), "二");
  EXPECT_EQ(Syllable(5, 0, 2), "三");
  for (int c : {3, 4, 5}) EXPECT_EQ(OccupancyOf(c, 2), 1);

  // Two letters share a column, and a space counts as a letter: "x y" splits into "x " and "y".
  LyricsOfRow(0) = "ab三\r\nx y";
  DistributeLyrics(0);
  EXPECT_EQ(Syllable(3, 0), "ab");
  EXPECT_EQ(Syllable(4, 0), "三");
  EXPECT_EQ(Syllable(3, 1), "x ");
  EXPECT_EQ(Syllable(4, 1), "y");
  // A cell counts once in its column, whatever it holds.
  EXPECT_EQ(OccupancyOf(3, 0), 2);
  EXPECT_EQ(OccupancyOf(4, 0), 2);
}

TEST_F(LyricsTest, EveryLineBreakKindSeparatesVerses) {
  for (const std::string& br : {std::string("\r\n"), std::string("\r"), std::string("\n")}) {
    ResetScore();
    // The doubled break leaves verse 2 empty instead of being merged, so the last line lands on
    // verse 3.
    LyricsOfRow(0) = "春" + br + "夏" + br + br + "冬";
    DistributeLyrics(0);
    EXPECT_EQ(Syllable(3, 0), "春");
    EXPECT_EQ(Syllable(3, 1), "夏");
    EXPECT_EQ(Syllable(3, 2), "<none>");
    EXPECT_EQ(Syllable(3, 3), "冬");
  }
}

TEST_F(LyricsTest, TenVersesAreKeptAndLaterLinesDropped) {
  std::string text;
  const std::vector<std::string> lines = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十", "余"};
  for (std::size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
  LyricsOfRow(0) = text;
  DistributeLyrics(0);
  for (int verse = 0; verse < kLyricVerses; ++verse) EXPECT_EQ(Syllable(3, verse), lines[static_cast<std::size_t>(verse)]);
  EXPECT_EQ(OccupancyOf(3, 0), 10);
}

TEST_F(LyricsTest, TheRowEndDropsCharactersAndARerunRewrites) {
  std::string longVerse;
  for (int i = 0; i < 60; ++i) longVerse += "啊";
  LyricsOfRow(0) = longVerse;
  DistributeLyrics(0);
  EXPECT_EQ(Syllable(ColumnCount - 1, 0), "啊");
  // Sixty characters overrun the row; the last one kept is in the column before ColumnCount, which
  // itself stays empty. A line that was never stored counts as empty too.
  EXPECT_FALSE(ScoreGrid.LineStored(kSlotFirstLyric, 0) && ScoreGrid.Get(ColumnCount, kSlotFirstLyric, 0).SymbolCode != 0);

  LyricsOfRow(0) = "新";
  DistributeLyrics(0);
  EXPECT_EQ(Syllable(3, 0), "新");
  EXPECT_EQ(Syllable(4, 0), "<none>");
  EXPECT_EQ(OccupancyOf(3, 0), 1);
  // The shorter text must also take back the counts of the syllables it removes.
  EXPECT_EQ(OccupancyOf(4, 0), 0);
}

}  // namespace
}  // namespace lor
