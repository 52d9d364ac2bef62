// MIDI import, numbered notation: where a note's sign or grace digits need
// a column of their own, and where thirty-seconds stand. A sign stands left
// of its digit, grace digits in the columns before it; one column after a
// note, rest or bar line (a sixteenth after a sixteenth, the first note of
// a bar) leaves them no room, so such a note gets one more column before
// it (two for three or four grace digits), as a bar line has. A note or
// rest between two sixteenths gets a column of its own after its
// sixteenth's, with the room its sign or grace digits need; the bars move
// to later lines to make way (FitRoomIntoLines). Digits a column apart
// (sixteenths) are found too: the page needs more than a column between
// them, and a line takes the bars whose digits keep their blank.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiImportState.h"

namespace lor::lornum {

struct NumberedImportRoom {
  // The track positions, in rising order, before which one more column
  // stands, once for each column (ImportTiming::RoomBefore).
  std::vector<std::int64_t> Before;
  // The places between sixteenths and their columns (ImportTiming::SubColumns).
  std::vector<ImportSubColumn> SubColumns;
  // The track positions, in rising order, where a digit stands one column
  // after a digit of its voice (sixteenths), with no room between them.
  std::vector<std::int64_t> CloseDigits;
};

// The room of the tracks, walked as they will be written (every voice's
// room serves the whole system: its voices share their columns).
NumberedImportRoom FindNumberedImportRoom(const std::vector<ImportTrack>& tracks);

}  // namespace lor::lornum
