// The printed page's footer (the page number and the three notice lines
// under it) as the program prints it, with the main window's rows laid out
// beside the job: the same face and size whatever the score holds. A staff
// voice's rows measure their marks in the music font while they are laid
// out.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "mainwin/MainWindow.h"
#include "platform/RecordingSurface.h"
#include "render/PrintJob.h"
#include "render/PrintTarget.h"
#include "tests/mainwin/MainWindowFixture.h"
#include "tests/render/StaffScores.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

class PrintedFooter : public ::testing::Test {
 protected:
  void SetUp() override {
    test::StartMainWindow();
    test::FreshScore();
    MainForm().show();
  }
  void TearDown() override {
    PrintTarget = nullptr;
    PrintKind = 0;
    test::FreshScore();
  }
};

TEST_F(PrintedFooter, IsSetInItsOwnFaceAndSizeWhateverTheScoreHolds) {
  struct Case {
    const char* name;
    std::function<void()> build;
  };
  const Case cases[] = {
      {"numbered voices only", [] { test::PutNote(FirstNoteColumn, 0, 1, 12); }},
      {"a numbered voice over a staff voice", [] { test::BuildMixedScore(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::FreshScore();
    c.build();
    Settings[si::LastRow] = 1;
    Settings[si::PreviewPage] = 0;
    RecordingSurface page(794, 1123);
    PrintTarget = &page;
    PrintKind = 4;
    ASSERT_EQ(PrintScore(), PrintOutcome::Printed);
    PrintTarget = nullptr;

    const std::vector<SurfaceCall> prints = page.CallsOf("Print");
    const auto number = std::find_if(prints.begin(), prints.end(),
                                     [](const SurfaceCall& call) { return call.text == PageNumberText(0); });
    ASSERT_NE(number, prints.end());
    ASSERT_GE(prints.end() - number, 4) << "the page number and the three notice lines";
    const double size = FontSlots[6].size * FontScale;
    EXPECT_EQ(number->fontName, TextFontFace);
    EXPECT_DOUBLE_EQ(number->fontSize, size);
    for (auto line = number + 1; line != number + 4; ++line) {
      EXPECT_EQ(line->fontName, TextFontFace) << line->text;
      EXPECT_NEAR(line->fontSize, size * 1.2, 1e-6) << line->text;
    }
  }
}

}  // namespace
}  // namespace lor
