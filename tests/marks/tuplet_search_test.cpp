// The tuplets of a staff row between two columns (`ArcTupletsBetween`): the
// spans whose head and tail items stand within the columns, in the order of
// their heads, with the notes they hold; found by reading only the cells
// written on the row, since the bar check asks for every bar of an import.
#include <cstdint>
#include <string>
#include <vector>

#include "MarksFixture.h"
#include "core/ScanSteps.h"
#include "marks/ArcTag.h"
#include "marks/TupletCount.h"
#include "render/staff/StaffChord.h"

namespace lor {
namespace {

using TupletSearchTest = MarksTest;

bool IsStaffNote(std::int16_t code) { return code == kCodeStaffNote; }

TEST_F(TupletSearchTest, FindsTheTupletsWithinTheColumnsReadingOnlyWrittenCells) {
  const int row = 0;
  int written = 0;
  auto note = [&](int column, int slot, const std::string& text = "") {
    ScoreCell& cell = ScoreGrid.At(column, slot, row);
    cell.SymbolCode = kCodeStaffNote;
    cell.CellText = text;
    ++written;
  };
  const std::string shape = FormatArcShape("U", 0, 0, 0, 0);
  for (int column = 10; column <= 25; ++column) note(column, 20);
  // A triplet on the line the notes stand on, one whose head stands higher
  // in a later column, and one that ends past the columns asked for.
  note(12, 20, FormatArcTagWithShape(kTupletHead, 7, shape));
  note(14, 20, FormatArcTagWithShape(kTupletTail, 7, shape));
  note(16, 18, FormatArcTagWithShape(kTupletHead, 8, shape));
  note(18, 22, FormatArcTagWithShape(kTupletTail, 8, shape));
  note(24, 16, FormatArcTagWithShape(kTupletHead, 9, shape));
  note(28, 16, FormatArcTagWithShape(kTupletTail, 9, shape));

  const std::uint64_t before = ScanSteps;
  const std::vector<TupletSpan> tuplets = ArcTupletsBetween(10, 25, row, IsStaffNote);
  ASSERT_EQ(tuplets.size(), 2u);
  EXPECT_EQ(tuplets[0].head, 12);
  EXPECT_EQ(tuplets[0].tail, 14);
  EXPECT_EQ(tuplets[0].count, 3);
  EXPECT_EQ(tuplets[1].head, 16);
  EXPECT_EQ(tuplets[1].tail, 18);
  EXPECT_EQ(tuplets[1].count, 3);
  // Reading every slot of every column would take 48 steps a column.
  EXPECT_LE(ScanSteps - before, static_cast<std::uint64_t>(written));
}

// A staff's two melodies are timed each on its own: a tuplet holds the
// notes of its head's melody (and notes both melodies share), not the
// other melody's notes standing in its columns, nor grace notes.
TEST_F(TupletSearchTest, ATupletHoldsTheNotesOfItsHeadsMelody) {
  using namespace voice_mode;
  struct Note {
    int column;
    int mode;
  };
  struct Case {
    const char* shape;
    int headMode;
    std::vector<Note> notes;  // besides the head (column 10) and tail (column 20)
    int tailMode;
    std::int32_t count;
  };
  const std::vector<Case> cases = {
      {"one melody", kFree, {{15, kFree}}, kFree, 3},
      {"upper melody over lower eighths", kUpper, {{12, kLower}, {14, kUpper}, {16, kLower}, {18, kLower}}, kUpper, 3},
      {"lower melody under upper notes", kLower, {{13, kUpper}, {15, kLower}, {17, kUpper}}, kLower, 3},
      {"a shared note in the tuplet", kUpper, {{13, kLower}, {15, kBoth}}, kUpper, 3},
      {"a head both melodies share", kBoth, {{13, kUpper}, {16, kLower}}, kUpper, 4},
      {"a grace note before a tuplet note", kUpper, {{14, kGrace}, {15, kUpper}}, kUpper, 3},
      {"a grace note in one melody", kFree, {{14, kGrace}, {15, kFree}}, kFree, 3},
  };
  const std::string shape = FormatArcShape("U", 0, 0, 0, 0);
  const int row = 0;
  for (const Case& c : cases) {
    ResetScore();
    auto note = [&](int column, int mode, const std::string& text = "") {
      ScoreCell& cell = ScoreGrid.At(column, mode == kLower ? 24 : 20, row);
      cell.SymbolCode = kCodeStaffNote;
      cell.VoiceMode = static_cast<std::uint8_t>(mode);
      cell.CellText = text;
    };
    note(10, c.headMode, FormatArcTagWithShape(kTupletHead, 7, shape));
    note(20, c.tailMode, FormatArcTagWithShape(kTupletTail, 7, shape));
    for (const Note& n : c.notes) note(n.column, n.mode);
    const std::vector<TupletSpan> tuplets = ArcTupletsBetween(1, 30, row, IsStaffNote);
    ASSERT_EQ(tuplets.size(), 1u) << c.shape;
    EXPECT_EQ(tuplets[0].count, c.count) << c.shape;
  }
}

}  // namespace
}  // namespace lor
