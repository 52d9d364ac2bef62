#include "render/GlyphAtlas.h"

#include <array>
#include <string>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/staff/StaffTarget.h"

namespace lor {

namespace {

// The fonts the atlas draws its code ranges in.
enum AtlasFontIndex : std::uint8_t { kDigitFont, kMusicFont, kSmallSignFont, kSmallDigitFont, kAtlasFonts };

struct AtlasFont {
  std::string face;
  double size = 0;
  bool bold = false;
};

// How one glyph is put into its cell: its character and font, whether
// its box takes the character's advance width or the text's width, and
// whether it is written as a one-byte glyph (TextOutA) or printed; then,
// once measured, the position its text was measured for (fractional
// pixels).
struct AtlasGlyph {
  std::uint8_t character = 0;
  AtlasFontIndex font = kDigitFont;
  bool advanceWidth = false;
  bool asGlyph = false;
  bool planned = false;   // a code the last rendering holds
  bool measured = false;  // its box is in the table
  bool drawn = false;     // it is drawn into the picture
  float x = 0;
  float y = 0;
};

// What the last rendering holds, for measuring and drawing each glyph when
// a page first needs it: most pages use a few dozen of the 209 glyphs.
struct AtlasPlan {
  const Surface* picture = nullptr;
  float cell = 0;
  std::array<AtlasFont, kAtlasFonts> fonts{};
  std::array<AtlasGlyph, 256> glyphs{};
  std::array<GlyphBox, 256> boxes{};
};

AtlasPlan& Plan() {
  static AtlasPlan plan;
  return plan;
}

struct CellOrigin {
  float x;
  float y;
};

// Top-left of the atlas cell of a code: the digits fill row 0, codes 42..242
// the rows below, twenty cells a row.
CellOrigin CellOf(std::int32_t code, float cell) {
  if (code <= 41) return {static_cast<float>(code - 34) * cell, 0.0f};
  return {static_cast<float>((code - 42) % 20) * cell, static_cast<float>((code - 42) / 20 + 1) * cell};
}

// Draws or measures on the atlas picture in pixels, in a glyph's font; the
// picture's scale goes back to what it was.
class InGlyphFont {
 public:
  InGlyphFont(Surface& pic, const AtlasFont& font) : pic_(pic), scaleMode_(pic.ScaleMode()) {
    pic.SetScaleMode(kPixels);
    if (pic.FontName() != font.face) pic.SetFontName(font.face);
    if (pic.FontSize() != font.size) pic.SetFontSize(font.size);
    if (pic.FontBold() != font.bold) pic.SetFontBold(font.bold);
  }
  ~InGlyphFont() { pic_.SetScaleMode(scaleMode_); }
  InGlyphFont(const InGlyphFont&) = delete;
  InGlyphFont& operator=(const InGlyphFont&) = delete;

 private:
  Surface& pic_;
  int scaleMode_;
};

// Measures a glyph centred in its cell: its box, and where its text goes.
void Measure(Surface& pic, AtlasPlan& plan, std::int32_t code) {
  AtlasGlyph& g = plan.glyphs[static_cast<std::size_t>(code)];
  const InGlyphFont font(pic, plan.fonts[g.font]);
  const std::string text(1, static_cast<char>(g.character));
  const float tw = static_cast<float>(pic.TextWidth(text));
  const float th = static_cast<float>(pic.TextHeight(text));
  const CellOrigin origin = CellOf(code, plan.cell);
  g.x = origin.x + plan.cell / 2 - tw / 2;
  g.y = origin.y + plan.cell / 2 - th / 2;
  GlyphBox& box = plan.boxes[static_cast<std::size_t>(code)];
  box.x = RoundHalfEven(g.x);
  box.y = RoundHalfEven(g.y);
  box.width = RoundHalfEven(g.advanceWidth ? static_cast<float>(GlyphWidth(pic, g.character)) : tw);
  box.height = RoundHalfEven(th);
  g.measured = true;
}

// Draws a measured glyph into its cell, which is cleared first (it may hold
// a glyph of an earlier rendering).
void Draw(Surface& pic, AtlasPlan& plan, std::int32_t code) {
  AtlasGlyph& g = plan.glyphs[static_cast<std::size_t>(code)];
  const InGlyphFont font(pic, plan.fonts[g.font]);
  const CellOrigin origin = CellOf(code, plan.cell);
  pic.Line(origin.x, origin.y, origin.x + plan.cell - 1, origin.y + plan.cell - 1, LineShape::FilledBox,
           pic.BackColor());
  if (g.asGlyph) {
    const GlyphBox box = plan.boxes[static_cast<std::size_t>(code)];
    StaffTextOut(pic, box.x * 15, box.y * 15, g.character);
  } else {
    pic.SetCurrentX(g.x);
    pic.SetCurrentY(g.y);
    pic.Print(std::string(1, static_cast<char>(g.character)));
  }
  g.drawn = true;
}

// The plan for the atlas picture now in place, with the glyph measured: a
// picture put in the atlas's place since the rendering starts without
// glyphs drawn. Null without a picture or for a code the plan lacks.
AtlasPlan* PlanWithMeasured(std::int32_t code) {
  Surface* pic = GlyphAtlasPicture;
  if (pic == nullptr || code < 0 || code > 255) return nullptr;
  AtlasPlan& plan = Plan();
  if (plan.picture != pic) {
    for (AtlasGlyph& g : plan.glyphs) g.drawn = false;
    plan.picture = pic;
  }
  AtlasGlyph& g = plan.glyphs[static_cast<std::size_t>(code)];
  if (!g.planned) return nullptr;
  if (!g.measured) Measure(*pic, plan, code);
  return &plan;
}

void PlanRange(AtlasPlan& plan, std::int32_t from, std::int32_t to, int characterShift, AtlasFontIndex font,
               bool advanceWidth, bool asGlyph) {
  for (std::int32_t c = from; c <= to; ++c) {
    AtlasGlyph& g = plan.glyphs[static_cast<std::size_t>(c)];
    g = AtlasGlyph{};
    g.character = static_cast<std::uint8_t>(c + characterShift);
    g.font = font;
    g.advanceWidth = advanceWidth;
    g.asGlyph = asGlyph;
    g.planned = true;
  }
}

}  // namespace

Surface* GlyphAtlasPicture = nullptr;

GlyphBox AtlasBox(std::int32_t code) {
  if (code < 0 || code > 255) return {};
  PlanWithMeasured(code);
  return Plan().boxes[static_cast<std::size_t>(code)];
}

void CopyAtlasGlyph(Surface& to, int left, int top, std::int32_t code) {
  AtlasPlan* plan = PlanWithMeasured(code);
  if (plan == nullptr) return;
  Surface& pic = *GlyphAtlasPicture;
  if (!plan->glyphs[static_cast<std::size_t>(code)].drawn) Draw(pic, *plan, code);
  const GlyphBox box = plan->boxes[static_cast<std::size_t>(code)];
  to.BitBlt(left, top, box.width, box.height, pic, box.x, box.y, kSrcAnd);
}

void RenderGlyphAtlas(double zoom, const GlyphAtlasSizes& sizes) {
  Surface* pic = GlyphAtlasPicture;
  if (pic == nullptr) return;
  AtlasPlan& plan = Plan();
  plan.picture = pic;
  plan.cell = static_cast<float>(RoundHalfEven(zoom * 80.0));
  plan.fonts[kDigitFont] = {FontSlots[3].face, static_cast<double>(FontSlots[3].size) * FontScale,
                            FontSlots[3].bold != 0};
  plan.fonts[kMusicFont] = {"Lorfontw1", sizes.music, false};
  plan.fonts[kSmallSignFont] = {"Lorfontw1", sizes.smallSigns, false};
  plan.fonts[kSmallDigitFont] = {sizes.smallDigitFace, sizes.smallDigitSize, false};
  // The digits "0".."7" in the digit font; the music glyphs, the small
  // signs at their own size; the small digits "0".."7".
  PlanRange(plan, 34, 41, 14, kDigitFont, true, false);
  PlanRange(plan, 42, 50, 0, kMusicFont, false, false);
  PlanRange(plan, 51, 69, 0, kSmallSignFont, false, false);
  PlanRange(plan, 70, 234, 0, kMusicFont, true, true);
  PlanRange(plan, 235, 242, -187, kSmallDigitFont, true, false);

  pic->SetScaleMode(kTwips);
  pic->Resize(300.0 * plan.cell, 240.0 * plan.cell);
  pic->SetAutoRedraw(true);
}

}  // namespace lor
