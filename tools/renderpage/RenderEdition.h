// What a headless page rendering does the way its program does: where the
// page is drawn, the program's start without windows and the zoom.
// lornum/tools/RenderEdition.cpp and lorstaff/tools/RenderEdition.cpp hold
// the two bodies; each renderpage program links one.
#pragma once

#include <string>

namespace lor {

class Surface;

// The program draws its page on `picture` and copies glyphs from `atlas`
// (either may be null to detach them).
void AttachRenderSurfaces(Surface* picture, Surface* atlas);

// The program's own start-up steps, without its windows and devices,
// ending with the empty score it starts with.
void StartRenderProgram();

// Sets the zoom (100 = 100 %) as the program's zoom box does and returns
// the scale of the page's lengths: 1 where the program has no zoom.
double ApplyRenderZoom(int percent);

// False where the program has no zoom: its page is drawn at 100 % only.
bool HasRenderZoom();

}  // namespace lor
