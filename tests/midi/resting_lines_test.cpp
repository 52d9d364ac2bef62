// Seeded one-track pianos whose hands take turns to need a second line
// (tests/midi/RestingLinePieces.h), imported into numbered rows: the
// second line, almost only rests, is written in the resting hand's row,
// so the piece takes a row a hand, and every note comes back at its time
// with its length.
#include <string>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/midi/GeneratedPieces.h"
#include "tests/midi/RestingLinePieces.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

class RestingLines : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitGlobals(); }
  void SetUp() override {
    dialogs::ClearQueue();
    ShowMidiImportOptions = nullptr;
  }
  static bool Import(const std::string& path) {
    ResetScore();
    ResetVoiceNotation(kNumberedNotation);
    return ReadMidiFile(path);
  }
};

TEST_F(RestingLines, AHandsSecondLineIsWrittenInTheRestingHandsRow) {
  const test::TempFolder folder("resting_lines");
  const std::string file = (folder / "piece.mid").string();
  int wider = 0;
  std::string first;
  for (unsigned seed = 1; seed <= 150; ++seed) {
    const test::GeneratedPiece piece = test::GenerateRestingLinePiece(seed);
    ASSERT_TRUE(WriteFileAtomic(file, piece.bytes));
    ASSERT_TRUE(Import(file)) << "seed " << seed;
    EXPECT_EQ(test::ExportFaults(test::PieceNotesAsWritten(piece)), "") << "seed " << seed << ", " << piece.shapes;
    const int rows = Settings.Int(si::VoiceCount);
    if (rows != 2 && ++wider == 1)
      first = "seed " + std::to_string(seed) + " (" + piece.shapes + "): " + std::to_string(rows) + " rows";
  }
  EXPECT_EQ(wider, 0) << "the first, " << first;
}

}  // namespace
}  // namespace lor
