// Lornum's upgrade of the old arc codes into arc items.
#include "core/ScoreTables.h"
#include "marks/ArcUpgrade.h"
#include "tests/marks/MarksFixture.h"

namespace lor {
namespace {


using ArcTagTest = MarksTest;

TEST_F(ArcTagTest, OldMarkCodesBecomeItems) {
  Settings[si::VoiceCount] = 2;
  ArcPairCounter = 7;
  Put(5, 20, 0, 16);  // tuplet over columns 5..8
  Put(8, 20, 0, 17);
  Put(10, 18, 0, 32);  // two ties on different slots, overlapping
  Put(11, 22, 0, 32);
  Put(12, 18, 0, 33);
  Put(13, 22, 0, 33);
  Put(20, 20, 0, 30);  // a slur whose end lies in the next voice
  Put(30, 20, 1, 31);

  UpgradeArcTags();

  struct Expect {
    int column, slot, row;
    std::int16_t code;
    const char* text;
  };
  const Expect cases[] = {
      {5, 20, 0, 30, "~连音头~0008~U~-0.00~0.00~-0.00~0.00"},  {8, 20, 0, 31, "~连音尾~0008~U~-0.00~0.00~-0.00~0.00"},
      {10, 18, 0, 30, "~延音头~0009~U~-0.00~0.00~-0.00~0.00"}, {11, 22, 0, 30, "~延音头~0010~U~-0.00~0.00~-0.00~0.00"},
      {12, 18, 0, 31, "~延音尾~0009~U~-0.00~0.00~-0.00~0.00"}, {13, 22, 0, 31, "~延音尾~0010~U~-0.00~0.00~-0.00~0.00"},
      {20, 20, 0, 30, "~圆滑头~0011~U~+5.95~0.38~+0.33~0.38"}, {30, 20, 1, 31, "~圆滑尾~0011~U~+5.95~0.38~+0.33~0.38"},
  };
  for (const Expect& e : cases) {
    const ScoreCell& cell = ScoreGrid.Get(e.column, e.slot, e.row);
    EXPECT_EQ(cell.SymbolCode, e.code) << e.column;
    EXPECT_EQ(cell.CellText, e.text) << e.column;
  }
  EXPECT_EQ(ArcPairCounter, 11);

  UpgradeArcTags();  // cells already carrying items stay as they are
  EXPECT_EQ(ArcPairCounter, 11);
}

// Each score is upgraded on its own: a tie tail takes no head of an earlier
// score, rows past LastRow stay untouched, and a cell's own text is kept.
TEST_F(ArcTagTest, UpgradeStaysInsideOneScore) {
  Settings[si::VoiceCount] = 2;
  Settings[si::LastRow] = 3;
  ArcPairCounter = 0;
  Put(10, 18, 0, 32);
  UpgradeArcTags();
  ScoreGrid.At(10, 18, 0) = ScoreCell{};

  Put(12, 18, 2, 33);
  Put(14, 20, 5, 30);  // voice 1, past LastRow
  Put(16, 20, 3, 30);
  ScoreGrid.At(16, 20, 3).CellText = "注";
  UpgradeArcTags();
  EXPECT_EQ(ScoreGrid.Get(12, 18, 2).CellText, "~延音尾~0000~U~-0.00~0.00~-0.00~0.00");
  EXPECT_EQ(ScoreGrid.Get(14, 20, 5).CellText, "");
  EXPECT_EQ(ScoreGrid.Get(14, 20, 5).SymbolCode, 30);
  EXPECT_EQ(ScoreGrid.Get(16, 20, 3).CellText, "注~圆滑头~0002~U~+5.95~0.38~+0.33~0.38");
}

}  // namespace
}  // namespace lor
