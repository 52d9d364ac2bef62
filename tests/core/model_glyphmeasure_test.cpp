/*
 * Checks glyph widths in pixels and twips on a surface with fixed character widths.
 */
#include <gtest/gtest.h>

#include "core/Helpers.h"
#include "platform/RecordingSurface.h"
#include "tests/core/OverhangSurface.h"

namespace lor {
namespace {

using test::OverhangSurface;

TEST(GlyphMeasureTest, WidthComesFromAbcSpacingOnlyForTrueTypeFonts) {
  OverhangSurface trueType(15, false, true);
  OverhangSurface bitmap(15, false, false);
  // The ABC widths add up to -2 + 14 + 3 = 15; the bitmap font gives the plain 11.
  EXPECT_EQ(GlyphWidth(trueType, 141), 15);
  EXPECT_EQ(GlyphWidth(bitmap, 141), 11);
}

TEST(GlyphMeasureTest, TwipsUseThePrintersOwnScaleAndFifteenOnPictures) {
  struct Case {
    double twipsPerPixel;
    bool printer;
    float twips;
  };
  // The printer gives 15 * 2.4 = 36; a picture at 7.5 still gives 15 * 15 = 225.
  for (Case c : {Case{15, false, 225}, Case{2.4, true, 36}, Case{7.5, false, 225}}) {
    OverhangSurface s(c.twipsPerPixel, c.printer, true);
    EXPECT_FLOAT_EQ(GlyphWidthTwips(s, "Lorfontw1", 24, 93), c.twips) << c.twipsPerPixel;
    EXPECT_EQ(s.FontName(), "Lorfontw1");
    EXPECT_EQ(s.FontSize(), 24);
  }
}

}  // namespace
}  // namespace lor
