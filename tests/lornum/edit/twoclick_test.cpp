#include <string>
#include <vector>

#include "core/ScoreGrid.h"
#include "core/ToolState.h"
#include "edit/UndoCommands.h"
#include "edit/TwoClickMarks.h"
#include "marks/BarDurationCheck.h"
#include "tests/edit/PlaceFixture.h"

#include <gtest/gtest.h>

namespace lor {

namespace {

class TwoClickTest : public PlaceTest {
 protected:
  void SetUp() override {
    PlaceTest::SetUp();
    Settings[si::AutoLineTypeCheck] = 0;
    Settings[si::TieProcessPasses] = 0;
  }
  // Two notes of the given degree keys at columns 5 and 7, slot 23.
  void TwoNotes(int firstKey, int secondKey) {
    Key(firstKey);
    Click(5, 23);
    Key(secondKey);
    Click(7, 23);
    dialogs::ClearAsked();
  }
  // In a bar of `beats` quarters: eighths 1 at columns 5, 6 and 7, a
  // quarter 3 at column 8, the bar line at 15.
  void ThreeEighthsAndAQuarter(int beats) {
    Settings[si::MeterNumerator] = static_cast<float>(beats);
    Settings[si::MeterDenominator] = 4;
    ScoreGrid(15, kSlotBarLine, 0).SymbolCode = kCodeBarLine;
    Key(21);  // one underline: eighths
    for (int column : {5, 6, 7}) {
      Key(31);
      Click(column, 23);
    }
    Key(21);
    Key(34);
    Click(8, 23);
  }
  // The tuplet tool from the first eighth to the third.
  void MakeTheEighthsATriplet() {
    Key(12);
    Click(5, 23);
    Click(7, 23);
  }
  static std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const dialogs::AskedDialog& d : dialogs::Asked()) texts.push_back(d.text);
    return texts;
  }
};

struct ArcCase {
  const char* name;
  int markKey;
  int secondDegreeKey;
  bool reversed;
  const char* startText;
  const char* endText;
  const char* message;  // nullptr: none
};

TEST_F(TwoClickTest, ArcsBetweenTwoNotesWriteBothEndsAndCheckThePitch) {
  const ArcCase cases[] = {
      {"tie, same pitch", 39, 31, false, "延音头", "延音尾", nullptr},
      {"tie, other pitch", 39, 32, false, "延音头", "延音尾", kDifferentPitchTieText},
      {"tie, right to left", 39, 31, true, "延音头", "延音尾", nullptr},
      {"slur, same pitch", 11, 31, false, "圆滑头", "圆滑尾", kSamePitchSlurText},
      {"slur, other pitch", 11, 32, true, "圆滑头", "圆滑尾", nullptr},
      {"triplet", 12, 32, false, "357头", "357尾", nullptr},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    TwoNotes(31, c.secondDegreeKey);
    Key(c.markKey);
    Click(c.reversed ? 7 : 5, 23);
    Click(c.reversed ? 5 : 7, 23);
    EXPECT_EQ(At(5, 23).CellText, c.startText);
    EXPECT_EQ(At(7, 23).CellText, c.endText);
    const std::vector<std::string> messages = Messages();
    if (c.message == nullptr) {
      EXPECT_TRUE(messages.empty());
    } else {
      ASSERT_EQ(messages.size(), 1u);
      EXPECT_EQ(messages[0], c.message);
    }
    // Done after one mark: the tool is off and the notes are intact.
    EXPECT_EQ(Settings.Int(si::TieMode) + Settings.Int(si::SlurMode) + Settings.Int(si::TupletMode), 0);
    EXPECT_EQ(At(5, 23).SymbolCode, kCodeNumberedNote);
    EXPECT_EQ(At(7, 23).SymbolCode, kCodeNumberedNote);
    // Both clicks are one undo step, a reversed second click's rewrite of
    // the first cell with them.
    Undo();
    EXPECT_EQ(At(5, 23).CellText, "");
    EXPECT_EQ(At(7, 23).CellText, "");
    EXPECT_EQ(At(5, 23).SymbolCode, kCodeNumberedNote);
    TearDown();
  }
}

// Three eighths made a triplet fill a beat: their underlines join as one
// group; one undo takes the triplet and its group back.
TEST_F(TwoClickTest, AnEighthTripletIsGroupedAsOne) {
  ThreeEighthsAndAQuarter(4);
  auto roles = [] { return std::vector<int>{At(5, 23).BeamRole, At(6, 23).BeamRole, At(7, 23).BeamRole}; };
  ASSERT_EQ(roles(), (std::vector<int>{1, 3, 0})) << "two eighths fill the first beat";
  MakeTheEighthsATriplet();
  ASSERT_EQ(At(7, 23).CellText, "357尾");
  EXPECT_EQ(roles(), (std::vector<int>{1, 2, 3}));
  Undo();
  EXPECT_EQ(At(7, 23).CellText, "");
  EXPECT_EQ(roles(), (std::vector<int>{1, 3, 0}));
}

// A bar holding a triplet is judged by the time the triplet plays: three
// eighths in the time of two and a quarter fill a 2/4 bar.
TEST_F(TwoClickTest, ABarWithATripletIsJudgedByItsPlayedTime) {
  ThreeEighthsAndAQuarter(2);
  EXPECT_EQ(CheckBarDurationNumbered(8, 23, 0), BarVerdict::Over);
  MakeTheEighthsATriplet();
  ASSERT_EQ(At(7, 23).CellText, "357尾");
  EXPECT_EQ(CheckBarDurationNumbered(8, 23, 0), BarVerdict::Full);
}

TEST_F(TwoClickTest, TieFromAnEmptyChordSlotLeavesTheNoteBelowAlone) {
  Key(31);
  Click(5, 23);
  Key(39);
  Click(5, 17);
  EXPECT_EQ(At(5, 17).SymbolCode, 32);
  EXPECT_EQ(At(5, 23).SymbolCode, kCodeNumberedNote);
  EXPECT_EQ(At(5, 23).DegreeBit, 1);
  Click(8, 30);  // the end takes the start's slot
  EXPECT_EQ(At(8, 17).SymbolCode, 33);
  // A tie click outside the chord slots changes nothing.
  Key(39);
  Click(12, 20);
  EXPECT_EQ(At(12, 20).SymbolCode, 0);
  EXPECT_EQ(Settings.Int(si::TieMode), 2);
}

TEST_F(TwoClickTest, ProcessingSeveralTimesKeepsTheToolArmed) {
  Settings[si::TieProcessPasses] = 1;
  TwoNotes(31, 31);
  Key(12);
  Click(5, 23);
  Click(7, 23);
  EXPECT_EQ(Settings.Int(si::TupletMode), 2);
}

TEST_F(TwoClickTest, HairpinDrawnLeftwardsEndsWith38AndTurnsItsStartInto39) {
  Key(73);
  Click(10, 30);
  EXPECT_EQ(At(10, 30).SymbolCode, 36);
  Click(6, 33);
  EXPECT_EQ(At(6, 33).SymbolCode, 38);
  EXPECT_EQ(At(10, 30).SymbolCode, 39);
  EXPECT_EQ(Settings.Int(si::HairpinMode), 0);
  Undo();
  EXPECT_EQ(At(6, 33).SymbolCode, 0);
  EXPECT_EQ(At(10, 30).SymbolCode, 0) << "the whole hairpin is one step";
}

TEST_F(TwoClickTest, HairpinEndOnAnotherRowIsWrittenOnTheStartRowAndUndone) {
  Settings[si::VoiceCount] = 2;
  RebuildVisibleRowMap();
  Key(73);
  Click(6, 30, 0);
  Click(12, 30, 1);
  EXPECT_EQ(At(12, 27, 0).SymbolCode, 37);
  EXPECT_EQ(At(12, kSlotOccupancy, 0).SymbolCode, 1);
  Undo();
  EXPECT_EQ(At(12, 27, 0).SymbolCode, 0);
  EXPECT_EQ(At(12, kSlotOccupancy, 0).SymbolCode, 0);
}

// A hairpin's second click on the voice's row of a later system ends a
// crescendo there; on an earlier one it starts a diminuendo there that ends
// at the first click. Either is undone whole.
TEST_F(TwoClickTest, HairpinEndOnTheVoicesRowOfAnotherSystemStaysThere) {
  struct Case {
    const char* name;
    int voices, row1, column1, slot1, row2, column2, slot2;
  };
  const Case cases[] = {
      {"into the next system", 1, 0, 40, 16, 1, 8, 17},
      {"over two row breaks", 1, 0, 30, 30, 2, 12, 29},
      {"back into the system before", 1, 2, 10, 30, 1, 44, 30},
      {"the lower staff into the next system", 2, 1, 42, 16, 3, 6, 16},
      {"the upper staff back two systems", 2, 4, 12, 30, 0, 40, 31},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Settings[si::VoiceCount] = static_cast<float>(k.voices);
    RebuildVisibleRowMap();
    Key(73);
    Click(k.column1, k.slot1, k.row1);
    Click(k.column2, k.slot2, k.row2);
    const bool forward = k.row2 > k.row1;
    EXPECT_EQ(At(k.column2, k.slot2, k.row2).SymbolCode, forward ? 37 : 38);
    EXPECT_EQ(At(k.column1, k.slot1, k.row1).SymbolCode, forward ? 36 : 39);
    EXPECT_EQ(At(k.column2, k.slot2, k.row1).SymbolCode, 0) << "nothing on the start's row";
    EXPECT_EQ(Settings.Int(si::HairpinMode), 0);
    Undo();
    EXPECT_EQ(At(k.column2, k.slot2, k.row2).SymbolCode, 0);
    EXPECT_EQ(At(k.column2, kSlotOccupancy, k.row2).SymbolCode, 0);
    EXPECT_EQ(At(k.column1, k.slot1, k.row1).SymbolCode, 0) << "the whole hairpin is one step";
  }
}

TEST_F(TwoClickTest, ManualGroupingGroupsTheMarkedNotes) {
  CurrentValueCode = 24;
  for (int c : {5, 6, 7}) {
    Key(31);
    CurrentValueCode = 24;
    Click(c, 23);
  }
  for (int c : {5, 6, 7}) ScoreGrid(c, 23, 0).BeamRole = 0;
  Key(47);
  Click(7, 23);
  Click(5, 23);
  EXPECT_EQ(At(5, 23).BeamRole, 1);
  EXPECT_EQ(At(6, 23).BeamRole, 2);
  EXPECT_EQ(At(7, 23).BeamRole, 3);
  Undo();
  EXPECT_EQ(At(6, 23).BeamRole, 0);
}

}  // namespace
}  // namespace lor
