// Texts at a staff row: the metre at the row head when it differs from the
// piece's starting metre (`DrawTimeSignature`), the instrument of the
// row's voice (`DrawInstrumentLabel`), the voice's and the row's own label
// at the row head (`DrawRowLabels`), and the row's lyrics, one verse a
// line below the staff.
#pragma once

#include <cstdint>

namespace lor::lorstaff {

// The metre goes to the score canvas and, while printing, to the print
// target as well; the instrument label goes to one of them only.
void DrawInstrumentLabel(std::int32_t column, std::int32_t displayRow, std::int32_t row);

// The voice label (rows of the first system) and the row's own label,
// each ending 30 twips into the row, on the canvas and, while printing, on
// the print target too.
void DrawRowLabels(std::int32_t row, std::int32_t displayRow);

// The top of a row's first verse: on the lyric line, or lower, clear of
// the row's lowest ink (RowInk.h). The lyric boxes stand there too.
double FirstVerseTop(std::int32_t row, std::int32_t displayRow);

// The bottom of the row's lyric box of lyric entry, which shows two verse
// lines in the screen's lyric font from the first verse's top.
double LyricBoxBottom(std::int32_t row, std::int32_t displayRow);

// The bottom of a row's last verse, in the font it is drawn in; far above
// the page for a row without lyrics.
double LastVerseBottom(std::int32_t row, std::int32_t displayRow);

// Up to ten verses, each flowing over the note columns from the first: a
// Chinese character takes a column, any other character half a column.
void DrawRowLyrics(std::int32_t row, std::int32_t displayRow);

}  // namespace lor::lorstaff
