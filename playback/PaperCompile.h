// The compile a print job draws its pages from.
#pragma once

namespace lor {

// Compiles the score as the page redraw leaves its cells on every row: the
// bars numbered and each row opened by its start bar. A page then comes out
// the same whichever pages were drawn before it, and one compile serves
// every page of a job.
void CompileScoreForPaper();

}  // namespace lor
