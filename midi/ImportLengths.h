// Lengths and positions of the MIDI-file import: the metre the analysis
// measures in, the note values a length snaps to (`MatchStandardLength`,
// `IsOneNoteValue`) and is cut into (`FirstPartOfLength`), the value and
// dots a length is written with (`TicksToValueCode`, `TicksToDotCount`),
// and where a track position lands on the grid (`ColumnForTime`,
// `LineForTime`).
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiImportState.h"

namespace lor {

// The timing of a metre: a bar is numerator quarters x 4 / denominator; the
// beat is the denominator's note, or three of them in a compound metre
// (6/8, 9/8, 12/8, 3/8).
ImportTiming MakeImportTiming(int ticksPerQuarter, int numerator, int denominator);

// d itself when it is one of the note values the import keeps as they are
// (a thirty-second up to a dotted half, a whole note, or a whole bar of
// the metre), else 0.
std::int32_t MatchStandardLength(const ImportTiming& timing, std::int64_t d);

// How many ticks of a silence of `silence` after a note of `note` ticks
// are the note's own: a note sounds at least 85 % of its written length,
// which is the note and the whole silence when they end on a sixteenth, else
// the next standard value above the note, else the next sixteenth.
// 0 when the note already has its written length or the silence is a rest.
std::int32_t PlayedShortBy(const ImportTiming& timing, std::int64_t note, std::int64_t silence);

// d is one note value the score shows (from the finest value of the
// import's notation up to a dotted whole, dots included) and fits in a bar.
bool IsOneNoteValue(const ImportTiming& timing, std::int64_t d);

// The nearest multiple of a sixteenth to a tick count.
std::int64_t OnSixteenthGrid(const ImportTiming& timing, std::int64_t ticks);

// The first of the note values a length is written with, tied, when it
// starts `at` ticks into its bar: on a beat the longest value that ends on
// a beat or with the length (else the longest that fits), off the beat the
// longest that reaches no further than the next beat.
std::int32_t FirstPartOfLength(const ImportTiming& timing, std::int64_t at, std::int64_t length);

// The ValueCode a length is written with: 192 (below a thirty-second), 96,
// 48, 24, 12, 6, else 3.
std::uint8_t TicksToValueCode(int ticksPerQuarter, std::int64_t length);
// Its dots: 0, 1 or 2.
std::uint8_t TicksToDotCount(int ticksPerQuarter, std::int64_t length);

// Grid columns between the first note column and the row's end.
int ImportLineRoom();
// A bar of the metre in numbered columns, its bar line included: a
// column a sixteenth.
std::int64_t ImportBarColumns(const ImportTiming& timing);
// One line of the numbered grid holds this many track positions
// (sixteenths and bar columns): as many whole bars as fit, or the whole
// row when one bar is longer (FitRoomIntoLines then ends each line within
// a bar); the lines that FitRoomIntoLines widened to hold the room before
// their signs, their columns.
int ImportLineWidth(const ImportTiming& timing);
// Where the digits of numbered rows stand a column or two apart the page
// may need more than those columns between them: `Extra` columns more
// before the digit at `Position` in the system's row `Row`, which a line's
// bars must leave room for; they are not written as columns.
struct CrowdedColumn {
  std::int64_t Position = 0;
  double Extra = 0;
  int Row = 0;
  // The digit stands between two sixteenths, after the one at Position.
  bool Between = false;
};
// A row whose crowded columns need more room than it has is narrowed as a
// whole on the page: a line may ask that of it only this little, so that
// its digits keep a blank of a fifth of a digit at least within a beat,
// where a quarter is theirs.
inline constexpr double kPressedRowShare = 0.99;

// Numbered rows: gives one more column before each of the track positions
// `room` (RoomBefore) and moves bars to later lines (LineStarts) so that
// every line still holds whole bars within the row, the room of the
// crowded columns counted (in any order; each row is narrowed on its own,
// so a bar needs the most that one row's crowded columns in it need); a bar whose room would not fit a line keeps the
// room that fits, for its first positions. The first line starts at track
// position `first`: the beats put before a pickup take no columns, and its
// line holds the pickup and whole bars. `end` is the position of the
// piece's final bar line. Where as many bars a line as fit would leave a
// bar alone on its line, the lines are chosen again: as few lines of one
// bar as can be, a last bar alone only where that cannot be helped, a line
// pressed (its crowded columns taking their least room) only where that
// saves a bar standing alone, and then as few lines as can be, holding
// their bars as evenly as their width lets them, the last spread over the
// row as the others are. Bars longer than a row run on from line to line:
// each line ends before a quarter of its bar (ImportTiming::SubColumns
// keep their sixteenth's line), before a beat of the metre where that
// leaves it nearly as full, never before a bar line. The positions
// `squeezed` (ImportTiming::Squeezed), in bars no longer than a row, take
// no column: the bars then differ in width, the lines are chosen as where
// a bar would stand alone, and every line is spread over the row.
void FitRoomIntoLines(ImportTiming& timing, std::vector<std::int64_t> room, std::int64_t first, std::int64_t end,
                      const std::vector<CrowdedColumn>& crowded = {}, std::vector<std::int64_t> squeezed = {});
// Column of track position n on its line: on staves that of its stop (of
// the last stop before it, for a position that has none); on numbered
// rows with room before signs, counting that room.
int ColumnForTime(const ImportTiming& timing, std::int64_t n);
// Row of track position n for the voice: its row in the system of the line.
int LineForTime(const ImportTiming& timing, std::int64_t n, int voice);
// On numbered rows, the track position of the first line that starts
// after position n (-1: none): a note or rest at n that would run on past
// it is cut there, in bars longer than a row.
std::int64_t NextLineStart(const ImportTiming& timing, std::int64_t n);
// On numbered rows, the columns after its sixteenth's column that a note
// or rest `part` of the way into the sixteenth at track position n stands
// in (ImportTiming::SubColumns); 0 on a sixteenth, and for a place that has
// none (a part of a triplet).
int SubColumnOf(const ImportTiming& timing, std::int64_t n, double part);
// Both at once: the place of a position is found once.
struct ImportGridPlace {
  int row, column;
};
ImportGridPlace PlaceForTime(const ImportTiming& timing, std::int64_t n, int voice);

}  // namespace lor
