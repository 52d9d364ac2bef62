#include <string>
#include <vector>

#include "core/ScoreTables.h"
#include "marks/BarDurationCheck.h"
#include "marks/BarLines.h"
#include "marks/MarksTexts.h"
#include "tests/marks/MarksFixture.h"

namespace lor {
namespace {

struct Written {
  std::uint8_t value;  // ValueCode: 6 half, 12 quarter, 24 eighth
  bool dotted = false;
};

class BarDurationTest : public MarksTest {
 protected:
  void SetUp() override {
    MarksTest::SetUp();
    Settings[si::BarsPerLine] = 0;
    AddBarLines();  // bar 21..38 on every row
    MarksHooks.AutoGroupNumberedNotes = [this] {
      groups.push_back({Settings.Int(si::GroupRange), Settings.Int(si::GroupRange + 3)});
    };
    MarksHooks.AutoGroupNotes = [this](int mode) { staffGroups.push_back(mode); };
  }

  // Notes two columns apart from column 21; a dot takes the column after its note.
  void WriteBar(const std::vector<Written>& notes, int row = 0) {
    int column = 21;
    for (const Written& w : notes) {
      Note(column, row, w.value);
      if (w.dotted) Put(column + 1, 23, row, 7);
      column += 2;
    }
  }

  void Metre(int numerator, int denominator) {
    Settings[si::MeterNumerator] = static_cast<float>(numerator);
    Settings[si::MeterDenominator] = static_cast<float>(denominator);
  }

  struct Group {
    int first, last;
    bool operator==(const Group&) const = default;
  };
  std::vector<Group> groups;
  std::vector<int> staffGroups;
};

TEST_F(BarDurationTest, VerdictsOfNumberedBars) {
  struct Case {
    int numerator, denominator;
    std::vector<Written> notes;
    BarVerdict verdict;
    std::size_t groups;
  };
  const Written q{12}, e{24}, h{6}, w{3}, dq{12, true};
  const Case cases[] = {
      {4, 4, {q, q, q}, BarVerdict::Short, 3},
      {4, 4, {q, q, q, q}, BarVerdict::Full, 4},
      {4, 4, {q, q, q, q, q}, BarVerdict::Over, 5},
      {3, 4, {q, q}, BarVerdict::Short, 2},
      {3, 4, {q, q, q}, BarVerdict::Full, 3},
      {3, 4, {h, q, e}, BarVerdict::Over, 2},
      // The dotted quarter passes the beat; the eighth after it lands on a
      // beat end that is not grouped.
      {4, 4, {dq, e}, BarVerdict::Short, 0},
      // 6/8 counts dotted-quarter beats.
      {6, 8, {e, e, e, e, e, e}, BarVerdict::Full, 2},
      // The half note fills two beats; the eighths after it make the third.
      {4, 4, {h, e, e, q}, BarVerdict::Full, 3},
      // A digit alone is a quarter: 2/2 groups its eighths a quarter at a
      // time, as 4/4 does.
      {2, 2, {e, e, e, e, q, q}, BarVerdict::Full, 4},
      // A whole note's beat: 2/1, 3/1 and 4/1 hold two, three and four
      // whole notes.
      {2, 1, {w, w}, BarVerdict::Full, 2},
      {2, 1, {w, h}, BarVerdict::Short, 2},
      {3, 1, {w, w, h, h}, BarVerdict::Full, 4},
      {4, 1, {w, w, w, w, q}, BarVerdict::Over, 5},
  };
  for (const Case& k : cases) {
    ResetScore();
    AddBarLines();
    groups.clear();
    statusText.clear();
    Metre(k.numerator, k.denominator);
    WriteBar(k.notes);
    const std::string label = std::to_string(k.numerator) + "/" + std::to_string(k.denominator) + " with " +
                              std::to_string(k.notes.size()) + " notes";
    EXPECT_EQ(CheckBarDurationNumbered(21, 23, 0), k.verdict) << label;
    EXPECT_EQ(groups.size(), k.groups) << label;
    const char* text = k.verdict == BarVerdict::Short  ? MsgBarShort
                       : k.verdict == BarVerdict::Full ? MsgBarFull
                                                       : MsgBarOver;
    EXPECT_EQ(statusText, text) << label;
    EXPECT_EQ(statusPanel, 1);
  }
}

TEST_F(BarDurationTest, EachBeatIsHandedOverWithItsNotes) {
  Metre(2, 4);
  WriteBar({{24}, {24}, {12}});  // columns 21, 23 | 25
  CheckBarDurationNumbered(25, 23, 0);
  EXPECT_EQ(groups, (std::vector<Group>{{21, 23}, {25, 25}}));
}

TEST_F(BarDurationTest, OnlyTheEditedBarCounts) {
  Metre(4, 4);
  WriteBar({{12}, {12}, {12}, {12}});
  Note(40, 0);  // next bar
  EXPECT_EQ(CheckBarDurationNumbered(23, 23, 0), BarVerdict::Full);
  EXPECT_EQ(CheckBarDurationNumbered(40, 23, 0), BarVerdict::Short);
}

TEST_F(BarDurationTest, SwitchedOffVerdictStillGroups) {
  Settings[si::AutoBarCheckOff] = 1;
  Metre(4, 4);
  WriteBar({{12}, {12}, {12}, {12}});
  EXPECT_EQ(CheckBarDurationNumbered(21, 23, 0), BarVerdict::Full);
  EXPECT_TRUE(statusText.empty());
  EXPECT_EQ(groups.size(), 4u);
}

TEST_F(BarDurationTest, StaffBarsJudgeTheFirstVoiceModeAndSkipBeatsWithRests) {
  VoiceNotation[0] = 0;
  Metre(2, 4);
  auto staffNote = [&](int column, int slot, std::uint8_t mode, std::uint8_t kind, std::uint8_t value) {
    ScoreCell& c = Put(column, slot, 0, kCodeStaffNote);
    c.VoiceMode = mode;
    c.NoteKind() = kind;
    c.ValueCode = value;
  };
  // Mode 1 only: its quarters have nothing to beam, and mode 0 is empty.
  staffNote(21, 20, 1, 0, 12);
  staffNote(23, 20, 1, 0, 12);
  int cleared = 0;
  MarksHooks.ClearGroupMarks = [&](int, int, int) { ++cleared; };
  EXPECT_EQ(CheckBarDuration(21, 20, 0), BarVerdict::Short);
  EXPECT_EQ(cleared, 1);
  EXPECT_EQ(staffGroups, (std::vector<int>{}));

  // Mode 0: a beat of two eighths groups, a beat of a rest and one eighth
  // does not.
  staffGroups.clear();
  staffNote(25, 24, 0, 0, 24);
  staffNote(27, 24, 0, 0, 24);
  staffNote(29, 24, 0, 2, 24);
  staffNote(31, 24, 0, 0, 24);
  EXPECT_EQ(CheckBarDuration(25, 24, 0), BarVerdict::Full);
  EXPECT_EQ(staffGroups, (std::vector<int>{0}));
}

}  // namespace
}  // namespace lor
