// Lornum's paper box of the layout centre.
#include <QComboBox>
#include <QScrollBar>

#include <vector>

#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Startup.h"
#include "lornum/render/LayoutMetrics.h"
#include "render/Coordinates.h"
#include "tests/dialogs/LayoutWindowFixture.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

using test::LayoutWindowTest;

TEST_F(LayoutWindowTest, PaperBoxTakesOnlyKnownPapers) {
  PaperOrientation = "纵向";
  auto& combo = *window_->findChild<QComboBox*>("Combo1");
  combo.setEditText("A4");
  const int a4Width = WorkPageWidth;
  Scroll("HScroll5").setValue(15);
  combo.setEditText("1");
  EXPECT_EQ(PaperName, "1");
  EXPECT_EQ(WorkPageWidth, a4Width) << "an unknown name leaves the page";
  EXPECT_EQ(WorkLineWidth, WorkBaseLineWidth + 825);
  combo.setCurrentIndex(1);
  EXPECT_EQ(PaperName, "16K");
  EXPECT_EQ(PageDefaults.PageWidth, 11060);
  EXPECT_NE(WorkPageWidth, a4Width);
  EXPECT_EQ(WorkLineWidth, WorkBaseLineWidth + 825) << "the fine spacing still widens the new line";
  EXPECT_EQ(LineShiftX, -428);
}

// A paper that holds another number of columns a line takes the score
// along: its rows are re-flowed to the paper's columns, the notes kept in
// their order; a paper of the same width leaves the rows as they are.
TEST_F(LayoutWindowTest, APaperOfAnotherWidthReflowsTheScoreToItsColumns) {
  InstallEngineHooks();
  PaperOrientation = "纵向";
  PaperName = "A4";
  ResetScore();
  Settings[si::VoiceCount] = 1;
  Settings[si::LastRow] = 15;
  ColumnCount = DefaultColumnCount = 57;
  ScoreGrid.Create(FirstColumn - 2, ColumnCount + 2, 15 + CellGrid::kGrowthRows);
  // Two full rows of notes whose tuplet byte counts them in reading order.
  std::vector<int> order;
  for (int row = 0; row < 2; ++row)
    for (int c = FirstNoteColumn; c < ColumnCount; ++c) {
      ScoreCell& note = ScoreGrid.At(c, 23, row);
      note.SymbolCode = kCodeNumberedNote;
      note.DegreeBit = 1;
      note.ExtraValue = static_cast<std::int16_t>(order.size());
      order.push_back(note.ExtraValue);
      ++ScoreGrid.At(c, kSlotOccupancy, row).SymbolCode;
    }
  auto readingOrder = [] {
    std::vector<int> out;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      for (int c = FirstNoteColumn; c < ColumnCount; ++c)
        if (ScoreGrid.Get(c, 23, row).SymbolCode == kCodeNumberedNote) out.push_back(ScoreGrid.Get(c, 23, row).ExtraValue);
    return out;
  };
  auto& combo = *window_->findChild<QComboBox*>("Combo1");

  combo.setEditText("A3");
  EXPECT_EQ(ColumnCount, 79);
  EXPECT_EQ(ScoreGrid.Get(FirstNoteColumn + 54, 23, 0).ExtraValue, 54) << "the first row holds more notes";
  EXPECT_EQ(readingOrder(), order);

  combo.setEditText("A4");
  EXPECT_EQ(ColumnCount, 57);
  EXPECT_EQ(readingOrder(), order);
  combo.setCurrentIndex(1);  // 16K: as many columns as A4
  EXPECT_EQ(ColumnCount, 57);
  EXPECT_EQ(ScoreGrid.Get(FirstNoteColumn, 23, 1).ExtraValue, 54);
}

}  // namespace
}  // namespace lor
