// Pitches outside the key spelled as an engraver spells them: sharps in
// sharp keys, flats in flat keys, the raised sixth and seventh of a minor
// key raised, a plain letter before a sign, and the way the notes around
// a black key lead it; on the staff and in numbered notation alike.
#include <cstdlib>
#include <string>

#include "MarksFixture.h"
#include "core/ScoreCell.h"
#include "marks/KeyTables.h"
#include "marks/PitchSpelling.h"
#include "marks/StaffPitchTables.h"

namespace lor {
namespace {

using PitchSpellingTest = MarksTest;

// The treble staff: B4 (71) on slot 23, a slot a step.
TEST_F(PitchSpellingTest, TheStaffWritesANoteOutsideTheKeyOnTheLetterTheKeyGivesIt) {
  struct Case {
    const char* what;
    int sharps, pitch, before, after, slot, accidental;
    bool minor = false;
  };
  const Case cases[] = {
      {"C sharp in G major", 1, 73, 0, 0, 22, kNoteSharp},
      {"A sharp in D major", 2, 70, 0, 0, 24, kNoteSharp},
      {"D sharp in E minor", 1, 75, 0, 0, 21, kNoteSharp},
      {"G sharp, the leading note of A minor", 0, 68, 0, 0, 25, kNoteSharp},
      {"C sharp, the leading note of D minor", -1, 73, 0, 0, 22, kNoteSharp},
      {"B natural, the raised sixth of D minor", -1, 71, 0, 0, 23, kNoteNatural},
      {"E flat in B flat major", -2, 75, 0, 0, 20, 0},
      {"D flat in E flat major", -3, 73, 0, 0, 21, kNoteFlat},
      {"G flat in F major", -1, 66, 0, 0, 25, kNoteFlat},
      {"F natural in D major, not E sharp", 2, 65, 0, 0, 26, kNoteNatural},
      {"E sharp going up to F sharp in G major, not F natural then F sharp", 1, 65, 64, 66, 27, kNoteSharp},
      {"B sharp going up to C sharp in A major", 3, 72, 71, 73, 23, kNoteSharp},
      {"E sharp, the leading note of F sharp minor", 3, 65, 0, 0, 27, kNoteSharp, true},
      {"D sharp, the raised sixth of F sharp minor", 3, 63, 0, 0, 28, kNoteSharp, true},
      {"G sharp in D minor, the dominant's leading note, after A", -1, 68, 69, 64, 25, kNoteSharp, true},
      {"F sharp in D minor", -1, 66, 0, 0, 26, kNoteSharp, true},
      {"E flat in D minor", -1, 75, 0, 0, 20, kNoteFlat, true},
      {"F natural coming down from F sharp in A major", 3, 65, 66, 64, 26, kNoteNatural},
      {"E flat in C major", 0, 63, 0, 0, 27, kNoteFlat},
      {"B flat in C major", 0, 70, 0, 0, 23, kNoteFlat},
      {"C C sharp D: a sharp on the way up", 0, 61, 60, 62, 29, kNoteSharp},
      {"D D flat C: a flat on the way down", 0, 61, 62, 60, 28, kNoteFlat},
      {"D C sharp D: a sharp, not D flat then D natural", 0, 61, 62, 62, 29, kNoteSharp},
      {"C D flat C: a flat below the note it leaves", 0, 61, 60, 60, 28, kNoteFlat},
      {"A flat on its way down in G major", 1, 68, 69, 67, 24, kNoteFlat},
      {"G sharp, the dominant's leading note in D major, also on its way down to G", 2, 68, 69, 67, 25, kNoteSharp},
  };
  for (const Case& c : cases) {
    const auto written =
        StaffSpellingOfPitch(0, c.sharps, c.pitch, LeanOfNeighbours(c.pitch, c.before, c.after), c.minor);
    ASSERT_TRUE(written) << c.what;
    EXPECT_EQ(written->slot, c.slot) << c.what;
    EXPECT_EQ(written->accidental, c.accidental) << c.what;
  }
}

// No key spells a pitch with two signs, and the letter and sign always
// make the pitch.
TEST_F(PitchSpellingTest, EverySpellingMakesItsPitchWithOneSignAtMost) {
  for (int sharps = -7; sharps <= 7; ++sharps)
    for (int pitch = 21; pitch <= 108; ++pitch)
      for (const SpellingLean lean : {SpellingLean::None, SpellingLean::Up, SpellingLean::Down, SpellingLean::Raised,
                                      SpellingLean::Lowered, SpellingLean::StepUp, SpellingLean::StepDown})
        for (const bool minor : {false, true}) {
          const SpelledPitch spelled = SpellPitch(sharps, pitch, lean, minor);
          SCOPED_TRACE("key " + std::to_string(sharps) + " pitch " + std::to_string(pitch));
          EXPECT_LE(std::abs(spelled.alteration), 1);
          EXPECT_EQ(PlainPitchOfStep(spelled.step) + spelled.alteration, pitch);
        }
}

// Numbered notation counts degrees from the key's do: a sign stands where
// the degree's own note is not the one played.
TEST_F(PitchSpellingTest, NumberedNotationWritesTheDegreeOfTheSpelledLetter) {
  struct Case {
    const char* what;
    int sharps, pitch, before, after, degree, sign;
  };
  const Case cases[] = {
      {"A sharp in D major is sharp 5, not flat 6", 2, 70, 0, 0, 4, 1},
      {"F natural in D major is flat 3", 2, 65, 0, 0, 2, -1},
      {"C sharp in F major (D minor's leading note) is sharp 5", -1, 73, 0, 0, 4, 1},
      {"D flat in F major on its way down to C is flat 6", -1, 73, 74, 72, 5, -1},
      {"G sharp in C major is sharp 5", 0, 68, 0, 0, 4, 1},
      {"E flat in C major is flat 3", 0, 63, 0, 0, 2, -1},
      {"B natural in B flat major is sharp 1", -2, 71, 0, 0, 0, 1},
      {"F sharp in G major is 7 without a sign", 1, 78, 0, 0, 6, 0},
      {"B sharp going up to C sharp in A major is sharp 2, not flat 3 then 3", 3, 72, 71, 73, 1, 1},
  };
  for (const Case& c : cases) {
    const NumberedSpelling spelled = SpellNumbered(c.sharps, c.pitch, LeanOfNeighbours(c.pitch, c.before, c.after));
    EXPECT_EQ(spelled.degree, c.degree) << c.what;
    EXPECT_EQ(spelled.sign, c.sign) << c.what;
    EXPECT_EQ(spelled.degreePitch, c.pitch - c.sign) << c.what;
  }
}

// A note of the key's scale that the music's own key writes on another
// letter (A-sharp in a passage in B minor under one flat) is written on
// the letter below (Raised) or above (Lowered) with one sign; where no
// such letter takes one sign it keeps its own. A numbered degree takes one
// sign at most: B-sharp under one flat stays the degree of C.
TEST_F(PitchSpellingTest, ANoteOfTheScaleTakesTheLetterOfTheMusicsKey) {
  struct Case {
    const char* what;
    int sharps, pitch;
    SpellingLean lean;
    int step, alteration;  // on the staff
    int degree, sign;      // in numbered notation
  };
  const Case cases[] = {
      {"B flat under one flat as A sharp", -1, 70, SpellingLean::Raised, 40, 1, 2, 1},
      {"F under one flat as E sharp", -1, 65, SpellingLean::Raised, 37, 1, 6, 1},
      {"E under one flat as F flat", -1, 64, SpellingLean::Lowered, 38, -1, 0, -1},
      {"D sharp under four sharps as E flat", 4, 63, SpellingLean::Lowered, 37, -1, 0, -1},
      {"G sharp under four sharps as A flat", 4, 68, SpellingLean::Lowered, 40, -1, 3, -1},
      {"D, which no other letter writes with one sign", 2, 62, SpellingLean::Raised, 36, 0, 0, 0},
      {"C under one flat as B sharp, numbered still the degree of C", -1, 72, SpellingLean::Raised, 41, 1, 4, 0},
  };
  for (const Case& c : cases) {
    const SpelledPitch spelled = SpellPitch(c.sharps, c.pitch, c.lean);
    EXPECT_EQ(spelled.step, c.step) << c.what;
    EXPECT_EQ(spelled.alteration, c.alteration) << c.what;
    const NumberedSpelling numbered = SpellNumbered(c.sharps, c.pitch, c.lean);
    EXPECT_EQ(numbered.degree, c.degree) << c.what;
    EXPECT_EQ(numbered.sign, c.sign) << c.what;
  }
}

// A neighbour chord tells only what it says about this tone; where the
// tone goes counts before where it came from.
TEST_F(PitchSpellingTest, AChordLeadsATonePastASemitoneOnOneSideOnly) {
  EXPECT_EQ(LeanOfNeighbourChords(61, {60, 64}, {62, 66}), SpellingLean::Up);
  EXPECT_EQ(LeanOfNeighbourChords(61, {62, 66}, {60, 64}), SpellingLean::Down);
  EXPECT_EQ(LeanOfNeighbourChords(61, {}, {60, 62}), SpellingLean::None);
  EXPECT_EQ(LeanOfNeighbourChords(61, {60}, {64}), SpellingLean::FromBelow);
  EXPECT_EQ(LeanOfNeighbourChords(61, {60}, {60}), SpellingLean::Down);
}

// The leading note of D minor (1=F) stays C sharp when it is reached from
// D above; only a D flat that goes on down to C is a flat.
TEST_F(PitchSpellingTest, ARaisedSeventhComingFromAboveStaysRaised) {
  EXPECT_EQ(SpellPitch(-1, 73, LeanOfNeighbours(73, 74, 0)).alteration, 1);
  EXPECT_EQ(SpellPitch(-1, 73, LeanOfNeighbours(73, 74, 72)).alteration, -1);
  EXPECT_EQ(SpellPitch(0, 73, LeanOfNeighbours(73, 74, 0)).alteration, -1) << "D flat after D in C major";
}

}  // namespace
}  // namespace lor
