/*
 * Fills the shared score with rows whose symbols stand close together or unevenly. The built
 * scores start from NewNumberedScore and then place notes, bar lines and lyrics at fixed columns,
 * so the gaps between those columns are what each score is about. The imports reset score and
 * notation themselves before they read a MIDI file, one of which is first written here. The
 * loaders hand a stored score file to LoadScoreFile.
 */
#include "tests/render/NumberedSpacingScores.h"

#include <string>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/ProgramState.h"
#include "core/ScoreFile.h"
#include "core/Settings.h"
#include "midi/MidiFileReader.h"
#include "platform/AtomicFile.h"
#include "tests/midi/SmfBytes.h"
#include "tests/render/ReferenceScores.h"

namespace lor::test {

void BuildAccidentalsAfterBarLines() {
    NewNumberedScore();
    Settings[si::VoiceCount] = 2;
    Settings[si::LastRow] = 3;
    Settings[si::VoiceRowDefault] = Settings[si::VoiceRowDefault + 1] = 1;
    ScoreTitle = "变音记号";
    for (int row = 0; row < 2; ++row) {
        // The upper row opens with a sharp and the lower with a flat, so both signs stand under
        // the bracket at the same column.
        const std::int16_t first = row == 0 ? 1 : -1;
        PutNote(3, row, {4, 12, 0, first});
        PutNote(5, row, {3, 12});
        PutBar(7, row);
        PutNote(8, row, {5, 12, 0, 1});
        PutNote(10, row, {3, 12});
        PutBar(12, row);
        PutNote(13, row, {7, 12, 0, -1});
        PutNote(15, row, {6, 24, 0, 0, 1});
        PutNote(16, row, {5, 24, 0, 0, 3});
        PutBar(17, row);
        // The dotted quarter has two empty columns after it, where the plain quarters have one.
        PutNote(18, row, {3, 12, 1});
        PutNote(21, row, {2, 24});
        PutBar(22, row);
        PutNote(23, row, {1, 12, 0, 2});
        PutNote(25, row, {0, 12});
        PutBar(27, row, 251);
    }
}

void BuildBeatsAndVerses() {
    NewNumberedScore();
    ScoreTitle = "四段歌词";
    const std::uint8_t eighths[] = {3, 5, 6, 1, 1, 6, 5, 3};
    for (int i = 0; i < 8; ++i)
        PutNote(3 + i, 0, {eighths[i], 24, 0, 0, static_cast<std::uint8_t>(i % 2 == 0 ? 1 : 3)});
    PutBar(11, 0);
    const std::uint8_t sixteenths[] = {1, 2, 3, 5, 6, 5, 3, 2};
    for (int i = 0; i < 8; ++i) {
        // Each beat of four gets the roles 1, 2, 2, 3, so the second beat opens a group of its own
        // at column 16.
        const std::uint8_t role = i % 4 == 0 ? 1 : i % 4 == 3 ? 3 : 2;
        PutNote(12 + i, 0, {sixteenths[i], 48, 0, 0, role});
    }
    PutNote(20, 0, {1, 6});
    PutBar(24, 0, 251);
    // Each verse has 17 syllables, as many as the row has notes (8 + 8 + 1); a line break parts
    // the verses.
    LyricsOfRow(0) = "一 闪 一 闪 亮 晶 晶 满 天 都 是 小 星 星 啊 啊 啊\r\n"
                     "挂 在 天 空 放 光 明 好 像 许 多 小 眼 睛 啊 啊 啊\r\n"
                     "太 阳 慢 慢 向 西 沉 乌 鸦 回 家 一 群 群 啊 啊 啊\r\n"
                     "星 星 眨 着 小 眼 睛 月 儿 弯 弯 照 山 林 啊 啊 啊";
}

void BuildNotesTypedAtTheLeftOfWideBars() {
    NewNumberedScore();
    ScoreTitle = "挤在左边";
    PutNote(3, 0, {1, 12, 1});
    PutNote(5, 0, {2, 24});
    PutNote(6, 0, {3, 12});
    PutNote(7, 0, {5, 12});
    // The four notes fill 4/4 (1.5 + 0.5 + 1 + 1 beats) but end at column 7, which leaves columns
    // 8 to 19 empty. The second bar leaves 25 to 36 empty in the same way.
    PutBar(20, 0);
    const std::uint8_t second[] = {6, 5, 4, 3};
    for (int i = 0; i < 4; ++i) PutNote(21 + i, 0, {second[i], 12});
    PutBar(37, 0, 251);
}

void BuildRepeatsBeforeDigits() {
    NewNumberedScore();
    ScoreTitle = "反复记号";
    const std::int16_t bars[] = {242, 4, 249, 251};
    // A bar takes six columns: bar 0 has notes at 3 to 6 and its line at 8, and bar 1 starts at 9,
    // right against that line.
    for (int bar = 0; bar < 4; ++bar) {
        for (int i = 0; i < 4; ++i) PutNote(3 + 6 * bar + i, 0, {static_cast<std::uint8_t>(1 + (bar + i) % 7), 12});
        PutBar(8 + 6 * bar, 0, bars[bar]);
    }
}

void ImportSixteenths() {
    ResetScore();
    ResetVoiceNotation(1);
    ReadMidiFile(std::string(LOR_SOURCE_DIR) + "/tests/midi/fixtures/sixteenths.mid");
}

void ImportSixteenthTriplets(const std::filesystem::path& folder) {
    // A sixth of a quarter is 80 ticks, so twelve notes make 960 ticks, one bar of 2/4. The scale
    // has twelve pitches, so each bar starts again on 60.
    constexpr int kQuarter = 480, kPart = kQuarter / 6, kBars = 11;
    constexpr int kScale[] = {60, 62, 64, 65, 67, 69, 71, 69, 67, 65, 64, 62};
    TrackEvents conductor;
    // MIDI stores the lower number of a time signature as a power of two: 2, 2 means 2/4.
    conductor.Tempo(0, 500000).TimeSignature(0, 2, 2);
    TrackEvents melody;
    for (int n = 0; n < kBars * 12; ++n) melody.Note(0, 0, kScale[n % 12], kPart);
    melody.Note(0, 0, 60, 2 * kQuarter);
    const std::filesystem::path file = folder / "sixteenth_triplets.mid";
    // The division in the header must be the same kQuarter the note lengths are counted in. The
    // file has to be written before ReadMidiFile, and it stays in the folder afterwards.
    WriteFileAtomic(file, Header(1, 2, kQuarter) + conductor.End().Chunk() + melody.End().Chunk());
    ResetScore();
    ResetVoiceNotation(1);
    ReadMidiFile(file.string());
}

void LoadHalfBeforeBarV20() { LoadScoreFile(std::string(LOR_SOURCE_DIR) + "/tests/lornum/render/fixtures/half_before_bar_v20.mjp"); }

void LoadHalfBeforeBarV30() { LoadScoreFile(std::string(LOR_SOURCE_DIR) + "/tests/lornum/render/fixtures/half_before_bar_v30.mjp"); }

void LoadHalfBeforeBarV31() { LoadScoreFile(std::string(LOR_SOURCE_DIR) + "/tests/lornum/render/fixtures/half_before_bar_v31.mjp"); }

}  // namespace lor::test
