// The page redraw: draws the visible rows of the score on the screen, or,
// while PrintMode is 1, on the print target, through the same code.
//
// The main window hands the page drawing its surfaces once, then calls
// InstallRenderHooks so that a new score rebuilds the row heights and the
// glyph atlas.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace lor {

// Each program defines this: lornum/render/RedrawPage.cpp,
// lorstaff/render/RedrawPage.cpp.
// column 0: full redraw (clears the picture, draws the page furniture and
// every column); column > 0: repaints columns column - 1 .. column + 1 of
// every visible row over the existing picture. Drawing never changes what
// the score file holds. A failing item is skipped; the first failure of a
// redraw is reported once through RedrawFailureReport.
void RedrawPage(std::int32_t column = 0);

// Shows the one message of a redraw that met a failure; by default a
// message box.
extern std::function<void(const std::string& message)> RedrawFailureReport;

// Called as the last step of every redraw (the main window's status bar).
extern std::function<void()> UpdateStatusBar;

// Connects the score core's new-score steps to the renderer.
void InstallRenderHooks();

}  // namespace lor
