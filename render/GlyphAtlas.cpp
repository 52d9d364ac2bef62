#include "render/GlyphAtlas.h"

#include <string>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "platform/Rounding.h"
#include "platform/Surface.h"
#include "render/staff/StaffTarget.h"

namespace lor {

namespace {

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

// Puts one character centred in its cell and records its box; |advance|
// is the width recorded, negative for the text width itself.
void PlaceGlyph(Surface& pic, std::int32_t code, std::uint8_t character, float cell, float advance, bool writeAsGlyph) {
    const std::string text(1, static_cast<char>(character));
    const float tw = static_cast<float>(pic.TextWidth(text));
    const float th = static_cast<float>(pic.TextHeight(text));
    const CellOrigin origin = CellOf(code, cell);
    const float cx = origin.x + cell / 2 - tw / 2;
    const float cy = origin.y + cell / 2 - th / 2;
    GlyphBox& box = GlyphAtlasBoxes[static_cast<std::size_t>(code)];
    box.x = RoundHalfEven(cx);
    box.y = RoundHalfEven(cy);
    box.width = RoundHalfEven(advance < 0 ? tw : advance);
    box.height = RoundHalfEven(th);
    if (writeAsGlyph) {
        StaffTextOut(pic, box.x * 15, box.y * 15, character);
    } else {
        pic.SetCurrentX(cx);
        pic.SetCurrentY(cy);
        pic.Print(text);
    }
}

}  // namespace

Surface* GlyphAtlasPicture = nullptr;
std::array<GlyphBox, 256> GlyphAtlasBoxes{};

GlyphBox AtlasBox(std::int32_t code) {
    if (code < 0 || code > 255) return {};
    return GlyphAtlasBoxes[static_cast<std::size_t>(code)];
}

void RenderGlyphAtlas(double zoom, const GlyphAtlasSizes& sizes) {
    Surface* pic = GlyphAtlasPicture;
    if (pic == nullptr) return;
    const std::int32_t cellPixels = RoundHalfEven(zoom * 80.0);
    const float cell = static_cast<float>(cellPixels);
    pic->SetScaleMode(kTwips);
    pic->Resize(300.0 * cellPixels, 240.0 * cellPixels);
    pic->SetAutoRedraw(true);
    pic->Cls();
    pic->SetScaleMode(kPixels);

    pic->SetFontName(FontSlots[3].face);
    pic->SetFontSize(static_cast<double>(FontSlots[3].size) * FontScale);
    pic->SetFontBold(FontSlots[3].bold != 0);
    for (std::int32_t c = 34; c <= 41; ++c) {
        const auto ch = static_cast<std::uint8_t>(c + 14);
        PlaceGlyph(*pic, c, ch, cell, static_cast<float>(GlyphWidth(*pic, ch)), false);
    }

    pic->SetFontName("Lorfontw1");
    pic->SetFontBold(false);
    pic->SetFontSize(sizes.music);
    for (std::int32_t c = 42; c <= 50; ++c) PlaceGlyph(*pic, c, static_cast<std::uint8_t>(c), cell, -1, false);
    pic->SetFontSize(sizes.smallSigns);
    for (std::int32_t c = 51; c <= 69; ++c) PlaceGlyph(*pic, c, static_cast<std::uint8_t>(c), cell, -1, false);
    pic->SetFontSize(sizes.music);
    for (std::int32_t c = 70; c <= 234; ++c) {
        const auto ch = static_cast<std::uint8_t>(c);
        PlaceGlyph(*pic, c, ch, cell, static_cast<float>(GlyphWidth(*pic, ch)), true);
    }

    pic->SetFontName(sizes.smallDigitFace);
    pic->SetFontSize(sizes.smallDigitSize);
    for (std::int32_t c = 235; c <= 242; ++c) {
        const auto ch = static_cast<std::uint8_t>(c - 187);
        PlaceGlyph(*pic, c, ch, cell, static_cast<float>(GlyphWidth(*pic, ch)), false);
    }
    pic->SetScaleMode(kTwips);
}

}  // namespace lor
