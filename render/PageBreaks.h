// The row spacing a print job's pages are laid out with: the page breaking
// (render/PageBreaks.cpp) presses it to save pages, and the job
// (render/PrintJob.cpp) draws its pages and keeps a preview's layout at it.
#pragma once

namespace lor {

// The share of the printed row spacing the job's pages are laid out with:
// 1, or less where pressing the rows saves a page (BreakPagesFillingThem);
// and the most a pressed page's systems stand further apart than its rows.
extern double printedRowPress;
extern double mostSystemGap;

// The rows of a pressed page stand `printedRowPress` of the printed spacing
// apart; two systems of several staves keep half of what the press takes
// from their distance, up to mostSystemGap, so that a system stands apart
// from the next.
void UsePrintedRowSpacing();

}  // namespace lor
