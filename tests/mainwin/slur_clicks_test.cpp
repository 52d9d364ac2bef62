// Lornum's slur tool in the main window: two clicks on numbered notes of a
// row, and the arch drawn from the first note to the second, wherever the
// row's columns are laid (the room made for accidentals widens them, the
// first system's indent narrows them, off the nominal column pitch).
#include <QImage>
#include <QTest>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/ToolState.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/MainWindow.h"
#include "render/Coordinates.h"
#include "tests/mainwin/ProgramRun.h"
#include "tests/mainwin/ScaledScreen.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

class SlurClicks : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    test::PointProgramAt(Home());
    test::PrepareApplication();
  }
  static void TearDownTestSuite() { std::filesystem::remove_all(Home()); }
  static std::filesystem::path Home() {
    static const std::filesystem::path folder = test::UseScratchFolder("LOR_SLUR_CLICKS", "slur_clicks");
    return folder;
  }
  void SetUp() override { test::StartProgram("/usr/bin/Lornum"); }
  void TearDown() override {
    FirstLineIndent = 0;
    Settings[si::ScoreModified] = 0;
    test::EndProgram();
  }

  // Typed and clicked into the first row, each into the first free column
  // `step` columns after the one before; the columns they went to.
  static std::vector<int> EnterMelody(const std::vector<Qt::Key>& keys, int step) {
    std::vector<int> columns;
    int column = FirstNoteColumn;
    for (Qt::Key key : keys) {
      test::TypeKey(key);
      while (ScoreGrid.Get(column, kSlotOccupancy, 0).SymbolCode != 0) ++column;
      test::ClickAt(ColumnToX(column, 0) + 15, SlotToY(23, 0));
      columns.push_back(column);
      column += step;
    }
    return columns;
  }

  struct Ink {
    int left = -1, right = -1;
  };
  // The dark pixels of the band just above the digits of the first row,
  // where the arch lies, in picture pixels, up to half a note right of the
  // last note (the bar lines further right reach into the band).
  static Ink ArchInk(const std::vector<int>& columns) {
    const QImage shown = test::ShownPicture(*MainForm().Pic0);
    const int top = SlotToY(11, 0) / 15, bottom = SlotToY(20, 0) / 15;
    const double last = ColumnToX(columns.back(), 0) / 15;
    const int end = static_cast<int>(last + (last - ColumnToX(columns.front(), 0) / 15) / (columns.size() - 1) / 2);
    Ink ink;
    for (int x = 0; x <= end; ++x)
      for (int y = top; y <= bottom; ++y)
        if (test::GreyOf(shown, x, y) < 128) {
          if (ink.left < 0) ink.left = x;
          ink.right = x;
          break;
        }
    return ink;
  }
};

TEST_F(SlurClicks, ArchRunsFromTheFirstClickedNoteToTheSecond) {
  struct Case {
    const char* name;
    std::vector<Qt::Key> keys;
    int first, last;  // indexes of the clicked notes
    int step;         // columns from one note to the next
    int indent;       // of the first system, twips a column
  };
  using K = Qt::Key;
  const Case cases[] = {
      {"1 to 5 of ten notes", {K::Key_1, K::Key_2, K::Key_3, K::Key_4, K::Key_5, K::Key_6, K::Key_7, K::Key_1,
                              K::Key_3, K::Key_5},
       0, 4, 1, 0},
      {"clicked right to left", {K::Key_5, K::Key_3, K::Key_2, K::Key_1, K::Key_2, K::Key_3}, 5, 1, 1, 0},
      {"two neighbours", {K::Key_3, K::Key_4, K::Key_5}, 1, 2, 1, 0},
      // As an old file lays its first system: columns half the nominal
      // width, notes a few columns apart, and the arch ran twice as wide.
      {"first system indented", {K::Key_1, K::Key_2, K::Key_3}, 0, 2, 4, 90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (&c != &cases[0]) {
      TearDown();
      SetUp();
    }
    FirstLineIndent = c.indent;
    const std::vector<int> columns = EnterMelody(c.keys, c.step);
    ASSERT_EQ(ArchInk(columns).left, -1) << "nothing above the digits yet";
    ToolbarCommand("a11", 1);
    const int first = columns[c.first], last = columns[c.last];
    test::ClickAt(ColumnToX(first, 0) + 15, SlotToY(23, 0));
    test::ClickAt(ColumnToX(last, 0) + 15, SlotToY(23, 0));
    const int left = std::min(first, last), right = std::max(first, last);
    ASSERT_EQ(ScoreGrid.Get(left, 23, 0).CellText, "圆滑头");
    ASSERT_EQ(ScoreGrid.Get(right, 23, 0).CellText, "圆滑尾");

    // Its ends stand over the two digits: within a third of the distance
    // between neighbouring notes.
    const Ink ink = ArchInk(columns);
    const double leftX = ColumnToX(left, 0) / 15, rightX = ColumnToX(right, 0) / 15;
    const double slack = (ColumnToX(columns.back(), 0) - ColumnToX(columns.front(), 0)) / 15 / (columns.size() - 1) / 3;
    EXPECT_NEAR(ink.left, leftX, slack);
    EXPECT_NEAR(ink.right, rightX, slack);
  }
}

}  // namespace
}  // namespace lor
