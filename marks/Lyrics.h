// A row's lyrics are one text per row (LyricTexts), verses separated by
// line breaks; the lyric cells show them: verse n in slot 48 + n, one
// syllable a column from the first note column: a Chinese character takes
// a column, a narrow (ASCII) character half a column, so two spaces skip a
// column (the place of a note held over two columns).
#pragma once

#include <cstdint>

namespace lor {

inline constexpr int kLyricVerses = 10;
inline constexpr std::int16_t kCodeLyric = 89;

// The columns a lyric character moves the position on: 1 for a double-byte
// character, 0.5 for a single-byte one. `code` is the character's code
// point or the lead byte of its UTF-8 form.
constexpr float LyricColumns(std::uint32_t code) { return code >= 0x80 || code == 0 ? 1.0f : 0.5f; }

// Rewrites the row's lyric cells from its text. Line breaks may be CR LF,
// CR or LF; the first ten lines are the verses. Characters that reach the
// row's end are dropped. A space only moves the position on.
void DistributeLyrics(int row);

// LastRow (Settings 62) as a whole number.
std::int32_t LastRowIndex();

}  // namespace lor
