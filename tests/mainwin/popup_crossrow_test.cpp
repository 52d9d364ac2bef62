// The slot a note marked for the neighbouring row takes there.
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "mainwin/popup/CrossRowDisplay.h"
#include "marks/KeyTables.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

constexpr int kTreble = 0;
constexpr int kBass = 2;

class CrossRow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { test::StartMainWindow(); }
  void SetUp() override { test::FreshScore(); }
  static void Head(int row, int clef, int keySharps) {
    ScoreCell& head = ScoreGrid.At(FirstColumn, kHeadCellSlot, row);
    head.DegreeBit = static_cast<std::uint8_t>(clef);
    head.AccidentalCode = static_cast<std::int16_t>(keySharps);
  }
  CrossRowDisplay crossRow;
};

TEST_F(CrossRow, OnlyTheTwoMarkersGiveASlot) {
  Head(0, kTreble, 0);
  Head(1, kTreble, 0);
  for (int marker : {0, 1, 98, 100, 102, -1}) EXPECT_FALSE(crossRow.计算显示行(0, 23, 1, marker)) << marker;
  EXPECT_EQ(crossRow.计算显示行(0, 23, 1, 99), 23) << "same clef: same slot";
  EXPECT_EQ(crossRow.计算显示行(0, 20, 0, 101), 20);
}

TEST_F(CrossRow, PitchIsKeptUnderTheOtherClef) {
  Head(0, kTreble, 0);
  Head(1, kBass, 0);
  // The treble middle line (B) lies an octave and a sixth above the bass
  // middle line (D): twelve slots higher on the bass staff.
  EXPECT_EQ(crossRow.计算显示行(0, 23, 0, 101), 23 - 12);
  EXPECT_EQ(crossRow.计算显示行(0, 11, 1, 99), 23);
}

TEST_F(CrossRow, TheNotesOwnKeyCountsOnBothRows) {
  Head(0, kTreble, 2);
  Head(1, kTreble, -5);
  const auto own = crossRow.计算显示行(0, 21, 0, 101);
  Head(1, kTreble, 2);
  EXPECT_EQ(crossRow.计算显示行(0, 21, 0, 101), own) << "the other row's key does not matter";
  EXPECT_EQ(own, 21);
}

}  // namespace
}  // namespace lor
