/*
 * Converts scores between voice counts and compares every note with a prediction worked out apart
 * from the program. A snapshot of the notes is taken before the conversion, its rows are mapped to
 * the new layout, and the result must equal a second snapshot. Bar lines, key signatures, lyrics,
 * percussion settings, message boxes and the undo state are checked separately, since the
 * snapshots leave them out. A conversion keeps the notes of the voices that remain, while a
 * confirmed change of the count clears the bar lines.
 */
#include <map>
#include <string>
#include <tuple>

#include "MarksFixture.h"
#include "core/ScoreTables.h"
#include "marks/BarLines.h"
#include "marks/KeyTables.h"
#include "marks/MarksTexts.h"
#include "marks/VoiceLayout.h"

namespace lor {
namespace {

// Every note of the score: (row, column, slot) -> value code.
using Notes = std::map<std::tuple<int, int, int>, int>;

// The settings give the last row, so a snapshot follows the score as it grows or shrinks; bar
// lines and other symbols are passed over by their codes.
Notes NotesOfScore() {
  Notes notes;
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
    for (int s = -3; s <= 44; ++s)
      for (int c = FirstNoteColumn; c < ColumnCount; ++c)
        if (ScoreGrid.Get(c, s, row).SymbolCode == -1) notes[{row, c, s}] = ScoreGrid.Get(c, s, row).ValueCode;
  return notes;
}

// The same notes as they stand after a conversion that maps rows.
Notes Moved(const Notes& before, int oldCount, int newCount) {
  Notes after;
  for (const auto& [key, value] : before) {
    const auto [row, c, s] = key;
    const int voice = row % oldCount;
    // The division comes first and drops the remainder, giving the system. From two voices to
    // four, row 3 is system 1, voice 1, and lands on 1 * 4 + 1 = 5. Voices at or above the new
    // count vanish.
    if (voice < newCount) after[{row / oldCount * newCount + voice, c, s}] = value;
  }
  return after;
}

class VoiceLayoutTest : public MarksTest {
 protected:
  void SetUp() override {
    MarksTest::SetUp();
    MarksHooks.VoiceCountMenuTicks = [this] { ++menuTicks; };
  }
  // A note in every row, in a column and slot that differ per row.
  void FillEveryRow() {
    // Within the 16 rows of a fresh score each row gets its own column, so a note that ends up in
    // the wrong row cannot pass for another one; the value alternates too.
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) Note(4 + row % 30, row, static_cast<std::uint8_t>(row % 2 ? 24 : 12));
  }
  int menuTicks = 0;
};

TEST_F(VoiceLayoutTest, OneToTwoAndBackKeepsEveryNote) {
  Settings[si::BarsPerLine] = 0;
  AddBarLines();
  FillEveryRow();
  LyricsOfRow(5) = "五行";
  const Notes start = NotesOfScore();
  ASSERT_EQ(start.size(), 16u);

  ASSERT_TRUE(ConvertVoiceLayout(1, 2));
  EXPECT_EQ(Settings.Int(si::VoiceCount), 2);
  // Sixteen systems of one row become sixteen of two, so the last row is 16 * 2 - 1 = 31, and the
  // lyrics of row 5 move to row 10.
  EXPECT_EQ(Settings.Int(si::LastRow), 31);
  EXPECT_EQ(NotesOfScore(), Moved(start, 1, 2));
  EXPECT_EQ(LyricsOfRow(10), "五行");
  EXPECT_TRUE(LyricsOfRow(5).empty());
  // Odd rows belong to the added voice; the first and last of them show that bar lines are copied
  // through the whole score and counted in the occupancy.
  for (int odd : {1, 31}) {
    EXPECT_EQ(ScoreGrid.Get(20, kSlotBarLine, odd).SymbolCode, kCodeBarLine) << odd;
    EXPECT_EQ(OccupancyOf(20, odd), 1) << odd;
  }
  EXPECT_EQ(menuTicks, 1);
  EXPECT_TRUE(dialogs::Asked().empty());

  // Back to one voice: the added voices hold bar lines only, so nothing is asked.
  ASSERT_TRUE(ConvertVoiceLayout(2, 1));
  EXPECT_EQ(Settings.Int(si::VoiceCount), 1);
  EXPECT_EQ(NotesOfScore(), start);
  EXPECT_EQ(LyricsOfRow(5), "五行");
  EXPECT_EQ(OccupancyOf(4, 0), 1);
  EXPECT_TRUE(dialogs::Asked().empty());
}

TEST_F(VoiceLayoutTest, TwoToFourMovesSystemsAndCopiesBarsKeysAndLyrics) {
  Settings[si::VoiceCount] = 2;
  Settings[si::BarsPerLine] = 0;
  AddBarLines();
  FillEveryRow();
  LyricsOfRow(3) = "第三行";
  ScoreCell& key = Put(10, 5, 2, kCodeKeySignature);
  key.DegreeBit = 9;
  const Notes start = NotesOfScore();

  ASSERT_TRUE(ConvertVoiceLayout(2, 4));
  EXPECT_EQ(NotesOfScore(), Moved(start, 2, 4));
  EXPECT_EQ(LyricsOfRow(5), "第三行");
  EXPECT_TRUE(LyricsOfRow(3).empty());
  // Rows 2, 3, 6 and 7 are the added voices of the first two systems.
  for (int row : {2, 3, 6, 7}) EXPECT_EQ(ScoreGrid.Get(38, kSlotBarLine, row).SymbolCode, kCodeBarLine) << row;
  // Old row 2 is now the first voice of system 1; its key spreads to the voices below.
  for (int row : {4, 5, 6, 7}) {
    EXPECT_EQ(ScoreGrid.Get(10, 5, row).SymbolCode, kCodeKeySignature) << row;
    EXPECT_EQ(ScoreGrid.Get(10, 5, row).DegreeBit, 9) << row;
  }
}

TEST_F(VoiceLayoutTest, FewerVoicesDropSurplusVoicesOnlyAfterAsking) {
  Settings[si::VoiceCount] = 2;
  FillEveryRow();
  LyricsOfRow(1) = "二声部";
  const Notes start = NotesOfScore();

  // Refusing must leave notes and voice count as they were, which lets the same snapshot serve for
  // the accepted try below.
  dialogs::QueueMsgBoxAnswer(vbNo);
  EXPECT_FALSE(ConvertVoiceLayout(2, 1));
  EXPECT_EQ(NotesOfScore(), start);
  EXPECT_EQ(Settings.Int(si::VoiceCount), 2);
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, MsgDropVoices);

  dialogs::QueueMsgBoxAnswer(vbYes);
  ASSERT_TRUE(ConvertVoiceLayout(2, 1));
  EXPECT_EQ(NotesOfScore(), Moved(start, 2, 1));
  EXPECT_TRUE(LyricsOfRow(1).empty());
  // The eight systems left would fit in rows 0 to 7, yet the last row stays at 15.
  EXPECT_EQ(Settings.Int(si::LastRow), 15);
}

TEST_F(VoiceLayoutTest, AScoreTooLongForTheRowTablesIsNotConverted) {
  Settings[si::LastRow] = 1599;
  // The grid has to reach row 1500 before a note is put there. Doubling these 1600 rows is refused
  // with a message and no change.
  ScoreGrid.ResizeRows(1599 + 17);
  Note(5, 1500);
  EXPECT_FALSE(ConvertVoiceLayout(1, 2));
  EXPECT_EQ(Settings.Int(si::VoiceCount), 1);
  EXPECT_EQ(Settings.Int(si::LastRow), 1599);
  EXPECT_EQ(ScoreGrid.Get(5, 23, 1500).SymbolCode, -1);
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, MsgScoreTooLongToConvert);
}

TEST_F(VoiceLayoutTest, SixteenVoicesGetAPercussionVoice) {
  ASSERT_TRUE(ConvertVoiceLayout(1, 16));
  EXPECT_EQ(Settings[si::VoiceIsDrum + 9], 1);
  EXPECT_EQ(Settings[si::VoiceProgram + 9], 35);

  ResetScore();
  // A drum voice chosen beforehand, here at index 3, keeps the conversion from making index 9 one
  // as well.
  Settings[si::VoiceIsDrum + 3] = 1;
  ASSERT_TRUE(ConvertVoiceLayout(1, 16));
  EXPECT_EQ(Settings[si::VoiceIsDrum + 9], 0);
}

TEST_F(VoiceLayoutTest, ConversionEmptiesTheUndoHistory) {
  // Starts as true so that only a call of the hook can turn it false.
  bool undoOn = true;
  Hooks.SetUndoRedoEnabled = [&](bool u, bool) { undoOn = u; };
  ASSERT_TRUE(ConvertVoiceLayout(1, 2));
  EXPECT_FALSE(undoOn);
}

TEST_F(VoiceLayoutTest, ChangingTheCountAsksAndAppliesThePercussionRule) {
  int hidden = 0, dialogShown = 0;
  MarksHooks.HideMainWindow = [&] { ++hidden; };
  MarksHooks.ShowVoiceDialog = [&] { ++dialogShown; };
  Settings[si::BarsPerLine] = 0;
  AddBarLines();

  ChangeVoiceCount(1);  // the same count: nothing asked, bars stay
  EXPECT_TRUE(dialogs::Asked().empty());
  EXPECT_EQ(ScoreGrid.Get(20, kSlotBarLine, 0).SymbolCode, kCodeBarLine);
  EXPECT_EQ(dialogShown, 1);

  dialogs::QueueMsgBoxAnswer(vbNo);
  ChangeVoiceCount(10);
  EXPECT_EQ(Settings.Int(si::VoiceCount), 1);
  EXPECT_EQ(dialogShown, 1);

  dialogs::QueueMsgBoxAnswer(vbYes);
  ChangeVoiceCount(8);
  EXPECT_EQ(Settings.Int(si::VoiceCount), 8);
  // An accepted change takes the bar lines away, unlike a conversion, and eight voices have no
  // index 9 to make a drum voice.
  EXPECT_EQ(ScoreGrid.Get(20, kSlotBarLine, 0).SymbolCode, 0);
  EXPECT_EQ(Settings[si::VoiceIsDrum + 9], 0);
  EXPECT_EQ(dialogs::Asked().back().title, MsgVoiceCountTitle);
  EXPECT_EQ(dialogs::Asked().back().style, 308);

  dialogs::QueueMsgBoxAnswer(vbYes);
  ChangeVoiceCount(10);
  EXPECT_EQ(Settings[si::VoiceIsDrum + 9], 1);
  EXPECT_EQ(Settings[si::VoiceProgram + 9], 35);
  // Four calls were made and one was refused, which leaves three times the main window was hidden.
  EXPECT_EQ(hidden, 3);
}

TEST_F(VoiceLayoutTest, TextLengthInFileBytes) {
  EXPECT_EQ(CountNonZero("abc"), 3);
  // Each Chinese character counts as two bytes, so the result is neither the number of characters
  // nor their UTF-8 length of six.
  EXPECT_EQ(CountNonZero("歌词"), 4);
  EXPECT_EQ(CountNonZero(""), 0);
}

}  // namespace
}  // namespace lor
