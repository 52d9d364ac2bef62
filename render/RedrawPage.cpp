#include "render/RedrawPage.h"

#include "core/CoreHooks.h"
#include "core/PageGeometry.h"
#include "core/ScoreFile.h"
#include "platform/Dialogs.h"
#include "render/GlyphAtlas.h"
#include "render/Relayout.h"

namespace lor {

std::function<void(const std::string&)> RedrawFailureReport = [](const std::string& message) { MsgBox(message); };
std::function<void()> UpdateStatusBar;

void InstallRenderHooks() {
    Hooks.ApplyDefaultLineHeights = ApplyDefaultLineHeights;
    Hooks.Relayout = Relayout;
    Hooks.BuildGlyphAtlas = [](int) { BuildGlyphAtlas(); };
    ScoreFileHooks.ValidateFonts = ValidateFonts;
}

}  // namespace lor
