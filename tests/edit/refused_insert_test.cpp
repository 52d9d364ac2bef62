// Inserts the editor cannot make as asked: an insert within a bar that
// would push music over its bar line, and an insert, a note in insert mode
// or a paste that would move the music past the last row a score can have.
// Each is refused with a message, the score left as it was and no undo
// step made; an insert that fits is made as before.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/GridGrowth.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreLimits.h"
#include "core/Undo.h"
#include "edit/BlockEdit.h"
#include "marks/MarksTexts.h"
#include "tests/edit/PlaceFixture.h"

namespace lor {
namespace {

constexpr int kInsertEveryVoiceKey = 27, kInsertInBarKey = 28, kInsertBeyondBarsKey = 40, kInsertModeKey = 57;
constexpr int kCopyEveryVoiceKey = 25, kPasteEveryVoiceKey = 49, kBarLineKey = 13, kRepeatBarKey = 41;
constexpr int kDo = 31, kRe = 32, kMi = 33;

class RefusedInsertTest : public PlaceTest {
 protected:
  static void BlockKey(int key) {
    Key(key);
    RunBlockKey(key);
  }
  // A note of the degree key at (column, row), the row scrolled into view.
  static void Note(int degreeKey, int column, int row = 0) {
    Key(degreeKey);
    ClickRow(column, 23, row);
  }
  static void BarLine(int column, int row = 0) {
    Key(kBarLineKey);
    ClickRow(column, 30, row);
  }
  static void ClickRow(int column, int slot, int row) {
    Settings[si::FirstShownRow] = static_cast<float>(row);
    Click(column, slot, row);
  }
  // Every cell of rows first..last but the block marks, which every click
  // on the score takes away.
  static std::vector<ScoreCell> Cells(int first, int last) {
    std::vector<ScoreCell> cells;
    for (int r = first; r <= last; ++r)
      for (int c = FirstColumn; c <= ColumnCount; ++c)
        for (int s = kSlotFirstMusic; s <= 57; ++s)
          if (s != kSlotBlockMark && ScoreGrid.InRange(c, s, r)) cells.push_back(ScoreGrid.Get(c, s, r));
    return cells;
  }
  // Whether the message was shown, alone.
  static bool Told(const char* message) {
    const std::vector<dialogs::AskedDialog> asked = dialogs::Asked();
    return asked.size() == 1 && asked[0].text == message;
  }
};

// The insert of two columns at column 5 of a bar closed at column 9, in one
// voice of two, is refused where it would push a note or a mark over the
// bar line, and made where the bar has room for it.
TEST_F(RefusedInsertTest, AnInsertWithinTheBarThatWouldPushMusicOverItsBarLineIsRefused) {
  struct Case {
    const char* name;
    std::function<void()> write;
    bool refused;
  };
  const Case cases[] = {
      {"the bar has room before its bar line", [] {
         Note(kDo, 5);
         Note(kRe, 6);
       }, false},
      {"a note would pass the bar line", [] {
         Note(kDo, 5);
         Note(kRe, 6);
         Note(kMi, 8);
       }, true},
      {"a mark would pass the bar line",
       [] {
         Note(kDo, 5);
         Note(kRe, 6);
         Key(kRepeatBarKey);
         ClickRow(8, 23, 0);
       },
       true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    Settings[si::VoiceCount] = 2;
    RebuildVisibleRowMap();
    BarLine(9);
    k.write();
    Note(kMi, 5, 1);
    const std::vector<ScoreCell> before = Cells(0, 3);
    const std::uint64_t step = UndoStepSerial();
    dialogs::ClearAsked();
    Settings[si::InsertDeleteCount] = 2;
    BlockKey(kInsertInBarKey);
    ClickRow(5, 23, 0);
    if (k.refused) {
      EXPECT_TRUE(Told(MsgInsertPushesPastBarLine));
      EXPECT_TRUE(Cells(0, 3) == before);
      EXPECT_EQ(UndoStepSerial(), step);
    } else {
      EXPECT_TRUE(dialogs::Asked().empty());
      EXPECT_EQ(ScoreGrid.Get(7, 23, 0).DegreeBit, 1);
      EXPECT_EQ(ScoreGrid.Get(8, 23, 0).DegreeBit, 2);
      EXPECT_EQ(ScoreGrid.Get(5, 23, 1).DegreeBit, 4) << "the other voice stays";
      EXPECT_NE(UndoStepSerial(), step);
    }
    TearDown();
  }
}

// A bar that runs on over the line's end: the insert would push its last
// note, on the next line, over its bar line there.
TEST_F(RefusedInsertTest, AnInsertWithinABarRunningOnToTheNextLineIsRefusedThere) {
  Note(kDo, 54);
  Note(kRe, 55);
  Note(kMi, 56);
  Note(kDo, FirstNoteColumn, 1);
  BarLine(FirstNoteColumn + 1, 1);
  const std::vector<ScoreCell> before = Cells(0, 1);
  dialogs::ClearAsked();
  Settings[si::InsertDeleteCount] = 1;
  BlockKey(kInsertInBarKey);
  ClickRow(54, 23, 0);
  EXPECT_TRUE(Told(MsgInsertPushesPastBarLine));
  EXPECT_TRUE(Cells(0, 1) == before);
}

// On a score as long as a score can be, one voice a system, music that an
// insert moves past its last row: the insert is refused, whichever way it
// is asked for; one that its line takes is made.
TEST_F(RefusedInsertTest, AnInsertThatWouldMoveMusicPastTheLargestScoreIsRefused) {
  constexpr int last = kMaxLastRow;
  struct Case {
    const char* name;
    std::function<void()> write;
    std::function<void()> insert;
    bool refused;
  };
  const auto insertEveryVoice = [] {
    Settings[si::InsertDeleteCount] = 1;
    BlockKey(kInsertEveryVoiceKey);
    ClickRow(FirstNoteColumn, 23, last);
  };
  const Case cases[] = {
      {"in every voice, the line full to its end", [] { Note(kDo, ColumnCount - 1, last); }, insertEveryVoice,
       true},
      {"in every voice, the last bar going whole to a new system",
       [] {
         Note(kDo, FirstNoteColumn, last);
         BarLine(30, last);
         Note(kRe, 40, last);
         BarLine(ColumnCount - 1, last);
       },
       insertEveryVoice, true},
      {"a note written in insert mode", [] { Note(kDo, ColumnCount - 1, last); },
       [] {
         Settings[si::InsertDeleteCount] = 1;
         Key(kInsertModeKey);
         Note(kRe, FirstNoteColumn, last);
       },
       true},
      {"in one voice beyond the bar lines", [] { Note(kDo, ColumnCount - 1, last); },
       [] {
         Settings[si::InsertDeleteCount] = 1;
         BlockKey(kInsertBeyondBarsKey);
         ClickRow(FirstNoteColumn, 23, last);
       },
       true},
      {"a paste",
       [] {
         Note(kDo, ColumnCount - 1, last);
         Note(kRe, 10, last);
         BlockKey(kCopyEveryVoiceKey);
         ClickRow(10, 23, last);
         ClickRow(11, 23, last);
       },
       [] {
         BlockKey(kPasteEveryVoiceKey);
         ClickRow(FirstNoteColumn, 23, last);
       },
       true},
      {"in every voice, the line with room to spare", [] { Note(kDo, 20, last); }, insertEveryVoice, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    GrowScoreToRow(static_cast<float>(last));
    RebuildVisibleRowMap();
    k.write();
    const std::vector<ScoreCell> before = Cells(last - 1, last + CellGrid::kGrowthRows);
    const std::uint64_t step = UndoStepSerial();
    dialogs::ClearAsked();
    ASSERT_NO_THROW(k.insert());
    EXPECT_EQ(Settings.Int(si::LastRow), last);
    if (k.refused) {
      EXPECT_TRUE(Told(MsgScoreFull));
      EXPECT_TRUE(Cells(last - 1, last + CellGrid::kGrowthRows) == before);
      EXPECT_EQ(UndoStepSerial(), step);
    } else {
      EXPECT_TRUE(dialogs::Asked().empty());
      EXPECT_EQ(ScoreGrid.Get(21, 23, last).DegreeBit, 1);
    }
    TearDown();
  }
}

}  // namespace
}  // namespace lor
