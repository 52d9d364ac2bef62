// Repeats, jumps and endings written with the editor's own clicks beside
// the other things a bar holds: a short bar before a repeat's end or a
// D.C., a tone tied on from note to note, grace notes beside an ending's
// end. The exported file and the player take the road a musician reads,
// and an ending's mark and an octave line's never wipe each other out.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "core/ScoreCell.h"
#include "core/Settings.h"
#include "core/SettingsSet.h"
#include "dialogs/marksdialogs/GraceGroupEdits.h"
#include "edit/EditorUi.h"
#include "marks/ArcTexts.h"
#include "tests/edit/PlaceFixture.h"
#include "tests/playback/WrittenOnsets.h"

namespace lor::written_road {
namespace {

using test::WrittenCase;

constexpr int kDo = 31, kRe = 32, kMi = 33, kFa = 34, kSol = 35;
constexpr int kTie = 39, kBarLine = 13, kRepeatEnd = 62, kFine = 64, kDaCapo = 65, kEnding = 74;
constexpr int kOctaveUp = 43, kOctaveDown = 44, kGraceTool = 77;
constexpr int C4 = 60, D4 = 62, E4 = 64, F4 = 65, G4 = 67;

class WrittenRoadTest : public PlaceTest {
 protected:
  void SetUp() override {
    PlaceTest::SetUp();
    Settings[si::AutoLineTypeCheck] = 0;
    Settings[si::TieProcessPasses] = 0;
    test::PlayAsTheWindowSetsItUp();
  }
  // Quarter notes of the degree keys from the column on.
  static void Quarters(std::initializer_list<int> degreeKeys, int column) {
    for (const int key : degreeKeys) {
      Key(key);
      Click(column++, 23);
    }
  }
  static void Bar(int toolKey, int column) {
    Key(toolKey);
    Click(column, 30);
  }
  // An ending of the route from column to column, its marks clicked above
  // the notes.
  static void Ending(const std::string& route, int from, int to) {
    EditorUi.JumpRoute = [route] { return route; };
    Key(kEnding);
    Click(from, kSlotJumpMark);
    Click(to, kSlotJumpMark);
    EditorUi.JumpRoute = nullptr;
  }
};

// A bar short of its metre is silent for the rest on every pass, also on
// the pass where its repeat's end or its D.C. leads back; a pickup's rest
// is the bar that ends its repeat, which keeps its own length.
TEST_F(WrittenRoadTest, AShortBarIsSilentForTheRestOnEveryPass) {
  const WrittenCase cases[] = {
      {"a short bar closed by a repeat's end",
       [] {
         Quarters({kDo, kRe, kMi, kFa}, 3);
         Bar(kBarLine, 7);
         Quarters({kDo, kRe}, 8);
         Bar(kRepeatEnd, 10);
         Quarters({kSol}, 11);
       },
       {{0, 1, C4}, {1, 1, D4}, {2, 1, E4}, {3, 1, F4}, {4, 1, C4}, {5, 1, D4},
        {8, 1, C4}, {9, 1, D4}, {10, 1, E4}, {11, 1, F4}, {12, 1, C4}, {13, 1, D4}, {16, 1, G4}}},
      {"a short bar closed by a D.C., after a Fine",
       [] {
         Quarters({kDo, kRe, kMi, kFa}, 3);
         Bar(kFine, 7);
         Quarters({kDo, kRe}, 8);
         Bar(kDaCapo, 10);
       },
       {{0, 1, C4}, {1, 1, D4}, {2, 1, E4}, {3, 1, F4}, {4, 1, C4}, {5, 1, D4},
        {8, 1, C4}, {9, 1, D4}, {10, 1, E4}, {11, 1, F4}}},
      {"a pickup and the short bar that ends its repeat",
       [] {
         Quarters({kSol}, 3);
         Bar(kBarLine, 4);
         Quarters({kDo, kRe, kMi, kFa}, 5);
         Bar(kBarLine, 9);
         Quarters({kDo, kRe, kMi}, 10);
         Bar(kRepeatEnd, 13);
         Quarters({kSol}, 14);
       },
       {{0, 1, G4}, {1, 1, C4}, {2, 1, D4}, {3, 1, E4}, {4, 1, F4}, {5, 1, C4}, {6, 1, D4}, {7, 1, E4},
        {8, 1, G4}, {9, 1, C4}, {10, 1, D4}, {11, 1, E4}, {12, 1, F4}, {13, 1, C4}, {14, 1, D4}, {15, 1, E4},
        {16, 1, G4}}},
  };
  test::ExpectEachPlayedAsWritten(cases, [this] { SetUp(); }, [this] { TearDown(); });
}

// A tone tied on from note to note, each tie clicked from the note the one
// before ends on, sounds once for all its notes; so does one tied from its
// first note to its last at once.
TEST_F(WrittenRoadTest, AToneTiedOnOverSeveralNotesSoundsOnce) {
  const WrittenCase cases[] = {
      {"tied note by note",
       [] {
         Quarters({kDo, kDo, kDo, kRe}, 3);
         for (int from = 3; from < 5; ++from) {
           Key(kTie);
           Click(from, 23);
           Click(from + 1, 23);
         }
       },
       {{0, 3, C4}, {3, 1, D4}}},
      {"tied over a bar line, note by note",
       [] {
         Quarters({kDo, kRe, kMi, kMi}, 3);
         Bar(kBarLine, 7);
         Quarters({kMi, kMi, kFa}, 8);
         for (const auto& [from, to] : {std::pair{5, 6}, std::pair{6, 8}, std::pair{8, 9}}) {
           Key(kTie);
           Click(from, 23);
           Click(to, 23);
         }
       },
       {{0, 1, C4}, {1, 1, D4}, {2, 4, E4}, {6, 1, F4}}},
      {"tied at once",
       [] {
         Quarters({kDo, kDo, kDo, kRe}, 3);
         Key(kTie);
         Click(3, 23);
         Click(5, 23);
       },
       {{0, 3, C4}, {3, 1, D4}}},
  };
  test::ExpectEachPlayedAsWritten(cases, [this] { SetUp(); }, [this] { TearDown(); });
}

// Grace notes entered on the last note of a first ending put a digit in
// the column after it, before the repeat's end: the second ending still
// follows the first as one run, played on the second pass.
TEST_F(WrittenRoadTest, GraceNotesBesideAFirstEndingsLastNoteKeepTheSecondEnding) {
  const WrittenCase cases[] = {
      {"2/4: 1 2 | [1. 3 g32 4 :| [2. 5 5",
       [] {
         Settings[si::MeterNumerator] = 2;
         SettingsSet[0].SetMeterNumerator = 2;
         Quarters({kDo, kRe}, 3);
         Bar(kBarLine, 5);
         Quarters({kMi, kFa}, 6);
         Bar(kRepeatEnd, 9);
         Quarters({kSol, kSol}, 10);
         Ending("1.", 6, 7);
         Ending("2.", 10, 11);
         // Mi and Re, an underline each, as the window's buttons enter them.
         PlaceUi.ShowGraceWindow = [] {
           for (const auto& [place, degreeBit] : {std::pair{1, 4}, std::pair{2, 2}}) {
             GraceChoices.GraceDegree = degreeBit;
             GraceChoices.GraceOctave = 0;
             GraceChoices.GraceLines = 1;
             EnterGraceNote(place);
           }
           DropGroupWithoutFirstNote();
         };
         Key(kGraceTool);
         Click(7, 23);
         PlaceUi.ShowGraceWindow = nullptr;
       },
       {{0, 1, C4}, {1, 1, D4}, {2, 1, E4}, {3, 1, F4}, {4, 1, C4}, {5, 1, D4}, {6, 1, G4}, {7, 1, G4}}},
  };
  test::ExpectEachPlayedAsWritten(cases, [this] { SetUp(); }, [this] { TearDown(); });
}

// An ending's marks and an octave line's mark above the notes take the
// same cell: whichever is clicked second is refused with a word to the
// user, and the first stays as it was.
TEST_F(WrittenRoadTest, AnEndingAndAnOctaveLineAboveKeepApart) {
  struct Case {
    const char* name;
    bool octaveLineFirst;
    int at;  // the ending's start (3) or end (4) where the line starts
    const char* message;
  };
  for (const Case& c : {Case{"an ending started on an octave line's start", true, 3, MsgEndingOnOctaveLine},
                        Case{"an ending ended on an octave line's start", true, 4, MsgEndingOnOctaveLine},
                        Case{"an octave line started on an ending's start", false, 3, MsgOctaveLineOnEnding},
                        Case{"an octave line started on an ending's end", false, 4, MsgOctaveLineOnEnding}}) {
    SCOPED_TRACE(c.name);
    SetUp();
    Quarters({kDo, kRe, kMi, kFa}, 3);
    Bar(kRepeatEnd, 7);
    Quarters({kSol}, 8);
    const auto octaveLine = [&c] {
      Key(kOctaveUp);
      Click(c.at, kSlotJumpMark);
      Key(kOctaveDown);
      Click(6, kSlotJumpMark);
    };
    if (c.octaveLineFirst) octaveLine();
    Ending("1.", 3, 4);
    if (!c.octaveLineFirst) octaveLine();
    const std::int16_t first = c.octaveLineFirst ? kCodeOctaveLineUp : (c.at == 3 ? kCodeJumpMark : kCodeJumpTarget);
    EXPECT_EQ(At(c.at, kSlotJumpMark).SymbolCode, first);
    bool told = false;
    for (const dialogs::AskedDialog& asked : dialogs::Asked()) told = told || asked.text == c.message;
    EXPECT_TRUE(told) << "the user is told why nothing was written";
    TearDown();
  }
}

}  // namespace
}  // namespace lor::written_road
