// The room the marks that stand out from a row, fermatas, wedges and
// dynamics, and an edition's marks at its bar lines (Lorstaff's jump words
// under the staff), need from the rows beside it. Such a mark under the upper of
// two rows shown one under the other and the notes, stems, staff and marks
// of the lower row under it (the next staff of the system, or the next
// system's first) keep a blank between them; so do a mark over the lower
// row and the ink of the upper row over it, its lyrics included. Where
// they would come closer the lower row stands lower (render/RowRoom.h);
// rows whose marks stand clear keep their places. The lyrics under a row
// keep a blank from its own marks too. Laid out with the rest of the rows'
// room, before every page redraw and before the page breaks.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Surface.h"

namespace lor {

// Slots kept between a fermata or wedge and the ink of the other staff of
// its system beside it (a staff space), and of the next system's first
// row or the last row of the system before (two), so that a mark reads as
// its own staff's.
inline constexpr double kMarkClearanceSlots = 2;
inline constexpr double kMarkClearanceFromNextSystemSlots = 4;

// True for the codes of the marks whose room is laid out here: the
// fermata, the wedges' start and end cells and the dynamics.
bool IsRoomMark(std::int16_t code);

// The ink of such a mark cell where it is drawn on the display row: a
// fermata's or a dynamic's glyph, a wedge's lines (render/staff/WedgePlace.h:
// the piece of the row the cell begins). Nothing for a wedge cell that
// begins none.
std::optional<InkBox> RoomMarkInk(int column, int slot, int row, int displayRow);

// The same ink with the blank the mark keeps from the lyrics under its row
// and the row shown under them, beyond the blank every mark keeps: half a
// slot more above and below, so that a syllable never reads as held
// between two fermatas.
std::optional<InkBox> RoomMarkInkClearOfLyrics(int column, int slot, int row, int displayRow);

// The same two for the marks that have no cell on the row: the pieces of
// wedges that run through the whole row from a system before to one after.
std::optional<InkBox> RoomMarkInkThroughRow(int row, int displayRow);
std::optional<InkBox> RoomMarkInkThroughRowClearOfLyrics(int row, int displayRow);

// The bottom (twips on the display row) of the last verse under a row, or
// minus infinity for a row without lyrics; an edition's lyrics.
using LyricsBottomOf = double (*)(std::int32_t row, std::int32_t displayRow);

// The ink (twips on the display row) of the marks an edition draws at the
// bar lines of a row that stand out from it, added to `inks`; null for an
// edition without such marks.
using BarMarksInkOf = void (*)(std::int32_t row, std::int32_t displayRow, std::vector<InkBox>& inks);

// The distance between the note lines of the grid rows `upper` and
// `lower`, shown one under the other, at which every fermata, wedge and
// bar mark of either stands clear of the other's ink; 0 where neither has
// one.
double MarkRoomBetween(std::int32_t upper, std::int32_t lower, LyricsBottomOf lyricsBottom, BarMarksInkOf barMarks);

// Sets the least height (render/RowRoom.h) of every display row from
// firstDisplayRow to firstDisplayRow + count - 1 whose marks, or those of
// the row shown before it, need more room than it has.
void LayOutMarkRoom(std::int32_t firstDisplayRow, std::int32_t count, LyricsBottomOf lyricsBottom,
                    BarMarksInkOf barMarks);

}  // namespace lor
