// The glyph atlas: every glyph code 34..242 rendered once into a hidden
// picture, so that screen drawing copies boxes instead of setting fonts
// per symbol. The box table is also read by the tool cursor, the page
// furniture and placement for glyph sizes and hot spots. Rendering only
// plans the cells: a glyph is measured for its box when its box is first
// asked for, and drawn into the picture when it is first copied from there.
#pragma once

#include <cstdint>
#include <string>

namespace lor {

class Surface;

// One glyph's place in the atlas picture, pixels: the top-left corner where
// its text was put, its advance width and the font's text height.
struct GlyphBox {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The hidden atlas picture (the main window's pic5); screen glyphs are
// drawn straight from the fonts while it is not set.
extern Surface* GlyphAtlasPicture;

// The box of a code, measured on its first use since the atlas was
// rendered; all zeros outside the codes the atlas holds. Without an atlas
// picture, the box as last measured.
GlyphBox AtlasBox(std::int32_t code);

// Copies the box of `code` from the atlas onto `to`, its top-left at
// (left, top) in pixels, ANDed, so that the white around the glyph leaves
// the picture as it was. The glyph is drawn into the atlas first when this
// is its first use since the atlas was rendered. Nothing while there is no
// atlas picture.
void CopyAtlasGlyph(Surface& to, int left, int top, std::int32_t code);

// Each program defines this: lornum/render/GlyphAtlas.cpp,
// lorstaff/render/GlyphAtlas.cpp.
// Renders the atlas afresh for the current fonts.
void BuildGlyphAtlas();

// The point sizes an edition renders its atlas at: the music glyphs, the
// small signs 51..69 (accidentals, dots) and the small digits 235..242 in
// their face.
struct GlyphAtlasSizes {
    double music = 0;
    double smallSigns = 0;
    std::string smallDigitFace;
    double smallDigitSize = 0;
};

// Renders the atlas into GlyphAtlasPicture, cells of 80 pixels times the
// zoom: the digits in the digit font (slot 3), the music glyphs and the
// small digits at the edition's sizes, in the fonts of this call, each
// measured and drawn on its first use. Nothing while there is no picture.
void RenderGlyphAtlas(double zoom, const GlyphAtlasSizes& sizes);

}  // namespace lor
