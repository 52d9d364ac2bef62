// A bar inserted into a piano score with the editor's own insert tools (the
// insert in every voice, key ",", and the insert mode that makes room for
// every note clicked): every voice moves alike, each note stays in its bar
// on one line, and the export and the player sound the new bar where it
// was written and every other bar after it as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "edit/EditorState.h"
#include "render/VisibleRows.h"
#include "tests/edit/PlaceFixture.h"
#include "tests/edit/StaffEntryFixture.h"
#include "tests/playback/ClickedPlayTest.h"
#include "tests/playback/WrittenOnsets.h"

namespace lor::inserted_bar {
namespace {

using test::Onset;

constexpr int kWhole = -1, kHalf = -2, kQuarter = -3, kEighth = -4, kBarLine = 13;
constexpr int kInsertInEveryVoice = 27, kInsertMode = 57;
constexpr int kBarColumns = 9;  // four quarters over eight eighths, and the bar line

// The MIDI key of a slot: treble clef above, bass clef below.
int TrebleKey(int slot) {
  static const int keys[] = {72, 71, 69, 67, 65, 64, 62};  // slots 22..28
  return keys[slot - 22];
}
int BassKey(int slot) {
  static const int keys[] = {57, 55, 53, 52, 50, 48, 47, 45};  // slots 19..26
  return keys[slot - 19];
}

class InsertedBarTest : public ClickedPlayTest {
 protected:
  void SetUp() override {
    ClickedPlayTest::SetUp();
    Settings[si::MeterNumerator] = 4;
    Settings[si::MeterDenominator] = 4;
    Settings[si::VoiceCount] = 2;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) SetHeadCell(row, row % 2 == 0 ? 0 : 2, 0);
    RebuildVisibleRowMap();
  }

  static void Value(int key) {
    CurrentNoteKind = 1;
    Key(key);
  }
  static void BarLine(int column, int system) {
    Key(kBarLine);
    Click(column, 30, 2 * system);
  }

  // Bar `bar` of the piece, from column `first` of the system: the right
  // hand's four quarters (the third bar's first one a chord), the left
  // hand's eight eighths (the third bar's first two a quarter rest), and
  // the bar line. Its notes go into `sounds`, the bar starting at `start`.
  void WriteBar(int bar, int system, int first, double start) {
    Value(kQuarter);
    for (int q = 0; q < 4; ++q) {
      const int slot = 22 + (bar + q) % 7;
      Click(first + 2 * q, slot, 2 * system);
      sounds.push_back({start + q, 1, TrebleKey(slot)});
      if (bar == 2 && q == 0) {
        Click(first, 26, 2 * system);
        sounds.push_back({start, 1, TrebleKey(26)});
      }
    }
    for (int e = 0; e < 8; ++e) {
      if (bar == 2 && e == 0) {
        CurrentNoteKind = 2;
        Key(kQuarter);
        Click(first, 23, 2 * system + 1);
        Value(kEighth);
        ++e;
        continue;
      }
      Value(kEighth);
      const int slot = 19 + (bar + e) % 8;
      Click(first + e, slot, 2 * system + 1);
      sounds.push_back({start + 0.5 * e, 0.5, BassKey(slot)});
    }
    BarLine(first + 8, system);
  }

  // Six bars fill the first system to its last column, two more stand on
  // the second; the bars from `movedFrom` on start a bar later.
  void WritePiece(int movedFrom) {
    ASSERT_EQ(FirstNoteColumn + 6 * kBarColumns - 1, ColumnCount - 1);
    for (int bar = 0; bar < 8; ++bar) {
      const int system = bar / 6;
      WriteBar(bar, system, FirstNoteColumn + (bar % 6) * kBarColumns, 4.0 * (bar < movedFrom ? bar : bar + 1));
    }
  }

  // Every system's music ends with a bar line in both staves: no bar is
  // split over two lines.
  static void ExpectWholeBarsOnEveryLine() {
    for (int system = 0; 2 * system + 1 <= Settings.Int(si::LastRow); ++system) {
      for (int row = 2 * system; row <= 2 * system + 1; ++row) {
        int lastUsed = -1;
        for (int c = FirstNoteColumn; c <= ColumnCount - 1; ++c)
          if (ScoreGrid.Get(c, kSlotOccupancy, row).SymbolCode != 0) lastUsed = c;
        if (lastUsed < 0) continue;
        EXPECT_NE(ScoreGrid.Get(lastUsed, kSlotBarLine, row).SymbolCode, 0)
            << "row " << row << " ends in a bar at column " << lastUsed;
      }
    }
  }

  // A fresh piece written with room for the new bar before its bar
  // `beforeBar`; the column the new bar starts at.
  int FreshPiece(int beforeBar) {
    SetUp();
    sounds.clear();
    WritePiece(beforeBar);
    return FirstNoteColumn + beforeBar * kBarColumns;
  }

  // The new bar before bar `beforeBar` plays its two halves over its whole
  // note, the piece round it as written, and no bar is split.
  void ExpectTheNewBarPlayed(int beforeBar) {
    const double start = 4.0 * beforeBar;
    sounds.push_back({start, 2, TrebleKey(22)});
    sounds.push_back({start + 2, 2, TrebleKey(24)});
    sounds.push_back({start, 4, BassKey(21)});
    ExpectWholeBarsOnEveryLine();
    test::ExpectPlayedAsWritten(sounds);
  }

  std::vector<Onset> sounds;
};

// The new bar, written with insert in every voice: five columns of room
// made at the click, narrower than the piece's bars, then the bar's notes
// written into them, two halves over a whole note.
TEST_F(InsertedBarTest, ABarInsertedInEveryVoiceMovesEveryVoiceAlike) {
  struct Case {
    const char* what;
    int beforeBar;  // the bar of the piece the new one goes before
    int staff;      // the staff clicked
  };
  const Case cases[] = {
      {"before the first note of the first system", 0, 0},
      {"before the first note, clicked on the left hand", 0, 1},
      {"mid-system, before the bar of a chord and a rest", 2, 0},
      {"mid-system, before the fifth bar", 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int at = FreshPiece(c.beforeBar);
    Key(kInsertInEveryVoice);
    Settings[si::InsertDeleteCount] = 5;
    Click(at, 23, c.staff);
    Value(kHalf);
    Click(at, 22, 0);
    Click(at + 2, 24, 0);
    Value(kWhole);
    Click(at, 21, 1);
    BarLine(at + 4, 0);
    ExpectTheNewBarPlayed(c.beforeBar);
    TearDown();
  }
}

// The same bar written in insert mode: every note clicked makes a column
// of room where it is clicked, in every voice, and is written there.
TEST_F(InsertedBarTest, ABarWrittenInInsertModeMovesEveryVoiceAlike) {
  for (const int beforeBar : {0, 3}) {
    SCOPED_TRACE(beforeBar);
    const int at = FreshPiece(beforeBar);
    Key(kInsertMode);
    Settings[si::InsertDeleteCount] = 1;
    Value(kHalf);
    Click(at, 22, 0);
    Click(at + 1, 24, 0);
    Value(kWhole);
    Click(at, 21, 1);
    BarLine(at + 3, 0);
    Key(kInsertMode);
    ExpectTheNewBarPlayed(beforeBar);
    TearDown();
  }
}

// A bar longer than a line, its notes spread wide from the end of the
// first system into the second: columns inserted before the first bar
// send the long bar's first part to the head of the next system, where it
// cannot stand whole, so it runs on over that line's end; the bars after
// it pass on whole to the system after, which takes them with room to
// spare. Every note keeps its time.
TEST_F(InsertedBarTest, ABarLongerThanALineRunsOnAndTheBarsAfterItPassOnWhole) {
  const auto quarters = [this](int system, std::initializer_list<int> columns, double from) {
    Value(kQuarter);
    for (const int column : columns) {
      Click(column, 22, 2 * system);
      sounds.push_back({from++, 1, TrebleKey(22)});
    }
  };
  quarters(0, {3, 7, 11, 15}, 0);
  BarLine(19, 0);
  quarters(0, {24, 40, 56}, 4);  // the long bar, on into the next system
  Value(kWhole);
  Click(20, 23, 1);
  sounds.push_back({4, 4, BassKey(23)});
  quarters(1, {14}, 7);
  BarLine(31, 1);
  quarters(1, {32, 36, 40, 44}, 8);
  BarLine(48, 1);
  quarters(1, {49, 51, 53, 55}, 12);
  BarLine(56, 1);
  quarters(2, {3, 5, 7, 9}, 16);
  BarLine(11, 2);

  Key(kInsertInEveryVoice);
  Settings[si::InsertDeleteCount] = 2;
  Click(3, 23, 0);

  const auto barLines = [](int row) {
    std::vector<int> columns;
    for (int c = FirstNoteColumn; c <= ColumnCount - 1; ++c)
      if (ScoreGrid.Get(c, kSlotBarLine, row).SymbolCode != 0) columns.push_back(c);
    return columns;
  };
  for (const int staff : {0, 1}) {
    EXPECT_EQ(barLines(staff), (std::vector<int>{21})) << "the first bar and its room";
    EXPECT_EQ(barLines(2 + staff), std::vector<int>{}) << "the long bar fills the second system";
    EXPECT_EQ(barLines(4 + staff), (std::vector<int>{14, 31, 39, 48})) << "its end, and the bars after it whole";
  }
  for (const int column : {7, 23, 39, 51})
    EXPECT_EQ(At(column, 22, 2).SymbolCode, kCodeStaffNote) << "the long bar's quarters on the second system, " << column;
  test::ExpectPlayedAsWritten(sounds);
}

// The last system the score's rows hold, full of bars: a column inserted
// before its last bar sends that bar into a new system, whose staves take
// the clefs of the piece's staves, so the left hand's notes keep their
// pitches.
TEST_F(InsertedBarTest, ABarPushedIntoANewSystemKeepsItsClefs) {
  const int lastSystem = Settings.Int(si::LastRow) / 2;
  Settings[si::FirstShownRow] = static_cast<float>(2 * lastSystem);
  for (int bar = 0; bar < 6; ++bar) WriteBar(bar, lastSystem, FirstNoteColumn + bar * kBarColumns, 4.0 * bar);
  Key(kInsertInEveryVoice);
  Settings[si::InsertDeleteCount] = 1;
  Click(FirstNoteColumn + 5 * kBarColumns + 2, 23, 2 * lastSystem);
  EXPECT_GT(Settings.Int(si::LastRow), 2 * lastSystem + 1) << "a new system";
  ExpectWholeBarsOnEveryLine();
  test::ExpectPlayedAsWritten(sounds);
}

}  // namespace
}  // namespace lor::inserted_bar
