// Where an ending ends: the music under a "1." or "2." bracket, from its
// start mark (code 34) to its end mark (code 35). One rule for the road
// through repeats and endings (the player and the MIDI-file export), for
// both programs' brackets and for the page furniture that keeps clear of
// them, so a page shows the ending that is played.
//
// An ending that a bar closes ends at that bar, whatever the bar is and
// wherever the end mark stands: on that bar line, on the ending's last
// note before it, or on the note where the music goes on after it, as
// scores were once saved. A bar closes an ending when it goes back to the
// ending's start or before it: a repeat's end whose start stands there (not
// one of a repeat inside the ending) wherever it stands in the ending; a
// D.S. to a segno there, or a D.C., at the ending's end, with none of the
// ending's notes after it; and so does a Fine at the ending's end. Bars
// right after the closing bar, no note between, that would close the
// ending too close it with it: passed over, the ending ends at the last;
// but a D.S. or D.C. right after a repeat's end that closes it stands
// outside the ending, a jump the voice takes when it passes over it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/ScorePlace.h"

namespace lor {

// An ending's bracket stands this many twips over its marks' slot.
inline constexpr double kEndingBracketLift = 50;

struct EndingSpan {
  ScorePlace Start;
  ScorePlace EndMark;
  std::optional<ScorePlace> ClosingBar;
  int StartSlot = 0;  // the slot of its start mark

  // Where the bracket ends: at the closing bar where it stands at or
  // before the end mark, else at the end mark (an end mark on the
  // ending's last note keeps the bracket there).
  ScorePlace BracketEnd() const;
};

// Whether the column holds a note of the voice's music: a staff note, or a
// numbered note on a note line; a numbered digit on another line is a
// grace note of the column beside it, which a bar line's column may hold
// too, and counts for its main note.
bool HoldsMainNote(std::int32_t column, std::int32_t row);

// The bar that closes the ending from `start` to `endMark`, searched from
// the start through the end mark and, when the end mark stands on a note,
// on to the first bar line after it with no note between. None when no bar
// closes it there: the ending ends at its end mark.
std::optional<ScorePlace> EndingClosingBar(ScorePlace start, ScorePlace endMark);

// A voice's endings pair their marks in order: the n-th start mark with
// the n-th end mark. Every ending of the voice that `row` belongs to, in
// reading order, those whose end mark stands after their start mark: the
// players, the export and the pages all read the endings here.
std::vector<EndingSpan> EndingsOfVoice(int row);

// The ending whose start mark stands at `start`, or whose end mark stands
// at `endMark`; none without its other mark after (before) it.
std::optional<EndingSpan> EndingFrom(ScorePlace start);
std::optional<EndingSpan> EndingTo(ScorePlace endMark);

// The ending that started on a row of the voice before `row` and whose
// bracket runs on into it; none without one.
std::optional<EndingSpan> EndingCarriedInto(int row);

// For each row 0..LastRow, the last ending start mark on the rows of its
// voice before it: where EndingCarriedInto looks for the ending it asks
// about. Read from the whole score at once.
using StartMarksBefore = std::vector<std::optional<ScorePlace>>;
StartMarksBefore ReadStartMarksBefore();

// While one lives, EndingCarriedInto takes the start mark before a row
// from `marks` instead of reading every row of the voice before it, which
// for every row of every page of a long score reads the score over and
// over. The score's ending marks must stay as they were read meanwhile.
class StartMarksBeforeInUse {
 public:
  explicit StartMarksBeforeInUse(const StartMarksBefore& marks);
  ~StartMarksBeforeInUse();
  StartMarksBeforeInUse(const StartMarksBeforeInUse&) = delete;
  StartMarksBeforeInUse& operator=(const StartMarksBeforeInUse&) = delete;

 private:
  const StartMarksBefore* saved_;
};

// The part of a bracket carried into a row from a row before that no mark
// of the row draws: the row's end draws it, at the slot of the ending's
// start mark, from the row's start without the hook that begins an
// ending, to the bar of the row that closes it, hooked there, or on
// through the row to the next.
struct CarriedBracketPiece {
  int Slot = 0;
  std::optional<int> ClosedAt;  // the column of the closing bar; none: it runs on
};

// None where no ending runs into `row`, or where its end mark on the row
// ends it.
std::optional<CarriedBracketPiece> BracketPieceThroughRow(int row);

// For a page drawn row by row, with a bracket open from `from` (its start
// mark, or the first column of `row` for one carried in from the row
// before): the ending it belongs to.
std::optional<EndingSpan> EndingOpenFrom(ScorePlace from, int row);

// Where that open bracket ends when the page comes to the end mark at
// `endMark`: none when the bracket open is of another ending (one that
// started after this one was closed, before its end mark), which is left
// open.
std::optional<ScorePlace> BracketEndAtMark(ScorePlace from, ScorePlace endMark);

}  // namespace lor
