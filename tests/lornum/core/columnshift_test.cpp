#include <string>
#include <vector>

#include "tests/core/editcopy_support.h"

namespace lor {
namespace {

class ColumnShiftTest : public EditScoreTest {
 protected:
  // Start point and count as the placement routine sets them.
  static void At(int column, int row, int count, int modeTwo = 0) {
    Settings[si::PasteTarget] = static_cast<float>(column);
    Settings[si::PasteTarget + 3] = static_cast<float>(row);
    Settings[si::CopyStart] = static_cast<float>(column);
    Settings[si::InsertDeleteCount] = static_cast<float>(count);
    Settings[si::ModeTwoBeyondBar] = static_cast<float>(modeTwo);
  }
  // The degree in every column first..last of a row, 0 where none.
  static std::vector<int> Degrees(int row, int first, int last) {
    std::vector<int> out;
    for (int c = first; c <= last; ++c) out.push_back(DegreeAt(c, row));
    return out;
  }
};

using V = std::vector<int>;

TEST_F(ColumnShiftTest, DeleteInOneVoiceStaysInTheBarUnlessModeTwo) {
  struct Case {
    int modeTwo;
    V columns10to22;
  };
  for (const Case& k : {
           // 11 and 12 go, 13..15 close up, the bar at 18 and the note after it stay.
           Case{0, V{1, 8, 16, 32, 0, 0, 0, 0, 0, 0, 64, 2, 0}},
           // Over the bar: 20 lands on the bar column and goes one further, 21 follows.
           Case{1, V{1, 8, 16, 32, 0, 0, 0, 64, 0, 2, 0, 0, 0}},
       }) {
    NewScore(1, 15);
    for (int c = 10; c <= 15; ++c) PutNote(c, 0, 1 << (c - 10));
    PutBar(18, 0);
    PutNote(20, 0, 64);
    PutNote(21, 0, 2);
    At(11, 0, 2, k.modeTwo);
    BeginUndoStep();
    EditCopyObject.Yidongd();
    EXPECT_EQ(Degrees(0, 10, 22), k.columns10to22) << "mode two " << k.modeTwo;
    EXPECT_EQ(ScoreGrid.Get(18, kSlotBarLine, 0).SymbolCode, kCodeBarLine);
  }
}

TEST_F(ColumnShiftTest, InsertInOneVoiceLosesWhatIsPushedOverTheBar) {
  for (int c = 10; c <= 17; ++c) PutNote(c, 0, 1 << (c % 7));
  PutBar(18, 0);
  PutNote(19, 0, 64);
  const V before = Degrees(0, 10, 19);
  At(12, 0, 2);
  BeginUndoStep();
  EditCopyObject.Yidongc();
  EXPECT_EQ(Degrees(0, 10, 19), (V{before[0], before[1], 0, 0, before[2], before[3], before[4], before[5], 0, 64}));
  EXPECT_EQ(ScoreGrid.Get(18, kSlotBarLine, 0).SymbolCode, kCodeBarLine);

  // Without a bar line after the start nothing moves.
  NewScore(1, 15);
  PutNote(12, 0, 1);
  At(12, 0, 2);
  BeginUndoStep();
  EditCopyObject.Yidongc();
  EXPECT_EQ(DegreeAt(12, 0), 1);
}

TEST_F(ColumnShiftTest, InsertInAllVoicesCrossesTheLineEndAndIsUndoneExactly) {
  NewScore(2, 7);
  for (int row = 0; row < 2; ++row) {
    PutNote(54, row, 1 + row);
    PutNote(55, row, 4 + row);
    PutNote(56, row, 16 + row);
    PutNote(3, row + 2, 64);  // first note of the next system
  }
  LyricsOfRow(1) = "词";
  const std::string before = SavedBytes();
  At(54, 0, 2);
  Settings[si::ClipboardExtent] = 2 * 2;
  BeginUndoStep();
  EditCopyObject.Yidongn();
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(Degrees(row, 54, 56), (V{0, 0, 1 + row})) << row;
    EXPECT_EQ(Degrees(row + 2, 3, 5), (V{4 + row, 16 + row, 64})) << row;
  }
  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(SavedBytes(), before);
}

TEST_F(ColumnShiftTest, InsertAtTheEndOfTheLastSystemAddsAWholeSystem) {
  NewScore(2, 3);
  PutNote(56, 2, 1);
  PutNote(56, 3, 2);
  At(50, 2, 1);
  Settings[si::ClipboardExtent] = 1 * 2;
  BeginUndoStep();
  EditCopyObject.Yidongn();
  EXPECT_EQ(Settings[si::LastRow], 5.0f);
  EXPECT_EQ(DegreeAt(3, 4), 1);
  EXPECT_EQ(DegreeAt(3, 5), 2);
}

// Room made in an empty bar, the last of a line, that no longer fits: the
// bar goes whole, its room in it, to the head of the next system, whose
// music moves on by it; no bar line is left alone at a line's head.
TEST_F(ColumnShiftTest, AnEmptyBarPushedOffItsLineGoesWholeWithItsRoom) {
  NewScore(2, 7);
  for (int row = 0; row < 2; ++row) {
    PutNote(3, row, 1);
    PutBar(18, row);
    PutNote(19, row, 2);
    PutBar(37, row);
    PutBar(54, row);  // an empty bar, the line's last
    PutNote(3, row + 2, 4);
    PutBar(10, row + 2);
  }
  At(38, 0, 3);
  Settings[si::ClipboardExtent] = 3 * 2;
  BeginUndoStep();
  EditCopyObject.Yidongn();
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(ScoreGrid.Get(54, kSlotBarLine, row).SymbolCode, 0) << row;
    EXPECT_EQ(ScoreGrid.Get(37, kSlotBarLine, row).SymbolCode, kCodeBarLine) << "the line ends with its full bars";
    EXPECT_EQ(ScoreGrid.Get(3, kSlotBarLine, row + 2).SymbolCode, 0) << "no bar line alone at the next head";
    EXPECT_EQ(ScoreGrid.Get(22, kSlotBarLine, row + 2).SymbolCode, kCodeBarLine) << "the empty bar whole, three columns wider";
    EXPECT_EQ(DegreeAt(23, row + 2), 4) << "the next system's music after it";
    EXPECT_EQ(ScoreGrid.Get(30, kSlotBarLine, row + 2).SymbolCode, kCodeBarLine) << row;
  }
}

TEST_F(ColumnShiftTest, DeleteInAllVoicesPullsLaterSystemsBackAndDropsWhatLandsBeforeTheStart) {
  NewScore(2, 7);
  for (int row = 0; row < 2; ++row) {
    PutNote(3, row, 1);       // start column: deleted
    PutNote(4, row, 2);       // deleted
    PutNote(5, row, 4);       // moves to 3
    PutNote(3, row + 2, 8);   // next system: back over the line end to 55
    PutNote(4, row + 2, 16);  // to 56
    PutNote(5, row + 2, 32);  // to 3 of its own system
  }
  const std::string before = SavedBytes();
  At(3, 1, 2);
  Settings[si::ClipboardExtent] = -2 * 2;
  BeginUndoStep();
  EditCopyObject.Yidongna();
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(Degrees(row, 3, 5), (V{4, 0, 0})) << row;
    EXPECT_EQ(Degrees(row, 55, 56), (V{8, 16})) << row;
    EXPECT_EQ(Degrees(row + 2, 3, 5), (V{32, 0, 0})) << row;
  }
  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(SavedBytes(), before);
}

TEST_F(ColumnShiftTest, WholeLineLyricsMoveWithTheirSystems) {
  NewScore(2, 5);
  Settings[si::LineToolMode] = 9;
  Settings[987] = 1;
  Settings[989] = 1;
  const std::vector<std::string> texts = {"一", "二", "三", "四", "五", "六"};
  for (int r = 0; r <= 5; ++r) LyricsOfRow(r) = texts[static_cast<std::size_t>(r)];

  EditCopyObject.插入一行文本(2);
  EXPECT_EQ(LyricsOfRow(2), "");
  EXPECT_EQ(LyricsOfRow(4), "三");
  EXPECT_EQ(LyricsOfRow(6), "五") << "the last system's lyrics are kept";
  EXPECT_EQ(LyricsOfRow(7), "六");
  EXPECT_EQ(Settings[si::LastRow], 7.0f);

  EditCopyObject.删除一行文本(2);
  for (int r = 0; r <= 5; ++r) EXPECT_EQ(LyricsOfRow(r), texts[static_cast<std::size_t>(r)]) << r;
  EXPECT_EQ(LyricsOfRow(6), "");
}

}  // namespace
}  // namespace lor
