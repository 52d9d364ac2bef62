// Lorstaff's side of the headless page rendering (renderpage): its score
// canvas, its start-up and its score files. Lorstaff has no zoom: its page
// is drawn at 100 % only.
#include "tools/renderpage/RenderEdition.h"

#include "core/Initialisation.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "lorstaff/core/StartupState.h"
#include "lorstaff/render/OutputDevice.h"
#include "render/GlyphAtlas.h"
#include "render/VisibleRows.h"

namespace lor {

using namespace lorstaff;

void AttachRenderSurfaces(Surface* picture, Surface* atlas) {
  MainCanvas = picture;
  GlyphAtlasPicture = atlas;
}

void StartRenderProgram() {
  InstallEngineHooks();
  SetDefaultFaces();
  SetUpGrid();
  InitGlobals();
  Settings[si::HideControlMarks] = 1;
  StartEmptyScore();
}

double ApplyRenderZoom(int) {
  BuildGlyphAtlas();
  RebuildVisibleRowMap();
  return 1.0;
}

bool HasRenderZoom() { return false; }

}  // namespace lor
