// Lorstaff's glyph atlas: the music and digit glyphs at their size on the
// page (Lorstaff has no zoom), the small digits in the text face at seven
// points.
#include "render/GlyphAtlas.h"

#include "core/PageGeometry.h"
#include "core/ProgramState.h"

namespace lor {

void BuildGlyphAtlas() {
  MeasureFonts();
  RenderGlyphAtlas(1.0, TextFontFace, 7.0 * FontScale);
}

}  // namespace lor
