// Lorstaff's bar cells: bar lines of single staves and of staff groups,
// repeat signs, the duration-check colour, and the system start's line,
// bracket and brace.
#include <vector>

#include "core/RowInfo.h"
#include "lorstaff/marks/BarDrawing.h"
#include "lorstaff/render/OutputDevice.h"
#include "marks/BarGroupSpans.h"
#include "platform/RecordingSurface.h"
#include "render/Coordinates.h"
#include "render/PrintTarget.h"
#include "render/VisibleRows.h"
#include "render/staff/RepeatDots.h"
#include "tests/lorstaff/core/staff_score_support.h"

namespace lor {

using namespace lorstaff;

namespace {

// Runs each test on four staves with bar lines not joined, drawing into a recording surface, so
// that checks read the calls DrawBarCell made instead of pixels. Rows are ungrouped unless a test
// calls Group.
class StaffBarsTest : public StaffScoreTest {
 protected:
  void SetUp() override {
    StaffScoreTest::SetUp();
    Settings[si::VoiceCount] = 4;
    Settings[si::FirstShownRow] = 0;
    Settings[si::BarlinesJoined] = 0;
    ScreenRowCount = 8;
    PrintMode = 0;
    RebuildVisibleRowMap();
    MainCanvas = &screen_;
    // These group states are globals that outlive a test, so they are emptied here; otherwise rows
    // drawn by an earlier test could affect the first group of the next.
    JoinedBarGroupState = SeparateBarGroupState = BarGroupState{};
    ClearRepeatTables();
  }
  void TearDown() override {
    // The surface is a member of the fixture and dies with it, so the global pointer must not keep
    // its address.
    MainCanvas = nullptr;
    StaffScoreTest::TearDown();
  }
  static void Group(int row, int type) {
    RowInfo[row].UseGroupStyle = 1;
    RowInfo[row].GroupStyle = type;
  }
  // The bar cell of each of the rows, top to bottom, as the redraw visits them.
  void Bars(int column, std::int16_t code, std::initializer_list<int> rows, std::uint8_t check = 0) {
    for (int row : rows) {
      std::int32_t x = 0, y = 0;
      DrawBarCell(0, column, 45, x, column, y, row, DisplayRowOfGridRow(row), code, check);
    }
  }
  std::vector<SurfaceCall> Lines() const { return screen_.CallsOf("Line"); }

  RecordingSurface screen_{1200, 1600};
};

// Rows 0 to 2 share type 1 and row 3 has no group, so four cells give two lines: one from row 0
// down to row 2, one within row 3.
TEST_F(StaffBarsTest, GroupsShareOneBarLineAndLoneStavesHaveTheirOwn) {
  for (int row = 0; row < 3; ++row) Group(row, 1);
  Bars(10, 4, {0, 1, 2, 3});
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u) << "one for the group of three, one for the lone fourth staff";
  const double x0 = RoundHalfEven(ColumnToX(10, 2));
  EXPECT_EQ(lines[0].args, (std::vector<double>{x0, SlotToY(19, 0) + 15.0, x0, double(SlotToY(27, 2))}));
  EXPECT_EQ(lines[1].args[1], SlotToY(19, 3) + 15.0);
  EXPECT_EQ(lines[1].args[3], SlotToY(27, 3));
}

// All four rows are grouped and adjacent, so only the change from type 1 to type 2 can split them;
// the second line has to start at row 2.
TEST_F(StaffBarsTest, NeighbouringGroupsOfTwoTypesStayApart) {
  Group(0, 1);
  Group(1, 1);
  Group(2, 2);
  Group(3, 2);
  Bars(10, 4, {0, 1, 2, 3});
  ASSERT_EQ(Lines().size(), 2u);
  EXPECT_EQ(Lines()[1].args[1], SlotToY(19, 2) + 15.0);
}

TEST_F(StaffBarsTest, RepeatEndHasAThickLineAndDotsOnEveryStaffOfItsGroup) {
  Group(0, 1);
  Group(1, 1);
  Bars(10, 242, {0, 1});
  ASSERT_EQ(Lines().size(), 1u) << "the thin line";
  const auto thick = screen_.CallsOf("FilledBox");
  ASSERT_EQ(thick.size(), 1u);
  const double x0 = RoundHalfEven(ColumnToX(10, 1));
  // Half a staff space wide (its corner pixels included), three eighths of
  // a space right of the thin line, the group's height.
  EXPECT_EQ(thick[0].args, (std::vector<double>{x0 + 60, double(SlotToY(19, 0)), x0 + 105, double(SlotToY(27, 1))}));
  const auto dots = screen_.CallsOf("Circle");
  // Two dots for each of the two staves, although the thin and thick lines are drawn once for the
  // group.
  ASSERT_EQ(dots.size(), 4u);
  EXPECT_EQ(dots[0].args[0], x0 - kRepeatDotFromLine);
}

TEST_F(StaffBarsTest, AFaultyBarIsRedOnlyWhileTheCheckIsShown) {
  Settings[si::VoiceCount] = 1;
  for (const float shown : {0.0f, 1.0f}) {
    // Both passes draw the same faulty bar (check 1), so the earlier calls are dropped to let the
    // count of one line hold for each.
    screen_.ClearCalls();
    Settings[si::ShowDurationCheck] = shown;
    Bars(10, 4, {0}, 1);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0].colour, shown == 1 ? RGB(255, 0, 0) : QBColor(0));
  }
  // The last pass drew in red; the pen has to be black again or later drawing would inherit the
  // colour.
  EXPECT_EQ(screen_.ForeColor(), QBColor(0));
}

TEST_F(StaffBarsTest, SystemStartJoinsItsGroupWithBracketOrBrace) {
  Group(0, 1);
  Group(1, 1);
  Group(2, 3);
  Group(3, 3);
  Bars(FirstColumn - 1, 252, {0, 1, 2, 3});
  std::vector<std::string> glyphs;
  for (const SurfaceCall& c : screen_.CallsOf("Print")) glyphs.push_back(c.text);
  EXPECT_EQ(glyphs, (std::vector<std::string>{"\x75", "\x76", "\x73", "\x74"})) << "bracket hooks, then brace halves";
  const double thinX = ColumnToX(FirstColumn, 3) + 25;
  int joining = 0;
  // Other lines may be drawn at the system start, so only those whose x equals the thin line's are
  // counted; the comparison adds 1 or 0.
  for (const SurfaceCall& c : Lines()) joining += c.args[0] == thinX;
  EXPECT_EQ(joining, 2) << "a thin line for each group";
}

}  // namespace
}  // namespace lor
