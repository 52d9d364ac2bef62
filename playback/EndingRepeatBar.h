// Where an ending ends when a repeat's bar line closes it, for the road
// through repeats and endings (RepeatTable) and for the ending's bracket
// on both programs' pages (TextSpanTail): at that bar line, wherever its
// end mark stands (on the bar line, on the ending's last note, or on the
// note where the music goes on after the repeat, as scores were once
// saved). The player and the pages ask here alike, so a page shows the
// ending the player plays.
#pragma once

#include <cstdint>
#include <optional>

#include "playback/ScorePlace.h"

namespace lor {

// Whether the column's bar line ends a repeat (alone or with the next one's start).
bool ClosesARepeat(std::int32_t column, std::int32_t row);

// The first bar line closing a repeat after an ending's start mark and
// before its end mark, over the voice's rows between them: where the
// ending ends. None when the end mark stands at or before such a bar line.
std::optional<ScorePlace> RepeatBarClosingEnding(ScorePlace start, ScorePlace endMark);

// The same for the ending whose end mark stands at `endMark`: it starts at
// the voice's last ending start before it. None without one.
std::optional<ScorePlace> RepeatBarClosingEndingTo(ScorePlace endMark);

// The same for the ending that starts at `start`: it ends at the voice's
// first end mark after it. None without one.
std::optional<ScorePlace> RepeatBarClosingEndingFrom(ScorePlace start);

}  // namespace lor
