/*
 * Connects the core's hooks to the renderer's functions; the atlas hook drops its integer argument
 * and calls BuildGlyphAtlas without one.
 */
#include "render/RedrawPage.h"

#include "core/CoreHooks.h"
#include "core/PageGeometry.h"
#include "core/ScoreFile.h"
#include "render/GlyphAtlas.h"
#include "render/Relayout.h"

namespace lor {

void InstallRenderHooks() {
    Hooks.ApplyDefaultLineHeights = ApplyDefaultLineHeights;
    Hooks.Relayout = Relayout;
    Hooks.BuildGlyphAtlas = [](int) { BuildGlyphAtlas(); };
    ScoreFileHooks.ValidateFonts = ValidateFonts;
}

}  // namespace lor
