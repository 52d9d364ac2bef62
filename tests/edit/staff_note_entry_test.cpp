// Staff note entry: rests on their rows, the voice's chord sharing one
// value, the audition's pitch and note-off, the refused slots, and a note
// of one melody written on the other melody's note.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/ScoreGrid.h"
#include "core/ToolState.h"
#include "edit/StaffNoteEntry.h"
#include "edit/UndoCommands.h"
#include "platform/Dialogs.h"
#include "tests/edit/StaffEntryFixture.h"

namespace lor {
namespace {

class StaffEntryTest : public EditTest {
 protected:
  void SetUp() override {
    VoiceNotation.fill(2);
    EditTest::SetUp();
    MakeStaffScore();
  }
  void TearDown() override {
    EditTest::TearDown();
    VoiceNotation.fill(1);
  }

  // A click as the placement frame hands it over: the step opened, the
  // cells around the click recorded and an empty clicked cell counted in.
  bool Enter(int column, int slot, int kind = 1, int value = 12) {
    CurrentNoteKind = kind;
    CurrentValueCode = value;
    OpenClickStep(column, slot, 0);
    if (ScoreGrid.InRange(column, slot, 0) && At(column, slot).SymbolCode == 0) ++Count(column);
    written = slot;
    return PutStaffNote(column, written, 0);
  }
  static const ScoreCell& At(int column, int slot) { return ScoreGrid.Get(column, slot, 0); }
  static std::int16_t& Count(int column) { return ScoreGrid(column, kSlotOccupancy, 0).SymbolCode; }
  std::vector<int> NoteOnKeys() const {
    std::vector<int> keys;
    for (const auto& m : NoteMessages())
      if ((m[0] & 0xF0) == 0x90) keys.push_back(m[1]);
    return keys;
  }

  int written = 0;
};

struct SnapCase {
  int kind, value, clicked, landed;
};

TEST_F(StaffEntryTest, RestsKeepToTheirRowsAndOtherKindsStayWhereClicked) {
  const SnapCase cases[] = {
      {2, 3, 10, 17},  {2, 3, 18, 21},  {2, 3, 28, 21},  {2, 3, 35, 28},  {2, 24, 10, 17}, {2, 24, 18, 23},
      {2, 12, 28, 23}, {2, 12, 29, 29}, {2, 48, 44, 29}, {1, 12, -3, -3}, {1, 12, 10, 10}, {3, 24, 35, 35},
      {0, 12, 44, 44},
  };
  int column = 4;
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " value " << c.value << " slot " << c.clicked);
    ASSERT_TRUE(Enter(column, c.clicked, c.kind, c.value));
    EXPECT_EQ(written, c.landed);
    const ScoreCell& cell = At(column, c.landed);
    EXPECT_EQ(cell.SymbolCode, kCodeStaffNote);
    EXPECT_EQ(cell.NoteKind(), c.kind);
    EXPECT_EQ(cell.ValueCode, c.value);
    if (c.landed != c.clicked) {
      EXPECT_EQ(At(column, c.clicked).SymbolCode, 0);
    }
    EXPECT_EQ(Count(column), 1) << "one symbol in the column";
    column += 2;
  }
}

TEST_F(StaffEntryTest, TheBarLineSlotAndSlotsOffTheStaffTakeNoNote) {
  for (int slot : {kSlotBarLine, kSlotFirstMusic - 1, kSlotOccupancy}) {
    CurrentNoteKind = 1;
    int s = slot;
    EXPECT_FALSE(PutStaffNote(6, s, 0)) << slot;
    EXPECT_EQ(At(6, slot).SymbolCode, 0) << slot;
  }
  EXPECT_TRUE(NoteOnKeys().empty());
}

TEST_F(StaffEntryTest, ARestSnappedOntoANoteIsRefusedAndUndoOfASnappedRestClearsIt) {
  ASSERT_TRUE(Enter(5, 23));
  ASSERT_TRUE(Enter(5, 20, 2, 12));  // would land on 23, where the note is
  EXPECT_EQ(At(5, 23).NoteKind(), 1);
  EXPECT_EQ(At(5, 20).SymbolCode, 0);
  EXPECT_EQ(Count(5), 1);

  ASSERT_TRUE(Enter(7, 26, 2, 12));
  EXPECT_EQ(At(7, 23).NoteKind(), 2);
  EXPECT_EQ(Count(7), 1);
  Undo();
  EXPECT_EQ(At(7, 23).SymbolCode, 0);
  EXPECT_EQ(Count(7), 0);
  EXPECT_EQ(At(5, 23).SymbolCode, kCodeStaffNote);
}

struct PitchCase {
  int clef, sharps, slot, key;
};

TEST_F(StaffEntryTest, TheAuditionSoundsTheSlotUnderTheRowsClefAndKey) {
  const PitchCase cases[] = {
      {0, 1, 19, 78},   // F sharp on the top line in G major
      {0, 0, 19, 77},   // F without a key
      {0, 0, 23, 71},   // B on the middle line
      {0, -1, 23, 70},  // B flat in F major
      {2, 0, 23, 50},   // D on the bass clef's middle line
      {1, 0, 23, 60},   // the C clef's middle line
  };
  int column = 4;
  for (const PitchCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "clef " << c.clef << " sharps " << c.sharps << " slot " << c.slot);
    SetHeadCell(0, c.clef, c.sharps);
    sink.Clear();
    ASSERT_TRUE(Enter(column, c.slot));
    EXPECT_EQ(NoteOnKeys(), std::vector<int>{c.key});
    column += 2;
  }
}

TEST_F(StaffEntryTest, APercussionVoiceSoundsItsDrumKeyWhateverTheClef) {
  Settings[si::VoiceIsDrum] = 1;
  DrumMapAt(0, 25) = 38;
  SetHeadCell(0, 2, 3);
  ASSERT_TRUE(Enter(5, 25, 4));
  EXPECT_EQ(NoteOnKeys(), std::vector<int>{38});
}

TEST_F(StaffEntryTest, TheNextEntryCutsTheAuditionShortAndARestSoundsNothing) {
  ASSERT_TRUE(Enter(4, 23));
  ASSERT_TRUE(Enter(6, 21));
  ASSERT_TRUE(Enter(8, 25, 2, 12));
  const std::vector<std::vector<std::uint8_t>> expected = {
      {0x90, 71, 119}, {0x80, 71, 119}, {0x90, 74, 119}, {0x80, 74, 119}};
  EXPECT_EQ(NoteMessages(), expected);
  EXPECT_EQ(Settings.Int(si::AuditionBusy), 0) << "the rest's note-off is still pending, harmlessly";
}

TEST_F(StaffEntryTest, TheVoicesChordTakesTheNewValueAndOtherVoicesKeepTheirs) {
  ASSERT_TRUE(Enter(5, 23));
  ScoreGrid(5, 23, 0).DotCount = 1;
  CurrentVoiceMode = 1;
  ASSERT_TRUE(Enter(5, 30, 1, 12));
  CurrentVoiceMode = 0;
  // A second above the middle line: both heads stay in the chord.
  ASSERT_TRUE(Enter(5, 22, 1, 24));
  EXPECT_EQ(At(5, 23).ValueCode, 24);
  EXPECT_EQ(At(5, 22).ValueCode, 24);
  EXPECT_EQ(At(5, 23).DotCount, 0) << "the chord takes the new note's dots";
  EXPECT_EQ(At(5, 30).ValueCode, 12);
  EXPECT_EQ(Count(5), 3);

  Undo();
  EXPECT_EQ(At(5, 22).SymbolCode, 0);
  EXPECT_EQ(At(5, 23).ValueCode, 12);
  EXPECT_EQ(At(5, 23).DotCount, 1);
  EXPECT_EQ(Count(5), 2);
}

// The upper melody's B4 half at column 8, then a note of the lower one (or
// another mode) clicked on it: one note of both where the values agree,
// the new one beside it where they differ (the next column, else the one
// before), never the old one overwritten; with no column for it nothing is
// written and the user is told. One undo puts every cell back.
TEST_F(StaffEntryTest, ANoteClickedOnTheOtherMelodysNoteKeepsBothMelodies) {
  constexpr int kUpper = 2, kLower = 1, kBoth = 5, kHalf = 6, kQuarter = 12, kColumn = 8, kB4 = 23;
  struct Case {
    const char* what;
    int firstMode, firstDots;
    int mode, kind, value;
    std::vector<int> ownColumns;  // notes of the new note's melody already written, at slot 30
    bool barLineBefore;           // a bar line in the column before
    int keptMode;                 // of the first note afterwards
    int besideColumn;             // where the new note went; 0: nowhere, -1: into the shared note
  };
  const Case cases[] = {
      {"the lower melody's half on the upper's", kUpper, 0, kLower, 1, kHalf, {}, false, kBoth, -1},
      {"the upper melody's half on the lower's", kLower, 0, kUpper, 1, kHalf, {}, false, kBoth, -1},
      {"the lower melody's half on a shared half", kBoth, 0, kLower, 1, kHalf, {}, false, kBoth, -1},
      {"a quarter on the other melody's half", kUpper, 0, kLower, 1, kQuarter, {}, false, kUpper, 9},
      {"a half on the other melody's dotted half", kUpper, 1, kLower, 1, kHalf, {}, false, kUpper, 9},
      {"a rest on the other melody's note", kUpper, 0, kLower, 2, kQuarter, {}, false, kUpper, 9},
      {"a quarter whose melody goes on in the next column", kUpper, 0, kLower, 1, kQuarter, {9}, false, kUpper, 7},
      {"a quarter on a shared half", kBoth, 0, kUpper, 1, kQuarter, {}, false, kLower, 9},
      {"no column free beside", kUpper, 0, kLower, 1, kQuarter, {9}, true, kUpper, 0},
      {"its melody's chord in the column", kUpper, 0, kLower, 1, kQuarter, {8}, false, kUpper, 0},
      {"a quarter for both melodies on the upper's half", kUpper, 0, kBoth, 1, kQuarter, {}, false, kUpper, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    if (c.barLineBefore) ScoreGrid(kColumn - 1, kSlotBarLine, 0).SymbolCode = kCodeBarLine;
    CurrentVoiceMode = c.firstMode;
    ASSERT_TRUE(Enter(kColumn, kB4, 1, kHalf));
    ScoreGrid(kColumn, kB4, 0).DotCount = static_cast<std::uint8_t>(c.firstDots);
    CurrentVoiceMode = c.mode;
    for (const int column : c.ownColumns) ASSERT_TRUE(Enter(column, 30, 1, c.value));
    std::vector<ScoreCell> before;
    for (int column = kColumn - 1; column <= kColumn + 1; ++column)
      for (int slot = kSlotFirstMusic; slot <= kSlotOccupancy; ++slot) before.push_back(ScoreGrid.Get(column, slot, 0));
    dialogs::ClearAsked();

    ASSERT_TRUE(Enter(kColumn, kB4, c.kind, c.value));
    EXPECT_EQ(At(kColumn, kB4).SymbolCode, kCodeStaffNote);
    EXPECT_EQ(At(kColumn, kB4).VoiceMode, c.keptMode);
    EXPECT_EQ(At(kColumn, kB4).ValueCode, kHalf);
    EXPECT_EQ(At(kColumn, kB4).DotCount, c.firstDots);
    for (const int column : {kColumn - 1, kColumn + 1}) {
      if (column == c.besideColumn) {
        EXPECT_EQ(At(column, kB4).SymbolCode, kCodeStaffNote);
        EXPECT_EQ(At(column, kB4).VoiceMode, c.mode);
        EXPECT_EQ(At(column, kB4).NoteKind(), c.kind);
        EXPECT_EQ(At(column, kB4).ValueCode, c.value);
        EXPECT_EQ(Count(column), 1 + static_cast<int>(std::count(c.ownColumns.begin(), c.ownColumns.end(), column)));
      } else {
        EXPECT_EQ(At(column, kB4).SymbolCode, 0) << "column " << column;
      }
    }
    EXPECT_EQ(dialogs::Asked().size(), c.besideColumn == 0 ? 1u : 0u) << "the user is told when nothing is written";

    Undo();
    std::size_t i = 0;
    for (int column = kColumn - 1; column <= kColumn + 1; ++column)
      for (int slot = kSlotFirstMusic; slot <= kSlotOccupancy; ++slot)
        EXPECT_TRUE(ScoreGrid.Get(column, slot, 0) == before[i++]) << "column " << column << " slot " << slot;
    TearDown();
  }
}

}  // namespace
}  // namespace lor
