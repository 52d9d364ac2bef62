// Staff scores built cell by cell for the staff drawing tests and the
// reference pictures: what the staff editor would leave in the grid.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace lor::test {

// One staff note or rest of a voice in a column.
struct StaffNote {
  int slot;                   // 23 the middle line, smaller is higher
  std::uint8_t value = 12;    // ValueCode: 3 whole .. 192 64th
  std::uint8_t dots = 0;
  std::int16_t accidental = 0;
  std::uint8_t kind = 1;      // 1 note, 2 rest, 3..9 percussion heads
  std::uint8_t voiceMode = 0;
};

// A new score whose voices (1 or 2) are drawn on staves, or with voice 0
// numbered over a staff voice 1 when mixed is set.
void NewStaffScore(int voices = 1, bool mixed = false);
// The clef code and key (sharps, flats negative) of a row.
void SetRowHead(int row, int clef, int keySharps);
// A chord's notes in a column; the stems are decided as note entry does.
void PutStaffChord(int column, int row, std::initializer_list<StaffNote> notes);
// Joins the notes of the columns into one beam group, as the grouping
// does: roles first, inner, last, and one stem side for the whole group.
void BeamColumns(int row, std::initializer_list<int> columns, int voiceMode = 0);

// The scores of the reference pictures.
void BuildTrebleInGMajor();    // G major 4/4: stems both ways, ledger lines at C4 and A5, rests, a whole note
void BuildBeamedRhythms();     // eighths per beat, dotted eighth + sixteenth, sixteenths, a beamed chord
void BuildChordsWithSeconds(); // seconds set beside the stem both ways, clusters, two voices on one staff
void BuildBassWithGraceNotes();// bass clef in B flat major with grace-note groups
void BuildMixedScore();        // a numbered voice over a staff voice
// The mixed score whose staff voice starts with a high note under "8vb"
// and has an "8va" over a low note further on.
void BuildMixedScoreWithOctaveMarks();
void BuildTiesAndSlurs();      // ties over a bar line and a row break, slurs above and below beams, a nested tie, a triplet
// A numbered voice over a staff voice with lyrics and bar numbers: a
// tuplet and a tie chain on the numbered row, first and second ending
// brackets, an opening wedge across the row break, a closing wedge and
// octave lines, one across the row break.
void BuildSpanMarks();
// A hymn in four parts on two staves, two melodies a staff: soprano and
// alto on the treble staff (the alto's stems down, fermatas under the
// alto at the phrase ends), tenor and bass on the bass staff; one verse
// of lyrics, a syllable a note, under the treble staff of both systems.
void BuildHymn();
// The columns of the hymn's notes in a row, and its lyric text: a
// syllable under each of them.
const std::vector<int>& HymnNoteColumns();
std::string HymnVerse();
// Every row of the first page filled with beamed eighths and chords.
void BuildDenseStaffPage(int rows);

}  // namespace lor::test
