// Seeded one-track pianos whose hands take turns to need a second line
// (tests/midi/RestingLinePieces.h), imported into numbered rows: the
// second line, almost only rests, is written in the resting hand's row,
// so the piece takes a row a hand, and every note comes back at its time
// with its length; and, case by case, where a line's note may go into
// another line and where it keeps its own. Seeded organ works of five to
// seven parts keep every held note at its length, a row for each part
// that needs one, and no system shows a row that holds nothing but rests
// (tests/midi/NumberedSystemPieces.h).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/RowInfo.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "midi/RestingLines.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/midi/GeneratedPieces.h"
#include "tests/midi/NumberedSystemPieces.h"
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

// A line of a track's plan goes into another where it rests, or as tones
// of a chord struck and let go with the notes: a line of a held melody
// (quarter = 96, a chord's spread 12 ticks) and a second line of one
// note, which goes into the melody's line or keeps its own.
bool RowHoldsNote(int row) {
  for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
      const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
      if (cell.SymbolCode == kCodeNumberedNote && cell.DegreeBit != 0 && cell.DegreeBit != 128) return true;
    }
  return false;
}

// The first row shown with rests only in a system of the piece (up to its
// last note) that shows more than it, as "row R of system S"; "" where
// there is none. A system shows one row at least.
std::string RowOfRestsShown() {
  const int voices = VoicesPerSystem();
  int last = Settings.Int(si::LastRow);
  while (last >= 0 && !RowHoldsNote(last)) --last;
  for (int first = 0; first <= last; first += voices) {
    int shown = 0;
    std::string resting;
    for (int row = first; row < first + voices; ++row) {
      if (RowInfo[row].RowKind != 0) continue;
      ++shown;
      if (resting.empty() && !RowHoldsNote(row))
        resting = "row " + std::to_string(row) + " of system " + std::to_string(first / voices);
    }
    if (shown == 0) return "system " + std::to_string(first / voices) + " shows no row";
    if (shown > 1 && !resting.empty()) return resting;
  }
  return "";
}

// Five to seven parts of held and moving notes, in one track or in two:
// each part's notes keep their length (a one-track organ of five parts was
// written in two rows of chords, its held notes cut where the next chord
// began).
TEST_F(RestingLines, OrganPartsHeldUnderMovingOnesKeepTheirLength) {
  const test::TempFolder folder("organ_parts");
  EXPECT_EQ(test::GeneratedPiecesFaults(1, 40, folder / "organ.mid", Import, test::GenerateOrganPiece), "");
}

// Parts that rest for whole phrases: a system shows only the rows that
// play in it, and every note is played at its time with its length.
TEST_F(RestingLines, NoSystemShowsARowOfRestsOnly) {
  const test::TempFolder folder("phrases_apart");
  const std::string file = (folder / "piece.mid").string();
  int restRows = 0;
  std::string first;
  for (unsigned seed = 1; seed <= 40; ++seed) {
    const test::GeneratedPiece piece = test::GeneratePhrasesApartPiece(seed);
    ASSERT_TRUE(WriteFileAtomic(file, piece.bytes));
    ASSERT_TRUE(Import(file)) << "seed " << seed;
    EXPECT_EQ(test::ExportFaults(test::PieceNotesAsWritten(piece)), "") << "seed " << seed << ", " << piece.shapes;
    const std::string resting = RowOfRestsShown();
    if (!resting.empty() && ++restRows == 1) first = "seed " + std::to_string(seed) + " (" + piece.shapes + "): " + resting;
  }
  EXPECT_EQ(restRows, 0) << "the first, " << first;
}

TEST(FoldedLines, ALineGoesIntoAnotherOnlyWhereItsNotesKeepTheirTimeAndLength) {
  struct Note {
    int key;
    std::int64_t on, end;
  };
  const std::vector<Note> melody{{76, 0, 192}, {79, 192, 384}, {72, 384, 768}, {76, 384, 768}, {74, 768, 1152}};
  const struct {
    const char* what;
    Note second;
    bool folded;
  } cases[] = {
      {"struck and let go with the melody's chord: a tone of it", {67, 384, 768}, true},
      {"after the melody's last note: in its rests", {67, 1152, 1536}, true},
      {"let go a thirty-second before the melody's chord", {67, 384, 756}, false},
      {"struck a thirty-second after the melody's chord", {67, 396, 768}, false},
      {"a key the melody's chord holds", {72, 384, 768}, false},
      {"more than an octave below the melody's chord", {55, 384, 768}, false},
      {"a grace note in the melody's rests", {67, 1152, 1160}, false},
      {"while the melody's note sounds", {67, 240, 380}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Note> all = melody;
    all.push_back(c.second);
    std::vector<std::size_t> order{0, 1, 2, 3, 4, 5};
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return all[a].on < all[b].on; });
    MidiEventRing ring;
    std::vector<SoundingNote> notes;
    std::vector<std::int64_t> ends;
    TrackLinePlan plan;
    plan.Lines.resize(2);
    for (const std::size_t i : order) {
      MidiEventNode& start = ring.InsertAfter(*ring.Head().Prev);
      start.Kind = kMidiNote;
      start.Key = static_cast<std::uint8_t>(all[i].key);
      start.Flag = 1;
      notes.push_back({&start, &start, all[i].on, all[i].end, 0, 0});
      ends.push_back(all[i].end);
      plan.LineOf.push_back(i == 5 ? 1 : 0);
    }
    FoldLinesOfRests(notes, ends, 12, plan);
    EXPECT_EQ(plan.Lines.size(), c.folded ? 1u : 2u);
    const std::size_t second = static_cast<std::size_t>(std::find(order.begin(), order.end(), 5u) - order.begin());
    EXPECT_EQ(plan.LineOf[second], c.folded ? 0u : 1u);
    for (std::size_t k = 0; k < notes.size(); ++k) {
      if (k == second) continue;
      EXPECT_EQ(plan.LineOf[k], 0u) << "the melody's note " << k;
    }
  }
}

}  // namespace
}  // namespace lor
