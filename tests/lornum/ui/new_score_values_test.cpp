// A new score starts with the toolbar's default value: quarters, no
// duration-line button down, whatever the last score left pressed.
#include <QAction>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "edit/EditorState.h"
#include "edit/PlaceSymbolAtPoint.h"
#include "edit/ToolbarButtons.h"
#include "edit/ToolbarCommand.h"
#include "mainwin/MainWindow.h"
#include "render/Coordinates.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

constexpr int kOneDash = 82;

TEST(NewScore, StartsWithQuartersAndNoDurationLineDown) {
  test::StartMainWindow();
  test::FreshScore();
  MainWindow& form = MainForm();
  form.resize(1024, 768);
  form.show();
  ToolbarCommand("a82", 2);
  ASSERT_TRUE(ToolbarButtonPressed(kOneDash));
  ASSERT_EQ(CurrentValueCode, 6);

  Settings[si::ScoreModified] = 0;
  ASSERT_TRUE(form.Opennew_Click());
  EXPECT_EQ(Settings.Int(si::DurationLineMode), 0);
  EXPECT_FALSE(ToolbarButtonPressed(kOneDash));
  EXPECT_FALSE(form.ToolButton(QStringLiteral("a82"))->isChecked());
  EXPECT_EQ(CurrentValueCode, 12);

  // The first note of the new score is the quarter the toolbar shows.
  ToolbarCommand("a31", 1);
  const int column = FirstNoteColumn + 1;
  PlacementPoint = {static_cast<std::int32_t>(ColumnToX(column, 0)), static_cast<std::int32_t>(SlotToY(23, 0))};
  PlaceSymbolAtPoint(0);
  EXPECT_EQ(ScoreGrid.Get(column, 23, 0).SymbolCode, kCodeNumberedNote);
  EXPECT_EQ(ScoreGrid.Get(column, 23, 0).ValueCode, 12);
  form.hide();
}

}  // namespace
}  // namespace lor
