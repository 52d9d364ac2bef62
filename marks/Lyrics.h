// A row's lyrics are one text per row (LyricTexts), verses separated by
// line breaks; the lyric cells show them: verse n in slot 48 + n, one
// Chinese character per column from the first note column, two narrow
// (ASCII) characters per column.
#pragma once

#include <cstdint>

namespace lor {

inline constexpr int kLyricVerses = 10;
inline constexpr std::int16_t kCodeLyric = 89;

// Rewrites the row's lyric cells from its text. Line breaks may be CR LF,
// CR or LF; the first ten lines are the verses. Characters that reach the
// row's end are dropped. A space only moves the position on.
void DistributeLyrics(int row);

// LastRow (Settings 62) as a whole number.
std::int32_t LastRowIndex();

}  // namespace lor
