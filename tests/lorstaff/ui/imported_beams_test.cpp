// A MIDI file imported in Lorstaff's window ("调入MIDI") and the same file
// drawn by renderstaffpage give the same staff notes with the same beams
// and stems: the tool's pages show what the program shows, whatever hooks
// the program's window installs and the tool does not.
#include <QPushButton>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "dialogs/midiimport/MidiImportOptionsWindow.h"
#include "mainwin/MainWindow.h"
#include "mainwin/commands/ScoreCommands.h"
#include "platform/Dialogs.h"
#include "tests/WhenModal.h"
#include "tests/lorstaff/ui/StaffProgramTest.h"
#include "tools/renderpage/RenderSession.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;

// Pieces in every metre the fixtures have: 4/4 with sixteenths and
// chromatic notes, 3/4 with a pickup, 3/8 with long ties, 12/8 with
// sixteenths, grace notes, piano chords, triplets with rests.
const char* const kFiles[] = {
    "midi/fixtures/pieces/fugue.mid",          "midi/fixtures/pieces/chromatic_air.mid",
    "midi/fixtures/pieces/violin_graces.mid",  "midi/fixtures/pieces/waltz_pickup.mid",
    "midi/fixtures/pieces/piano_bflat.mid",    "midi/fixtures/pieces/tied_three_eight.mid",
    "midi/fixtures/pieces/brass_quartet.mid",  "lorstaff/render/fixtures/compound_sixteenths.mid",
    "midi/fixtures/rest_triplets.mid",
};

fs::path Fixture(const char* file) { return fs::path(LOR_SOURCE_DIR) / "tests" / file; }

// Every staff note of the score: where it stands, its value, beam role,
// stem and voice mode, one line each.
std::vector<std::string> StaffNotes() {
  std::vector<std::string> notes;
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
    for (int column = FirstColumn; column <= ColumnCount; ++column)
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
        if (cell.SymbolCode != kCodeStaffNote) continue;
        notes.push_back("row " + std::to_string(row) + " column " + std::to_string(column) + " slot " +
                        std::to_string(slot) + ": value " + std::to_string(cell.ValueCode) + " beam " +
                        std::to_string(cell.BeamRole) + " stem " + std::to_string(cell.StemFlag) + " voice " +
                        std::to_string(cell.VoiceMode));
      }
  return notes;
}

class ImportedBeams : public test::StaffProgramTest {
 protected:
  // The tool's imports, made before the program's window and its hooks
  // are set up: the session starts the engine as renderstaffpage does.
  static void SetUpTestSuite() {
    {
      RenderSession session(MusicFontFolder(fs::path(LOR_BINARY_DIR) / "fonts"));
      for (const char* file : kFiles) {
        std::string error;
        if (session.Load(Fixture(file).string(), error)) drawn_[file] = StaffNotes();
      }
    }
    test::StaffProgramTest::SetUpTestSuite();
  }

  static inline std::map<std::string, std::vector<std::string>> drawn_;
};

TEST_F(ImportedBeams, TheProgramsImportIsWhatTheToolDraws) {
  MainWindow& form = MainForm();
  for (const char* file : kFiles) {
    SCOPED_TRACE(file);
    ASSERT_TRUE(drawn_.count(file)) << "the tool could not import it";
    dialogs::QueueFileAnswer(Fixture(file).string());
    test::WhenModal<MidiImportOptionsWindow> options([](MidiImportOptionsWindow& w) { w.Command1->click(); });
    ASSERT_TRUE(ImportMidiFile(form));
    const std::vector<std::string> shown = StaffNotes();
    const std::vector<std::string>& drawn = drawn_[file];
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.size(), drawn.size());
    for (std::size_t k = 0; k < shown.size() && k < drawn.size(); ++k)
      if (shown[k] != drawn[k]) {
        ADD_FAILURE() << "the program shows " << shown[k] << ", the tool draws " << drawn[k];
        break;
      }
  }
}

}  // namespace
}  // namespace lor
