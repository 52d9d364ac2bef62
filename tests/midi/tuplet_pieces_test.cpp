// Tuplets imported on numbered rows and on staves and exported again: a
// long run of triplets whose longer notes the score writes as tied parts
// keeps every later note on its tick, however many ties came before; runs
// and trills of five, six and seven notes over half a beat, a beat or two,
// over notes the other hand holds, are written as tuplets of that many
// notes, and every note plays at its time for its length
// (tests/midi/TupletPieces.h, and a piece LilyPond plays).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/ArcTagNames.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "midi/MidiFileExport.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "marks/TupletCount.h"
#include "tests/midi/FileNotes.h"
#include "tests/midi/FixtureFiles.h"
#include "tests/midi/GeneratedPieces.h"
#include "tests/midi/TupletPieces.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

constexpr int kTupletsOnDigits = 1, kTupletsOnStaves = 0;

class TupletPieces : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitGlobals(); }
  void SetUp() override {
    dialogs::ClearQueue();
    ShowMidiImportOptions = nullptr;
  }
  static bool Import(const std::string& path, int notation) {
    ResetScore();
    ResetVoiceNotation(notation);
    return ReadMidiFile(path);
  }
};

// The first note of the export that stands more than `ticks` export ticks
// off its place in `expected` (both in the order they are struck), as
// text; "" when every note stands there.
std::string FirstNoteOffItsTick(const std::vector<test::TimedNote>& expected, double ticks) {
  Settings[si::NormalLengthEighths] = 8;
  std::vector<test::TimedNote> exported = test::TimedNotesOfFile(MidiFileBytes());
  std::sort(exported.begin(), exported.end(), [](const test::TimedNote& a, const test::TimedNote& b) {
    return std::tie(a.start, a.key) < std::tie(b.start, b.key);
  });
  if (exported.size() != expected.size())
    return std::to_string(exported.size()) + " notes exported of " + std::to_string(expected.size());
  const double quarter = 96;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const test::TimedNote& want = expected[i];
    const test::TimedNote& got = exported[i];
    if (got.key != want.key || std::fabs(got.start - want.start) * quarter > ticks)
      return "note " + std::to_string(i) + ": " + test::Describe(got) + " for " + test::Describe(want);
  }
  return "";
}

// Two hundred beats of 2/4, each a triplet of a quarter and an eighth (the
// quarter written as two tied eighths of the triplet): the last beat is
// struck on its tick as the first was. Rounded ties moved a numbered row a
// tick later every sixty beats or so.
TEST_F(TupletPieces, TiedTripletPartsKeepTheRowOnItsTicks) {
  constexpr int kTpq = 384, kBeats = 200;
  std::vector<test::PieceNote> notes;
  std::vector<test::TimedNote> expected;
  for (int beat = 0; beat < kBeats; ++beat) {
    const int low = 60 + beat % 5, high = 67 + beat % 3;
    notes.push_back({0, low, beat * kTpq, 2 * kTpq / 3});
    notes.push_back({0, high, beat * kTpq + 2 * kTpq / 3, kTpq / 3});
    expected.push_back({0, low, static_cast<double>(beat), 2.0 / 3});
    expected.push_back({0, high, beat + 2.0 / 3, 1.0 / 3});
  }
  const test::TempFolder folder("tied_triplets");
  const std::filesystem::path file = folder / "triplets.mid";
  ASSERT_TRUE(WriteFileAtomic(file, test::PieceFile(notes, 1, kTpq, {{0, 2, 2}})));
  for (const int notation : {kTupletsOnDigits, kTupletsOnStaves}) {
    SCOPED_TRACE(notation == kTupletsOnDigits ? "numbered rows" : "staves");
    ASSERT_TRUE(Import(file.string(), notation));
    EXPECT_EQ(FirstNoteOffItsTick(expected, 0.5), "");
  }
}

// A note played where and as long as the file has it, within a
// sixty-fourth of a quarter: a tuplet's note written on the nearest
// sixty-fourth, or a trill's turned into grace notes, is further off.
bool OnItsTuplet(const test::TimedNote& file, const test::TimedNote& played) {
  constexpr double kSixtyFourthOfAQuarter = 1.0 / 64 + 1e-9;
  return file.key == played.key && std::fabs(file.start - played.start) <= kSixtyFourthOfAQuarter &&
         std::fabs(file.length - played.length) <= kSixtyFourthOfAQuarter;
}

std::string TupletFaults(const std::vector<test::TimedNote>& expected) {
  Settings[si::NormalLengthEighths] = 8;
  const test::UnmatchedNotes unmatched = test::MatchNotes(expected, test::TimedNotesOfFile(MidiFileBytes()), OnItsTuplet);
  return test::UnmatchedReport(unmatched.missing, unmatched.extra);
}

// The tuplets the score opens, by their number of notes: numbered rows'
// head texts and start cells, staves' tuplet heads.
std::map<int, int> TupletsOpened() {
  std::map<int, int> opened;
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
        if (cell.CellText == kNumberedTupletHead || cell.SymbolCode == kCodeTupletStart ||
            (cell.SymbolCode == kCodeStaffNote && HasArcTag(cell.CellText, kTupletHead)))
          ++opened[cell.TupletNumber];
      }
  return opened;
}

TEST_F(TupletPieces, GeneratedRunsAndTrillsOfFiveToSevenPlayAtTheirTime) {
  const test::TempFolder folder("tuplet_runs");
  const std::filesystem::path file = folder / "piece.mid";
  for (const int notation : {kTupletsOnDigits, kTupletsOnStaves}) {
    SCOPED_TRACE(notation == kTupletsOnDigits ? "numbered rows" : "staves");
    int faulty = 0;
    std::string first;
    for (unsigned seed = 1; seed <= 60; ++seed) {
      const test::GeneratedPiece piece = test::GenerateTupletPiece(seed);
      ASSERT_TRUE(WriteFileAtomic(file, piece.bytes));
      ASSERT_TRUE(Import(file.string(), notation)) << "seed " << seed;
      const std::string faults = TupletFaults(test::PieceNotesAsWritten(piece));
      if (!faults.empty() && ++faulty == 1) first = "seed " + std::to_string(seed) + ", " + piece.shapes + ":\n" + faults;
    }
    EXPECT_EQ(faulty, 0) << "the first, " << first;
  }
}

// Half a beat of six thirty-seconds whose first note is held over three
// of them is no tuplet the score holds: its short notes stand closer than
// the digits' grid and become grace notes as before, and the sextuplet of
// the next half beat and the beats after it keep their time.
TEST_F(TupletPieces, ANoteHeldOverPartsOfASextupletLeavesTheNextOnesInTime) {
  constexpr int kTpq = 384, kPart = kTpq / 12;
  std::vector<test::PieceNote> notes = {{0, 62, 0, 3 * kPart}, {0, 63, 3 * kPart, kPart}, {0, 66, 4 * kPart, kPart},
                                        {0, 67, 5 * kPart, kPart}};
  std::vector<test::TimedNote> later;
  for (int k = 0; k < 6; ++k) {
    notes.push_back({0, 69 + k, (6 + k) * kPart, kPart});
    later.push_back({0, 69 + k, (6.0 + k) / 12, 1.0 / 12});
  }
  for (int beat = 1; beat < 4; ++beat) {
    notes.push_back({0, 60 + beat, beat * kTpq, kTpq});
    later.push_back({0, 60 + beat, static_cast<double>(beat), 1});
  }
  const test::TempFolder folder("held_sextuplet");
  const std::filesystem::path file = folder / "held.mid";
  ASSERT_TRUE(WriteFileAtomic(file, test::PieceFile(notes, 1, kTpq, {{0, 4, 2}})));
  for (const int notation : {kTupletsOnDigits, kTupletsOnStaves}) {
    SCOPED_TRACE(notation == kTupletsOnDigits ? "numbered rows" : "staves");
    ASSERT_TRUE(Import(file.string(), notation));
    Settings[si::NormalLengthEighths] = 8;
    std::vector<test::TimedNote> played = test::TimedNotesOfFile(MidiFileBytes());
    std::erase_if(played, [](const test::TimedNote& n) { return n.start < 0.5 - 1e-9; });
    const test::UnmatchedNotes unmatched = test::MatchNotes(later, played, OnItsTuplet);
    EXPECT_EQ(test::UnmatchedReport(unmatched.missing, unmatched.extra), "");
  }
}

// LilyPond's tuplets of five, six and seven (\tuplet 5/4, 6/4, 7/4) over
// held notes: each is written as a tuplet of its notes (six sixteenths in
// a beat as two triplets), and every note plays at its time.
TEST_F(TupletPieces, LilyPondTupletsAreWrittenAsTuplets) {
  const std::string path = test::MidiFixtureFile("pieces/tuplet_runs.mid");
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(path, bytes));
  for (const int notation : {kTupletsOnDigits, kTupletsOnStaves}) {
    SCOPED_TRACE(notation == kTupletsOnDigits ? "numbered rows" : "staves");
    ASSERT_TRUE(Import(path, notation));
    EXPECT_EQ(TupletsOpened(), (std::map<int, int>{{5, 5}, {6, 3}, {7, 5}}));
    EXPECT_EQ(TupletFaults(test::TimedNotesOfFile(bytes)), "");
  }
}

}  // namespace
}  // namespace lor
