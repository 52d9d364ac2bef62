// The columns of a staff that carries both its melodies: which chords the
// player would not play where they are written, with the octave marks
// each melody's chords take and the ties that run through a column.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/ScoreCell.h"
#include "midi/StaffColumnMarks.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

constexpr std::int16_t kUp = kCodeOctaveDownMark;  // a note written an octave below where it sounds

ColumnChord Chord(int voice, std::int64_t at, std::size_t track, std::vector<StaffTone> tones, bool continues = false) {
  return {voice, at, track, continues, std::move(tones)};
}

TEST(StaffColumnMarks, AChordIsMisreadWhereTheOtherMelodyStandsBetweenItsMarkAndItsNote) {
  const struct {
    const char* what;
    std::vector<ColumnChord> chords;
    std::vector<std::vector<std::size_t>> misread;
  } cases[] = {
      {"the other melody's note well below the marked one",
       {Chord(0, 0, 0, {{20, 0, kUp}}), Chord(0, 0, 1, {{30, 0, 0}})},
       {}},
      {"the other melody's note between the mark and its note, written after it",
       {Chord(0, 0, 0, {{20, 0, kUp}}), Chord(0, 0, 1, {{19, 0, 0}})},
       {{0}}},
      {"the other melody's note a step above, written first: no room for the mark",
       {Chord(0, 0, 0, {{19, 0, 0}}), Chord(0, 0, 1, {{20, 0, kUp}})},
       {{1}}},
      {"the other melody two slots above: the mark takes the one slot between",
       {Chord(0, 0, 0, {{18, 0, 0}}), Chord(0, 0, 1, {{20, 0, kUp}})},
       {}},
      {"both melodies on one slot",
       {Chord(0, 0, 0, {{20, 0, 0}}), Chord(0, 0, 1, {{20, 0, 0}})},
       {{0, 1}}},
      {"the same slots in the voices of two staves",
       {Chord(0, 0, 0, {{20, 0, kUp}}), Chord(1, 0, 1, {{19, 0, 0}})},
       {}},
      {"a note on the slot of the other melody's tie running through the column",
       {Chord(0, 0, 0, {{25, 0, 0}}), Chord(0, 2, 0, {{25, 0, 0}}, true), Chord(0, 1, 1, {{25, 0, 0}})},
       {{0, 2}}},
      {"a note beside the other melody's tie",
       {Chord(0, 0, 0, {{25, 0, 0}}), Chord(0, 2, 0, {{25, 0, 0}}, true), Chord(0, 1, 1, {{27, 0, 0}})},
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(MisreadColumns(c.chords), c.misread);
  }
}

}  // namespace
}  // namespace lor
