// The automatic re-layout of a numbered score: bars of equal width with the
// notes spaced by their values, in four steps. The bar width is the spacing
// of the last automatic bar lines (BarColumnStep: 18, 14 or 9 columns).
#pragma once

namespace lor {

// Runs the four steps as one undo step, then drops trailing empty pages
// and redraws. Without a bar width (no automatic bar lines yet) it changes
// nothing and returns false.
bool ReflowScore();

// 1. Every bar narrower than twice the bar width is widened to it (all
//    voices together, carrying columns over line ends; the score grows).
void ReflowPrepareGrid();
// 2. Each numbered note stands as many columns after the preceding note as
//    that note lasts (four a beat), the first of a bar half a beat after
//    the bar line; notes move within their bar.
void ReflowSpaceNotes();
// 3. The numbered notes of every complete beat become one group (roles 1
//    first, 2 inner, 3 last, written as each program's cells hold them); a
//    column counts once, a dot after a note half its length again.
void ReflowGroupBeats();
// 4. Every bar wider than the bar width is narrowed back to it, as far as
//    empty columns before its bar line allow.
void ReflowMoveBars();

}  // namespace lor
