// Lornum's side of the headless page rendering (renderpage): its score
// picture, its start-up, its MIDI import and its zoom.
#include "tools/renderpage/RenderEdition.h"

#include <filesystem>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "lornum/core/StartupState.h"
#include "lornum/render/LayoutMetrics.h"
#include "lornum/render/OutputDevice.h"
#include "lornum/render/ZoomChange.h"
#include "midi/MidiFileReader.h"
#include "render/GlyphAtlas.h"
#include "render/RedrawPage.h"
#include "render/Relayout.h"
#include "render/VisibleRows.h"
#include "tools/renderpage/RenderSession.h"

namespace lor {

using namespace lornum;

void AttachRenderSurfaces(Surface* picture, Surface* atlas) {
  Pic0 = picture;
  GlyphAtlasPicture = atlas;
}

void StartRenderProgram() {
  InstallRenderHooks();
  InstallEngineHooks();
  SetDefaultFaces();
  SetUpProgramState();
  // The main window's option default: arc control marks hidden.
  Settings[si::HideControlMarks] = 1;
  StartEmptyScore();
}

double ApplyRenderZoom(int percent) {
  ApplyZoom(percent);
  return Zoom;
}

bool HasRenderZoom() { return true; }

}  // namespace lor
