// Lorstaff's layout styles of a new score (设置风格1, 设置风格2): the slot
// spacing and the music glyphs' scale, with the glyph atlas drawn again at
// that scale. Lorstaff has no zoom, so the values are used as they are.
#include "dialogs/wizard/WizardStyles.h"

#include "core/CoreHooks.h"

namespace lor {

namespace {

void ApplyStyle(std::int32_t compact, float slotSpacing, float fontScale) {
  CompactStyle = compact;
  SlotHeight = slotSpacing;
  FontScale = fontScale;
  ResetFontsAndAtlas();
}

}  // namespace

void ResetFontsAndAtlas() {
  // The atlas is drawn from the fonts, so they are reset first.
  SetDefaultFonts();
  if (Hooks.BuildGlyphAtlas) Hooks.BuildGlyphAtlas(0);
}

void 设置风格1() { ApplyStyle(0, 60.0f, 1.0f); }

void 设置风格2() { ApplyStyle(1, 45.0f, 0.8f); }

}  // namespace lor
