#include <gtest/gtest.h>

#include "core/Helpers.h"
#include "lornum/render/OutputDevice.h"
#include "platform/RecordingSurface.h"

namespace lor {
namespace {

// A font whose ink overhangs its advance, as italic and music glyphs do.
class OverhangSurface : public RecordingSurface {
 public:
  OverhangSurface(double twipsPerPixel, bool printer, bool trueType)
      : RecordingSurface(800, 600, twipsPerPixel, printer), trueType_(trueType) {}
  AbcWidths GetCharABCWidthsA(std::uint8_t) override { return {-2, 14, 3}; }
  int GetCharWidthA(std::uint8_t) override { return 11; }
  bool FontIsTrueType() override { return trueType_; }

 private:
  bool trueType_;
};

TEST(GlyphMeasureTest, WidthComesFromAbcSpacingOnlyForTrueTypeFonts) {
  OverhangSurface trueType(15, false, true);
  OverhangSurface bitmap(15, false, false);
  EXPECT_EQ(GlyphWidth(trueType, 141), 15);
  EXPECT_EQ(GlyphWidth(bitmap, 141), 11);
}

TEST(GlyphMeasureTest, TwipsUseThePrintersOwnScaleAndFifteenOnPictures) {
  struct Case {
    double twipsPerPixel;
    bool printer;
    float twips;
  };
  for (Case c : {Case{15, false, 225}, Case{2.4, true, 36}, Case{7.5, false, 225}}) {
    OverhangSurface s(c.twipsPerPixel, c.printer, true);
    EXPECT_FLOAT_EQ(GlyphWidthTwips(s, "Lorfontw1", 24, 93), c.twips) << c.twipsPerPixel;
    EXPECT_EQ(s.FontName(), "Lorfontw1");
    EXPECT_EQ(s.FontSize(), 24);
  }
}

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
