// The player on simulated time: what reaches the MIDI output, and when.
#include "playback/Player.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/RowInfo.h"
#include "core/ScoreFile.h"
#include "marks/BarLines.h"
#include "midi/MidiFileExport.h"
#include "platform/AtomicFile.h"
#include "playback/PerformanceCompiler.h"
#include "playback/PlayCommands.h"
#include "playback/PlayerState.h"
#include "render/Coordinates.h"
#include "render/VisibleRows.h"
#include "tests/midi/SmfReader.h"
#include "tests/playback/PlaybackFixture.h"
#include "tests/playback/StaffScoreBuilder.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor::test {
namespace {

class PlayerTest : public PlaybackTest {
 public:
  void Play() {
    StartSimulation();
    PlayOrStop();
  }
  std::uint32_t Start() const { return sink_.NoteOns().empty() ? 0 : sink_.NoteOns().front().time; }

  // Every note that was switched on is switched off later, by a note-off or
  // by all-notes-off on its channel.
  void ExpectNothingSounding() const {
    const auto& m = sink_.messages;
    for (std::size_t i = 0; i < m.size(); ++i) {
      if (!m[i].NoteOn()) continue;
      bool off = false;
      for (std::size_t k = i + 1; k < m.size() && !off; ++k)
        off = m[k].Channel() == m[i].Channel() &&
              ((m[k].NoteOff() && m[k].data1 == m[i].data1) || ((m[k].status & 0xF0) == 0xB0 && m[k].data1 == 123));
      EXPECT_TRUE(off) << "key " << int(m[i].data1) << " at " << m[i].time << " still sounds";
    }
  }
};

TEST_F(PlayerTest, RepeatPlaysTwiceOnSchedule) {
  Line(0, "|: 1 2 3 4 :| 5 |");
  Play();
  const auto ons = sink_.NoteOns();
  ASSERT_EQ(sink_.NoteOnKeys(), (std::vector<int>{60, 62, 64, 65, 60, 62, 64, 65, 67}));
  for (std::size_t i = 0; i < ons.size(); ++i) {
    EXPECT_NEAR(static_cast<double>(ons[i].time - ons[0].time), 600.0 * i, 2.0) << "note " << i;
    const SentMessage* off = sink_.NoteOffAfter(ons[i].Channel(), ons[i].data1, ons[i].time + 1);
    ASSERT_NE(off, nullptr);
    EXPECT_NEAR(static_cast<double>(off->time - ons[i].time), 525.0, 2.0) << "note " << i;
  }
  EXPECT_EQ(Settings.Int(si::PlayStatus), 0);
  EXPECT_EQ(Settings.Int(si::PlaySession), 0);
  ExpectNothingSounding();
}

TEST_F(PlayerTest, StartSendsEveryVoicesPanOnItsChannel) {
  MakeScore(3, 1);
  SettingsSet[0].SetIsDrum[1] = 1;
  Settings[si::ChannelPan + 0] = 0;
  Settings[si::ChannelPan + 1] = 127;
  Settings[si::ChannelPan + 2] = 200;  // only a score file brings this
  Line(0, "1 2");
  Play();
  std::vector<std::array<int, 3>> pans;
  for (const SentMessage& m : sink_.messages) {
    if (m.NoteOn()) break;
    if ((m.status & 0xF0) == 0xB0 && m.data1 == 10) pans.push_back({m.Channel(), m.data1, m.data2});
  }
  EXPECT_EQ(pans, (std::vector<std::array<int, 3>>{{0, 10, 0}, {9, 10, 127}, {2, 10, 127}}));
}

TEST_F(PlayerTest, JumpsAndEndings) {
  struct Case {
    const char* score;
    std::vector<int> keys;
  };
  const std::vector<Case> cases = {
      {"1 2 FINE 3 DC", {60, 62, 64, 60, 62}},
      {"1 SEGNO 2 DS 3 |", {60, 62, 62, 64}},
      {"|: 1 :|: 2 :| 3 |", {60, 60, 62, 62, 64}},
      {"1 :| 2 |", {60, 60, 62}},  // a repeat end without a start goes back to the beginning
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    MakeScore(1, 2);
    sink_.messages.clear();
    Line(0, c.score);
    Play();
    EXPECT_EQ(sink_.NoteOnKeys(), c.keys);
    CloseMidiOut();
  }
}

TEST_F(PlayerTest, JumpMarkTakesItsRouteAlikeInEveryPlay) {
  // segno 1 [jump on pass 1] 2 D.S. 3 [target] 4: the 3 after the D.S. is
  // still the ending's, so the D.S. does not close it and after the D.S.
  // the 4 follows the 1.
  Line(0, "SEGNO 1");
  Put(6, 16, 0, 34).CellText = "1.";
  nextColumn_[0] = 7;
  Line(0, "2 DS 3");
  Put(10, 16, 0, 35);
  nextColumn_[0] = 11;
  Line(0, "4 |");
  for (int play = 0; play < 2; ++play) {
    SCOPED_TRACE(play);
    sink_.messages.clear();
    Play();
    EXPECT_EQ(sink_.NoteOnKeys(), (std::vector<int>{60, 62, 60, 65}));
    CloseMidiOut();
  }
}

TEST_F(PlayerTest, RepeatSurvivesRenumberedBars) {
  // The page redraw writes bar numbers into the bar cells after compiling.
  Line(0, "|: 1 :|: 2 :| 3 |");
  StartSimulation();
  CompileScore();
  ScoreGrid.At(6, kSlotBarLine, 0).PlayLength = 7;
  Settings[si::PlaySession] = 1;
  Settings[si::PlayStatus] = 2;
  PlayScore();
  EXPECT_EQ(sink_.NoteOnKeys(), (std::vector<int>{60, 60, 62, 62, 64}));
}

TEST_F(PlayerTest, OddScoresPlayToTheEnd) {
  struct Case {
    const char* name;
    std::function<void(PlayerTest&)> setUp;
    std::vector<int> keys;
  };
  const std::vector<Case> cases = {
      {"bar numbered past the settings table",
       [](PlayerTest& t) {
         t.Line(0, "1 | 2 |");
         ScoreGrid.At(5, kSlotBarLine, 0).PlayLength = 6000;
       },
       {60, 62}},
      {"repeat-bar sign after the first bar line repeats the first bar",
       [](PlayerTest& t) {
         t.Line(0, "1 2 |");
         t.Put(7, 23, 0, 96);
         t.nextColumn_[0] = 8;
         t.Line(0, "3 |");
       },
       {60, 62, 60, 62, 64}},
      {"repeat-bar sign repeats the bar before it",
       [](PlayerTest& t) {
         t.Line(0, "1 | 2 |");
         t.Put(8, 23, 0, 96);
         t.nextColumn_[0] = 9;
         t.Line(0, "| 3 |");
       },
       {60, 62, 62, 64}},
      {"empty score", [](PlayerTest&) {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeScore(1, 2);
    sink_.messages.clear();
    c.setUp(*this);
    Play();
    EXPECT_EQ(sink_.NoteOnKeys(), c.keys);
    EXPECT_EQ(Settings.Int(si::PlaySession), 0);
    CloseMidiOut();
  }
}

TEST_F(PlayerTest, TiedNotesSoundOnce) {
  Note(4, 0, 1).CellText = "延音头";
  Note(5, 0, 1);
  Note(6, 0, 1).CellText = "延音尾";
  Note(7, 0, 2);
  Play();
  const auto ons = sink_.NoteOns();
  ASSERT_EQ(sink_.NoteOnKeys(), (std::vector<int>{60, 62}));
  EXPECT_NEAR(static_cast<double>(ons[1].time - ons[0].time), 1800.0, 2.0);
  const SentMessage* off = sink_.NoteOffAfter(0, 60, ons[0].time + 1);
  ASSERT_NE(off, nullptr);
  EXPECT_NEAR(static_cast<double>(off->time - ons[0].time), 1575.0, 2.0);
}

TEST_F(PlayerTest, BarColumnsSoundOnlyTheirNotes) {
  Line(0, "| 1 2 | 3 |");  // the second bar is incomplete: its bar cell carries a mark
  Play();
  ASSERT_EQ(ScoreGrid.Get(7, kSlotBarLine, 0).Velocity, 1);
  EXPECT_EQ(sink_.NoteOnKeys(), (std::vector<int>{60, 62, 64}));
}

TEST_F(PlayerTest, PercussionVoiceMovesTheVoicesAroundChannelNine) {
  MakeScore(16, 1);
  SettingsSet[0].SetIsDrum[3] = 1;
  SettingsSet[0].SetDrumKey[3] = 2;  // the note's own key
  for (int v = 0; v < 16; ++v) Note(4, v, 1);
  Play();
  std::vector<int> channels;
  for (const auto& m : sink_.NoteOns()) channels.push_back(m.Channel());
  EXPECT_EQ(channels, (std::vector<int>{0, 1, 2, 9, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}));
}

TEST_F(PlayerTest, BarWithItsOwnSettingsChangesTempoAndProgram) {
  Line(0, "1 1 | 1 1 |");
  ScoreGrid.At(6, kSlotBarLine, 0).PlayLength = 1;
  SettingsSet[1] = SettingsSet[0];
  SettingsSet[1].SetTempo = 200;
  SettingsSet[1].SetProgram[0] = 40;
  Play();
  const auto ons = sink_.NoteOns();
  ASSERT_EQ(ons.size(), 4u);
  EXPECT_NEAR(static_cast<double>(ons[1].time - ons[0].time), 600.0, 2.0);
  EXPECT_NEAR(static_cast<double>(ons[2].time - ons[1].time), 600.0, 2.0);
  EXPECT_NEAR(static_cast<double>(ons[3].time - ons[2].time), 300.0, 2.0);
  // The program change goes out when the bar starts, before its first note.
  const auto change = std::find_if(sink_.messages.begin(), sink_.messages.end(),
                                   [](const SentMessage& m) { return m.ProgramChange() && m.data1 == 40; });
  ASSERT_NE(change, sink_.messages.end());
  EXPECT_GE(change->time, ons[1].time + 599);
  EXPECT_LE(change->time, ons[2].time);
}

TEST_F(PlayerTest, DoubleSpeedHalvesTheSpacing) {
  Line(0, "1 2 3 4");
  PlaySpeed = 8;
  Play();
  const auto ons = sink_.NoteOns();
  ASSERT_EQ(ons.size(), 4u);
  EXPECT_NEAR(static_cast<double>(ons[3].time - ons[0].time), 900.0, 3.0);
}

TEST_F(PlayerTest, StopSilencesAndEndsTheSession) {
  Line(0, "1 2 3 4 5 6 7");
  At(1000, [] { PlayOrStop(); });
  Play();
  EXPECT_EQ(sink_.NoteOnKeys(), (std::vector<int>{60, 62}));
  EXPECT_EQ(Settings.Int(si::PlayControl), 5);
  EXPECT_FALSE(PlaySessionOpen());
  ExpectNothingSounding();
}

TEST_F(PlayerTest, PauseAndResumeContinueWithoutRepeatingTwice) {
  Line(0, "|: 1 2 3 4 :| 5 |");
  // Pause during the first 4: the player has already taken the repeat
  // (it reads ahead), and meets the repeat end again after the resume.
  At(2000, [] { PauseOrResume(); });
  Play();
  ASSERT_EQ(Settings.Int(si::PlayControl), 5);
  const std::size_t beforePause = sink_.NoteOns().size();
  EXPECT_EQ(beforePause, 4u);
  ExpectNothingSounding();

  SimulatedTime::Now += 5000;
  PauseOrResume();
  EXPECT_EQ(sink_.NoteOnKeys(), (std::vector<int>{60, 62, 64, 65, 60, 62, 64, 65, 67}));
  const auto ons = sink_.NoteOns();
  // The paused time is skipped: the next note follows the pause point.
  EXPECT_NEAR(static_cast<double>(ons[4].time - ons[3].time), 5000.0 + 600.0, 3.0);
  EXPECT_NEAR(static_cast<double>(ons[5].time - ons[4].time), 600.0, 2.0);
}

// Paused on the second pass before the endings, the resume still knows the
// pass: the first ending is left out and the second played.
TEST_F(PlayerTest, PauseAndResumeKeepThePassOfTheEndings) {
  // Columns: |: 4, 1..5 at 5..9, | 10, 6 11, :| 12, 7 13, | 14.
  Line(0, "|: 1 2 3 4 5 | 6 :| 7 |");
  for (const auto& [from, to, route] : {std::tuple{11, 12, "1."}, std::tuple{13, 14, "2."}}) {
    Put(from, kSlotJumpMark, 0, kCodeJumpMark).CellText = route;
    Put(to, kSlotJumpMark, 0, kCodeJumpTarget).CellText = route;
  }
  // The first pass lasts nine quarters: the bar of five, then the bar of
  // the 6, silent for the rest of its metre before the repeat.
  At(9 * 600 + 100, [] { PauseOrResume(); });
  Play();
  ASSERT_EQ(Settings.Int(si::PlayControl), 5);
  ASSERT_EQ(sink_.NoteOns().size(), 7u) << "paused on the second pass's first note";
  PauseOrResume();
  EXPECT_EQ(sink_.NoteOnKeys(), (std::vector<int>{60, 62, 64, 65, 67, 69, 60, 62, 64, 65, 67, 71}));
}

TEST_F(PlayerTest, ReplayGoesBackToTheCheckpointWithWholeChords) {
  // The first step takes a checkpoint; the column after it is a chord.
  Note(4, 0, 1);
  Note(5, 0, 3);
  Note(5, 0, 5, 12, 17);
  Note(5, 0, 1, 12, 11);
  for (int c = 6; c < 12; ++c) Note(c, 0, 2);
  At(1500, [] { PauseOrResume(); });
  Play();
  ASSERT_EQ(Settings.Int(si::CheckpointCount), 1);
  const std::size_t beforeReplay = sink_.NoteOns().size();
  ReplayFromCheckpoint();
  PauseOrResume();
  const auto keys = sink_.NoteOnKeys();
  ASSERT_GE(keys.size(), beforeReplay + 3);
  std::vector<int> chord(keys.begin() + static_cast<long>(beforeReplay),
                         keys.begin() + static_cast<long>(beforeReplay) + 3);
  std::sort(chord.begin(), chord.end());
  EXPECT_EQ(chord, (std::vector<int>{60, 64, 67}));
}

TEST_F(PlayerTest, ReplayBeforeAnyCheckpointChangesNothing) {
  Line(0, "1 2 3 4");
  StartSimulation();
  Settings[si::PlaySession] = 1;
  Settings[si::PlayControl] = 5;
  PlayerVoices[1].VoiceColumn = 9;
  PlayerVoices[1].QueueDepth = 2;
  ReplayFromCheckpoint();
  EXPECT_EQ(PlayerVoices[1].VoiceColumn, 9);
  EXPECT_EQ(PlayerVoices[1].QueueDepth, 2);
  EXPECT_EQ(Settings.Int(si::ReplayRequest), 0);
}

TEST_F(PlayerTest, CursorFollowsNotesAndTurnsThePage) {
  MakeScore(1, 8);
  RowInfo.Clear();
  ScreenRowCount = 4;
  RebuildVisibleRowMap();
  Line(0, "1 2 | 3");
  Line(5, "4");
  std::vector<std::pair<int, int>> lines;  // (line, first shown row)
  std::vector<int> pages;
  PlayerWindow.SetCursorLineEnd = [&](int line, double) { lines.emplace_back(line, Settings.Int(si::FirstShownRow)); };
  PlayerWindow.ScrollPageTo = [&](int row) {
    pages.push_back(row);
    Settings[si::FirstShownRow] = static_cast<float>(row);
  };
  Play();
  // One line move per note, none for the bar column; row 5 lies below the
  // four shown rows, so the page turns to it first.
  EXPECT_EQ(lines, (std::vector<std::pair<int, int>>{{0, 0}, {0, 0}, {0, 0}, {0, 5}}));
  EXPECT_EQ(pages, (std::vector<int>{0, 5}));  // to the top at the start, then the turn

  lines.clear();
  pages.clear();
  Settings[si::FollowPlayback] = 1;
  Settings[si::FirstShownRow] = 0;
  PlayOrStop();
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(pages.empty());
}

// After a page turn every voice's line marks its first note on the new
// page, whichever voice turned it: with a system cut by the page's foot the
// turn comes from the second or the third voice of its system.
TEST_F(PlayerTest, AfterAPageTurnEveryVoicesLineMarksItsFirstNoteThere) {
  const int shownBefore = ScreenRowCount;
  for (const int shownRows : {6, 7, 8}) {
    SCOPED_TRACE(std::to_string(shownRows) + " rows shown");
    MakeScore(3, 6);
    RowInfo.Clear();
    ScreenRowCount = shownRows;
    RebuildVisibleRowMap();
    for (int row = 0; row < 18; ++row) Line(row, "1 2 3");
    using Move = std::pair<int, double>;  // the line and its right end
    // The line moves made since the last page turn.
    std::vector<std::vector<Move>> movesAfterTurn(1);
    std::vector<int> pages;
    PlayerWindow.SetCursorLineEnd = [&](int line, double x) { movesAfterTurn.back().push_back({line, x}); };
    PlayerWindow.ScrollPageTo = [&](int row) {
      pages.push_back(row);
      movesAfterTurn.emplace_back();
      Settings[si::FirstShownRow] = static_cast<float>(row);
    };
    Play();
    ASSERT_EQ(pages, (std::vector<int>{0, 6, 12}));
    for (std::size_t turn = 1; turn < pages.size(); ++turn) {
      const int first = pages[turn];
      SCOPED_TRACE("the turn to row " + std::to_string(first));
      const std::vector<Move>& moves = movesAfterTurn[turn + 1];
      ASSERT_GE(moves.size(), 3u);
      std::vector<Move> firstNotes(moves.begin(), moves.begin() + 3);
      std::sort(firstNotes.begin(), firstNotes.end());
      EXPECT_EQ(firstNotes, (std::vector<Move>{{0, ColumnToX(kFirstNote, first)},
                                               {1, ColumnToX(kFirstNote, first + 1)},
                                               {2, ColumnToX(kFirstNote, first + 2)}}));
    }
  }
  ScreenRowCount = shownBefore;
  RebuildVisibleRowMap();
}

// The stored score of version 3.1 with a percussion voice.
std::string OldPercussionScore() {
  return std::string(LOR_SOURCE_DIR) + "/tests/lornum/playback/fixtures/percussion_v31.mjp";
}

// What a save of the open score writes now.
std::string SavedBytes() {
  const test::TempFolder folder("lor_percussion_saved");
  const std::filesystem::path file = folder / "saved.mjp";
  std::string bytes;
  EXPECT_TRUE(SaveScoreFile(file.string()));
  EXPECT_TRUE(ReadWholeFile(file, bytes));
  return bytes;
}

// A stored score of version 3.1 with a percussion voice, whose set at the
// third bar changes the tempo (72 to 60), the metre (4/4 to 3/4) and which
// voice is the percussion one; the percussion voices keep the program 0
// that such scores bring. The same score saved again in the current
// version, and with a bass drum for the third bar's percussion voice. The
// exported file holds the notes the player plays, on their channels; a
// percussion voice whose program names no drum sounds its notes' own keys,
// General MIDI drums, and one whose program names a drum sounds the notes
// moved onto it. Playing changes nothing a save writes.
TEST_F(PlayerTest, AnOldPercussionScoreExportsWhatItPlaysAndPlayingChangesNoSavedValue) {
  const std::string stored = OldPercussionScore();
  const test::TempFolder folder("lor_percussion");
  const std::string resaved = (folder / "resaved.mjp").string();
  ASSERT_TRUE(LoadScoreFile(stored));
  ASSERT_TRUE(SaveScoreFile(resaved));
  constexpr int kDrums = 9, kBassDrum = 36;
  struct Case {
    const char* what;
    const std::string& file;
    int thirdBarProgram;  // of the voice that is percussion from the third bar
    std::vector<int> drumKeys;  // the note-ons on the percussion channel
  };
  const std::vector<int> own = {69, 69, 69, 69, 69, 69, 69, 69, 60, 60, 60};
  const std::vector<int> bassDrum = {69, 69, 69, 69, 69, 69, 69, 69, kBassDrum, kBassDrum, kBassDrum};
  const Case cases[] = {
      {"as stored in version 3.1", stored, 0, own},
      {"saved again", resaved, 0, own},
      {"with a bass drum from the third bar", stored, kBassDrum, bassDrum},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(LoadScoreFile(c.file));
    SettingsSet[2].SetProgram[2] = c.thirdBarProgram;
    // As the page drawn after loading numbers them.
    NumberBars();
    const std::string before = SavedBytes();

    // Each channel's keys in the order they sound.
    std::map<int, std::vector<int>> exported, played;
    const test::ReadFile file = test::SmfParser(MidiFileBytes()).Parse();
    std::vector<test::ReadEvent> events;
    for (const auto& track : file.Tracks) events.insert(events.end(), track.begin(), track.end());
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.Tick < b.Tick; });
    for (const test::ReadEvent& e : events)
      if (e.Kind() == 0x90 && e.Bytes.size() == 3 && e.Bytes[2] > 0) exported[e.Channel()].push_back(e.Bytes[1]);
    sink_.messages.clear();
    Play();
    for (const SentMessage& m : sink_.NoteOns()) played[m.Channel()].push_back(m.data1);

    EXPECT_EQ(exported, played);
    EXPECT_EQ(played[kDrums], c.drumKeys);
    EXPECT_EQ(SavedBytes(), before) << "playing changed what a save writes";
  }
}

// Paused in the third bar of the same score, the score's own values stand
// (a save then writes what it wrote before the play); the resume goes on
// in the third bar's tempo.
TEST_F(PlayerTest, APauseLeavesTheScoresValuesAndTheResumeGoesOnInTheBarsTempo) {
  ASSERT_TRUE(LoadScoreFile(OldPercussionScore()));
  NumberBars();
  const std::string before = SavedBytes();
  // Eight quarters at 72 a minute, then the third bar's first note.
  At(8 * 60000 / 72 + 200, [] { PauseOrResume(); });
  Play();
  ASSERT_EQ(Settings.Int(si::PlayControl), 5);
  EXPECT_EQ(Settings.Int(si::Tempo), 72);
  EXPECT_EQ(SavedBytes(), before) << "a save while paused writes the score's own values";

  SimulatedTime::Now += 5000;
  PauseOrResume();
  std::vector<std::uint32_t> melody;
  for (const SentMessage& m : sink_.NoteOns())
    if (m.Channel() == 0) melody.push_back(m.time);
  ASSERT_EQ(melody.size(), 11u);
  EXPECT_NEAR(static_cast<double>(melody[10] - melody[9]), 60000.0 / 60, 3.0) << "the third bar's tempo";
  EXPECT_EQ(SavedBytes(), before);
}

TEST(PlayClockTest, SpeedZeroHoldsTheClockWithoutJumps) {
  SetPlayTimeSource(&SimulatedTime::Read);
  ResetPlayClock();
  SimulatedTime::Now = 1000;
  PlaySpeed = 4;
  auto read = [] { return LastClock = PlayClock(); };
  const double start = read();
  SimulatedTime::Now = 2000;
  PlaySpeed = 0;
  const double stopped = read();
  EXPECT_NEAR(stopped - start, 1000.0, 1.0);
  SimulatedTime::Now = 5000;
  EXPECT_NEAR(read(), stopped, 1.0);
  PlaySpeed = 8;
  EXPECT_NEAR(read(), stopped, 1.0);
  SimulatedTime::Now = 5100;
  EXPECT_NEAR(read(), stopped + 200.0, 1.0);
  SetPlayTimeSource(nullptr);
  PlaySpeed = 4;
}

// The melody that Lorstaff's tests play from a staff score, written here
// as a staff voice of a Lornum score: the same events.
class StaffVoicePlayerTest : public StaffPlaybackTest {};

TEST_F(StaffVoicePlayerTest, ReferenceMelodyPlaysAsInLorstaff) {
  MakeStaffScore(1, 1);
  WriteReferenceMelody(*this, 0);
  StartSimulation();
  PlayOrStop();
  ExpectNotes(sink_, ReferenceMelodyNotes(), 1.0);
}

}  // namespace
}  // namespace lor::test
