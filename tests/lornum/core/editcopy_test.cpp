/*
 * Copies blocks of notes on the score grid and pastes them elsewhere, for two voices together and
 * for a single voice. The paste tests copy a range, name a target, open an undo step and then
 * write. A two-voice paste first makes room with Yidongn, while a one-voice paste writes straight
 * into the existing columns. The last test checks only how far the clipboard is filled.
 */
#include <string>
#include <vector>

#include "core/AreaCopy.h"
#include "lornum/core/AreaCopy.h"
#include "tests/core/editcopy_support.h"

namespace lor {

using namespace lornum;
namespace {

using EditCopyTest = EditScoreTest;

TEST_F(EditCopyTest, ACopiedBlockOfTwoVoicesIsPastedElsewhereAndUndoneExactly) {
  NewScore(2, 7);
  for (int c = 10; c <= 13; ++c) {
    PutNote(c, 0, 1 << (c - 10));
    PutNote(c, 1, 64 >> (c - 10));
  }
  ScoreGrid.At(11, 23, 1).CellText = "~延音头~";
  PutNote(30, 0, 128);
  PutNote(30, 1, 128);
  const std::string before = SavedBytes();

  CopyFrom(10, 0, 13, 1);
  EditCopyObject.Copyn();
  EXPECT_EQ(Settings.Int(si::ClipboardExtent), 6) << "3 columns of 2 voices; the end column is not copied";
  EXPECT_EQ(BlockClipboard.HeaderVoiceCount(), 2);

  PasteAt(30, 0);
  // A single undo step spans the shift and the write, since one UndoLastStep below must restore
  // the exact bytes. Yidongn goes first so that the 128 in column 30 is already at 33 when Writen
  // fills 30 to 32.
  BeginUndoStep();
  EditCopyObject.Yidongn();
  EditCopyObject.Writen();
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(DegreeAt(30 + i, 0), 1 << i) << i;
    EXPECT_EQ(DegreeAt(30 + i, 1), 64 >> i) << i;
  }
  EXPECT_EQ(ScoreGrid.Get(31, 23, 1).CellText, "~延音头~");
  EXPECT_EQ(DegreeAt(33, 0), 128) << "what stood at the target moved over";
  EXPECT_EQ(Settings.Int(kPasteEndColumn), 32);

  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(SavedBytes(), before);
}

TEST_F(EditCopyTest, AOneVoicePasteKeepsBarsWhereTheyAre) {
  struct Case {
    int targetBar;             // bar column at the target, relative to the target
    std::vector<int> degrees;  // target columns 0..4 afterwards
  };
  // With the target bar at +2 the copied bar falls on it, so 4 follows directly at +3. With it at
  // +1, 2 steps over to +2, the copied bar's column stays empty at +3, and 4 lands on +4.
  for (const Case& k : {Case{2, {1, 2, 0, 4, 0}}, Case{1, {1, 0, 2, 0, 4}}}) {
    NewScore(1, 15);
    PutNote(10, 0, 1);
    PutNote(11, 0, 2);
    PutBar(12, 0);
    PutNote(13, 0, 4);
    CopyFrom(10, 0, 14, 0);
    EditCopyObject.Copyn2();
    ASSERT_EQ(Settings.Int(si::ClipboardExtent), 4);
    PutBar(30 + k.targetBar, 0);
    PasteAt(30, 0);
    BeginUndoStep();
    EditCopyObject.Writen2();
    std::vector<int> got;
    for (int c = 30; c <= 34; ++c) got.push_back(DegreeAt(c, 0));
    EXPECT_EQ(got, k.degrees) << "bar at +" << k.targetBar;
    EXPECT_EQ(ScoreGrid.Get(30 + k.targetBar, kSlotBarLine, 0).SymbolCode, kCodeBarLine);
  }
}

TEST_F(EditCopyTest, AOneVoicePasteReachesTheLastSystemOfALowerVoice) {
  NewScore(2, 3);
  for (int c = 10; c < 20; ++c) PutNote(c, 1, 1 << (c % 7));
  CopyFrom(10, 1, 20, 1);
  EditCopyObject.Copyn2();
  PasteAt(50, 1);
  BeginUndoStep();
  EditCopyObject.Writen2();
  // Columns 50..56 take the first seven, the last three go to row 3.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(DegreeAt(3 + i, 3), 1 << ((17 + i) % 7)) << i;
  EXPECT_EQ(DegreeAt(3, 2), 0) << "the other voice is left alone";
}

TEST_F(EditCopyTest, ACopyOfTheWidestPaperFitsTheClipboard) {
  NewScore(1, 127);
  ColumnCount = 111;  // the 108-column paper
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, 127 + 16);
  PutNote(110, 127, 64);
  CopyScoreRegion();
  const int extent = Settings.Int(si::ClipboardExtent);
  // Clipboard positions count from 1, so the note in the last column and row sits at 108 x 128 =
  // 13824 itself.
  EXPECT_EQ(extent, (111 - 3) * 128);
  EXPECT_EQ(BlockClipboard.Get(extent, 23).degree, 64);
  EXPECT_TRUE(BlockClipboard.PositionEmpty(extent + 1));
}

}  // namespace
}  // namespace lor
