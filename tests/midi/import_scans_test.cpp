// Reading a file and importing it take time in proportion to the notes it
// holds, in every shape of file (tests/midi/ImportShapes.h): eight times
// the notes take at most about eight times the instructions
// (tests/InstructionCount.h), where a scan that walks back over a chord for
// each of its notes, or over every open note at each note-off, in the
// reader or the import, takes sixty-four times as many; a piano's two
// hands in one track likewise. The import's
// own steps (core/ScanSteps.h) hold narrower scans to their bounds.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/ScanSteps.h"
#include "core/ScoreGrid.h"
#include "core/Startup.h"
#include "midi/ExportCompiler.h"
#include "midi/HeldLines.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImport.h"
#include "midi/MidiImportHooks.h"
#include "midi/MidiImportState.h"
#include "midi/TrackAnalysis.h"
#include "playback/PerformanceCompiler.h"
#include "tests/InstructionCount.h"
#include "tests/midi/ImportShapes.h"

namespace lor {
namespace {

// The instructions a note the parting of held lines may take, in tracks
// of notes that follow one another and in tracks that hold notes under
// others.
constexpr std::uint64_t kFollowingNotesInstructionsANote = 700;
constexpr std::uint64_t kHeldNotesInstructionsANote = 3500;

class ImportScans : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() { InitGlobals(); }
  void SetUp() override {
    ShowMidiImportOptions = nullptr;
    ResetScore();
    ResetVoiceNotation(GetParam());
  }
  void TearDown() override { ResetMidiTables(); }

  // The steps the scans take to import the file.
  static std::uint64_t StepsToImport(const std::string& bytes) {
    ResetMidiTables();
    std::string why;
    EXPECT_TRUE(ReadMidiTracks(bytes, why)) << why;
    const std::uint64_t before = ScanSteps;
    EXPECT_TRUE(ImportMidiToScore());
    return ScanSteps - before;
  }

  // The instructions the file takes to read and to import.
  static std::uint64_t InstructionsToImport(const std::string& bytes) {
    ResetMidiTables();
    return test::InstructionsOf([&bytes] {
      std::string why;
      EXPECT_TRUE(ReadMidiTracks(bytes, why)) << why;
      EXPECT_TRUE(ImportMidiToScore());
    });
  }
};

TEST_P(ImportScans, EightTimesTheNotesTakeAboutEightTimesTheInstructions) {
  LOR_SKIP_UNLESS_COUNTING_INSTRUCTIONS();
  const struct {
    const char* shape;
    std::function<std::string(int)> file;
    int notes;
  } shapes[] = {
      {"one chord struck at one tick", test::ChordAtOneTick, 1000},
      {"notes never ended beside note-offs that end nothing", test::NotesNeverEnded, 1000},
      {"ordinary notes in four voices", test::OrdinaryNotes, 1000},
      {"sixteenths in bars of 16/1", test::SixteenthsInBarsOf16, 1024},
      {"thirty-seconds in bars of 16/1", test::ThirtySecondsInBarsOf16, 2048},
      {"sixteenths in bars of 4/1", test::SixteenthsInBarsOf4, 1024},
      {"bars of 16/1 of quarters, then of thirty-seconds", test::EightBarsOf16Holding, 512},
  };
  for (const auto& s : shapes) {
    SCOPED_TRACE(s.shape);
    const std::uint64_t few = InstructionsToImport(s.file(s.notes));
    const std::uint64_t many = InstructionsToImport(s.file(8 * s.notes));
    EXPECT_LE(many, 9 * few) << few << " instructions for " << s.notes << " notes, " << many << " for eight times";
  }
}

// A piano's two hands in one track, with chords and hands whose keys meet
// and cross, parted into hands and their lines by passes that look at each
// note a few times: eight times the notes take about eight times the
// instructions, where a pass that walks back over the notes before each
// note takes sixty-four times as many.
TEST_P(ImportScans, AOneTrackPianoOfEightTimesTheNotesTakesAboutEightTimesTheInstructions) {
  LOR_SKIP_UNLESS_COUNTING_INSTRUCTIONS();
  constexpr int kNotes = 1250;
  const std::uint64_t few = InstructionsToImport(test::OneTrackPiano(kNotes));
  const std::uint64_t many = InstructionsToImport(test::OneTrackPiano(8 * kNotes));
  EXPECT_LE(many, 9 * few) << few << " instructions for " << kNotes << " notes, " << many << " for eight times";
}

// The player's and the export's compile of an imported score walk each
// row once more at most, when a voice's first bar runs on past its row:
// pieces in bars longer than a row, eight times as long, take about eight
// times the instructions, where walking the rows again at every bar that
// runs on, or searching a long bar's rows for each of its notes, takes
// many times more.
TEST_P(ImportScans, CompilingEightTimesTheLongBarsTakesAboutEightTimesTheInstructions) {
  LOR_SKIP_UNLESS_COUNTING_INSTRUCTIONS();
  const struct {
    const char* shape;
    std::string (*file)(int);
    int notes;
  } shapes[] = {
      {"sixteenths in bars of 16/1", test::SixteenthsInBarsOf16, 1024},
      {"thirty-seconds in bars of 16/1", test::ThirtySecondsInBarsOf16, 2048},
      {"sixteenths in bars of 4/1", test::SixteenthsInBarsOf4, 1024},
      {"bars of 16/1 of quarters, then of thirty-seconds", test::EightBarsOf16Holding, 512},
  };
  const auto compile = [](const std::string& bytes) {
    StepsToImport(bytes);
    return test::InstructionsOf([] {
      CompileScore();
      CompileScoreForExport();
    });
  };
  for (const auto& s : shapes) {
    SCOPED_TRACE(s.shape);
    const std::uint64_t few = compile(s.file(s.notes));
    const std::uint64_t many = compile(s.file(8 * s.notes));
    EXPECT_LE(many, 9 * few) << few << " instructions for " << s.notes << " notes, " << many << " for eight times";
  }
}

// The parting of held lines looks at each note a few times: four voices
// of 100,000 notes played unevenly, some notes sounding on a tick or two
// into the next, are one line each once that legato is taken out, and
// take a few hundred instructions a note, where choosing their lines
// start by start took eight times as many; two tracks of eighths over
// notes they hold, whose lines must be chosen, take a few thousand, where
// the choice built its state anew at every start and sorted every event
// of the track to find the few that move.
TEST_P(ImportScans, PartingHeldLinesTakesAFewHundredInstructionsANote) {
  LOR_SKIP_UNLESS_COUNTING_INSTRUCTIONS();
  constexpr int kNotes = 100000;
  const struct {
    const char* shape;
    std::string (*file)(int);
    std::uint64_t mostANote;
  } shapes[] = {
      {"ordinary notes in four voices", test::OrdinaryNotes, kFollowingNotesInstructionsANote},
      {"eighths over held notes, four lines", test::EighthsOverHeldNotes, kHeldNotesInstructionsANote},
  };
  for (const auto& s : shapes) {
    SCOPED_TRACE(s.shape);
    ResetMidiTables();
    std::string why;
    ASSERT_TRUE(ReadMidiTracks(s.file(kNotes), why)) << why;
    CompactNoteTracks();
    ApplyImportMetre();
    MidiImportState& m = MidiImport;
    const std::uint64_t instructions =
        test::InstructionsOf([&] { SeparateHeldLines(m.Tracks, m.Timing, m.Timing.NumberedRows); });
    EXPECT_LE(instructions, s.mostANote * kNotes) << instructions << " instructions for " << kNotes << " notes";
  }
}

// A staff row's stems are turned with its beam groups searched in the
// row's notes by column: a voice whose notes stand on many lines of the
// staff takes about the steps of one on a single line, where a search that
// reads every stored line of the row at each column a group passes takes
// a dozen steps more a note.
TEST_P(ImportScans, NotesOnManyLinesTakeTheStepsOfNotesOnOne) {
  for (const int notes : {500, 4000}) {
    SCOPED_TRACE(notes);
    const std::uint64_t oneLine = StepsToImport(test::LeapingSixteenths(notes, 3));
    const std::uint64_t manyLines = StepsToImport(test::LeapingSixteenths(notes, 15));
    EXPECT_GT(oneLine, 0u);
    EXPECT_LE(manyLines, oneLine + static_cast<std::uint64_t>(notes)) << oneLine << " steps on one line";
  }
}

// A line of the score is given cells only when something is written in it:
// the import reads the cells of a chord it has written without giving the
// empty slots between its notes cells of their own, each of which every
// later pass over the row (stems, beams, the bar check) would visit.
TEST_P(ImportScans, EveryLineGivenCellsHoldsWhatTheImportWrote) {
  StepsToImport(test::OrdinaryNotes(1000));
  int stored = 0, holding = 0;
  for (int row = ScoreGrid.RowLo(); row <= ScoreGrid.RowHi(); ++row) {
    for (int slot = ScoreGrid.SlotLo(); slot <= ScoreGrid.SlotHi(); ++slot) {
      if (!ScoreGrid.LineStored(slot, row)) continue;
      ++stored;
      for (int column = ScoreGrid.ColLo(); column <= ScoreGrid.ColHi(); ++column) {
        if (ScoreGrid.Get(column, slot, row) != ScoreCell{}) {
          ++holding;
          break;
        }
      }
    }
  }
  EXPECT_GT(holding, 0);
  EXPECT_EQ(stored, holding) << "lines given cells that hold nothing";
}

// Into numbered rows and onto staves, as Lornum may import.
INSTANTIATE_TEST_SUITE_P(BothNotations, ImportScans, ::testing::Values(kNumberedNotation, kStaffNotation));

}  // namespace
}  // namespace lor
