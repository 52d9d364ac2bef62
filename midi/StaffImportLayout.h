// MIDI import onto staves (`ChooseStaffImportColumns`): the column of
// every track position a note, rest or bar line of any voice is written
// at. The voices of a system share the columns. The lines hold whole
// bars, as few lines as hold the piece with no line's notes pressed below
// two thirds of their room on the page (render/staff/StaffSpacing.h:
// the room of each value, at least what keeps the heads, signs and dots
// apart), and among those the lines whose room comes nearest their width,
// pressed or stretched; in every line each position has a column of its
// own (and a column for each grace note before it) and the room that
// keeps the ink apart fits. Each
// line but the piece's last short one is spread so that its last bar
// line stands in the row's last note column. Where the columns allow, a
// position takes the room the time to the next position asks: a sixteenth
// 1.5 columns, an eighth 1.9, a quarter 2.4, a half 3, a whole 3.8; a
// note with a sign stands at least three columns after what comes before
// it, a chord with two notes a step apart two columns from its neighbours
// and three on the side of the head set beside its stem; the room of
// every value scales alike, gaps of the same value keep one width, and
// what whole columns cannot share out that way goes beside the bar lines,
// then to the gaps the whole columns shortened most. Where they do not,
// each position keeps a column and the page's spacing moves them apart.
#pragma once

#include <cstdint>
#include <vector>

#include "midi/MidiImportState.h"

namespace lor {

// What is written at one track position of one voice.
struct StaffLayoutEvent {
  std::int64_t Position = 0;
  bool Bar = false;          // a bar line
  bool Signed = false;       // a note of the chord is written with a sign
  int Graces = 0;            // grace notes written before the chord
  bool GraceSigned = false;  // one of them with a sign
  // Two notes of the chord a step apart set a head beside the stem: +1 on
  // its right, -1 on its left, 0 none.
  int Second = 0;
  bool Dotted = false;       // the chord is written with dots
  // Where the written value of the chord or rest ends, past its position;
  // a part of a triplet the group goes on after ends past the next part's
  // position. A line breaks inside a bar only where no value runs on.
  std::int64_t End = 0;
};

struct StaffLayoutRoom {
  int PositionsPerSixteenth = 12;
  int BeatPositions = 48;  // a beat of the metre, in track positions
  // The column of a line's last bar line, counted from the first note column.
  int LastColumn = 0;
  // Columns before the first line's first note.
  int FirstLineLead = 0;
  // Twips a column of the row takes, as a line's notes share it.
  double ColumnTwips = 177;
  // The page spaces the systems: a line holds the bars the page's spacing
  // holds, and the columns need only keep the positions apart.
  bool SpacedOnPage = false;
};

// The stops of the events of every voice, in rising order of position.
std::vector<ImportColumnStop> LayOutStaffImport(const std::vector<StaffLayoutEvent>& events,
                                                const StaffLayoutRoom& room);

}  // namespace lor
