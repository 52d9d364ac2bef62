// The heading that the titles window leaves is drawn on Lornum's page.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <string>

#include "core/Settings.h"
#include "dialogs/titles/TitlesWindow.h"
#include "lornum/render/OutputDevice.h"
#include "platform/RecordingSurface.h"
#include "tests/WhenModal.h"
#include "tests/dialogs/TitlesFixture.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

using test::CentredOnScreen;
using test::Contains;
using test::PrintedTexts;

// The page is drawn on a recording picture, whose printed texts the tests
// read.
class TitleWindows : public test::TitleWindowsTest {
 protected:
  // Pic0 is swapped only after the base set-up has run, so the pointer kept for TearDown is the
  // one the base fixture left in place.
  void SetUp() override {
    TitleWindowsTest::SetUp();
    savedPic0_ = Pic0;
    Pic0 = &screen_;
  }
  // Pic0 must stop pointing at screen_ before the fixture, which owns that surface, is destroyed.
  void TearDown() override { Pic0 = savedPic0_; }

  RecordingSurface screen_{1200, 1600};
  Surface* savedPic0_ = nullptr;
};

TEST_F(TitleWindows, EmptyHeadingShowsTheDefaultsWhichPrintNothing) {
  ScoreTitle.clear();
  // The handler has to exist before ShowTitlesWindow is called, because it works on the window
  // while that call is running; acted() afterwards proves that the expectations inside it were
  // reached at all.
  test::WhenModal<TitlesWindow> answer([](TitlesWindow& w) {
    EXPECT_EQ(w.windowTitle(), "设置作曲、作词");
    EXPECT_EQ(w.Label1[0]->text(), "作曲");
    EXPECT_EQ(w.Label1[1]->text(), "作词");
    EXPECT_EQ(w.Label1[2]->text(), "曲名");
    EXPECT_EQ(w.Text1->text(), "作曲：");
    EXPECT_EQ(w.Text2->text(), "作词：");
    EXPECT_EQ(w.Text3->text(), "");
    EXPECT_TRUE(CentredOnScreen(w));
    w.Command1->click();
  });
  ShowTitlesWindow(nullptr);
  EXPECT_TRUE(answer.acted());
  EXPECT_EQ(ComposerText, "作曲：");
  EXPECT_EQ(LyricistText, "作词：");
  EXPECT_EQ(ScoreTitle, "");
  const auto drawn = PrintedTexts(screen_);
  // Without this check the two absences below would also hold if the page had never been redrawn.
  EXPECT_FALSE(drawn.empty());
  EXPECT_FALSE(Contains(drawn, "作曲："));
  EXPECT_FALSE(Contains(drawn, "作词："));
  // Only the defaults went in: nothing to save.
  EXPECT_EQ(Settings[si::ScoreModified], 0);
}

TEST_F(TitleWindows, OkStoresTheTextsAndTheRedrawShowsThem) {
  // A stored text replaces the default in the box, and the last expectation uses it to show that
  // the redraw took the new composer, not this one.
  ComposerText = "作曲：张三";
  test::WhenModal<TitlesWindow> answer([](TitlesWindow& w) {
    EXPECT_EQ(w.Text1->text(), "作曲：张三");
    w.Text1->setText("作曲：李四");
    w.Text2->setText("作词：王五");
    w.Text3->setText("春天");
    w.Command1->click();
  });
  ShowTitlesWindow(nullptr);
  EXPECT_TRUE(answer.acted());
  EXPECT_EQ(ComposerText, "作曲：李四");
  EXPECT_EQ(LyricistText, "作词：王五");
  EXPECT_EQ(ScoreTitle, "春天");
  EXPECT_EQ(Settings[si::ScoreModified], 1);
  const auto drawn = PrintedTexts(screen_);
  EXPECT_TRUE(Contains(drawn, "作曲：李四"));
  EXPECT_TRUE(Contains(drawn, "作词：王五"));
  EXPECT_TRUE(Contains(drawn, "春天"));
  EXPECT_FALSE(Contains(drawn, "作曲：张三"));
}

TEST_F(TitleWindows, CancelAndCloseKeepTheTextsButDrawTheHeadingAgain) {
  // Each lambda has its own type, so both are wrapped in std::function to share one list.
  for (const std::function<void(TitlesWindow&)>& leave :
       {std::function<void(TitlesWindow&)>([](TitlesWindow& w) { w.Command2->click(); }),
        std::function<void(TitlesWindow&)>([](TitlesWindow& w) { w.close(); })}) {
    ComposerText = "曲：甲";
    LyricistText = "词：乙";
    ScoreTitle = "秋";
    // Drops the calls of the pass before; otherwise the title drawn after Command2 would satisfy
    // the last check of the close() pass too.
    screen_.ClearCalls();
    test::WhenModal<TitlesWindow> answer([&leave](TitlesWindow& w) {
      // All three boxes get texts unlike the stored ones, so a value that slipped through on
      // leaving would show below.
      w.Text1->setText("x");
      w.Text2->setText("y");
      w.Text3->setText("z");
      leave(w);
    });
    ShowTitlesWindow(nullptr);
    EXPECT_TRUE(answer.acted());
    EXPECT_EQ(ComposerText, "曲：甲");
    EXPECT_EQ(LyricistText, "词：乙");
    EXPECT_EQ(ScoreTitle, "秋");
    EXPECT_EQ(Settings[si::ScoreModified], 0);
    EXPECT_TRUE(Contains(PrintedTexts(screen_), "秋"));
  }
}

}  // namespace
}  // namespace lor
