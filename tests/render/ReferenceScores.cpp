/*
 * Builds numbered scores directly in the shared ScoreGrid, without typing or a file. The small
 * placing functions each write a symbol into a fixed slot of a column, or a note into the slot it
 * names, and raise that column's count through CountPlaced. The score builders call
 * NewNumberedScore first, then set titles, voices and tempo, and place their notes and bar lines
 * with those functions. There is one score at a time: a builder works on the same globals as the
 * one before it.
 */
#include "tests/render/ReferenceScores.h"

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ProgramState.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "render/PageOptions.h"

namespace lor::test {

// Bar numbers are switched off here, so a builder that wants them has to switch them on after this
// call.
void NewNumberedScore() {
    ResetScore();
    ResetVoiceNotation(1);
    ShowBarNumbers = 0;
}

// Counts placements, not columns in use: a chord of three tones put by three calls adds three.
// Code that writes a cell of the grid directly has to call this itself if the symbol is to be
// counted.
void CountPlaced(int column, int row) { ScoreGrid.At(column, kSlotOccupancy, row).SymbolCode += 1; }

// The digit becomes a single bit: 1 gives 1, 5 gives 16, and the rest, 0, gives 128. Digits must
// stay within 0 to 7, as 8 would give 128 too. Code -1 marks the cell as a note. A second note in
// the same slot replaces the text, dots and sign of the first.
void PutNote(int column, int row, const Note& note) {
    ScoreCell& cell = ScoreGrid.At(column, note.slot, row);
    cell.SymbolCode = -1;
    cell.DegreeBit = note.degree == 0 ? 128 : static_cast<std::uint8_t>(1u << (note.degree - 1));
    cell.ValueCode = note.value;
    cell.DotCount = note.dots;
    cell.AccidentalCode = note.accidental;
    cell.BeamRole = note.beam;
    cell.CellText = note.text;
    CountPlaced(column, row);
}

// The octave runs from -3 to 3 and is shifted by 3 to index the table: 2 reads 59, -1 reads 61.
// The slot is fixed, so a dot for a higher tone of a chord has to be written to the grid directly.
void PutOctave(int column, int row, int octave) {
    static constexpr std::int16_t kCodes[] = {63, 62, 61, 0, 60, 59, 58};
    ScoreGrid.At(column, 22, row).SymbolCode = kCodes[octave + 3];
    CountPlaced(column, row);
}

void PutBar(int column, int row, std::int16_t code) {
    ScoreGrid.At(column, 45, row).SymbolCode = code;
    CountPlaced(column, row);
}

// The table holds four places, the left and right neighbour columns at slot 21 and then the same
// two at slot 19, so no more than four digits may be given. The column needs a neighbour on both
// sides.
void PutGraceGroup(int column, int row, std::int16_t mark, std::initializer_list<std::uint8_t> digits) {
    ScoreGrid.At(column, 20, row).SymbolCode = mark;
    ScoreGrid.At(column, 21, row).SymbolCode = 64;
    CountPlaced(column, row);
    static constexpr int kPlaces[4][2] = {{-1, 21}, {1, 21}, {-1, 19}, {1, 19}};
    int k = 0;
    for (std::uint8_t degree : digits) {
        const int c = column + kPlaces[k][0], s = kPlaces[k][1];
        ++k;
        // The place is already used up here, so a zero leaves a gap: 5, 0, 3 sets 5 at the left of
        // slot 21 and 3 at the left of slot 19.
        if (degree == 0) continue;
        ScoreCell& digit = ScoreGrid.At(c, s, row);
        digit.SymbolCode = -1;
        digit.DegreeBit = degree;
        CountPlaced(c, row);
    }
}

// DegreeBit holds the number of the key itself here, not a bit as for a note; BuildSong passes 0
// for B flat and 4 for D.
void PutKey(int column, int row, std::uint8_t key) {
    ScoreCell& cell = ScoreGrid.At(column, 5, row);
    cell.SymbolCode = 19;
    cell.DegreeBit = key;
    CountPlaced(column, row);
}

void BuildMelody() {
    NewNumberedScore();
    const int row = 0;
    // Whole, dotted half, half and dotted quarter with their dashes and dot.
    PutNote(3, row, {1, 3});
    PutBar(10, row);
    // Value 4 is a dotted half by itself, with no dot count; with the quarter at column 17 it
    // fills four beats. The dotted quarter further on uses a dot count of 1 instead.
    PutNote(11, row, {2, 4});
    PutNote(17, row, {3, 12});
    PutBar(19, row);
    PutNote(20, row, {4, 6});
    PutNote(24, row, {5, 12, 1});
    PutNote(26, row, {6, 24});
    PutBar(28, row);
    // A group of eighths, sixteenths and thirty-seconds, and a rest.
    PutNote(29, row, {7, 24, 0, 0, 1});
    PutNote(31, row, {1, 24, 0, 0, 2});
    PutNote(33, row, {2, 48, 0, 0, 2});
    PutNote(35, row, {3, 48, 0, 0, 2});
    PutNote(37, row, {4, 96, 0, 0, 2});
    PutNote(39, row, {5, 96, 0, 0, 3});
    PutNote(41, row, {0, 12});
    PutBar(43, row);
    // Octave dots above and below, a sharp, a flat and a chord on the next row.
    PutNote(3, 1, {1, 12});
    PutOctave(3, 1, 1);
    PutNote(5, 1, {5, 12});
    PutOctave(5, 1, 2);
    PutNote(7, 1, {6, 12});
    PutOctave(7, 1, -1);
    PutNote(9, 1, {2, 12});
    PutOctave(9, 1, -2);
    PutBar(11, 1);
    PutNote(13, 1, {4, 12, 0, 1});
    PutNote(16, 1, {7, 12, 0, -1});
    // The three tones share a column and differ in slot, the higher ones at 17 and 11, six slots
    // apart.
    PutNote(19, 1, {1, 6});
    PutNote(19, 1, {3, 6, 0, 0, 0, "", 17});
    PutNote(19, 1, {5, 6, 0, 0, 0, "", 11});
    PutBar(24, 1);
}

void BuildTiesAndTriplet() {
    NewNumberedScore();
    ShowBarNumbers = 1;
    PutNote(3, 0, {3, 12});
    PutNote(5, 0, {3, 12});
    PutNote(5, 0, {3, 12, 0, 0, 0, "延音头"});
    PutNote(7, 0, {3, 12, 0, 0, 0, "延音尾"});
    PutBar(9, 0);
    PutNote(10, 0, {1, 24, 0, 0, 1, "357头"});
    PutNote(11, 0, {2, 24, 0, 0, 2});
    PutNote(12, 0, {3, 24, 0, 0, 3, "357尾"});
    PutNote(14, 0, {5, 12});
    PutBar(16, 0);
    // The tie's head stands near the end of row 0 and its tail on the first note of row 1, so the
    // pair reaches over the row break.
    PutNote(52, 0, {6, 12, 0, 0, 0, "延音头"});
    PutBar(56, 0);
    PutNote(3, 1, {6, 12, 0, 0, 0, "延音尾"});
    PutNote(5, 1, {5, 12});
    PutBar(9, 1);
}

void BuildLyricsAndTitle() {
    NewNumberedScore();
    ScoreTitle = "小星星";
    ComposerText = "作曲：民歌";
    LyricistText = "作词：佚名";
    const std::uint8_t tune[] = {1, 1, 5, 5, 6, 6, 5};
    for (int i = 0; i < 7; ++i) PutNote(3 + i, 0, {tune[i], 12});
    PutBar(10, 0);
    // Seven syllables in each verse for the seven notes, written without blanks because the notes
    // stand in neighbouring columns.
    LyricsOfRow(0) = "一闪一闪亮晶晶\r\n满天都是小星星";
}

void BuildSong() {
    NewNumberedScore();
    ScoreTitle = "小路";
    ComposerText = "作曲：王晓明";
    LyricistText = "作词：李青";
    SettingsSet[0].SetTempo = 72;
    // Row 0: key of B flat, a repeat start before the first note.
    PutKey(FirstColumn, 0, 0);
    PutBar(3, 0, 241);
    PutNote(4, 0, {5, 12});
    PutNote(8, 0, {5, 12});
    PutNote(12, 0, {6, 24, 0, 0, 1});
    PutNote(14, 0, {5, 24, 0, 0, 3});
    PutNote(16, 0, {3, 12});
    PutBar(20, 0);
    // A sharp right after the bar line, then two beats of eighths side by side.
    PutNote(21, 0, {4, 12, 0, 1});
    PutNote(25, 0, {3, 24, 0, 0, 1});
    PutNote(26, 0, {5, 24, 0, 0, 3});
    PutNote(27, 0, {6, 24, 0, 0, 1});
    PutNote(28, 0, {1, 24, 0, 0, 3});
    PutNote(29, 0, {1, 24, 0, 0, 1});
    PutNote(30, 0, {6, 24, 0, 0, 3});
    PutBar(33, 0);
    // Low sixteenths, one and two dots below.
    PutNote(34, 0, {1, 48, 0, 0, 1});
    PutNote(35, 0, {6, 48, 0, 0, 2});
    PutOctave(35, 0, -1);
    PutNote(36, 0, {5, 48, 0, 0, 2});
    PutOctave(36, 0, -2);
    PutNote(37, 0, {6, 48, 0, 0, 3});
    PutOctave(37, 0, -1);
    PutNote(38, 0, {1, 12});
    PutNote(42, 0, {2, 6});
    PutBar(48, 0, 248);
    LyricsOfRow(0) = "走 过 弯 弯 小 路 向 前 方 山 高 水 长 日 月 长 长 相 望";
    // Row 1: the key changes to D; accidentals after notes and bar lines.
    PutKey(3, 1, 4);
    PutNote(4, 1, {1, 48, 0, 0, 1});
    PutNote(5, 1, {4, 48, 0, 1, 2});
    // The rest inside the group takes the middle role like a note, so the roles still run 1, 2, 2,
    // 3 over the beat.
    PutNote(6, 1, {0, 48, 0, 0, 2});
    PutNote(7, 1, {5, 48, 0, 0, 3});
    PutNote(8, 1, {6, 12});
    PutNote(12, 1, {5, 6});
    PutBar(16, 1);
    PutNote(17, 1, {7, 12, 0, -1});
    PutNote(21, 1, {6, 24, 0, 0, 1});
    PutOctave(21, 1, -1);
    PutNote(23, 1, {5, 24, 0, 0, 3});
    PutOctave(23, 1, -1);
    PutNote(25, 1, {6, 6});
    PutOctave(25, 1, -1);
    PutBar(32, 1, 251);
    LyricsOfRow(1) = "轻 轻 唱 着 歌 儿 回 家 乡 远 方\r\n月 光 照 在 小 河 上 静 静";
}

void BuildTwoVoices() {
    NewNumberedScore();
    Settings[si::VoiceCount] = 2;
    // The last row is counted from 0: rows 0 to 3 make two systems of two voices, and only the
    // first system gets notes.
    Settings[si::LastRow] = 3;
    Settings[si::VoiceRowDefault] = Settings[si::VoiceRowDefault + 1] = 1;
    ScoreTitle = "二部合唱";
    VoiceLabels[0] = "女高音";
    VoiceLabels[1] = "男低音声部";
    SettingsSet[0].SetTempo = 96;
    PutKey(FirstColumn, 0, 7);
    // Chord tones, the top one with a high dot, and a triplet in the first row.
    PutNote(3, 0, {3, 12});
    PutNote(3, 0, {5, 12, 0, 0, 0, "", 17});
    PutNote(3, 0, {1, 12, 0, 0, 0, "", 11});
    ScoreGrid.At(3, 10, 0).SymbolCode = 60;  // a high dot over the top tone
    CountPlaced(3, 0);
    PutNote(5, 0, {1, 24, 0, 0, 1, "357头"});
    PutNote(6, 0, {2, 24, 0, 0, 2});
    PutNote(7, 0, {3, 24, 0, 0, 3, "357尾"});
    PutNote(9, 0, {5, 6});
    PutBar(13, 0);
    PutNote(14, 0, {6, 12});
    PutNote(16, 0, {5, 12});
    PutBar(18, 0, 251);
    for (int c : {3, 5, 9}) PutNote(c, 1, {1, 12});
    PutOctave(3, 1, -1);
    PutNote(7, 1, {5, 12});
    PutBar(13, 1);
    PutNote(14, 1, {4, 12});
    PutNote(16, 1, {1, 12});
    PutBar(18, 1, 251);
}

// The grid is not resized here, so the rows asked for must fit the one NewNumberedScore leaves.
void BuildFullPage(int rows) {
    NewNumberedScore();
    ScoreTitle = "满页";
    for (int row = 0; row < rows; ++row) {
        std::string verse;
        for (int c = FirstNoteColumn; c < ColumnCount - 1; ++c) {
            // Every ninth column is a bar line after eight eighths. It adds no syllable, so the
            // verse has as many syllables as the row has notes.
            if ((c - FirstNoteColumn + 1) % 9 == 0) {
                PutBar(c, row);
                continue;
            }
            // The row shifts the tune by one digit, so rows one above the other differ. Digit 4
            // gets a sharp, digit 6 a high dot and digit 2 a low one.
            const int k = (c + row) % 7;
            const std::uint8_t beam = (c % 2 == 1) ? 1 : 3;
            PutNote(c, row, {static_cast<std::uint8_t>(k + 1), 24, 0, static_cast<std::int16_t>(k == 3 ? 1 : 0), beam});
            if (k == 5) PutOctave(c, row, 1);
            if (k == 1) PutOctave(c, row, -1);
            verse += "啦";
        }
        LyricsOfRow(row) = verse + "\r\n" + verse;
    }
    // PutNote writes the cell's text too, so the slur's head and tail are set after the loop,
    // where no later note can clear them.
    ScoreGrid.At(21, 23, 0).CellText = "圆滑头";
    ScoreGrid.At(24, 23, 0).CellText = "圆滑尾";
}

void BuildTallPiano(int systems) {
    NewNumberedScore();
    Settings[si::VoiceCount] = 2;
    const int rows = 2 * systems;
    // The grid must have its rows before a cell is written. For 20 systems that is 40 rows with 16
    // to spare, and the last row is 39.
    if (ScoreGrid.RowHi() < rows + 16) ScoreGrid.ResizeRows(rows + 16);
    Settings[si::LastRow] = static_cast<float>(rows - 1);
    ScoreTitle = "高和弦";
    for (int row = 0; row < rows; ++row) {
        for (int c = FirstNoteColumn; c < ColumnCount - 1; ++c) {
            // Four quarters and a bar line take five columns, in both rows of a system alike.
            const int beat = (c - FirstNoteColumn) % 5;
            if (beat == 4) {
                PutBar(c, row);
                continue;
            }
            const auto degree = static_cast<std::uint8_t>((c + beat) % 7 + 1);
            // Odd rows are the lower voice and get one low note a beat; the chords go to the even
            // rows alone.
            if (row % 2 == 1) {
                PutNote(c, row, {degree, 12});
                PutOctave(c, row, -1);
                continue;
            }
            for (int tone = 0; tone < 5; ++tone)
                PutNote(c, row, {static_cast<std::uint8_t>((degree + 2 * tone - 1) % 7 + 1), 12, 0, 0, 0, "", 23 - 6 * tone});
        }
    }
}

}  // namespace lor::test
