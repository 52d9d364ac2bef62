// The steps of Lorstaff's start-up sequence (Main) that set up the
// program's state without a window, shared by the program and by the tools
// that must show a score as the program does (renderpage).
#pragma once

namespace lor::lorstaff {

// The default text faces, set before anything is measured.
void SetDefaultFaces();
// The staff page and grid, an empty grid for them, and the keyboard
// recordings.
void SetUpGrid();
// The empty score the program starts with: bar lines, one redraw, line
// heights.
void StartEmptyScore();

}  // namespace lor::lorstaff
