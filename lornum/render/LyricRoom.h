// The room a numbered row's lyrics need beyond what every row leaves for
// them (two verses at the usual spacing): further verses, and verses pushed
// down by the underlines and low octave dots of the row's notes. The row
// shown next stands lower by as much, so no verse runs into it. A row of
// tall chords stands lower too, until its stacks clear the ink (notes or
// verses) of the row above. Worked out afresh before every page redraw and
// before the page breaks; never saved.
#pragma once

#include <cstdint>
#include <string>

namespace lor {
class Surface;
}  // namespace lor

namespace lor::lornum {

// Points of the lyrics' font.
double LyricFontSize();
// The lyrics' font on the surface, face and size as the verses are drawn.
void SelectLyricFont(Surface& surface);
// Twips from one verse's line to the next: the usual spacing, or the
// height of a line of the lyrics' font where that is more, so verses never
// touch.
double VerseSpacing(Surface& surface);

// The lyric text of a grid row, or nullptr for a row that has none.
const std::string* RowLyrics(std::int32_t row);

// Lays out every row's extra room and ink reach (render/RowRoom.h) for the
// score: the room of lyrics, the room above rows of tall chords, and the
// room fermatas and wedges between rows need (render/staff/MarkRoom.h).
// The page breaks read every row's.
void LayOutRowRoom();
// The same for the rows a page redraw places: the `count` display rows from
// `firstDisplayRow` and the few beside them; every other row has none. A
// redraw costs what its page shows, however long the score.
void LayOutShownRowRoom(std::int32_t firstDisplayRow, std::int32_t count);

}  // namespace lor::lornum
