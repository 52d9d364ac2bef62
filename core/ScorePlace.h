// A column of a row of the score, as the performance compilers, the road
// through repeats and endings and the endings' brackets name a place.
#pragma once

namespace lor {

struct ScorePlace {
  int Column = 0;
  int Row = 0;
};

// Reading order of two places of one voice: row, then column.
inline bool Before(ScorePlace a, ScorePlace b) { return a.Row < b.Row || (a.Row == b.Row && a.Column < b.Column); }

}  // namespace lor
