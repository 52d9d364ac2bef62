// The glyph atlas: every glyph code 34..242 rendered once into a hidden
// picture, so that screen drawing copies boxes instead of setting fonts
// per symbol. The box table is also read by the tool cursor, the page
// furniture and placement for glyph sizes and hot spots.
#pragma once

#include <array>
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
extern std::array<GlyphBox, 256> GlyphAtlasBoxes;

// The box of a code, all zeros outside 0..255.
GlyphBox AtlasBox(std::int32_t code);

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
// small digits at the edition's sizes. Nothing while there is no picture.
void RenderGlyphAtlas(double zoom, const GlyphAtlasSizes& sizes);

}  // namespace lor
