// The shared staff drawers as Lornum's staff rows use them, drawn on a
// recording picture.
#include <algorithm>
#include <vector>

#include "core/Helpers.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "lornum/render/OutputDevice.h"
#include "platform/RecordingSurface.h"
#include "platform/Rounding.h"
#include "render/Coordinates.h"
#include "render/GlyphAtlas.h"
#include "render/PrintTarget.h"
#include "render/VisibleRows.h"
#include "render/staff/BeamGroup.h"
#include "render/staff/RowStartSymbols.h"
#include "render/staff/StaffChord.h"
#include "render/staff/StaffFurniture.h"
#include "render/staff/StaffGlyphs.h"
#include "render/staff/StaffNoteCell.h"
#include "render/staff/StaffNoteMarks.h"
#include "render/staff/StaffStems.h"
#include "tests/render/ReferenceScores.h"
#include "tests/render/StaffScores.h"

#include <gtest/gtest.h>

namespace lor {

using namespace lornum;
namespace {

class StaffDrawersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::NewStaffScore();
    RebuildVisibleRowMap();
    Pic0 = &picture_;
    GlyphAtlasPicture = nullptr;
    PrintMode = 0;
  }
  void TearDown() override { Pic0 = nullptr; }

  // Slots of the horizontal lines drawn since the last clear, top down.
  std::vector<int> HorizontalLineSlots() const {
    std::vector<int> slots;
    const double y23 = SlotToY(23, 0);
    for (const SurfaceCall& c : picture_.CallsOf("Line"))
      if (c.args[1] == c.args[3]) slots.push_back(RoundHalfEven(23 + (c.args[1] - y23) / SlotHeight));
    std::sort(slots.begin(), slots.end());
    return slots;
  }
  int VerticalLineCount() const {
    int n = 0;
    for (const SurfaceCall& c : picture_.CallsOf("Line"))
      if (c.args[0] == c.args[2] && c.args[1] != c.args[3]) ++n;
    return n;
  }
  std::vector<int> GlyphCodes() const {
    std::vector<int> codes;
    for (const SurfaceCall& c : picture_.CallsOf("TextOutA")) codes.push_back(static_cast<std::uint8_t>(c.text[0]));
    return codes;
  }

  RecordingSurface picture_{1200, 1200};
};

// Ledger lines continue the staff's lines (odd slots 19..27) out to the
// head and no further; a head in the space just outside needs none.
TEST_F(StaffDrawersTest, HeadsGetTheLedgerLinesTheyNeed) {
  struct Case {
    int slot;
    std::vector<int> ledgers;
  };
  const Case cases[] = {
      {23, {}},     {19, {}},         {18, {}},     {27, {}},
      {28, {}},     {17, {17}},       {29, {29}},   {30, {29}},
      {16, {17}},   {31, {29, 31}},   {44, {29, 31, 33, 35, 37, 39, 41, 43}},
      {-3, {-3, -1, 1, 3, 5, 7, 9, 11, 13, 15, 17}},
  };
  for (const Case& k : cases) {
    test::NewStaffScore();
    test::PutStaffChord(10, 0, {{k.slot}});
    picture_.ClearCalls();
    DrawStaffNoteCell(0, 10, k.slot, 0);
    EXPECT_EQ(HorizontalLineSlots(), k.ledgers) << "head at slot " << k.slot;
    // The tool cursor's ledger lines are the same.
    picture_.ClearCalls();
    DrawLedgerLines(10, k.slot, 0, 0);
    EXPECT_EQ(HorizontalLineSlots(), k.ledgers) << "cursor at slot " << k.slot;
  }
}

// On a numbered row neither the cursor nor a stray staff cell draws ledger
// lines or heads.
TEST_F(StaffDrawersTest, NumberedRowsDrawNoStaffSymbols) {
  ResetVoiceNotation(1);
  test::PutStaffChord(10, 0, {{31}});
  picture_.ClearCalls();
  DrawLedgerLines(10, 31, 0, 0);
  EXPECT_TRUE(picture_.Calls().empty());
}

// Heads a second apart stand on both sides of the stem: right of an up
// stem, left of a down stem, alternating through a cluster.
TEST_F(StaffDrawersTest, SecondsAreSetBesideTheStem) {
  struct Case {
    std::vector<int> slots;
    std::vector<int> shifts;  // top to bottom
  };
  const Case cases[] = {
      {{26, 25}, {+1, 0}},         // stem up: the upper head goes right
      {{19, 18}, {0, -1}},         // stem down: the lower head goes left
      {{27, 25, 23}, {0, 0, 0}},   // thirds stay in one column
      {{24, 25, 26}, {0, +1, 0}},  // a cluster alternates from the stem's end
      {{17, 18, 19}, {0, -1, 0}},
  };
  for (const Case& k : cases) {
    test::NewStaffScore();
    std::vector<test::StaffNote> notes;
    for (int s : k.slots) notes.push_back({s});
    for (const test::StaffNote& n : notes) test::PutStaffChord(10, 0, {n});
    std::vector<int> shifts;
    for (const ChordHead& h : LayOutChord(10, 0, 0)) shifts.push_back(h.shift);
    EXPECT_EQ(shifts, k.shifts) << k.slots.front();
  }
}

TEST_F(StaffDrawersTest, OnlyKnownClefsAreDrawn) {
  struct Case {
    int clef;
    bool percussion;
    std::int32_t glyph;
  };
  const Case cases[] = {
      {clef::kTreble, false, staff_glyph::kTrebleClef},  {clef::kBass, false, staff_glyph::kBassClef},
      {clef::kAlto, false, staff_glyph::kCClef},         {clef::kTenor, false, staff_glyph::kCClef},
      {clef::kPercussion, false, staff_glyph::kPercussionClef},
      {clef::kPercussionBars, false, 0},                 {clef::kPercussionBars, true, staff_glyph::kPercussionBarsClef},
      {clef::kTreble, true, 0},                          {9, false, 0},
      {255, false, 0},
  };
  for (const Case& k : cases) EXPECT_EQ(ClefGlyph(k.clef, k.percussion), k.glyph) << k.clef;

  // An unknown code on a row draws no clef, whatever was drawn before it.
  test::PutStaffChord(10, 1, {{23}});
  DrawStaffNoteCell(1, 10, 23, 1);
  picture_.ClearCalls();
  std::int32_t x = RoundHalfEven(ColumnToX(FirstColumn, 1));
  std::int32_t y = SlotToY(25, 1);
  DrawRowStartSymbols(9, 0, x, y, 1);
  EXPECT_TRUE(GlyphCodes().empty());
}

// A long group keeps every member (no fixed table to overflow): with 14
// members in 14 columns, and so far more than 100 candidate beam lines,
// every note gets one stem from its head to the beam, and the beam clears
// every head.
TEST_F(StaffDrawersTest, LongBeamGroupsKeepEveryMember) {
  const int first = 4;
  const int count = 14;
  std::vector<int> columns;
  for (int k = 0; k < count; ++k) {
    const int slot = 24 - (k % 5);
    test::PutStaffChord(first + k, 0, {{slot, 48}});
    columns.push_back(first + k);
  }
  for (int k = 0; k < count; ++k) {
    ScoreCell& cell = ScoreGrid.At(columns[k], 24 - (k % 5), 0);
    cell.BeamRole = k == 0 ? beam_role::kFirst : k == count - 1 ? beam_role::kLast : beam_role::kInner;
    cell.StemFlag = 0;
  }
  const int lastSlot = 24 - ((count - 1) % 5);
  const std::vector<BeamMember> group = CollectBeamGroup(columns.back(), lastSlot, 0);
  ASSERT_EQ(group.size(), static_cast<std::size_t>(count));
  const BeamLine line = FitBeamLine(group, true, false);
  EXPECT_LE(std::abs(line.slope), 0.8f);
  for (const BeamMember& m : group) EXPECT_LE(line.slope * m.column + line.intercept, m.slot + 0.01) << m.column;
  picture_.ClearCalls();
  DrawBeamGroup(0, columns.back(), lastSlot, 0);
  EXPECT_EQ(VerticalLineCount(), count);
  for (int k = 0; k < count; ++k) EXPECT_TRUE(StaffNoteIsBeamed(columns[k], 24 - (k % 5), 0)) << k;
}

// A beam follows the way from its first head to its last by at most a
// staff space over the group, lies flat over a figure that returns to its
// note or whose inner head reaches nearer the beam than both ends, and
// clears every head on its stems' side.
TEST_F(StaffDrawersTest, BeamsSlopeGentlyAndLieFlatOverReturningFigures) {
  struct Case {
    const char* label;
    std::vector<int> slots;  // a head a column, from column 10 on
    bool stemsUp;
    double rise;  // slots from the first column to the last, up negative
  };
  const Case cases[] = {
      {"repeated notes", {22, 22, 22, 22}, true, 0},
      {"a turn back to the first note", {24, 22, 20, 24}, true, 0},
      {"an inner head above both ends", {24, 19, 23, 22}, true, 0},
      {"an inner head below both ends, stems down", {18, 23, 19, 20}, false, 0},
      {"a run up an octave", {27, 26, 25, 24, 23, 22, 21, 20}, true, -2},
      {"a leap down", {16, 24}, false, 2},
      {"a second up", {23, 22}, true, -0.5},
      {"a third down over four notes", {20, 21, 20, 22}, false, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    std::vector<BeamMember> group;
    for (std::size_t i = 0; i < k.slots.size(); ++i) group.push_back({10 + static_cast<int>(i), k.slots[i]});
    const BeamLine line = FitBeamLine(group, k.stemsUp, false);
    const double span = static_cast<double>(k.slots.size() - 1);
    EXPECT_NEAR(line.slope * span, k.rise, 1e-4);
    bool touches = false;
    for (const BeamMember& m : group) {
      const double at = line.slope * m.column + line.intercept;
      EXPECT_TRUE(k.stemsUp ? at <= m.slot + 1e-4 : at >= m.slot - 1e-4) << m.column;
      touches = touches || std::abs(at - m.slot) < 1e-4;
    }
    EXPECT_TRUE(touches) << "the beam lies as near the heads as their stems allow";
  }
}

// A page redraw keeps the groups it found while it draws; what it keeps is
// what a search finds, and a redraw after the score changed searches anew.
TEST_F(StaffDrawersTest, KeptBeamGroupsAnswerAsTheSearchAndEndWithTheRedraw) {
  for (int c = 10; c <= 13; ++c) test::PutStaffChord(c, 0, {{24 - c % 3, 48}});
  test::BeamColumns(0, {10, 11, 12, 13});
  {
    const BeamGroupMemo kept;
    for (int pass = 0; pass < 2; ++pass) {
      EXPECT_EQ(CollectBeamGroup(13, 23, 0).size(), 4u) << pass;
      for (int c = 10; c <= 13; ++c) EXPECT_TRUE(StaffNoteIsBeamed(c, 24 - c % 3, 0)) << pass << ' ' << c;
      EXPECT_FALSE(StaffNoteIsBeamed(10, 30, 0)) << pass;
    }
    // One kept inside another changes nothing and ends nothing.
    { const BeamGroupMemo inner; }
    EXPECT_EQ(CollectBeamGroup(13, 23, 0).size(), 4u);
  }
  test::PutBar(12, 0);
  const BeamGroupMemo next;
  EXPECT_TRUE(CollectBeamGroup(13, 23, 0).empty());
  for (int c = 10; c <= 13; ++c) EXPECT_FALSE(StaffNoteIsBeamed(c, 24 - c % 3, 0)) << c;
}

// Notes whose group a bar line cuts, or whose group has no first note
// within reach, are drawn with their own stems and flags.
TEST_F(StaffDrawersTest, NotesOfAGroupThatCannotBeCollectedKeepStemsAndFlags) {
  test::PutStaffChord(10, 0, {{25, 24}});
  test::PutBar(12, 0);
  test::PutStaffChord(14, 0, {{24, 24}});
  test::BeamColumns(0, {10, 14});
  EXPECT_TRUE(CollectBeamGroup(14, 24, 0).empty());
  for (const auto& [column, slot] : {std::pair{10, 25}, std::pair{14, 24}}) {
    EXPECT_FALSE(StaffNoteIsBeamed(column, slot, 0));
    picture_.ClearCalls();
    DrawStaffNoteCell(0, column, slot, 0);
    const std::vector<int> codes = GlyphCodes();
    EXPECT_NE(std::find(codes.begin(), codes.end(), staff_glyph::kStemUpQuarter + 1), codes.end()) << column;
  }
  picture_.ClearCalls();
  DrawBeamGroup(0, 14, 24, 0);
  EXPECT_TRUE(picture_.Calls().empty());
}

// A note shorter than a whole always has its stem, and an eighth or
// shorter outside a drawable beam its flags: a group that holds a quarter
// or a rest, or lies in one column, draws no beam, and its notes stand as
// single notes.
TEST_F(StaffDrawersTest, NotesOfAGroupThatNoBeamCanJoinKeepStemsAndFlags) {
  struct Case {
    const char* what;
    std::vector<test::StaffNote> notes;  // one a column from column 10, every other column
  };
  const Case cases[] = {
      {"quarter and eighth", {{26, 12}, {25, 24}}},
      {"eighth and dotted quarter", {{25, 24}, {26, 12, 1}}},
      {"eighth, rest, eighth", {{25, 24}, {23, 24, 0, 0, kStaffRestKind}, {24, 24}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    test::NewStaffScore();
    std::vector<int> columns;
    for (std::size_t i = 0; i < k.notes.size(); ++i) {
      const int column = 10 + 2 * static_cast<int>(i);
      const test::StaffNote& n = k.notes[i];
      test::PutStaffChord(column, 0, {n});
      ScoreCell& cell = ScoreGrid.At(column, n.slot, 0);
      cell.BeamRole = i == 0 ? beam_role::kFirst : i + 1 == k.notes.size() ? beam_role::kLast : beam_role::kInner;
      columns.push_back(column);
    }
    EXPECT_TRUE(CollectBeamGroup(columns.back(), k.notes.back().slot, 0).empty());
    for (std::size_t i = 0; i < k.notes.size(); ++i) {
      const test::StaffNote& n = k.notes[i];
      if (n.kind == kStaffRestKind) continue;
      picture_.ClearCalls();
      DrawStaffNoteCell(0, columns[i], n.slot, 0);
      DrawBeamGroup(0, columns[i], n.slot, 0);
      const std::vector<int> codes = GlyphCodes();
      const bool flag = std::find(codes.begin(), codes.end(), staff_glyph::kStemUpQuarter + 1) != codes.end();
      if (n.value >= 24)
        EXPECT_TRUE(flag) << "an eighth needs its flag, column " << columns[i];
      else
        EXPECT_EQ(VerticalLineCount(), 1) << "a quarter needs its stem, column " << columns[i];
    }
  }
  // A single column of eighths marked as a group: a chord with one flag.
  test::NewStaffScore();
  test::PutStaffChord(10, 0, {{25, 24}, {27, 24}});
  ScoreGrid.At(10, 25, 0).BeamRole = beam_role::kLast;
  ScoreGrid.At(10, 27, 0).BeamRole = beam_role::kLast;
  EXPECT_FALSE(StaffNoteIsBeamed(10, 25, 0));
  picture_.ClearCalls();
  DrawStaffNoteCell(0, 10, 25, 0);
  const std::vector<int> codes = GlyphCodes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), staff_glyph::kStemUpQuarter + 1), 1);
}

// Every value has its own head and stem, also a note whose kind byte was
// left 0 (Lornum's staff values wrote such notes, and a half among them was
// drawn with a quarter's filled head).
TEST_F(StaffDrawersTest, EveryValueIsDrawnWithItsOwnHeadAndStem) {
  struct Case {
    std::uint8_t value;
    std::int32_t head;
    int stemLines;
    std::int32_t flag;  // 0 none
  };
  const Case cases[] = {
      {3, staff_glyph::kWholeHead, 0, 0},
      {6, staff_glyph::kHalfHead, 1, 0},
      {12, staff_glyph::kFilledHead, 1, 0},
      {24, staff_glyph::kFilledHead, 0, StemFlagGlyph(24, false)},
  };
  for (const std::uint8_t kind : {std::uint8_t{0}, std::uint8_t{1}})
    for (const Case& k : cases) {
      SCOPED_TRACE(testing::Message() << "value " << int{k.value} << ", kind " << int{kind});
      test::NewStaffScore();
      test::PutStaffChord(10, 0, {{25, k.value, 0, 0, kind}});
      picture_.ClearCalls();
      DrawStaffNoteCell(0, 10, 25, 0);
      std::vector<int> glyphs{k.head};
      if (k.flag != 0) glyphs.push_back(k.flag);
      EXPECT_EQ(GlyphCodes(), glyphs);
      EXPECT_EQ(VerticalLineCount(), k.stemLines);
    }
}

// A dotted note's dot follows its head, also under an up stem's flag: a
// dot a head's width further on would belong to the next note.
TEST_F(StaffDrawersTest, DotsFollowTheHeadBesideAFlag) {
  for (const int value : {12, 24, 48, 96}) {
    test::NewStaffScore();
    test::PutStaffChord(10, 0, {{24, static_cast<std::uint8_t>(value), 1}});
    picture_.ClearCalls();
    DrawStaffNoteMarks(0, 10, 24, 0);
    const auto glyphs = picture_.CallsOf("TextOutA");
    ASSERT_EQ(glyphs.size(), 1u) << value;
    const double dotLeft = glyphs[0].args[0] * 15;
    const double headRight = ColumnToX(10, 0) + NoteHeadWidth(1.0) / 2;
    EXPECT_LT(dotLeft - headRight, SlotHeight) << "value " << value;
  }
}

// Stems: notes below the middle line stem up, on and above it down; a chord
// turns by its note farthest from the middle line, not by the sum of
// distances, and down when it reaches as far above as below;
// the lower melody stems down and the upper one up, whatever the pitches.
TEST_F(StaffDrawersTest, TheNoteFarthestFromTheMiddleLineTurnsTheStems) {
  struct Case {
    std::vector<int> slots;
    int voiceMode;
    int stem;  // 1 down
  };
  const Case cases[] = {
      {{24}, 0, 0},          {{30}, 0, 0},          {{22}, 0, 1},     {{16}, 0, 1},
      {{23}, 0, 1},          {{21, 25}, 0, 1},      {{18, 25}, 0, 1},     {{21, 26}, 0, 0},
      {{19, 25, 26}, 0, 1},  // four above against three below: down
      {{20, 21, 27}, 0, 0},  // three above against four below: up
      {{16}, 2, 0},          {{30}, 1, 1},          {{30}, 2, 0},     {{16}, 1, 1},
  };
  for (const Case& k : cases) {
    test::NewStaffScore();
    for (int s : k.slots) {
      ScoreCell& cell = ScoreGrid.At(10, s, 0);
      cell.SymbolCode = kCodeStaffNote;
      cell.NoteKind() = 1;
      cell.ValueCode = 12;
      cell.VoiceMode = static_cast<std::uint8_t>(k.voiceMode);
    }
    SetChordStemDirection(10, 0, k.voiceMode);
    for (int s : k.slots)
      EXPECT_EQ(StemPointsDown(ScoreGrid.Get(10, s, 0)), k.stem == 1)
          << "slots from " << k.slots.front() << ", voice mode " << k.voiceMode;
  }
}

// The title block of a staff score: the title centred by its double-byte
// length, the composer line unless it is only its label, nothing after the
// first system or with the title unticked; printing puts the same texts
// on the print target.
// The new-score wizard leaves the bare label "作词:" with an ASCII colon:
// a label without a name is not printed, whichever colon it has.
TEST_F(StaffDrawersTest, ABareAuthorLabelIsNotPrinted) {
  Settings[si::VoiceCount] = 1;
  Settings[1186] = 0;
  Settings[1187] = 0;
  Settings[si::FirstShownRow] = 0;
  ScoreTitle = "歌名";
  ComposerText = "作曲：张三";
  struct Case {
    const char* lyricist;
    bool printed;
  };
  for (const Case& c : {Case{"作词：", false}, Case{"作词:", false}, Case{"作词: ", false}, Case{"", false},
                        Case{"作词:李四", true}, Case{"李四词", true}}) {
    LyricistText = c.lyricist;
    picture_.ClearCalls();
    DrawStaffTitleBlock();
    bool lyricistPrinted = false;
    for (const SurfaceCall& call : picture_.CallsOf("Print")) lyricistPrinted |= call.text == c.lyricist;
    EXPECT_EQ(lyricistPrinted, c.printed) << c.lyricist;
    EXPECT_EQ(AuthorLineNamesSomeone(c.lyricist, "作词"), c.printed) << c.lyricist;
  }
}

TEST_F(StaffDrawersTest, TitleBlockOnPagesOfTheFirstSystem) {
  Settings[si::VoiceCount] = 2;
  Settings[1186] = 0;
  Settings[1187] = 0;
  Settings[si::TitleOffset + 1] = 30;
  ScoreTitle = "歌名";
  ComposerText = "作曲：张三";
  LyricistText = "作词：";
  auto texts = [](const RecordingSurface& surface) {
    std::vector<std::pair<std::string, double>> out;
    for (const SurfaceCall& c : surface.CallsOf("Print")) out.emplace_back(c.text, c.args.at(0));
    return out;
  };
  struct Case {
    int firstShownRow;
    int showTitle;
    std::size_t printed;
  };
  for (const Case& k : {Case{0, 0, 2}, Case{1, 0, 1}, Case{2, 0, 0}, Case{0, 1, 0}}) {
    Settings[si::FirstShownRow] = static_cast<float>(k.firstShownRow);
    Settings[1186] = static_cast<float>(k.showTitle);
    picture_.ClearCalls();
    DrawStaffTitleBlock();
    EXPECT_EQ(texts(picture_).size(), k.printed) << k.firstShownRow << " " << k.showTitle;
  }
  Settings[si::FirstShownRow] = 0;
  Settings[1186] = 0;
  picture_.ClearCalls();
  DrawStaffTitleBlock();
  const auto screen = texts(picture_);
  ASSERT_EQ(screen.size(), 2u);
  EXPECT_EQ(screen[0].first, "作曲：张三");
  EXPECT_EQ(screen[1].first, "歌名");
  const int centre = RoundHalfEven((ColumnCount - FirstNoteColumn) / 2.0);
  EXPECT_NEAR(screen[1].second, ColumnToX(centre, 17) - 4 * 85 + 30, 1);

  RecordingSurface target(1200, 1200);
  picture_.ClearCalls();
  {
    PrintModeScope printing(1, &target);
    DrawStaffTitleBlock();
  }
  EXPECT_TRUE(picture_.Calls().empty());
  ASSERT_EQ(texts(target).size(), 2u);
  ScoreTitle.clear();
  ComposerText.clear();
  LyricistText.clear();
}

// Long lines of the title block stay over the staves, on the page and on
// the screen: a composer's or lyricist's line that would run past the
// staves' end ends with them, and a title wider than the staves is drawn
// smaller within them.
TEST_F(StaffDrawersTest, LongTitleBlockLinesStayOverTheStaves) {
  Settings[si::VoiceCount] = 1;
  Settings[1186] = 0;
  Settings[1187] = 0;
  Settings[si::FirstShownRow] = 0;
  struct Case {
    const char* what;
    std::string title, composer, lyricist;
  };
  std::string composer = "作曲：";
  for (int i = 0; i < 23; ++i) composer += "张";
  std::string lyricist = "作词：";
  for (int i = 0; i < 23; ++i) lyricist += "李";
  std::string title;
  for (int i = 0; i < 60; ++i) title += "歌";
  const Case cases[] = {
      {"a composer's line of 26 characters", "歌名", composer, ""},
      {"a lyricist's line of 26 characters", "歌名", "作曲：张三", lyricist},
      {"a title of 60 characters", title, "", ""},
  };
  const double left = ColumnToX(FirstColumn, 17) / 15, right = ColumnToX(ColumnCount, 17) / 15;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScoreTitle = c.title;
    ComposerText = c.composer;
    LyricistText = c.lyricist;
    RecordingSurface target(1200, 1200, 15.0, true);
    picture_.ClearCalls();
    {
      PrintModeScope printing(1, &target);
      DrawStaffTitleBlock();
    }
    for (const RecordingSurface* surface : {&picture_, &target})
      for (const SurfaceCall& call : surface->CallsOf("Print")) {
        EXPECT_GE(call.box.left, left - 1) << call.text;
        EXPECT_LE(call.box.right, right + 1) << call.text;
      }
    EXPECT_EQ(target.CallsOf("Print").size(), c.composer.empty() ? 1u : c.lyricist.empty() ? 2u : 3u);
  }
  ScoreTitle.clear();
  ComposerText.clear();
  LyricistText.clear();
}

}  // namespace
}  // namespace lor
