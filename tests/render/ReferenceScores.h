// Small scores built cell by cell for the rendering tests.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

namespace lor::test {

// One numbered note on the main note slot (or a chord slot).
struct Note {
    Note(std::uint8_t degree, std::uint8_t value = 12, std::uint8_t dots = 0, std::int16_t accidental = 0,
         std::uint8_t beam = 0, std::string text = {}, int slot = 23)
        : degree(degree), value(value), dots(dots), accidental(accidental), beam(beam), text(std::move(text)),
          slot(slot) {}
    std::uint8_t degree;     // the digit 1..7, 0 for a rest
    std::uint8_t value;      // ValueCode
    std::uint8_t dots;
    std::int16_t accidental;
    std::uint8_t beam;       // BeamRole
    std::string text;        // arc tag
    int slot;
};

// A new score of numbered voices, as the new-score wizard makes it.
void NewNumberedScore();
void PutNote(int column, int row, const Note& note);
// One more symbol placed in the column, as the occupancy count of the cell
// (column, row) keeps them.
void CountPlaced(int column, int row);
// An octave mark above (positive) or below (negative) the note of slot 23.
void PutOctave(int column, int row, int octave);
void PutBar(int column, int row, std::int16_t code = 4);
// A numbered key mark (key index 0..11, 2 = C) on slot 5.
void PutKey(int column, int row, std::uint8_t key);

// A grace group as the grace-note window leaves it beside the note in
// `column`: its mark (93 before the note, 92 after it) on slot 20 with the
// group's underline code (64: one line) on slot 21, and its digits (degree
// bits) in the places (column - 1, 21), (column + 1, 21), (column - 1, 19),
// (column + 1, 19) in turn; a digit 0 leaves its place empty.
void PutGraceGroup(int column, int row, std::int16_t mark, std::initializer_list<std::uint8_t> digits);

// The scores of the reference images. Each starts from a new score.
void BuildMelody();          // every note value, dots, octave dots, accidentals, a chord
void BuildTiesAndTriplet();  // a tie across the line end, a triplet, bar numbers
void BuildLyricsAndTitle();  // two verses of lyrics and the title block
// Checked-in MIDI files imported as numbered notation with the default
// options: two voices with chords and ties in 3/4; triplets and a tie in 2/4.
void ImportMinuet();
void ImportTriplets();
// A piece of tests/midi/fixtures/pieces imported into numbered rows.
void ImportPiece(const char* name);
// A song as a new user writes it: a flat key, tempo, title block, lyrics
// under low sixteenths, accidentals after bar lines, two beats of eighths
// side by side, a repeat start and a key change in the second row.
void BuildSong();
// Two voices, the lower one without a key mark of its own.
void BuildTwoVoices();
// Every row of the first screen page filled with eighth notes, lyrics and marks.
void BuildFullPage(int rows);
// A piano piece of `systems` two-voice systems: the right hand in chords of
// five stacked digits, which make its rows tall, the left hand in low
// quarters. Eight systems fill sixteen rows, two pages at eight rows a page,
// but need three pages by their height.
void BuildTallPiano(int systems);

}  // namespace lor::test
