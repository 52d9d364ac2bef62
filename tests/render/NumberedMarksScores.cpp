/*
 * Fills the shared score with pieces that crowd marks round the digits. Two entries only pass a
 * file name to the fixture import. The built score is set up through NewNumberedScore first, then
 * gets its voice count and title, then its notes row by row, and its bar lines last, in columns
 * both rows leave free.
 */
#include "tests/render/NumberedMarksScores.h"

#include <cstdint>
#include <string>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "midi/MidiFileReader.h"
#include "tests/render/ReferenceScores.h"

namespace lor::test {

namespace {

// The test for the first place comes before the one for the last: three notes get 1, 2, 3, and a
// group of one would get 1.
std::uint8_t GroupRole(int k, int count) { return static_cast<std::uint8_t>(k == 0 ? 1 : k + 1 == count ? 3 : 2); }

}  // namespace

void ImportFuguePiece() { ImportPiece("fugue.mid"); }

void ImportPianoPiece() { ImportPiece("piano_bflat.mid"); }

void BuildTripletsAndChords() {
    NewNumberedScore();
    Settings[si::VoiceCount] = 2;
    Settings[si::LastRow] = 3;
    Settings[si::VoiceRowDefault] = Settings[si::VoiceRowDefault + 1] = 1;
    ScoreTitle = "三连音与和弦";
    // Row 0: triplets of high notes, then signed sixteenths.
    int column = 3;
    // Each pass sets the digits 3, 4, 5 an octave higher and moves on four columns, three notes
    // and a gap. Only the outer notes carry the triplet texts.
    for (const int octave : {1, 2, 3}) {
        for (int k = 0; k < 3; ++k) {
            PutNote(column + k, 0, {static_cast<std::uint8_t>(3 + k), 48, 0, 0, GroupRole(k, 3),
                                    k == 0 ? "357头" : k == 2 ? "357尾" : ""});
            PutOctave(column + k, 0, octave);
        }
        column += 4;
    }
    // Column 15 stays empty for the bar line that both rows get at the end.
    column = 16;
    for (int k = 0; k < 4; ++k)
        PutNote(column + k, 0, {static_cast<std::uint8_t>(2 + k), 48, 0, static_cast<std::int16_t>(k == 0 ? 0 : k == 2 ? 3 : -1), GroupRole(k, 4)});
    column += 4;
    for (int k = 0; k < 4; ++k) {
        PutNote(column + k, 0, {static_cast<std::uint8_t>(5 - k), 48, 0, static_cast<std::int16_t>(k % 2 == 1 ? 1 : 0), GroupRole(k, 4)});
        PutOctave(column + k, 0, -1);
    }
    PutNote(column + 4, 0, {1, 6});
    // Row 1: chords whose inner notes carry dots, four-digit chords.
    const struct {
        int lowerOctave, upperOctave;
    } chords[] = {{0, 0}, {1, 0}, {2, 1}, {0, -1}, {-1, -1}, {1, 1}};
    column = 3;
    for (const auto& chord : chords) {
        PutNote(column, 1, {1, 24});
        PutNote(column, 1, {5, 24, 0, 0, 0, {}, 17});
        if (chord.lowerOctave != 0) PutOctave(column, 1, chord.lowerOctave);
        static constexpr std::int16_t kCodes[] = {63, 62, 61, 0, 60, 59, 58};
        ScoreGrid.At(column, 16, 1).SymbolCode = kCodes[chord.upperOctave + 3];
        column += 2;
    }
    for (column = 16; column < 28; column += 6) {
        // The division comes before the doubling, so slots 23, 17, 11 and 5 give the digits 1, 3,
        // 5 and 7, each with its dot one slot lower in number.
        for (const int slot : {23, 17, 11, 5}) {
            PutNote(column, 1, {static_cast<std::uint8_t>(1 + (23 - slot) / 6 * 2), 6, 0, 0, 0, {}, slot});
            ScoreGrid.At(column, slot - 1, 1).SymbolCode = 60;
        }
    }
    for (int row = 0; row < 2; ++row) {
        PutBar(15, row);
        PutBar(28, row);
    }
}

}  // namespace lor::test
