// Lornum's paper box of the layout centre.
#include <QComboBox>
#include <QScrollBar>

#include "core/PageGeometry.h"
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

}  // namespace
}  // namespace lor
