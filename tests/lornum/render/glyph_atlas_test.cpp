// The glyph atlas as a page uses it: a rendering of the atlas draws no
// glyph; each glyph a page copies is drawn into the atlas picture once, on
// its first copy, in the fonts of the rendering, into its own cell.
#include <string>

#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ToolState.h"
#include "lornum/render/GlyphDrawing.h"
#include "lornum/render/OutputDevice.h"
#include "platform/RecordingSurface.h"
#include "render/GlyphAtlas.h"
#include "lornum/render/LayoutMetrics.h"
#include "platform/Rounding.h"
#include "render/PrintTarget.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

// The glyphs drawn into a picture: printed texts and one-byte glyphs.
std::vector<SurfaceCall> GlyphsDrawn(const RecordingSurface& picture) {
  std::vector<SurfaceCall> drawn;
  for (const SurfaceCall& call : picture.Calls())
    if (call.op == "Print" || call.op == "TextOutA") drawn.push_back(call);
  return drawn;
}

TEST(GlyphAtlas, EachGlyphIsDrawnOnItsFirstCopyOnly) {
  ResetScore();
  RecordingSurface atlas(2000, 2000), page(2000, 2000);
  GlyphAtlasPicture = &atlas;
  lornum::Pic0 = &page;
  PrintMode = 0;
  BuildGlyphAtlas();
  EXPECT_TRUE(GlyphsDrawn(atlas).empty()) << "rendering the atlas draws no glyph";

  const double music = static_cast<double>(FontSlots[5].size) * FontScale;
  const struct {
    std::int32_t code;
    const char* op;
    std::string text;
    double size;
  } uses[] = {
      {35, "Print", "1", static_cast<double>(FontSlots[3].size) * FontScale},
      {56, "Print", std::string(1, '\x38'), static_cast<double>(static_cast<float>(music) / 20 * 16)},
      {70, "TextOutA", std::string(1, static_cast<char>(70)), music},
  };
  for (int round = 0; round < 2; ++round) {
    atlas.ClearCalls();
    for (const auto& use : uses) {
      CursorId = use.code;
      lornum::DrawGlyph(3000, 3000);
      lornum::DrawGlyph(6000, 3000);
    }
    const std::vector<SurfaceCall> drawn = GlyphsDrawn(atlas);
    if (round == 1) {
      EXPECT_TRUE(drawn.empty()) << "a glyph drawn once is copied from then on";
      break;
    }
    ASSERT_EQ(drawn.size(), std::size(uses));
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      EXPECT_EQ(drawn[i].op, uses[i].op) << uses[i].code;
      EXPECT_EQ(drawn[i].text, uses[i].text) << uses[i].code;
      EXPECT_NEAR(drawn[i].fontSize, uses[i].size, 1e-6) << uses[i].code;
    }
    // Each glyph's cell is cleared before the glyph is drawn into it: it
    // may hold a glyph of an earlier rendering.
    const int cell = RoundHalfEven(lornum::Zoom * 80.0);
    const std::vector<SurfaceCall> cleared = atlas.CallsOf("FilledBox");
    ASSERT_EQ(cleared.size(), std::size(uses));
    for (std::size_t i = 0; i < cleared.size(); ++i) {
      const std::int32_t c = uses[i].code;
      const int left = c <= 41 ? (c - 34) * cell : (c - 42) % 20 * cell;
      const int top = c <= 41 ? 0 : ((c - 42) / 20 + 1) * cell;
      EXPECT_EQ(cleared[i].box.left, left) << c;
      EXPECT_EQ(cleared[i].box.top, top) << c;
      EXPECT_EQ(cleared[i].box.right, left + cell - 1) << c;
      EXPECT_EQ(cleared[i].box.bottom, top + cell - 1) << c;
    }
  }
  EXPECT_EQ(page.CallsOf("BitBlt").size(), 2 * 2 * std::size(uses)) << "every use is a copy";

  // A new rendering (another zoom, other fonts) draws each glyph afresh.
  BuildGlyphAtlas();
  atlas.ClearCalls();
  CursorId = 35;
  lornum::DrawGlyph(3000, 3000);
  EXPECT_EQ(GlyphsDrawn(atlas).size(), 1u);

  GlyphAtlasPicture = nullptr;
  lornum::Pic0 = nullptr;
}

}  // namespace
}  // namespace lor
