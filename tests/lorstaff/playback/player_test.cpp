// Lorstaff's player on simulated time: what its staff scores send to the
// MIDI output, and when.
#include <algorithm>
#include <string>
#include <vector>

#include "core/MidiPorts.h"
#include "core/RowInfo.h"
#include "marks/BarGroupSpans.h"
#include "playback/Checkpoints.h"
#include "playback/PlayCommands.h"
#include "playback/PlayerState.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"
#include "tests/playback/StaffScoreBuilder.h"

#include <gtest/gtest.h>

namespace lor::test {
namespace {

class StaffPlayerTest : public StaffPlaybackTest {
 public:
  void SetUp() override { MakeStaffScore(1, 2); }

  void Play() {
    StartSimulation();
    PlayOrStop();
  }

  // Writes quarter notes and bar codes into a row: note names C4..C5 ("C"
  // .. "B", "c"), "|" bar line, "|:" ":|" repeats, "V" the ending skip,
  // "SEGNO", "FINE", "DS", "DC". Bars are numbered from 2 on.
  void Line(int row, const std::string& items) {
    int& col = nextColumn_.at(static_cast<std::size_t>(row));
    std::size_t pos = 0;
    while (pos < items.size()) {
      const std::size_t end = std::min(items.find(' ', pos), items.size());
      const std::string item = items.substr(pos, end - pos);
      pos = end + 1;
      if (item.empty()) continue;
      const std::string names = "CDEFGABc";
      const std::size_t n = names.find(item);
      if (item.size() == 1 && n != std::string::npos) {
        StaffNote(col++, row, kC4 - static_cast<int>(n));
        continue;
      }
      int code = 0;
      if (item == "|")
        code = 4;
      else if (item == "|:")
        code = 241;
      else if (item == ":|")
        code = 242;
      else if (item == "V")
        code = 243;
      else if (item == "FINE")
        code = 244;
      else if (item == "DS")
        code = 245;
      else if (item == "DC")
        code = 246;
      else if (item == "SEGNO")
        code = 247;
      ASSERT_NE(code, 0) << "unknown item " << item;
      Bar(col++, row, code, ++bars_);
    }
  }

  int bars_ = 1;
};

TEST_F(StaffPlayerTest, ReferenceMelodyPlaysOnSchedule) {
  WriteReferenceMelody(*this, 0);
  Play();
  ExpectNotes(sink_, ReferenceMelodyNotes(), 1.0);
  EXPECT_EQ(Settings.Int(si::PlayStatus), 0);
  EXPECT_EQ(Settings.Int(si::PlaySession), 0);
}

TEST_F(StaffPlayerTest, RepeatsEndingsAndJumps) {
  struct Case {
    const char* score;
    std::vector<int> keys;
  };
  const std::vector<Case> cases = {
      {"|: C D :| E", {60, 62, 60, 62, 64}},
      {"C |: D E :| |: F G :| A", {60, 62, 64, 62, 64, 65, 67, 65, 67, 69}},
      // The ending skip sends the voice back to the start once.
      {"C D V E F", {60, 62, 60, 62, 64, 65}},
      {"C SEGNO D FINE E DS", {60, 62, 64, 62}},
      {"C D FINE E DC", {60, 62, 64, 60, 62}},
      {"C FINE D", {60, 62}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    MakeStaffScore(1, 1);
    bars_ = 1;
    sink_.messages.clear();
    Line(0, c.score);
    Play();
    EXPECT_EQ(sink_.NoteOnKeys(), c.keys);
    CloseMidiOut();
  }
}

TEST_F(StaffPlayerTest, TempoAndInstrumentChangeAtBarFive) {
  for (int bar = 0; bar < 6; ++bar) Line(0, bar == 0 ? "C C C C" : "| C C C C");
  // The bar line before the fifth bar carries number 5.
  ScoreGrid.At(PlaybackTest::kFirstNote + 4 * 5 - 1, kSlotBarLine, 0).PlayLength = 5;
  SettingsSetEntry& fifth = BarSet(5);
  fifth.SetTempo = 200;
  fifth.SetProgram[0] = 40;
  Play();
  const auto ons = sink_.NoteOns();
  ASSERT_EQ(ons.size(), 24u);
  const double t0 = ons[0].time;
  for (std::size_t i = 0; i < ons.size(); ++i) {
    const double expected = i < 16 ? 600.0 * i : 9600.0 + 300.0 * (i - 16);
    EXPECT_NEAR(ons[i].time - t0, expected, 1.0) << "note " << i;
    const SentMessage* off = sink_.NoteOffAfter(0, 60, ons[i].time + 1);
    ASSERT_NE(off, nullptr);
    EXPECT_NEAR(off->time - ons[i].time, i < 16 ? 525.0 : 262.0, 1.0) << "note " << i;
  }
  const auto program = std::find_if(sink_.messages.begin(), sink_.messages.end(),
                                    [](const SentMessage& m) { return m.ProgramChange() && m.data1 == 40; });
  ASSERT_NE(program, sink_.messages.end());
  EXPECT_NEAR(program->time - t0, 9600.0, 1.0) << "the new instrument comes with the bar";
}

TEST_F(StaffPlayerTest, EveryMelodyLineAndNoGraceNotes) {
  int col = PlaybackTest::kFirstNote;
  StaffNote(col++, 0, kC4, kQuarter, 1);  // lower line
  StaffNote(col++, 0, kD4, kQuarter, 2);  // upper line, with the lower one's first note
  StaffNote(col++, 0, kE4, kQuarter, 5);  // both lines: once
  StaffNote(col++, 0, kF4, kQuarter, 3);  // grace note
  Bar(col++, 0, 4, 2);
  StaffNote(col++, 0, kG4, kQuarter, 2);
  Play();
  EXPECT_EQ(sink_.NoteOnKeys(), (std::vector<int>{60, 62, 64, 67}));
}

TEST_F(StaffPlayerTest, AColumnOfManyNotesSendsThemAll) {
  for (int slot = 0; slot < 30; ++slot) StaffNote(PlaybackTest::kFirstNote, 0, slot);
  Play();
  EXPECT_EQ(sink_.NoteOns().size(), 30u);
  int offs = 0;
  for (const SentMessage& m : sink_.messages) offs += m.NoteOff() ? 1 : 0;
  EXPECT_GE(offs, 30);
}

TEST_F(StaffPlayerTest, StartBoxIsHeldToTheScore) {
  MakeStaffScore(1, 3);
  Line(0, "C");
  Line(1, "D");
  Line(2, "E");
  struct Case {
    std::string text;
    std::vector<int> keys;
  };
  const std::vector<Case> cases = {
      {"1", {60, 62, 64}}, {"2", {62, 64}}, {"3", {64}}, {"40000", {64}}, {"-7", {60, 62, 64}}, {"x", {60, 62, 64}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    sink_.messages.clear();
    PlayerWindow.StartRowText = [&] { return c.text; };
    Play();
    EXPECT_EQ(sink_.NoteOnKeys(), c.keys);
    CloseMidiOut();
  }
}

TEST_F(StaffPlayerTest, PauseAndResumeKeepTheirPlaceAndTakenRepeats) {
  SettingsSet[0].SetMeterNumerator = 2;  // bars of two quarters
  Line(0, "|: C D :| E F");
  At(1500, [] { PauseOrResume(); });  // during the second C
  Play();
  ASSERT_EQ(Settings.Int(si::PlayControl), 5);
  const std::size_t before = sink_.NoteOns().size();
  SimulatedTime::Now += 5000;
  PauseOrResume();
  const auto keys = sink_.NoteOnKeys();
  EXPECT_EQ(keys, (std::vector<int>{60, 62, 60, 62, 64, 65}));
  const auto ons = sink_.NoteOns();
  ASSERT_EQ(before, 3u);
  // The second D comes 600 ms of music after the second C, the pause not counted.
  EXPECT_NEAR(static_cast<double>(ons[3].time - ons[2].time), 600.0 + 5000.0 + 1.0, 2.0);
  EXPECT_NEAR(static_cast<double>(ons[4].time - ons[3].time), 600.0, 1.0);
}

TEST_F(StaffPlayerTest, StopSilencesAtOnce) {
  Line(0, "C D E F");
  At(700, [] { PlayOrStop(); });  // D sounds
  Play();
  const auto ons = sink_.NoteOns();
  ASSERT_EQ(ons.size(), 2u);
  bool silenced = false;
  for (const SentMessage& m : sink_.messages)
    if (m.time >= ons[1].time && m.time <= 1000 + 701 && m.Channel() == 0 &&
        ((m.NoteOff() && m.data1 == 62) || ((m.status & 0xF0) == 0xB0 && (m.data1 == 123 || m.data1 == 120))))
      silenced = true;
  EXPECT_TRUE(silenced);
  EXPECT_EQ(Settings.Int(si::PlaySession), 0);
}

// The cursor line of each shown row follows its voice; a voice that moves
// below the page turns it so that its system comes to the top.
TEST_F(StaffPlayerTest, CursorLinesFollowTheVoicesAndThePageTurns) {
  MakeStaffScore(2, 3);
  for (int row = 0; row < 6; ++row) Line(row, "C");
  ScreenRowCount = 4;
  Settings[si::FollowPlayback] = 0;
  Settings[si::FirstShownRow] = 0;
  RebuildVisibleRowMap();
  std::vector<std::pair<int, double>> lines;
  std::vector<int> scrolls;
  PlayerWindow.SetCursorLineEnd = [&](int line, double x) { lines.emplace_back(line, x); };
  PlayerWindow.ScrollPageTo = [&](int displayRow) {
    scrolls.push_back(displayRow);
    Settings[si::FirstShownRow] = static_cast<float>(displayRow);
  };
  Play();
  // The first system's head also holds the time signature.
  const double x = ColumnToX(PlaybackTest::kFirstNote, 0);
  const double later = ColumnToX(PlaybackTest::kFirstNote, 2);
  EXPECT_EQ(scrolls, (std::vector<int>{0, 4}));  // the play command shows the top first
  EXPECT_EQ(lines, (std::vector<std::pair<int, double>>{{0, x}, {1, x}, {2, later}, {3, later}, {0, later}, {1, later}}));
}

// While a voice's empty bar lasts, its cursor line stands in that bar; the
// voice comes back in time with the others.
TEST_F(StaffPlayerTest, TheCursorLineWaitsInAnEmptyBar) {
  MakeStaffScore(2, 1);
  Settings[si::FollowPlayback] = 0;
  Settings[si::FirstShownRow] = 0;
  RebuildVisibleRowMap();
  Line(0, "C D E F | G A B c | C");
  Line(1, "C D E F |");
  nextColumn_[1] = 13;  // the lower voice's second bar has room but no notes
  Line(1, "| E");
  std::vector<std::pair<double, std::uint32_t>> lowerLine;  // x, time
  PlayerWindow.SetCursorLineEnd = [&](int line, double x) {
    if (line == 1) lowerLine.emplace_back(x, SimulatedTime::Now);
  };
  Play();
  const auto ons = sink_.NoteOns();
  ASSERT_EQ(ons.size(), 14u);
  const std::uint32_t start = ons.front().time;
  // Tempo 100: a bar of four quarters lasts 2,400 ms.
  EXPECT_NEAR(ons[12].time - start, 4800.0, 3.0);
  EXPECT_NEAR(ons[13].time - start, 4800.0, 3.0);
  const auto inBar = std::find_if(lowerLine.begin(), lowerLine.end(),
                                  [](const auto& l) { return l.first == ColumnToX(9, 1); });
  ASSERT_NE(inBar, lowerLine.end()) << "the line enters the empty bar";
  EXPECT_NEAR(inBar->second - start, 2400.0, 3.0);
}

// A page turn lowers the bar drawer's remembered row by one when the page
// shows one system and one row more, and leaves it otherwise.
TEST_F(StaffPlayerTest, APageTurnLowersTheSavedBarRowWhenThePageHoldsASystemAndOneRow) {
  struct Case {
    int voices, systems, shownRows, expected;
  };
  for (const Case c : {Case{3, 2, 4, 9}, Case{2, 3, 4, 10}}) {
    MakeStaffScore(c.voices, c.systems);
    for (int row = 0; row < c.voices * c.systems; ++row) Line(row, "C");
    ScreenRowCount = c.shownRows;
    Settings[si::FollowPlayback] = 0;
    Settings[si::FirstShownRow] = 0;
    RebuildVisibleRowMap();
    int turns = 0;
    PlayerWindow.ScrollPageTo = [&](int displayRow) {
      Settings[si::FirstShownRow] = static_cast<float>(displayRow);
      if (displayRow != 0) ++turns;
    };
    SavedBarDrawRow() = 10;
    Play();
    EXPECT_EQ(turns, 1) << c.voices;
    EXPECT_EQ(SavedBarDrawRow(), c.expected) << c.voices;
  }
  JoinedBarGroupState = BarGroupState{};
}

// With a hidden row the lines go by the rows shown: the hidden row's voice
// moves no line, and the rows after it take the lines above.
TEST_F(StaffPlayerTest, CursorLinesSkipHiddenRows) {
  MakeStaffScore(2, 3);
  for (int row = 0; row < 6; ++row) Line(row, "C");
  RowInfo[1].RowKind = 1;
  ScreenRowCount = 4;
  Settings[si::FollowPlayback] = 0;
  RebuildVisibleRowMap();
  std::vector<int> lines;
  PlayerWindow.SetCursorLineEnd = [&](int line, double) { lines.push_back(line); };
  Play();
  RowInfo[1].RowKind = 0;
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(std::vector<int>(lines.begin(), lines.begin() + 4), (std::vector<int>{0, 1, 2, 3}));
}

// After a page redraw the lines go back to the voices' columns by the
// rows shown, on every shown row, not only the first four grid rows.
TEST_F(StaffPlayerTest, RedrawPutsTheLinesBackByTheRowsShown) {
  MakeStaffScore(3, 2);
  RowInfo[1].RowKind = 1;
  ScreenRowCount = 6;
  Settings[si::FirstShownRow] = 0;
  RebuildVisibleRowMap();
  RowInfo[1].RowKind = 0;
  PlayerVoices = {};
  const int rows[] = {0, 4, 5};  // voice 1 on the first system, voices 2 and 3 on the second
  for (int v = 1; v <= 3; ++v) {
    PlayerVoices[v].Queue[1].SlotRow = rows[v - 1];
    PlayerVoices[v].Queue[1].SlotColumn = 6 + v;
  }
  std::vector<std::pair<int, int>> lines;
  PlayerWindow.SetCursorLineEnd = [&](int line, double x) {
    lines.emplace_back(line, static_cast<int>(x - ScoreLeft) / static_cast<int>(NominalColumnWidth));
  };
  UpdateCursorLines();
  EXPECT_EQ(lines, (std::vector<std::pair<int, int>>{{0, 7}, {3, 8}, {4, 9}}));
  PlayerVoices = {};
}

}  // namespace
}  // namespace lor::test
