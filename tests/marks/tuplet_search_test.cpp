// The tuplets of a staff row between two columns (`ArcTupletsBetween`): the
// spans whose head and tail items stand within the columns, in the order of
// their heads, with the notes they hold; found by reading only the cells
// written on the row, since the bar check asks for every bar of an import.
#include <string>
#include <vector>

#include "MarksFixture.h"
#include "core/ScanSteps.h"
#include "marks/ArcTag.h"
#include "marks/TupletCount.h"

namespace lor {
namespace {

using TupletSearchTest = MarksTest;

bool IsStaffNote(std::int16_t code) { return code == kCodeStaffNote; }

TEST_F(TupletSearchTest, FindsTheTupletsWithinTheColumnsReadingOnlyWrittenCells) {
  const int row = 0;
  int written = 0;
  auto note = [&](int column, int slot, const std::string& text = "") {
    ScoreCell& cell = ScoreGrid.At(column, slot, row);
    cell.SymbolCode = kCodeStaffNote;
    cell.CellText = text;
    ++written;
  };
  const std::string shape = FormatArcShape("U", 0, 0, 0, 0);
  for (int column = 10; column <= 25; ++column) note(column, 20);
  // A triplet on the line the notes stand on, one whose head stands higher
  // in a later column, and one that ends past the columns asked for.
  note(12, 20, FormatArcTagWithShape(kTupletHead, 7, shape));
  note(14, 20, FormatArcTagWithShape(kTupletTail, 7, shape));
  note(16, 18, FormatArcTagWithShape(kTupletHead, 8, shape));
  note(18, 22, FormatArcTagWithShape(kTupletTail, 8, shape));
  note(24, 16, FormatArcTagWithShape(kTupletHead, 9, shape));
  note(28, 16, FormatArcTagWithShape(kTupletTail, 9, shape));

  const std::uint64_t before = ScanSteps;
  const std::vector<TupletSpan> tuplets = ArcTupletsBetween(10, 25, row, IsStaffNote);
  ASSERT_EQ(tuplets.size(), 2u);
  EXPECT_EQ(tuplets[0].head, 12);
  EXPECT_EQ(tuplets[0].tail, 14);
  EXPECT_EQ(tuplets[0].count, 3);
  EXPECT_EQ(tuplets[1].head, 16);
  EXPECT_EQ(tuplets[1].tail, 18);
  EXPECT_EQ(tuplets[1].count, 3);
  // Reading every slot of every column would take 48 steps a column.
  EXPECT_LE(ScanSteps - before, static_cast<std::uint64_t>(written));
}

}  // namespace
}  // namespace lor
