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

// Renders the atlas into GlyphAtlasPicture, cells of 80 pixels times the
// zoom: the digits in the digit font (slot 3), the music glyphs (slot 5's
// size; the small signs 51..69 at four fifths of it) and the small digits
// 235..242 in the given face and size. Nothing while there is no picture.
void RenderGlyphAtlas(double zoom, const std::string& smallDigitFace, double smallDigitSize);

}  // namespace lor
