// Lornum's glyph atlas: the music and digit glyphs rendered from its
// fonts at the zoom, the small digits in font slot 9.
#include "render/GlyphAtlas.h"

#include "core/PageGeometry.h"
#include "lornum/render/LayoutMetrics.h"

namespace lor {

void BuildGlyphAtlas() {
  MeasureFonts();
  const double music = static_cast<double>(FontSlots[5].size) * FontScale;
  // Accidentals and the other small signs sit at four fifths of the size.
  RenderGlyphAtlas(lornum::Zoom, {music, static_cast<float>(music) / 20 * 16, FontSlots[9].face,
                                  static_cast<double>(FontSlots[9].size) * FontScale});
}

}  // namespace lor
