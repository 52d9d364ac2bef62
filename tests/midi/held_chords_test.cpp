// Rolled chords and notes held under their own track's moving notes,
// imported into numbered rows and onto staves and exported again: a
// rolled chord is one chord of its full length, struck with its first
// tone, and every other note comes back at its time with its length; a
// piece the file shifts by its opening grace notes is barred where its
// notes stand.
#include <filesystem>
#include <string>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/Startup.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/midi/FileNotes.h"
#include "tests/midi/FixtureFiles.h"
#include "tests/midi/GeneratedPieces.h"
#include "tests/midi/HeldAroundPieces.h"
#include "tests/midi/MeetingHandsPieces.h"
#include "tests/midi/OpeningGracePieces.h"
#include "tests/midi/PianoPieces.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

class HeldChords : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() { InitGlobals(); }
  void SetUp() override {
    dialogs::ClearQueue();
    ShowMidiImportOptions = nullptr;
  }
  static bool Import(const std::string& path) {
    ResetScore();
    ResetVoiceNotation(GetParam());
    return ReadMidiFile(path);
  }
};

// A right hand rolling a chord every other bar; a piano's rolled chords
// down from the second beat, up across a bar line, of three to five tones,
// with a bass held almost six beats at the close; a left hand rolling
// five-tone chords under a melody of eighths and another part; notes held
// under and over eighths of their own track and a bass held over six
// beats; chords of five and six tones struck together by a piano's hands
// in one track and by a left hand, which numbered rows part, since a
// chord of digits holds four; triplets over held notes whose second and
// third notes are held on with the held note, or whose third is held with
// it over the bar line where the hand's next note comes in.
TEST_P(HeldChords, ThePiecesComeBackNoteForNote) {
  for (const char* piece : test::kHeldChordPieces) {
    SCOPED_TRACE(piece);
    const std::string path = test::MidiFixtureFile(std::string("pieces/") + piece);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    ASSERT_TRUE(Import(path));
    EXPECT_EQ(test::ExportFaults(test::RolledChordsStruck(test::TimedNotesOfFile(bytes))), "");
  }
}

// Seeded pieces of rolled chords and held notes among the other shapes of
// the import's pieces (tests/midi/GeneratedPieces.h), seeds of their own.
TEST_P(HeldChords, GeneratedPiecesComeBackNoteForNote) {
  const test::TempFolder folder("held_shapes");
  const std::filesystem::path file = folder / "piece.mid";
  EXPECT_EQ(test::GeneratedPiecesFaults(61, 2100, file, Import), "");
}

// Seeded pianos in one track (tests/midi/PianoPieces.h), both hands
// moving and each a little off the beat: the left hand's chords reaching
// up to middle C under the right hand's held sixths, a bass held under
// eighths, every note comes back at its written time with its length.
TEST_P(HeldChords, OneTrackPianosPlayedOffTheBeatComeBackAsWritten) {
  const test::TempFolder folder("one_track_piano");
  EXPECT_EQ(test::GeneratedPiecesFaults(1, 200, folder / "piece.mid", Import, test::GenerateOneTrackPiano), "");
}

// Seeded pianos in one track whose hands' keys meet and cross
// (tests/midi/MeetingHandsPieces.h): the left hand's chord reaching up to
// the key the right hand holds, striking it again or reaching past it, a
// trill in thirty-seconds over the other hand's eighth triplets, broken
// chords in triplets under quarters. Every note comes back at its time with
// its length: no trill note is taken for a tone of a chord or a grace
// note of the other hand, and no triplet moves to the sixteenths' grid.
TEST_P(HeldChords, HandsWhoseKeysMeetKeepEveryNoteAtItsTime) {
  const test::TempFolder folder("meeting_hands");
  EXPECT_EQ(test::GeneratedPiecesFaults(1, 200, folder / "piano.mid", Import, test::GenerateMeetingHands), "");
}

// One part or two open with a run of one to six grace notes, of whatever
// grace time, before the first beat (tests/midi/OpeningGracePieces.h):
// the bars stand where the music's notes do, every note comes back at its
// time from the music's first beat, and no grace note is written as a
// note.
TEST_P(HeldChords, APieceShiftedByItsOpeningGraceNotesIsBarredWhereItsNotesStand) {
  const test::TempFolder folder("opening_graces");
  EXPECT_EQ(test::GeneratedPiecesFaults(1, 200, folder / "piece.mid", Import, test::GenerateOpeningGraces), "");
}

INSTANTIATE_TEST_SUITE_P(BothNotations, HeldChords, ::testing::Values(kNumberedNotation, kStaffNotation));

// Pieces for the staves alone.
class HeldChordsOnStaves : public HeldChords {};

// Seeded pieces of two tones held beyond the staff while the one between
// them moves on in eighths, on any key (tests/midi/HeldAroundPieces.h),
// which the staves write under octave lines: every note comes back at its
// time for its length.
TEST_P(HeldChordsOnStaves, GeneratedPiecesOfHeldTonesBeyondTheStaffComeBackNoteForNote) {
  const test::TempFolder folder("held_around");
  EXPECT_EQ(test::GeneratedPiecesFaults(1, 1500, folder / "piece.mid", Import, test::GenerateHeldAroundBeyondTheStaff),
            "");
}

INSTANTIATE_TEST_SUITE_P(Staves, HeldChordsOnStaves, ::testing::Values(kStaffNotation));

}  // namespace
}  // namespace lor
