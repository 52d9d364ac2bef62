// Lorstaff's block copies: the copy takes the CopyEnd column too, and a
// line is copied only as far as a paste writes, so a block that runs over
// a line end comes back in line.
#include "core/AreaCopy.h"
#include "tests/core/editcopy_support.h"

namespace lor {
namespace {

using StaffEditCopyTest = EditScoreTest;

TEST_F(StaffEditCopyTest, ABlockOfAllVoicesIncludesItsEndColumnAndIsUndoneExactly) {
  NewScore(2, 7);
  for (int c = 10; c <= 13; ++c) {
    PutNote(c, 0, 1 << (c - 10));
    PutNote(c, 1, 64 >> (c - 10));
  }
  PutNote(30, 0, 128);
  const std::string before = SavedBytes();

  CopyFrom(10, 0, 13, 1);
  EditCopyObject.Copyn();
  EXPECT_EQ(Settings.Int(si::ClipboardExtent), 8) << "4 columns of 2 voices";
  EXPECT_EQ(EditCopyObject.CopyBz, 1);

  PasteAt(30, 0);
  BeginUndoStep();
  EditCopyObject.Yidongn();
  EditCopyObject.Writen();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(DegreeAt(30 + i, 0), 1 << i) << i;
    EXPECT_EQ(DegreeAt(30 + i, 1), 64 >> i) << i;
  }
  EXPECT_EQ(DegreeAt(34, 0), 128) << "what stood at the target moved over";

  ASSERT_TRUE(UndoLastStep());
  EXPECT_EQ(SavedBytes(), before);
}

TEST_F(StaffEditCopyTest, ABlockOverALineEndPastesBackInLine) {
  NewScore(1, 7);
  for (int c = 50; c < ColumnCount; ++c) PutNote(c, 0, 1 << (c % 7));
  for (int c = FirstNoteColumn; c <= 6; ++c) PutNote(c, 1, 1 << (c % 7));

  CopyFrom(50, 0, 6, 1);
  EditCopyObject.Copyn();
  PasteAt(50, 4);
  BeginUndoStep();
  EditCopyObject.Yidongn();
  EditCopyObject.Writen();
  for (int c = 50; c < ColumnCount; ++c) EXPECT_EQ(DegreeAt(c, 4), 1 << (c % 7)) << "column " << c;
  for (int c = FirstNoteColumn; c <= 6; ++c) EXPECT_EQ(DegreeAt(c, 5), 1 << (c % 7)) << "column " << c;
}

TEST_F(StaffEditCopyTest, AOneVoiceCopyIncludesItsEndColumn) {
  NewScore(2, 7);
  for (int c = 10; c <= 12; ++c) PutNote(c, 1, 1 << (c - 10));
  CopyFrom(10, 1, 12, 1);
  EditCopyObject.Copyn2();
  EXPECT_EQ(EditCopyObject.CopyBz, 2);
  PasteAt(20, 3);
  BeginUndoStep();
  EditCopyObject.Writen2();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(DegreeAt(20 + i, 3), 1 << i) << i;
}

}  // namespace
}  // namespace lor
