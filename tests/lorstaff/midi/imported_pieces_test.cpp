// Every note of every piece in tests/midi/fixtures/pieces, imported as
// staves, stands on the page at its own time: the score plays it with its
// key, at its start and for a length of its class, or writes it as a grace
// note before the note it leads to; no note of the file is merged into
// another's chord or length, and the score plays nothing the file does not.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "marks/ArcTag.h"
#include "midi/MidiFileExport.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "playback/NotePitch.h"
#include "render/staff/StaffChord.h"
#include "tests/lorstaff/core/staff_score_support.h"
#include "tests/midi/ClefChangePieces.h"
#include "tests/midi/CrowdedBarPieces.h"
#include "tests/midi/FileNotes.h"
#include "tests/midi/GeneratedPieces.h"
#include "tests/midi/HeldAroundPieces.h"
#include "tests/midi/PianoPieces.h"

namespace lor {
namespace {

namespace fs = std::filesystem;

using test::TimedNote;

// A note written on a staff row: where, the key the staff sounds it with
// (the key signature's and the bar's accidentals in force), and its voice
// mode.
struct WrittenNote {
  int row = 0, column = 0;
  int key = 0;
  int mode = 0;
};

// Every note of the score's rows, grace notes too, row by row.
std::vector<WrittenNote> WrittenNotes() {
  std::vector<WrittenNote> notes;
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row) {
    std::map<int, int> held;  // slot -> alteration in force in the bar
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
      if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode)) held.clear();
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
        if (cell.SymbolCode != kCodeStaffNote || cell.NoteKind() == kStaffRestKind) continue;
        const StaffSlotSound sound = StaffSlotSoundOf(slot, row);
        if (cell.AccidentalCode != 0) held[slot] = AlterationOfAccidental(cell.AccidentalCode);
        const int alteration = held.count(slot) ? held[slot] : sound.keyAlteration;
        notes.push_back({row, column, sound.natural + alteration, cell.VoiceMode});
      }
    }
  }
  return notes;
}

// The keys of the grace notes written on each voice's rows.
std::map<int, std::multiset<int>> GraceKeysWritten() {
  std::map<int, std::multiset<int>> graces;
  const int voices = Settings.Int(si::VoiceCount);
  for (const WrittenNote& note : WrittenNotes())
    if (note.mode == voice_mode::kGrace) graces[note.row % voices].insert(note.key);
  return graces;
}

// The notes of each bar of a voice, its rows read one after another.
std::vector<std::vector<WrittenNote>> BarsOfVoice(int voice) {
  const int voices = Settings.Int(si::VoiceCount);
  const std::vector<WrittenNote> notes = WrittenNotes();
  std::vector<std::vector<WrittenNote>> bars(1);
  for (int row = voice; row <= Settings.Int(si::LastRow); row += voices)
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
      for (const WrittenNote& note : notes)
        if (note.row == row && note.column == column) bars.back().push_back(note);
      if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode)) bars.emplace_back();
    }
  return bars;
}

// The keys of a bar's notes of a voice mode, in the order written, the
// chords from the top down.
std::vector<int> KeysOfMode(const std::vector<WrittenNote>& bar, int mode) {
  std::vector<int> keys;
  for (const WrittenNote& note : bar)
    if (note.mode == mode) keys.push_back(note.key);
  return keys;
}

class ImportedPieces : public StaffScoreTest {
 protected:
  void SetUp() override {
    StaffScoreTest::SetUp();
    ShowMidiImportOptions = nullptr;
  }
};

// A file note and the note the score plays for it: the same key, starting
// within a thirty-second of it (and the tick a file may play late), held
// for a length within half as long again or two thirds as long.
bool Matches(const TimedNote& file, const TimedNote& played) {
  return file.voice == played.voice && file.key == played.key && std::fabs(file.start - played.start) <= 0.13 &&
         std::fabs(std::log2(played.length / file.length)) <= std::log2(1.5) + 1e-9;
}

// Generated pieces of rolled chords and held notes (tests/midi/GeneratedPieces.h)
// come back note for note. The heaviest case, written first: the program's
// whole run starts with it alone, so it is not run a second time by itself.
TEST_F(ImportedPieces, GeneratedPiecesOfRolledChordsAndHeldNotesComeBackNoteForNote) {
  const auto import = [](const std::string& path) {
    ResetScore();
    return ReadMidiFile(path);
  };
  EXPECT_EQ(test::GeneratedPiecesFaults(61, 3000, Path("held_shapes.mid"), import), "");
}

// Every piece, among them a string trio with runs of thirty-seconds played
// a tick short, a quartet whose lower parts play grace notes legato, a
// chorale of two voices on each staff and a piano piece in one track
// whose bass is held under a run: no note is merged into a chord with its
// neighbour, none takes the length of a shorter one sounding with it. A
// note held under others stands in its staff's other melody; a rolled
// chord is struck with its first tone.
TEST_F(ImportedPieces, EveryNoteStandsAtItsOwnTimeWithItsLength) {
  const fs::path folder = fs::path(LOR_SOURCE_DIR) / "tests/midi/fixtures/pieces";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".mid") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 10u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(file.string()));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(file.string(), bytes));
    std::vector<TimedNote> expected = test::RolledChordsStruck(test::TimedNotesOfFile(bytes));
    std::vector<TimedNote> played = test::TimedNotesPlayed();
    test::CountFromTheMusicsFirstBeat(expected, played);
    const std::map<int, int> fileVoices = test::FileVoices(played, expected);
    for (TimedNote& n : played) n.voice = fileVoices.at(n.voice);
    std::map<int, std::multiset<int>> graces;
    for (const auto& [voice, keys] : GraceKeysWritten()) graces[fileVoices.count(voice) ? fileVoices.at(voice) : -1].insert(keys.begin(), keys.end());
    const test::UnmatchedNotes unmatched = test::MatchNotes(expected, played, Matches);
    std::vector<TimedNote> missing;
    for (const TimedNote& n : unmatched.missing) {
      // A short note may stand as a grace note of its voice.
      std::multiset<int>& written = graces[n.voice];
      if (const auto grace = written.find(n.key); n.length <= 0.25 && grace != written.end()) {
        written.erase(grace);
        continue;
      }
      missing.push_back(n);
    }
    EXPECT_EQ(test::UnmatchedReport(missing, unmatched.extra), "");
  }
}

// A new score of a piece of the fixtures' folder imported; the file's bytes.
std::string ImportPiece(const char* piece) {
  ResetScore();
  const fs::path file = fs::path(LOR_SOURCE_DIR) / "tests/midi/fixtures/pieces" / piece;
  EXPECT_TRUE(ReadMidiFile(file.string()));
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(file.string(), bytes));
  return bytes;
}

// The same key, starting within a sixty-fourth note: what the import
// survey holds each exported note to.
bool StartsTogether(const TimedNote& file, const TimedNote& exported) {
  return file.key == exported.key && std::fabs(file.start - exported.start) <= 1.0 / 16 + 1e-9;
}

// Pieces whose runs of thirty-seconds each start before the end of the
// note they follow, that begin with a pickup, or that play quarter-note
// triplets, some of them led into by a tied note: the export plays every
// note of the file within a sixty-fourth of its start, from where the file
// starts, and nothing else.
TEST_F(ImportedPieces, EveryNoteIsExportedAtItsTime) {
  for (const char* piece : {"staccato_runs.mid", "pickup_six_eight.mid", "six_eight.mid", "song_pickup.mid",
                            "waltz_pickup.mid", "quarter_triplets.mid"}) {
    SCOPED_TRACE(piece);
    const std::string bytes = ImportPiece(piece);
    const test::UnmatchedNotes unmatched =
        test::MatchNotes(test::TimedNotesOfFile(bytes), test::TimedNotesOfFile(MidiFileBytes()), StartsTogether);
    EXPECT_EQ(test::UnmatchedReport(unmatched.missing, unmatched.extra), "");
  }
}

// The grace notes of every part are written as grace notes, also those of
// lower parts played legato into their note, and those that take their
// time from the end of a note tied over three beats and a half: none is
// written as a note of its own, which would move its note off the beat,
// nor as a tone of its note's chord. Grace notes in each part of the file.
TEST_F(ImportedPieces, TheGraceNotesOfEveryPartAreWrittenAsGraceNotes) {
  const struct {
    const char* piece;
    std::vector<int> graces;
  } cases[] = {
      {"legato_graces.mid", {0, 0, 2, 3}},
      {"graces_after_ties.mid", {0, 0, 3, 3}},
      {"string_graces.mid", {4, 1, 9, 9}},
      {"detached_quartet.mid", {0, 0, 0, 18}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piece);
    ResetScore();
    const fs::path file = fs::path(LOR_SOURCE_DIR) / "tests/midi/fixtures/pieces" / c.piece;
    ASSERT_TRUE(ReadMidiFile(file.string()));
    std::vector<int> written(c.graces.size(), 0);
    for (const auto& [voice, keys] : GraceKeysWritten())
      if (voice < static_cast<int>(written.size())) written[static_cast<std::size_t>(voice)] = static_cast<int>(keys.size());
    EXPECT_EQ(written, c.graces);
  }
}

// A track of a piano, or of two voices on one staff, keeps to the staves
// its player reads, as many as LilyPond's engraving of its source has: a
// staff for each hand, the notes it holds under its melody written as the
// staff's lower melody ("下旋律") under the upper one ("上旋律") in the
// bars where both play, and a bar holds either the two melodies or a
// lone voice, never both.
TEST_F(ImportedPieces, APianoTrackTakesAStaffForEachHandWithItsTwoMelodies) {
  const struct {
    const char* piece;
    int staves;
    bool melodies;  // every staff carries two melodies
  } cases[] = {
      {"piano_one_track.mid", 2, true},
      {"piano_two_tracks.mid", 2, true},
      {"chorale_voices.mid", 2, true},
      {"piano_close.mid", 2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piece);
    ResetScore();
    ASSERT_TRUE(ReadMidiFile((fs::path(LOR_SOURCE_DIR) / "tests/midi/fixtures/pieces" / c.piece).string()));
    ASSERT_EQ(Settings.Int(si::VoiceCount), c.staves);
    for (int voice = 0; voice < c.staves; ++voice) {
      SCOPED_TRACE("staff " + std::to_string(voice));
      std::set<int> modes;
      for (const std::vector<WrittenNote>& bar : BarsOfVoice(voice)) {
        std::set<int> inBar;
        for (const WrittenNote& note : bar)
          if (note.mode != voice_mode::kGrace) inBar.insert(note.mode);
        EXPECT_FALSE(inBar.count(voice_mode::kFree) &&
                     (inBar.count(voice_mode::kUpper) || inBar.count(voice_mode::kLower)));
        modes.insert(inBar.begin(), inBar.end());
      }
      if (c.melodies) {
        EXPECT_TRUE(modes.count(voice_mode::kUpper));
        EXPECT_TRUE(modes.count(voice_mode::kLower));
      }
    }
  }
}

// Where the chords held under the melody start and end with the melody's
// note (bars 4 and 8 of the piano piece in one track), the chords stay in
// the lower melody and the upper melody holds the melody's notes alone.
TEST_F(ImportedPieces, AChordStartingAndEndingWithTheMelodysNoteStaysInTheLowerMelody) {
  ASSERT_TRUE(ReadMidiFile((fs::path(LOR_SOURCE_DIR) / "tests/midi/fixtures/pieces/piano_one_track.mid").string()));
  ASSERT_EQ(Settings.Int(si::VoiceCount), 2);
  const std::vector<std::vector<WrittenNote>> bars = BarsOfVoice(0);
  ASSERT_GE(bars.size(), 8u);
  EXPECT_EQ(KeysOfMode(bars[3], voice_mode::kUpper), (std::vector<int>{74, 72}));
  EXPECT_EQ(KeysOfMode(bars[3], voice_mode::kLower), (std::vector<int>{69, 66, 69, 66}));
  EXPECT_EQ(KeysOfMode(bars[7], voice_mode::kUpper), (std::vector<int>{71, 67}));
  EXPECT_EQ(KeysOfMode(bars[7], voice_mode::kLower), (std::vector<int>{67, 62, 62, 59}));
}

// Grace notes played on the beat, at the file's first tick and right
// after a note that ends on their tick, also in parts that hold notes
// under their melody or in a hand that shares its track with a hand
// striking with them, grace notes with signs of their own before notes of
// their letter, and quarter-note triplets over held notes, also of both
// hands in one track: the export plays every note of the file as it is
// written (test::ExportAgainstWritten): every note on the grid at its time
// with its length and key, each note a grace note leads to where its grace
// note stands, no grace note struck with its note, every triplet as one.
TEST_F(ImportedPieces, GraceNotesAndTripletsOverHeldNotesLeaveEveryNoteAtItsTime) {
  for (const char* piece :
       {"grace_first_tick.mid", "grace_first_tick_quartet.mid", "grace_inner_first_tick.mid", "grace_after_eighths.mid",
        "grace_over_held.mid", "grace_one_track_piano.mid", "grace_accidentals.mid", "grace_accidentals_c.mid",
        "held_triplets.mid", "held_triplets_one_track.mid"}) {
    SCOPED_TRACE(piece);
    const std::string bytes = ImportPiece(piece);
    EXPECT_EQ(test::ExportAgainstWritten(bytes), "");
  }
}

// Seeded pieces of grace notes anywhere, runs of thirty-seconds, quarter
// triplets over held notes, rolled and struck chords, held notes and keys
// beyond the octave dots in one to four hands (tests/midi/
// GeneratedPieces.h): the export plays every note as it is written.
TEST_F(ImportedPieces, GeneratedPiecesLeaveEveryNoteAtItsTime) {
  const auto import = [](const std::string& path) {
    ResetScore();
    return ReadMidiFile(path);
  };
  EXPECT_EQ(test::GeneratedPiecesFaults(1, 60, Path("piece.mid"), import), "");
}

// Seeded pianos in one track (tests/midi/PianoPieces.h), both hands
// moving and each a little off the beat: every note is written on the
// staff of its hand at its time with its length.
TEST_F(ImportedPieces, OneTrackPianosPlayedOffTheBeatLeaveEveryNoteAtItsTime) {
  const auto import = [](const std::string& path) {
    ResetScore();
    return ReadMidiFile(path);
  };
  EXPECT_EQ(test::GeneratedPiecesFaults(1, 200, Path("piano.mid"), import, test::GenerateOneTrackPiano), "");
}

// The pieces of rolled chords and held notes (tests/midi/GeneratedPieces.h):
// the export plays every note at its time for its length, a rolled chord
// as one chord of its full length.
TEST_F(ImportedPieces, RolledChordsAndHeldNotesComeBackNoteForNote) {
  for (const char* piece : test::kHeldChordPieces) {
    SCOPED_TRACE(piece);
    ResetScore();
    const fs::path file = fs::path(LOR_SOURCE_DIR) / "tests/midi/fixtures/pieces" / piece;
    ASSERT_TRUE(ReadMidiFile(file.string()));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(file.string(), bytes));
    EXPECT_EQ(test::ExportFaults(test::RolledChordsStruck(test::TimedNotesOfFile(bytes))), "");
  }
}

// A hand that strikes three or four tones together, its outer tones held
// while the inner ones move on (a violin's chords, a chord over a held bass
// and a melody note), that strikes a chord of two between two held tones,
// or an octave held in the bass under a chord struck after it: a staff
// holds two melodies, so a held tone goes on, tied, in the chord of the
// melody that moves, and the export plays every note at its time for its
// whole length (quarter = 480).
TEST_F(ImportedPieces, TonesHeldWhileTheirChordsInnerTonesMoveKeepTheirLength) {
  const struct {
    const char* what;
    std::vector<test::PieceNote> notes;
  } cases[] = {
      {"outer tones a quarter, the inner one two eighths",
       {{0, 57, 0, 480}, {0, 67, 0, 240}, {0, 72, 0, 480}, {0, 66, 240, 240}, {0, 60, 480, 1440}}},
      {"outer tones a quarter, the inner one an eighth and two sixteenths",
       {{0, 62, 0, 480}, {0, 69, 0, 240}, {0, 77, 0, 480}, {0, 74, 240, 120}, {0, 73, 360, 120}, {0, 74, 480, 1440}}},
      {"a half note and a quarter held over an inner line of eighths, on the second beat",
       {{0, 60, 0, 480},
        {0, 59, 480, 960},
        {0, 65, 480, 480},
        {0, 70, 480, 240},
        {0, 73, 480, 960},
        {0, 71, 720, 240},
        {0, 65, 960, 480},
        {0, 72, 1440, 480}}},
      {"outer tones a quarter wider than an octave, a chord of two struck between them half a beat in",
       {{0, 62, 0, 480},
        {0, 69, 0, 480},
        {0, 66, 480, 240},
        {0, 71, 720, 240},
        {0, 64, 960, 480},
        {0, 81, 960, 480},
        {0, 67, 1200, 240},
        {0, 71, 1200, 240},
        {0, 64, 1440, 480},
        {0, 79, 1440, 480}}},
      {"an octave held in the bass under chords struck off the beat, after chords and octaves in eighths",
       {{0, 48, 0, 240},
        {0, 60, 0, 240},
        {0, 55, 240, 240},
        {0, 48, 480, 480},
        {0, 41, 960, 240},
        {0, 53, 960, 240},
        {0, 57, 1200, 240},
        {0, 60, 1200, 240},
        {0, 65, 1200, 240},
        {0, 41, 1440, 240},
        {0, 53, 1440, 240},
        {0, 39, 1680, 240},
        {0, 51, 1680, 240},
        {0, 40, 1920, 480},
        {0, 52, 1920, 480},
        {0, 55, 2160, 240},
        {0, 60, 2160, 240},
        {0, 64, 2160, 240},
        {0, 39, 2400, 480},
        {0, 51, 2400, 480},
        {0, 60, 2640, 240},
        {0, 63, 2640, 240},
        {0, 66, 2640, 240},
        {0, 38, 2880, 960},
        {0, 50, 2880, 960}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    for (const int metre : {4, 2}) {
      SCOPED_TRACE(std::to_string(metre) + "/4");
      test::GeneratedPiece piece;
      piece.notes = c.notes;
      piece.bytes = test::PieceFile(piece.notes, 1, 480, {{0, metre, 2}});
      const std::string file = Path("chords.mid");
      ASSERT_TRUE(WriteFileAtomic(file, piece.bytes));
      ResetScore();
      ASSERT_TRUE(ReadMidiFile(file));
      EXPECT_EQ(test::ExportFaults(test::PieceNotesAsWritten(piece)), "");
    }
  }
}

// Two keys a semitone apart struck in one chord, the upper one led on by
// a semitone (A and A-sharp going to B, G and G-sharp going to A): the
// staff writes them on two letters, so that both stand in the chord and
// the export plays both (quarter = 480).
TEST_F(ImportedPieces, KeysASemitoneApartInOneChordAreBothWritten) {
  const struct {
    const char* what;
    std::vector<test::PieceNote> notes;
  } cases[] = {
      {"A and A-sharp under D, the A-sharp going on to B",
       {{0, 67, 0, 480},
        {0, 70, 0, 480},
        {0, 74, 0, 480},
        {0, 69, 480, 240},
        {0, 70, 480, 240},
        {0, 74, 480, 240},
        {0, 71, 720, 240},
        {0, 72, 960, 960}}},
      {"G and G-sharp under C, going on to A and C",
       {{0, 60, 0, 480},
        {0, 64, 0, 480},
        {0, 67, 0, 480},
        {0, 67, 480, 480},
        {0, 68, 480, 480},
        {0, 72, 480, 480},
        {0, 69, 960, 960},
        {0, 72, 960, 960}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::GeneratedPiece piece;
    piece.notes = c.notes;
    piece.bytes = test::PieceFile(piece.notes, 1, 480, {{0, 4, 2}});
    const std::string file = Path("chord.mid");
    ASSERT_TRUE(WriteFileAtomic(file, piece.bytes));
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(file));
    EXPECT_EQ(test::ExportFaults(test::PieceNotesAsWritten(piece)), "");
  }
}


// A piano hand in one track with the other hand's quarters (quarter =
// 480) holds two tones over the bar line so far beyond the staff that the
// staff writes them and the eighths moving between them under an octave
// line (8va above, 8vb below), black keys among them: the held tones go
// on, tied, in the eighths' chords, where an eighth an octave off would
// stand on a held tone's slot, or a tie would leave the line its chord
// is under. Every note comes back at its time for its length.
TEST_F(ImportedPieces, NotesUnderAnOctaveLineBesideTiedHeldTonesAreAllWritten) {
  // Two bars from `bar`: eighths from its start, the two tones held from
  // the eighth after them, the eighths between them and those after, over
  // the other hand's quarters.
  const auto stretch = [](int bar, std::vector<int> other, std::vector<int> before, int low, int high, int hold,
                          std::vector<int> eighths, std::vector<int> after) {
    std::vector<test::PieceNote> notes;
    int at = 8 * bar;
    for (const int key : before) notes.push_back({0, key, 240 * at++, 240});
    const int from = 240 * at;
    notes.push_back({0, low, from, hold});
    notes.push_back({0, high, from, hold});
    for (const int key : eighths) notes.push_back({0, key, 240 * at++, 240});
    for (const int key : after) notes.push_back({0, key, 240 * at++, 240});
    for (std::size_t beat = 0; beat < other.size(); ++beat)
      notes.push_back({0, other[beat], 1920 * bar + 480 * static_cast<int>(beat), 480});
    return notes;
  };
  const auto join = [](std::vector<test::PieceNote> a, const std::vector<test::PieceNote>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const std::vector<int> left{50, 50, 48, 52, 50, 50, 48, 52};
  const struct {
    const char* what;
    int keySharps;
    std::vector<test::PieceNote> notes;
  } cases[] = {
      {"above: C6 and G-sharp 7 held, the eighths' C7 under the line on the held C6's slot", -1,
       stretch(0, left, {89, 89, 90, 90, 89, 89}, 84, 104, 960, {90, 92, 96, 91}, {94, 94, 89, 89, 88, 88})},
      {"above: A5 and E7 held, the eighths' A6 under the line on the held A5's slot", -1,
       stretch(0, left, {91, 91, 87, 87, 87, 87}, 81, 100, 960, {88, 89, 95, 93}, {88, 88, 87, 87, 87, 87})},
      {"above: A-sharp 5 and D7 held three beats, the eighths' G-sharp 6 and B6 under the line", 1,
       stretch(0, left, {88, 88, 86, 86, 86, 86}, 82, 98, 1440, {88, 90, 88, 95, 95, 92}, {87, 87})},
      {"below, under a line from D-sharp 1 held before: F1 and B-flat 2 held three beats from half past beat 3, "
       "the eighths' chords holding the F1 under the line too",
       2,
       join(join(stretch(0, {67, 72, 74, 74, 71, 69, 69, 74}, {40, 36, 35, 35, 36, 33, 38}, 27, 45, 960,
                         {37, 38, 35, 35}, {38, 36, 38, 35, 38}),
            stretch(2, {74, 72, 69, 69, 69, 69, 72, 67}, {33, 35, 36, 33, 36}, 29, 46, 1440, {39, 35, 38, 34, 39, 40},
                    {35, 33, 33, 35, 40})),
            {{0, 32, 7680, 1920}, {0, 67, 7680, 1920}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::GeneratedPiece piece;
    piece.notes = c.notes;
    piece.bytes = test::PieceFile(piece.notes, 1, 480, {{0, 4, 2}}, c.keySharps);
    const std::string file = Path("held.mid");
    ASSERT_TRUE(WriteFileAtomic(file, piece.bytes));
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(file));
    EXPECT_EQ(test::ExportFaults(test::PieceNotesAsWritten(piece)), "");
  }
}

// Seeded pieces of two tones held beyond the staff while the one between
// them moves on in eighths, on any key, alone, beside the other hand in
// its track or in a track of its own (tests/midi/HeldAroundPieces.h): the
// export plays every note at its time for its length.
TEST_F(ImportedPieces, GeneratedPiecesOfHeldTonesBeyondTheStaffComeBackNoteForNote) {
  const auto import = [](const std::string& path) {
    ResetScore();
    return ReadMidiFile(path);
  };
  EXPECT_EQ(
      test::GeneratedPiecesFaults(1, 1500, Path("held_around.mid"), import, test::GenerateHeldAroundBeyondTheStaff), "");
}

// The letter and octave a staff note is read as, where it sounds: the
// unaltered key of its slot under its row's clef, moved by the octaves its
// key (the export's, with its octave mark and sign) lies from it. A tie
// over a bar line leaves its sign unwritten, so the letters tell the note.
int NoteRead(int column, int slot, int row) {
  const int natural = StaffSlotSoundOf(slot, row).natural;
  const int key = ScoreGrid.Get(column, slot, row).MidiKey;
  return natural + 12 * static_cast<int>(std::lround((key - natural) / 12.0));
}

// Seeded pieces of a hand holding a chord over every bar line while it
// leaves its staff for passages so far away that their systems take the
// other clef (tests/midi/ClefChangePieces.h): a chord tied from one system
// into the next whose staff takes the other clef stands there on the notes
// it sounds under that clef (as the export reads each note alone, the tail
// of a tie sounds the key of its head), and the export and the player
// hold it as one note. The pieces tie chords into the treble and into the bass clef both.
TEST_F(ImportedPieces, ChordsTiedIntoASystemOfTheOtherClefStandOnTheirOwnNotes) {
  std::map<int, int> tiesIntoClef;  // the clef a tie goes into from the other -> ties
  std::string misread;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const test::GeneratedPiece piece = test::GenerateChordsTiedIntoAnotherClef(seed);
    const std::string file = Path("clefs.mid");
    ASSERT_TRUE(WriteFileAtomic(file, piece.bytes));
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(file));
    EXPECT_EQ(test::ExportFaults(test::PieceNotesAsWritten(piece)), "") << piece.shapes;
    // The export has given every note the key its row reads it with.
    struct End {
      int column, slot, row;
    };
    std::map<std::int32_t, End> heads;
    const auto clefOf = [](int row) { return ScoreGrid.Get(FirstColumn, kHeadCellSlot, row).DegreeBit; };
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
        for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
          const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
          if (cell.SymbolCode != kCodeStaffNote || cell.CellText.empty()) continue;
          ArcShape tie;
          if (FindArcTag(cell.CellText, kTieTail, tie) && heads.contains(tie.Pair)) {
            const End head = heads[tie.Pair];
            if (head.row != row && clefOf(head.row) != clefOf(row)) {
              ++tiesIntoClef[clefOf(row)];
              const int headNote = NoteRead(head.column, head.slot, head.row), note = NoteRead(column, slot, row);
              if (note != headNote && misread.empty())
                misread = "seed " + std::to_string(seed) + ", row " + std::to_string(row) + " column " +
                          std::to_string(column) + ": reads " + std::to_string(note) + ", tied from " +
                          std::to_string(headNote);
            }
          }
          if (FindArcTag(cell.CellText, kTieHead, tie)) heads[tie.Pair] = {column, slot, row};
        }
    const test::UnmatchedNotes unplayed =
        test::MatchNotes(test::PieceNotesAsWritten(piece), test::TimedNotesPlayed(), Matches);
    EXPECT_EQ(test::UnmatchedReport(unplayed.missing, unplayed.extra), "") << "the player, " << piece.shapes;
  }
  EXPECT_EQ(misread, "");
  EXPECT_EQ(tiesIntoClef.size(), 2u);
}

// Seeded bars of thirty-seconds on any key over a left hand holding notes
// over parts of its beats (tests/midi/CrowdedBarPieces.h): each bar takes
// more than one system, and the export still plays every note at its time
// for its length, on both systems of a bar and in the bars after it.
TEST_F(ImportedPieces, BarsCrowdedOverTwoSystemsComeBackNoteForNote) {
  const auto import = [](const std::string& path) {
    ResetScore();
    return ReadMidiFile(path);
  };
  EXPECT_EQ(test::GeneratedPiecesFaults(1, 150, Path("crowded.mid"), import, test::GenerateCrowdedBarPiece), "");
}

// The same crowded bars in either hand while the other rests or holds a
// note or chord through the bar: what runs over the system break is
// written in two parts, tied for a note, and both staves keep time.
TEST_F(ImportedPieces, BarsCrowdedOverAHandHoldingThroughComeBackNoteForNote) {
  const auto import = [](const std::string& path) {
    ResetScore();
    return ReadMidiFile(path);
  };
  EXPECT_EQ(test::GeneratedPiecesFaults(1, 150, Path("crowded_held.mid"), import,
                                        test::GenerateCrowdedOverHeldBarPiece),
            "");
}

}  // namespace
}  // namespace lor
