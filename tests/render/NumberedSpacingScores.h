// Numbered scores that try the horizontal room of a row: accidentals right
// after bar lines and on a row's first note under a system bracket, eighths
// of neighbouring beats side by side, four verses of lyrics, and an
// imported melody of sixteenths.
#pragma once

namespace lor::test {

// Two voices under a bracket: signs on the rows' first notes and right
// after bar lines, after plain digits and after dotted notes.
void BuildAccidentalsAfterBarLines();
// Eighths of four beats side by side, sixteenths in a beat, and four
// verses under them.
void BuildBeatsAndVerses();
// tests/midi/fixtures/sixteenths.mid imported as numbered notation.
void ImportSixteenths();

}  // namespace lor::test
