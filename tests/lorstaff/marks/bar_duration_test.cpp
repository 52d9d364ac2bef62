// Lorstaff's bar-duration checks: the verdict of every melody line that
// sounds, a whole rest as a full bar in any metre, the beats handed to the
// grouping, the edited chord's stems, and numbered notes measured by the
// duration line under them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Occupancy.h"
#include "core/ScoreGrid.h"
#include "marks/BarDurationCheck.h"
#include "marks/BarLines.h"
#include "marks/MarksHooks.h"
#include "marks/MarksTexts.h"
#include "tests/lorstaff/core/staff_score_support.h"

namespace lor {
namespace {

// A staff note of the bar that runs from the bar line in column 20 to the
// one in column 38.
struct StaffNote {
  int column;
  int slot = 23;
  std::uint8_t value = 12;  // ValueCode: 3 whole, 6 half, 12 quarter, 24 eighth
  std::uint8_t mode = 0;    // VoiceMode
  std::uint8_t kind = 1;    // 2 rest
  std::uint8_t dots = 0;
};

class StaffBarDurationTest : public StaffScoreTest {
 protected:
  void SetUp() override {
    StaffScoreTest::SetUp();
    Settings[si::BarsPerLine] = 0;
    AddBarLines();
    saved_ = MarksHooks;
    MarksHooks.ShowStatusText = [this](int panel, const std::string& text) {
      if (panel == 1) status = text;
    };
    MarksHooks.ClearGroupMarks = nullptr;
    MarksHooks.AutoGroupNotes = [this](int mode) {
      groups.push_back({mode, Settings.Int(si::GroupRange), Settings.Int(si::GroupRange + 3)});
    };
    MarksHooks.AutoGroupNumberedNotes = [this] {
      groups.push_back({-1, Settings.Int(si::GroupRange), Settings.Int(si::GroupRange + 3)});
    };
  }
  void TearDown() override {
    MarksHooks = saved_;
    StaffScoreTest::TearDown();
  }

  static void Metre(int numerator, int denominator) {
    Settings[si::MeterNumerator] = static_cast<float>(numerator);
    Settings[si::MeterDenominator] = static_cast<float>(denominator);
  }
  static void Write(const StaffNote& n) {
    ScoreCell& c = ScoreGrid.At(n.column, n.slot, 0);
    PutSymbol(c, kCodeStaffNote, n.column, 0);
    c.ValueCode = n.value;
    c.VoiceMode = n.mode;
    c.NoteKind() = n.kind;
    c.DotCount = n.dots;
  }
  static void Put(int column, int slot, std::int16_t code) { PutSymbol(ScoreGrid.At(column, slot, 0), code, column, 0); }
  // The bar between the bar lines of columns 20 and 38 emptied and filled
  // afresh in a metre.
  static void FillBar(int numerator, int denominator, const std::vector<StaffNote>& notes) {
    for (int c = 21; c < 38; ++c)
      for (int s = kSlotFirstMusic; s <= kSlotLastMusic; ++s) EmptySymbol(ScoreGrid.At(c, s, 0), c, 0);
    Metre(numerator, denominator);
    for (const StaffNote& n : notes) Write(n);
  }

  struct Group {
    int mode, first, last;
    bool operator==(const Group&) const = default;
  };
  std::vector<Group> groups;
  std::string status;

 private:
  MarksHookSet saved_;
};

TEST_F(StaffBarDurationTest, EveryMelodyLineThatSoundsIsJudged) {
  struct Case {
    const char* label;
    int numerator, denominator;
    std::vector<StaffNote> notes;
    const char* text;
  };
  const Case cases[] = {
      {"four quarters in 4/4", 4, 4, {{22}, {24}, {26}, {28}}, MsgBarFull},
      {"three quarters in 4/4", 4, 4, {{22}, {24}, {26}}, MsgBarShort},
      {"four quarters and an eighth", 4, 4, {{22}, {24}, {26}, {28}, {30, 23, 24}}, MsgBarOver},
      {"a whole rest in 3/4", 3, 4, {{22, 23, 3, 0, 2}}, MsgBarFull},
      {"a whole rest in 6/8", 6, 8, {{22, 23, 3, 0, 2}}, MsgBarFull},
      {"a whole note in 3/4", 3, 4, {{22, 23, 3}}, MsgBarOver},
      {"a dotted half in 3/4", 3, 4, {{22, 23, 6, 0, 1, 1}}, MsgBarFull},
      {"a chord counts once", 2, 4, {{22, 20}, {22, 24}, {24, 20}, {24, 26}}, MsgBarFull},
      {"an empty bar", 2, 4, {}, MsgBarShort},
      {"both melodies full", 2, 4, {{22, 18, 12, 2}, {24, 18, 12, 2}, {22, 28, 6, 1}}, MsgBarFull},
      {"the lower melody short", 2, 4, {{22, 18, 12, 2}, {24, 18, 12, 2}, {22, 28, 12, 1}}, MsgBarShort},
      {"the upper melody over", 2, 4, {{22, 18, 6, 2}, {24, 18, 12, 2}, {22, 28, 6, 1}}, MsgBarOver},
      {"a shared note counts in both melodies", 2, 4, {{22, 23, 12, 5}, {24, 18, 12, 2}, {24, 28, 12, 1}},
       MsgBarFull},
      {"grace notes do not count", 2, 4, {{21, 15, 24, 3}, {22}, {24}}, MsgBarFull},
      {"two whole notes in 2/1", 2, 1, {{22, 23, 3}, {24, 23, 3}}, MsgBarFull},
      {"a whole rest in 2/1", 2, 1, {{22, 23, 3, 0, 2}}, MsgBarFull},
      {"a whole and a half in 2/1", 2, 1, {{22, 23, 3}, {24, 23, 6}}, MsgBarShort},
      {"three wholes in 3/1", 3, 1, {{22, 23, 3}, {24, 23, 3}, {26, 23, 3}}, MsgBarFull},
      {"four wholes and a quarter in 4/1", 4, 1, {{22, 23, 3}, {24, 23, 3}, {26, 23, 3}, {28, 23, 3}, {30}},
       MsgBarOver},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    FillBar(k.numerator, k.denominator, k.notes);
    status.clear();
    CheckBarDuration(22, 23, 0);
    EXPECT_EQ(status, k.text);
  }
}

TEST_F(StaffBarDurationTest, CompletedBeatsAreBeamedPerVoiceModeUnlessACarryIsInThem) {
  Metre(4, 4);
  // Two eighths complete beat 1; a half fills beats 2 and 3, and the two
  // eighths of beat 4 are beamed.
  Write({22, 23, 24});
  Write({24, 23, 24});
  Write({26, 23, 6});
  Write({30, 23, 24});
  Write({32, 23, 24});
  // The lower melody: a dotted quarter carries into beat 2, which an eighth
  // completes unbeamed; then an eighth rest with an eighth, and a quarter,
  // neither with a second note to beam to.
  Write({22, 30, 12, 1, 1, 1});
  Write({26, 30, 24, 1});
  Write({28, 30, 24, 1, 2});
  Write({30, 30, 24, 1});
  Write({32, 30, 12, 1});
  CheckBarDuration(22, 23, 0);
  EXPECT_EQ(groups, (std::vector<Group>{{0, 22, 24}, {0, 30, 32}}));
  EXPECT_EQ(status, MsgBarFull);
}

// A compound metre beats in dotted quarters; inside a beat, rests and
// notes longer than an eighth split the notes into the runs that are
// beamed, and a note that runs past a beat's end belongs to no beat.
TEST_F(StaffBarDurationTest, ABeatsRunsOfEighthsAndShorterAreBeamed) {
  struct Case {
    const char* label;
    int numerator, denominator;
    std::vector<StaffNote> notes;
    std::vector<Group> groups;
  };
  const Case cases[] = {
      {"three eighths in 3/8", 3, 8, {{22, 23, 24}, {24, 23, 24}, {26, 23, 24}}, {{0, 22, 26}}},
      {"six eighths in 6/8", 6, 8, {{22, 23, 24}, {23, 23, 24}, {24, 23, 24}, {25, 23, 24}, {26, 23, 24}, {27, 23, 24}},
       {{0, 22, 24}, {0, 25, 27}}},
      {"a quarter and an eighth in 3/8", 3, 8, {{22, 23, 12}, {24, 23, 24}}, {}},
      {"sixteenths after an eighth rest", 2, 4, {{22, 23, 24, 0, 2}, {24, 23, 48}, {25, 23, 48}, {26}}, {{0, 24, 25}}},
      {"sixteenths before an eighth rest", 2, 4, {{22, 23, 48}, {23, 23, 48}, {24, 23, 24, 0, 2}, {26}},
       {{0, 22, 23}}},
      {"an eighth between two rests", 2, 4, {{22, 23, 48, 0, 2}, {23, 23, 24}, {25, 23, 48, 0, 2}, {26}}, {}},
      {"eighths after a quarter in 2/2", 2, 2, {{22}, {24, 23, 24}, {25, 23, 24}, {26, 23, 6}}, {{0, 24, 25}}},
      {"four eighths in 2/2", 2, 2, {{22, 23, 24}, {23, 23, 24}, {24, 23, 24}, {25, 23, 24}, {26, 23, 6}},
       {{0, 22, 25}}},
      {"eighths after a half note in 4/4", 4, 4, {{22, 23, 6}, {24, 23, 24}, {25, 23, 24}, {26, 23, 24}, {27, 23, 24}},
       {{0, 24, 25}, {0, 26, 27}}},
      {"sixteenths before a quarter that runs past the beat", 2, 4, {{22, 23, 48}, {23, 23, 48}, {24, 23, 12}, {26, 23, 24}},
       {{0, 22, 23}}},
      {"sixteenths after a quarter that ran into the beat", 2, 4, {{22, 23, 24}, {23, 23, 12}, {25, 23, 48}, {26, 23, 48}},
       {{0, 25, 26}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    FillBar(k.numerator, k.denominator, k.notes);
    groups.clear();
    CheckBarDuration(22, 23, 0);
    EXPECT_EQ(groups, k.groups);
  }
}

TEST_F(StaffBarDurationTest, TheEditedChordTakesItsStemsAndASilencedCheckStillGroups) {
  Metre(2, 4);
  Write({22, 12, 24});
  Write({24, 14, 24});
  Settings[si::AutoBarCheckOff] = 1;
  EXPECT_EQ(CheckBarDuration(22, 12, 0), BarVerdict::Short);
  EXPECT_EQ(ScoreGrid.Get(22, 12, 0).StemFlag, 1) << "a note high above the middle line turns its stem down";
  EXPECT_TRUE(status.empty());
  EXPECT_EQ(groups, (std::vector<Group>{{0, 22, 24}}));
}

TEST_F(StaffBarDurationTest, NumberedNotesAreMeasuredByTheirDurationLine) {
  Metre(2, 4);
  // Two eighths of a beat group (codes 1 and 2 with line 64 under them), then
  // a dotted eighth (a dot in the next column) and a sixteenth (line 65).
  Put(22, 23, 1);
  Put(22, 24, 64);
  Put(24, 23, 2);
  Put(24, 24, 64);
  Put(26, 23, -1);
  Put(26, 24, 64);
  Put(27, 23, kCodeDot);
  Put(28, 23, -1);
  Put(28, 24, 65);
  EXPECT_EQ(CheckBarDurationNumbered(22, 23, 0), BarVerdict::Full);
  EXPECT_EQ(groups, (std::vector<Group>{{-1, 22, 24}, {-1, 26, 28}}));
  Put(30, 23, 20);
  EXPECT_EQ(CheckBarDurationNumbered(22, 23, 0), BarVerdict::Over) << "a note without a line is a quarter";
}

}  // namespace
}  // namespace lor
