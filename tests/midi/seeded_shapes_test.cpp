// Seeded pieces of the shapes a score must write at their time, imported
// into numbered rows and onto staves and exported again: pieces that open
// with grace notes played before the first beat, the whole piece standing
// off the beats by their time.
#include <string>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/Startup.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "platform/Dialogs.h"
#include "tests/midi/GeneratedPieces.h"
#include "tests/midi/OpeningGracePieces.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

class SeededShapes : public ::testing::TestWithParam<int> {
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

// One part or two open with a run of one to six grace notes, of whatever
// grace time, before the first beat (tests/midi/OpeningGracePieces.h):
// the bars stand where the music's notes do, every note comes back at its
// time from the music's first beat, and no grace note is written as a
// note.
TEST_P(SeededShapes, APieceShiftedByItsOpeningGraceNotesIsBarredWhereItsNotesStand) {
  const test::TempFolder folder("opening_graces");
  EXPECT_EQ(test::GeneratedPiecesFaults(1, 200, folder / "piece.mid", Import, test::GenerateOpeningGraces), "");
}

INSTANTIATE_TEST_SUITE_P(BothNotations, SeededShapes, ::testing::Values(kNumberedNotation, kStaffNotation));

}  // namespace
}  // namespace lor
