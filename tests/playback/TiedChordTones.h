// Chords of a treble staff written with the editor's own clicks, one tone
// of a chord tied into a note of its pitch in a later chord and the others
// not, for the tests that hold the exported file and the player to the
// page: the tied tone sounds from its chord's start for the whole tie,
// wherever it stands in the chord, and the other tones for their own value.
#pragma once

#include <functional>

namespace lor::test {

// How a test presses the editor's keys and clicks a cell of a treble
// staff whose notes are ordinary ones (no melody key held): the staff of
// the first system (0) or of the next (1).
struct StaffClicks {
  std::function<void(int key)> key;
  std::function<void(int column, int slot, int system)> click;
  // Whether a note can end one tie and start the next; where it cannot
  // (a note holding one arc mark), one tie from the first note to the last
  // holds the notes of its pitch between.
  bool noteEndsAndStartsATie = true;
};

// Every case of the table written afresh between `fresh` and `done`.
void ExpectEachTiedChordToneHeldAlone(const StaffClicks& staff, const std::function<void()>& fresh,
                                      const std::function<void()>& done);

}  // namespace lor::test
