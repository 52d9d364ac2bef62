// The two layout styles of a new score: normal (style 1) and compact
// (style 2, closer slots and smaller fonts).
#pragma once

#include "core/PageGeometry.h"

namespace lor {

// Each program defines these: lornum/ui/WizardStyles.cpp, lorstaff/ui/WizardStyles.cpp.
//
// Slot height 60 twips, fonts at full size.
void 设置风格1();
// Slot height 45 twips, fonts at 0.8.
void 设置风格2();
// Default fonts at the current style, and the glyph atlas drawn from them.
void ResetFontsAndAtlas();

}  // namespace lor
