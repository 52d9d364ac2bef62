// Lorstaff's glyph atlas (BuildGlyphAtlas): the music glyphs at 20 points
// and the small signs at 19, both times the font scale, at their size on
// the page (Lorstaff has no zoom); the small digits in the text face at
// seven points.
#include "render/GlyphAtlas.h"

#include "core/PageGeometry.h"
#include "core/ProgramState.h"

namespace lor {

void BuildGlyphAtlas() {
  MeasureFonts();
  RenderGlyphAtlas(1.0, {20.0 * FontScale, 19.0 * FontScale, TextFontFace, 7.0 * FontScale});
}

}  // namespace lor
