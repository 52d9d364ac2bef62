// MIDI import, numbered notation: where a note's sign or grace digits need
// a column of their own, and where thirty-seconds stand. A sign stands left
// of its digit, grace digits in the columns before it; one column after a
// note, rest or bar line (a sixteenth after a sixteenth, the first note of
// a bar) leaves them no room, so such a note gets one more column before
// it (two for three or four grace digits), as a bar line has. A note or
// rest between two sixteenths gets a column of its own after its
// sixteenth's, with the room its sign or grace digits need; the bars move
// to later lines to make way (FitRoomIntoLines). Digits a column or two
// apart (sixteenths, thirty-seconds, a note with a sign) are found too: the
// page may need more than those columns between them, and a line takes the
// bars whose digits keep their blank.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiImportState.h"

namespace lor::lornum {

// A digit a column or two after the digit before it in its voice and bar.
struct NeighbouringDigit {
  // Its track position (its sixteenth's, for one between sixteenths).
  std::int64_t Position = 0;
  // It stands between two sixteenths, where no beat begins.
  bool Between = false;
  // Grid columns from the digit before, the room before signs counted.
  int Columns = 1;
  // It is written with a sign.
  bool Signed = false;
  // It and the digit before it are parts of one triplet, which the page
  // keeps a clear blank apart.
  bool InTriplet = false;
  // The voice's row in the system.
  int Row = 0;
};

struct NumberedImportRoom {
  // The track positions, in rising order, before which one more column
  // stands, once for each column (ImportTiming::RoomBefore).
  std::vector<std::int64_t> Before;
  // The places between sixteenths and their columns (ImportTiming::SubColumns).
  std::vector<ImportSubColumn> SubColumns;
  // The positions that take no column (ImportTiming::Squeezed).
  std::vector<std::int64_t> Squeezed;
  // The digits that stand a column or two after a digit of their voice,
  // in the order of the voices and, in each, of their places.
  std::vector<NeighbouringDigit> CloseDigits;
};

// The room of the tracks, walked as they will be written (every voice's
// room serves the whole system: its voices share their columns).
NumberedImportRoom FindNumberedImportRoom(const std::vector<ImportTrack>& tracks);

}  // namespace lor::lornum
