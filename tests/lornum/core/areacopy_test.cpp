#include "lornum/core/AreaCopy.h"

#include <vector>

#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/Relayout.h"
#include "render/Relayout.h"
#include "tests/core/editcopy_support.h"

namespace lor {

using namespace lornum;
namespace {

class AreaCopyTest : public EditScoreTest {
 protected:
  // Every note column of every row gets a note whose degree and tuplet
  // number encode its place in reading order (rest where the counter
  // gives 0), so the order after a re-flow can be checked.
  static int FillInOrder(int voices) {
    const int length = ColumnCount - FirstNoteColumn;
    int k = 0;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
        const int n = (row / voices * length + (c - FirstNoteColumn)) * voices + row % voices;
        PutNote(c, row, 1 << (n % 7));
        ScoreGrid.At(c, 23, row).ExtraValue = static_cast<std::int16_t>(n);
        k = std::max(k, n);
      }
    return k + 1;
  }
  // The ExtraValue of every note in reading order of each voice.
  static std::vector<int> ReadingOrder(int voices) {
    std::vector<int> out;
    for (int s = 0; s <= Settings.Int(si::LastRow); s += voices)
      for (int c = FirstNoteColumn; c < ColumnCount; ++c)
        for (int row = s; row < s + voices; ++row)
          if (ScoreGrid.Get(c, 23, row).SymbolCode == kCodeNumberedNote)
            out.push_back(ScoreGrid.Get(c, 23, row).ExtraValue);
    return out;
  }
  static std::vector<int> Iota(int n) {
    std::vector<int> v(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = i;
    return v;
  }
};

TEST_F(AreaCopyTest, PortraitToLandscapeReflowsFrom57To79ColumnsInOrder) {
  NewScore(2, 15);
  const int notes = FillInOrder(2);
  for (int row = 0; row <= 15; ++row) {
    ScoreGrid.At(FirstColumn, 5, row).SymbolCode = 19;  // row head: clef and key
    ScoreGrid.At(FirstColumn, 5, row).DegreeBit = static_cast<std::uint8_t>(row % 2 + 1);
  }
  ASSERT_EQ(ColumnCount, 57);
  PaperName = "A4";
  PaperOrientation = "横向";
  LookupPaperSize();
  RelayoutForPaper();

  EXPECT_EQ(ColumnCount, 79);
  EXPECT_EQ(ReadingOrder(2), Iota(notes));
  // 8 systems of 54 columns fill 6 systems of 76; LastRow ends a system.
  EXPECT_EQ(Settings[si::LastRow], 11.0f);
  for (int row = 0; row <= 11; ++row) {
    EXPECT_EQ(ScoreGrid.Get(FirstColumn, 5, row).SymbolCode, 19) << row;
    EXPECT_EQ(ScoreGrid.Get(FirstColumn, 5, row).DegreeBit, row % 2 + 1) << row;
  }
  EXPECT_FALSE(CanUndo()) << "a re-flow starts the undo rings afresh";
}

TEST_F(AreaCopyTest, NarrowerRowsTakeAsManyRowsAsTheMusicNeeds) {
  NewScore(1, 200);
  ColumnCount = 79;
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, 216);
  const int notes = FillInOrder(1);
  ReflowScoreWidth(79);  // unchanged width: a plain round trip
  EXPECT_EQ(ReadingOrder(1), Iota(notes));
  ColumnCount = 57;
  ReflowScoreWidth(79);
  EXPECT_EQ(ReadingOrder(1), Iota(notes)) << "every row moves, not only the first 128";
  EXPECT_EQ(Settings[si::LastRow], 282.0f);  // 201 x 76 / 54 columns, rounded up
}

TEST_F(AreaCopyTest, OldestFormatRowsAreRelaidEveryOne) {
  NewScore(1, 30);
  ColumnCount = 80;  // 77 note columns
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, 46);
  const int notes = FillInOrder(1);
  ResizeGridKeepContent();
  EXPECT_EQ(ColumnCount, 57);
  EXPECT_EQ(ReadingOrder(1), Iota(notes));
}

}  // namespace
}  // namespace lor
