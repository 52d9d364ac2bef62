// A column of a row of the score, as the performance compilers and the
// road through repeats and endings name a place.
#pragma once

namespace lor {

struct ScorePlace {
  int Column = 0;
  int Row = 0;
};

}  // namespace lor
