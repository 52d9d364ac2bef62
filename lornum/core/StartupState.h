// The steps of Lornum's start-up sequence (Main) that set up the program's
// state without a window, shared by the program and by the tools that must
// show a score as the program does (renderpage).
#pragma once

namespace lor::lornum {

// The default text faces and the new-score notation, set before anything
// is measured.
void SetDefaultFaces();
// Program-wide state: print kind, page origin, zoom, globals, every voice in
// numbered notation, the tips.
void SetUpProgramState();
// The empty score the program starts with: bar lines, one redraw, line
// heights.
void StartEmptyScore();

}  // namespace lor::lornum
