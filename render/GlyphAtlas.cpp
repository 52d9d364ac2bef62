#include "render/GlyphAtlas.h"

namespace lor {

Surface* GlyphAtlasPicture = nullptr;
std::array<GlyphBox, 256> GlyphAtlasBoxes{};

GlyphBox AtlasBox(std::int32_t code) {
    if (code < 0 || code > 255) return {};
    return GlyphAtlasBoxes[static_cast<std::size_t>(code)];
}

}  // namespace lor
