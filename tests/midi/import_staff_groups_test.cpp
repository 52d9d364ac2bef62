// The staff groups an import sets up, as a musician lays out a score of the
// file's instruments: a piano's two staves braced, an ensemble's staves
// bracketed, a voice over its piano joined to it by the system's line
// alone; bar lines through each group. Read off the voices' group types
// the system starts are drawn by, after importing onto staves and into
// numbered rows.
#include <sstream>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "core/Startup.h"
#include "midi/ImportStaffGroups.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "platform/Dialogs.h"
#include "render/PageOptions.h"
#include "tests/midi/FixtureFiles.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

std::string Joined(const std::vector<int>& types) {
  std::ostringstream out;
  for (std::size_t i = 0; i < types.size(); ++i) out << (i ? " " : "") << types[i];
  return out.str();
}

// Programs: 0 piano, 19 organ, 40 violin, 41 viola, 42 cello, 52 choir,
// 53 voice, 56 trumpet, 60 horn, 73 flute, 24 guitar.
TEST(ImportStaffGroupTypes, JoinTheStavesOfAnInstrumentAndOfAnEnsemble) {
  struct Case {
    const char* what;
    std::vector<ImportedPart> parts;
    const char* types;
  };
  const Case cases[] = {
      {"a piano track on two staves", {{0, 2, 2}}, "3 3"},
      {"a piano's hands in two tracks", {{0, 1, 1}, {0, 1, 1}}, "3 3"},
      {"an organ's hands in two tracks, two rows each", {{19, 2, 1}, {19, 2, 1}}, "3 3 3 3"},
      {"a piano track on four numbered rows", {{0, 4, 2}}, "3 3 3 3"},
      {"a piano track on five numbered rows", {{0, 5, 2}}, "3 3 3 3 3"},
      {"a voice over a piano track on four numbered rows", {{53, 1, 1}, {0, 4, 2}}, "0 3 3 3 3"},
      {"a piano's hands in two tracks, three rows and two", {{0, 3, 1}, {0, 2, 1}}, "3 3 3 3 3"},
      {"a choir over a piano track on three rows", {{52, 1, 1}, {52, 1, 1}, {0, 3, 2}}, "1 1 3 3 3"},
      {"a string quartet", {{40, 1, 1}, {40, 1, 1}, {41, 1, 1}, {42, 1, 1}}, "1 1 1 1"},
      {"a brass quartet", {{56, 1, 1}, {56, 1, 1}, {60, 1, 1}, {57, 1, 1}}, "1 1 1 1"},
      {"a voice over a piano in two tracks", {{53, 1, 1}, {0, 1, 1}, {0, 1, 1}}, "0 3 3"},
      {"a voice over a piano in one track", {{53, 1, 1}, {0, 2, 2}}, "0 3 3"},
      {"a choir over a piano", {{52, 1, 1}, {52, 1, 1}, {52, 1, 1}, {52, 1, 1}, {0, 1, 1}, {0, 1, 1}}, "1 1 1 1 3 3"},
      {"a violin over a piano", {{40, 1, 1}, {0, 2, 2}}, "0 3 3"},
      {"winds over strings", {{73, 1, 1}, {60, 1, 1}, {40, 1, 1}, {42, 1, 1}}, "1 1 2 2"},
      {"strings, a piano, strings", {{40, 1, 1}, {42, 1, 1}, {0, 2, 2}, {40, 1, 1}, {41, 1, 1}}, "1 1 3 3 2 2"},
      {"two pianos of two staves each", {{0, 2, 2}, {0, 2, 2}}, "3 3 1 1"},
      {"four keyboard tracks of a fugue", {{19, 1, 1}, {19, 1, 1}, {19, 1, 1}, {19, 1, 1}}, "1 1 1 1"},
      {"a flute and a cello", {{73, 1, 1}, {42, 1, 1}}, "0 0"},
      {"two guitars", {{24, 1, 1}, {24, 1, 1}}, "0 0"},
      {"a melody alone", {{0, 1, 1}}, "0"},
      {"a melody of two rows alone", {{0, 2, 1}}, "0 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(Joined(ImportStaffGroupTypes(c.parts)), c.types) << c.what;
}

class ImportedStaffGroups : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() { InitGlobals(); }
  void SetUp() override {
    dialogs::ClearQueue();
    ShowMidiImportOptions = nullptr;
  }
  static bool Import(const std::string& piece) {
    ResetScore();
    ResetVoiceNotation(GetParam());
    // A score open before with its own groups and bar lines: the import
    // sets its own.
    for (int v = 0; v <= 16; ++v) Settings[si::VoiceRowDefault + v] = 2;
    OptionFlags[0] = 0;
    Settings[si::BarlinesJoined] = 0;
    return ReadMidiFile(test::MidiFixtureFile(piece + ".mid"));
  }
  static std::string VoiceGroups() {
    std::vector<int> types;
    for (int v = 0; v < VoicesPerSystem(); ++v) {
      types.push_back(Settings.Int(si::VoiceRowDefault + v));
      EXPECT_EQ(SettingsSet[0].SetRowDefault[static_cast<std::size_t>(v)], types.back()) << "voice " << v;
    }
    return Joined(types);
  }
};

// Each piece: the groups of its staves, and of its numbered rows (a hand
// on one row or two, a keyboard's rows braced however many they are).
TEST_P(ImportedStaffGroups, PianosAreBracedAndEnsemblesBracketed) {
  struct Piece {
    const char* name;
    const char* staves;
    const char* rows;
  };
  const Piece pieces[] = {
      {"pieces/piano_one_track", "3 3", "3 3 3 3"},
      {"pieces/piano_two_tracks", "3 3", "3 3 3 3"},
      {"pieces/piano_held_chords", "3 3", "3 3"},
      {"pieces/chorale_voices", "3 3", "3 3 3 3"},
      {"pieces/string_quartet_19", "1 1 1 1", "1 1 1 1"},
      {"pieces/brass_quartet", "1 1 1 1", "1 1 1 1"},
      {"pieces/song_with_piano", "0 3 3", "0 3 3"},
      {"pieces/song_piano_one_track", "0 3 3", "0 3 3"},
      {"pieces/choir_with_piano", "1 1 1 1 3 3", "1 1 1 1 3 3"},
      {"duet", "0 0", "0 0"},
  };
  for (const Piece& piece : pieces) {
    SCOPED_TRACE(piece.name);
    ASSERT_TRUE(Import(piece.name));
    const bool staves = IsStaffLine(0) != 0;
    const std::string expected = staves ? piece.staves : piece.rows;
    EXPECT_EQ(VoiceGroups(), expected);
    // Bar lines run through the groups (a staff of no group keeps its
    // own); a score of no group keeps the setting it had.
    const bool grouped = expected.find_first_not_of("0 ") != std::string::npos;
    EXPECT_EQ(OptionFlags[0], grouped ? 1 : 0);
    EXPECT_EQ(Settings.Int(si::BarlinesJoined), grouped ? 1 : 0);
  }
}

INSTANTIATE_TEST_SUITE_P(BothNotations, ImportedStaffGroups, ::testing::Values(kNumberedNotation, kStaffNotation));

}  // namespace
}  // namespace lor
