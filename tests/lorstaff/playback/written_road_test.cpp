// Repeats and endings written with the staff editor's own clicks beside
// the other things a bar holds: a short bar before a repeat's end sounds
// its rest on both passes, and an ending's mark and an octave line's mark
// above the staff never wipe each other out.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "core/ScoreCell.h"
#include "core/Settings.h"
#include "edit/EditorUi.h"
#include "marks/ArcTexts.h"
#include "tests/playback/ClickedPlayTest.h"
#include "tests/playback/WrittenOnsets.h"

namespace lor::staff_written_road {
namespace {

using test::WrittenCase;

constexpr int kQuarter = -3, kBarLine = 13, kRepeatEnd = 62, kEnding = 74, kOctaveUp = 43, kOctaveDown = 44;
// Treble-clef slots and their keys.
constexpr int kC5 = 22, kB4 = 23, kA4 = 24, kG4 = 25, kD4 = 28;
constexpr int C5 = 72, B4 = 71, A4 = 69, G4 = 67, D4 = 62;

class StaffWrittenRoadTest : public ClickedPlayTest {
 protected:
  static void Quarters(int column, std::initializer_list<int> slots) {
    Key(kQuarter);
    for (int slot : slots) Click(column++, slot);
  }
  static void Bar(int toolKey, int column) {
    Key(toolKey);
    Click(column, 30);
  }
};

// A bar short of its metre before a repeat's end is silent for the rest
// on both passes.
TEST_F(StaffWrittenRoadTest, AShortBarBeforeARepeatsEndIsSilentForTheRestOnBothPasses) {
  const WrittenCase cases[] = {
      {"G A B C | G A :| D",
       [] {
         Quarters(3, {kG4, kA4, kB4, kC5});
         Bar(kBarLine, 7);
         Quarters(8, {kG4, kA4});
         Bar(kRepeatEnd, 10);
         Quarters(11, {kD4});
       },
       {{0, 1, G4}, {1, 1, A4}, {2, 1, B4}, {3, 1, C5}, {4, 1, G4}, {5, 1, A4},
        {8, 1, G4}, {9, 1, A4}, {10, 1, B4}, {11, 1, C5}, {12, 1, G4}, {13, 1, A4}, {16, 1, D4}}},
  };
  test::ExpectEachPlayedAsWritten(cases, [this] { SetUp(); }, [this] { TearDown(); });
}

// "增加后面八度" above the staff and an ending's marks take the same cell:
// whichever is clicked second is refused with a word to the user, and the
// first stays.
TEST_F(StaffWrittenRoadTest, AnEndingAndAnOctaveLineAboveTheStaffKeepApart) {
  for (const bool octaveLineFirst : {true, false}) {
    SCOPED_TRACE(octaveLineFirst ? "the octave line first" : "the ending first");
    SetUp();
    Quarters(3, {kG4, kA4, kB4, kC5});
    Bar(kRepeatEnd, 7);
    Quarters(8, {kD4});
    const auto octaveLine = [] {
      Key(kOctaveUp);
      Click(3, kSlotJumpMark);
      Key(kOctaveDown);
      Click(6, kSlotJumpMark);
    };
    const auto ending = [] {
      EditorUi.JumpRoute = [] { return std::string("1."); };
      Key(kEnding);
      Click(3, kSlotJumpMark);
      Click(4, kSlotJumpMark);
      EditorUi.JumpRoute = nullptr;
    };
    if (octaveLineFirst) octaveLine();
    ending();
    if (!octaveLineFirst) octaveLine();
    EXPECT_EQ(At(3, kSlotJumpMark).SymbolCode, octaveLineFirst ? kCodeOctaveLineUp : kCodeJumpMark);
    const std::string message = octaveLineFirst ? MsgEndingOnOctaveLine : MsgOctaveLineOnEnding;
    bool told = false;
    for (const dialogs::AskedDialog& asked : dialogs::Asked()) told = told || asked.text == message;
    EXPECT_TRUE(told) << "the user is told why nothing was written";
    TearDown();
  }
}

}  // namespace
}  // namespace lor::staff_written_road
