// The fixed geometry of Lorstaff's page and grid, which Main sets once:
// rows of 57 columns with the head in column 2, slots 60 twips apart, rows
// 1440 twips apart; and the page's line width and margin, which
// InitGlobals sets.
#pragma once

namespace lor::lorstaff {

// Twips per grid column; ResetScore puts the column step back to it.
inline constexpr float kStandardColumnStep = 180.0f;

// Columns 2 (head), 3 (first note) .. 57 (bound), and the first note
// column as a single for the arcs.
void UseStaffGridGeometry();
// The grid geometry and the vertical references of the page: slot and row
// spacing, the top of the first row, the four furniture rows' base, the
// placement and pointer references, the score's origin at (0, 0).
void UseStaffPageGeometry();
// The page's line width (10375 twips) and left margin (690 twips), their
// defaults, and the standard column step.
void UseStaffLineGeometry();

}  // namespace lor::lorstaff
