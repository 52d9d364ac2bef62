// Lornum measures glyphs on the screen picture, or on the print target
// while printing.
#include "core/Helpers.h"
#include "lornum/render/OutputDevice.h"
#include "platform/RecordingSurface.h"
#include "tests/core/OverhangSurface.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

using test::OverhangSurface;

TEST(GlyphMeasureTest, MeasuresOnThePrintTargetOnlyWhilePrinting) {
  RecordingSurface screen(800, 600);
  OverhangSurface printer(2.4, true, true);
  Surface* savedPic0 = Pic0;
  Pic0 = &screen;
  {
    PrintModeScope printing(1, &printer);
    EXPECT_FLOAT_EQ(GlyphWidthTwips("Lorfontw1", 20, 93), 36);
  }
  const float onScreen = GlyphWidthTwips("Lorfontw1", 20, 93);
  EXPECT_FLOAT_EQ(onScreen, static_cast<float>(screen.GetCharWidthA(93) * 15));
  EXPECT_GT(GlyphHeight("Lorfontw1", 20, 93), 0);
  EXPECT_EQ(screen.FontName(), "Lorfontw1");
  Pic0 = savedPic0;
}

}  // namespace
}  // namespace lor
