// Lornum's layout styles of a new score; the slot height of a style is a
// default that the zoom scales.
#include "dialogs/wizard/WizardStyles.h"

#include "lornum/render/LayoutMetrics.h"
#include "render/GlyphAtlas.h"

namespace lor {

using namespace lornum;

namespace {

void ApplyStyle(std::int32_t compact, float slotHeight, float fontScale) {
  CompactStyle = compact;
  // The default keeps the style through later zoom changes.
  DefaultSlotHeight = slotHeight;
  SlotHeight = Zoom * DefaultSlotHeight;
  FontScale = fontScale;
  ResetFontsAndAtlas();
}

}  // namespace

void ResetFontsAndAtlas() {
  // The atlas is drawn from the fonts, so they are reset first.
  SetDefaultFonts();
  ApplyZoomToFonts();
  BuildGlyphAtlas();
}

void 设置风格1() { ApplyStyle(0, 60.0f, 1.0f); }

void 设置风格2() { ApplyStyle(1, 45.0f, 0.8f); }

}  // namespace lor
