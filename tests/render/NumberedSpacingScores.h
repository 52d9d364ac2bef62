// Numbered scores that try the horizontal room of a row: accidentals right
// after bar lines and on a row's first note under a system bracket, eighths
// of neighbouring beats side by side, four verses of lyrics, an imported
// melody of sixteenths or of sixteenth triplets, and half notes close before a bar line in scores
// of the oldest versions.
#pragma once

#include <filesystem>

namespace lor::test {

// Two voices under a bracket: signs on the rows' first notes and right
// after bar lines, after plain digits and after dotted notes.
void BuildAccidentalsAfterBarLines();
// Eighths of four beats side by side, sixteenths in a beat, and four
// verses under them.
void BuildBeatsAndVerses();
// "1·2 3 5 | 6 5 4 3" typed note after note at the left of two wide bars
// of 4/4.
void BuildNotesTypedAtTheLeftOfWideBars();
// Quarters typed a column apart in bars closed by a repeat's end, a plain
// bar line and a repeat on both sides.
void BuildRepeatsBeforeDigits();
// tests/midi/fixtures/sixteenths.mid imported as numbered notation.
void ImportSixteenths();
// A melody of 2/4 whose every half beat is a triplet of sixteenths, up and
// down the scale within an octave, eleven bars and a closing half note,
// written into `folder` and imported as numbered notation: twelve digits a
// bar, four bars' columns to the row were their digits not counted.
void ImportSixteenthTriplets(const std::filesystem::path& folder);
// Scores of the three oldest versions (tests/lornum/render/fixtures) with a
// half note whose bar line stands two columns after it, as those versions
// wrote it.
void LoadHalfBeforeBarV20();
void LoadHalfBeforeBarV30();
void LoadHalfBeforeBarV31();

}  // namespace lor::test
