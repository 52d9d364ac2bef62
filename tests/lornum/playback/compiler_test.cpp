// The performance compiler: keys, lengths, velocities and ties written into
// the cells.
#include "playback/JumpTable.h"
#include "playback/PerformanceCompiler.h"
#include "playback/PerformanceSettings.h"
#include "playback/VoiceCompiler.h"
#include "tests/playback/PlaybackFixture.h"
#include "tests/playback/StaffAccidentalTable.h"

#include <gtest/gtest.h>

namespace lor::test {
namespace {

class CompilerTest : public PlaybackTest {
 protected:
  const ScoreCell& At(int column, int row = 0, int slot = 23) { return ScoreGrid.Get(column, slot, row); }
};

struct LengthCase {
  const char* name;
  int tempo;
  std::uint8_t valueCode;
  std::function<void(CompilerTest&, ScoreCell&)> setUp;
  double play;
  int sound;
};

TEST_F(CompilerTest, LengthsOfSingleNotes) {
  const std::vector<LengthCase> cases = {
      {"quarter", 100, 12, nullptr, 600, 525},
      {"triplet eighth", 120, 24,
       [](CompilerTest&, ScoreCell& c) {
         c.CellText = "357头";
         c.TupletNumber = 3;
       },
       250.0 * 2 / 3, 146},
      {"duplet quarter", 100, 12,
       [](CompilerTest&, ScoreCell& c) {
         c.CellText = "357头";
         c.TupletNumber = 2;
       },
       900, 788},
      // A tuplet number outside 2..7 must not silence the note.
      {"tuplet number 9", 100, 12,
       [](CompilerTest&, ScoreCell& c) {
         c.CellText = "357头";
         c.TupletNumber = 9;
       },
       600, 525},
      {"fermata", 100, 12, [](CompilerTest& t, ScoreCell&) { t.Put(kFirstNote, 10, 0, 141); }, 900, 788},
      {"staccato", 100, 12, [](CompilerTest& t, ScoreCell&) { t.Put(kFirstNote, 10, 0, 103); }, 600, 225},
      {"staccato inside a slur", 100, 12,
       [](CompilerTest& t, ScoreCell& c) {
         c.CellText = "圆滑头";
         t.Put(kFirstNote, 10, 0, 103);
       },
       600, 225},
      {"slur", 100, 12, [](CompilerTest&, ScoreCell& c) { c.CellText = "圆滑头"; }, 600, 600},
      {"dot cell", 100, 12, [](CompilerTest& t, ScoreCell&) { t.Put(kFirstNote + 1, 23, 0, 7); }, 900, 788},
      {"two dot cells", 100, 12,
       [](CompilerTest& t, ScoreCell&) {
         t.Put(kFirstNote + 1, 23, 0, 7);
         t.Put(kFirstNote + 2, 23, 0, 7);
       },
       1050, 919},
  };
  for (const LengthCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeScore(1, 1);
    SettingsSet[0].SetTempo = c.tempo;
    ScoreCell& note = Note(kFirstNote, 0, 1, c.valueCode);
    if (c.setUp) c.setUp(*this, note);
    CompileScore();
    EXPECT_NEAR(At(kFirstNote).PlayLength, c.play, 0.01);
    EXPECT_EQ(At(kFirstNote).SoundLength, c.sound);
  }
}

TEST_F(CompilerTest, ClosedTieSoundsOnceForTheWholeLength) {
  Note(4, 0, 1).CellText = "延音头";
  Note(5, 0, 1);
  Note(6, 0, 1).CellText = "延音尾";
  Note(7, 0, 2);
  CompileScore();
  EXPECT_FLOAT_EQ(At(4).PlayLength, 1800);
  EXPECT_EQ(At(4).SoundLength, 3 * 525);
  EXPECT_GT(At(4).Velocity, 0);
  for (int c : {5, 6}) {
    EXPECT_EQ(At(c).PlayLength, 0);
    EXPECT_EQ(At(c).SoundLength, 0);
    EXPECT_EQ(At(c).Velocity, 0);
  }
  EXPECT_FLOAT_EQ(At(7).PlayLength, 600);
}

TEST_F(CompilerTest, TieWithoutTailBindsOnlyTheNextNote) {
  Note(4, 0, 1).CellText = "延音头";
  Note(5, 0, 1);
  Note(6, 0, 1);
  Note(7, 0, 1);
  CompileScore();
  EXPECT_FLOAT_EQ(At(4).PlayLength, 1200);
  EXPECT_EQ(At(4).SoundLength, 2 * 525);
  EXPECT_EQ(At(5).PlayLength, 0);
  for (int c : {6, 7}) {
    EXPECT_FLOAT_EQ(At(c).PlayLength, 600);
    EXPECT_EQ(At(c).SoundLength, 525);
    EXPECT_GT(At(c).Velocity, 0);
  }
}

// A tie joins notes of one pitch: where the note after a head has another
// (its tail note was erased, or deleted with its bar), each sounds itself.
TEST_F(CompilerTest, ATieWithoutTailLeavesANextNoteOfAnotherPitchAlone) {
  Note(4, 0, 1).CellText = "延音头";
  Note(5, 0, 2);
  Note(6, 0, 1);
  CompileScore();
  for (int c : {4, 5, 6}) {
    EXPECT_FLOAT_EQ(At(c).PlayLength, 600) << "column " << c;
    EXPECT_GT(At(c).Velocity, 0) << "column " << c;
  }
}

TEST_F(CompilerTest, LongTiesKeepSoundLengthInItsField) {
  SettingsSet[0].SetTempo = 10;
  Note(4, 0, 1, 3).CellText = "延音头";
  Note(5, 0, 1, 3);
  Note(6, 0, 1, 3).CellText = "延音尾";
  CompileScore();
  EXPECT_FLOAT_EQ(At(4).PlayLength, 3 * 24000);
  EXPECT_EQ(At(4).SoundLength, 32767);
}

TEST_F(CompilerTest, NumberedPitches) {
  struct Case {
    const char* name;
    std::function<void(CompilerTest&)> setUp;
    std::vector<int> keys;
  };
  const std::vector<Case> cases = {
      {"scale in C", nullptr, {60, 62, 64, 65}},
      {"1=G", [](CompilerTest& t) { t.Put(3, 23, 0, 19).DegreeBit = 7 + 2; }, {67, 69, 71, 72}},
      {"octave base 1",
       [](CompilerTest&) {
         SettingsSet[0].SetOctaveBase = 1;
         SettingsSet[0].SetProgram[20] = 1;
       },
       {72, 74, 76, 77}},
      {"octave mark above the second note", [](CompilerTest& t) { t.Put(5, 22, 0, 60); }, {60, 74, 64, 65}},
      {"one-note transposition", [](CompilerTest& t) { t.Put(5, 10, 0, 135); }, {60, 74, 64, 65}},
      {"high octave base stays in range",
       [](CompilerTest&) {
         SettingsSet[0].SetOctaveBase = 6;
         SettingsSet[0].SetProgram[20] = 6;
       },
       {127, 127, 127, 127}},
      {"low octave base stays in range",
       [](CompilerTest&) {
         SettingsSet[0].SetOctaveBase = -6;
         SettingsSet[0].SetProgram[20] = -6;
       },
       {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeScore(1, 1);
    Line(0, "1 2 3 4");
    if (c.setUp) c.setUp(*this);
    CompileScore();
    std::vector<int> keys;
    for (int col = kFirstNote; col < kFirstNote + 4; ++col) keys.push_back(At(col).MidiKey);
    EXPECT_EQ(keys, c.keys);
  }
}

TEST_F(CompilerTest, SharpSignActsOnTheSamePitchUntilTheBarLine) {
  Put(4, 23, 0, 8);
  Note(5, 0, 1);
  Note(6, 0, 1);
  Note(7, 0, 1);
  Put(7, 22, 0, 60);  // an octave higher: another pitch
  Put(8, kSlotBarLine, 0, 4);
  Note(9, 0, 1);
  CompileScore();
  EXPECT_EQ(At(5).MidiKey, 61);
  EXPECT_EQ(At(6).MidiKey, 61);
  EXPECT_EQ(At(7).MidiKey, 72);
  EXPECT_EQ(At(9).MidiKey, 60);
}

TEST_F(CompilerTest, PitchesDoNotDependOnEarlierCompiles) {
  auto scoreWithAccidentalNote = [this] {
    MakeScore(1, 1);
    Note(4, 0, 1).AccidentalCode = 1;
  };
  scoreWithAccidentalNote();
  CompileScore();
  const int before = At(4).MidiKey;

  // Another score whose sharp sign stands in front of the same pitch.
  MakeScore(1, 1);
  Put(4, 23, 0, 8);
  Note(5, 0, 1);
  CompileScore();
  ASSERT_EQ(At(5).MidiKey, 61);

  scoreWithAccidentalNote();
  CompileScore();
  EXPECT_EQ(At(4).MidiKey, before);
}

TEST_F(CompilerTest, BeatAccentsFollowTheBeatsAndThePickup) {
  // Accent k = 10 (k + 1); volume 120 makes the velocity equal to it.
  auto accents = [] {
    for (int k = 0; k < SettingsSetEntry::kVoices; ++k) SettingsSet[0].SetBeatAccent[k] = 10 * (k + 1);
  };
  auto velocities = [this](int from, int to) {
    std::vector<int> v;
    for (int c = from; c <= to; ++c)
      if (At(c).SymbolCode == -1) v.push_back(At(c).Velocity);
    return v;
  };

  accents();
  Line(0, "1 2 3 4 | 5 6 7 1 |");
  CompileScore();
  // A complete first bar is no pickup: it starts on the first beat's accent.
  EXPECT_EQ(velocities(4, 8), (std::vector<int>{10, 20, 30, 40}));
  EXPECT_EQ(velocities(9, 13), (std::vector<int>{10, 20, 30, 40}));

  MakeScore(1, 1);
  accents();
  Line(0, "5 | 1 2 3 4 |");
  CompileScore();
  EXPECT_EQ(velocities(4, 5), (std::vector<int>{40}));
  EXPECT_EQ(velocities(6, 10), (std::vector<int>{10, 20, 30, 40}));
}

// The duration check's marks: a bar whose notes do not fill the metre is
// marked, a full bar and a bar not written yet are not.
TEST_F(CompilerTest, OnlyAWrittenBarOfTheWrongLengthIsMarked) {
  Line(0, "| 1 2 3 4 | 1 2 3 | |");
  CompileScore();
  EXPECT_EQ(ScoreGrid.Get(9, kSlotBarLine, 0).Velocity, 0) << "full";
  EXPECT_EQ(ScoreGrid.Get(13, kSlotBarLine, 0).Velocity, 1) << "three beats of four";
  EXPECT_EQ(ScoreGrid.Get(14, kSlotBarLine, 0).Velocity, 0) << "empty";
}

// A bar holding more than the metre is marked, the piece's first bar too,
// whose beats the check counts from a pickup's start, and a bar of exactly
// two bars' notes; the first bar was never marked. A short first bar is a
// pickup and stays unmarked.
TEST_F(CompilerTest, AnOverFullBarIsMarkedTheFirstOneToo) {
  struct Case {
    const char* line;
    std::vector<int> marks;  // the marks of the bar lines, left to right
  };
  const Case cases[] = {
      {"1 2 3 4 5 | 1 2 3 4 |", {1, 0}},
      {"1 2 3 4 5 6 7 1 | 1 2 3 4 |", {1, 0}},
      {"1 2 | 1 2 3 4 |", {0, 0}},
      {"1 2 3 4 | 1 2 3 4 5 6 7 1 | 1 2 3 4 |", {0, 1, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.line);
    MakeScore(1, 1);
    Line(0, k.line);
    CompileScore();
    std::vector<int> marks;
    for (int c = FirstNoteColumn; c < ColumnCount; ++c)
      if (ScoreGrid.Get(c, kSlotBarLine, 0).SymbolCode != 0) marks.push_back(ScoreGrid.Get(c, kSlotBarLine, 0).Velocity);
    EXPECT_EQ(marks, k.marks);
  }
}

TEST_F(CompilerTest, RestsAreSilentAndChordsShareTheirBeat) {
  for (int k = 0; k < SettingsSetEntry::kVoices; ++k) SettingsSet[0].SetBeatAccent[k] = 10 * (k + 1);
  Line(0, "| 0 1");
  Note(6, 0, 3, 12, 17);  // a chord note above the second note
  CompileScore();
  EXPECT_EQ(At(5).Velocity, 0);
  EXPECT_FLOAT_EQ(At(5).PlayLength, 600);
  EXPECT_EQ(At(6).Velocity, 20);
  EXPECT_EQ(ScoreGrid.Get(6, 17, 0).Velocity, 20);
}

TEST_F(CompilerTest, RepeatEndAndStartKeepsTheBarNumber) {
  Line(0, "|: 1 :|: 2 :| 3");
  ScoreGrid.At(6, kSlotBarLine, 0).PlayLength = 2;  // bar numbering's doing
  CompileScore();
  const ScoreCell& both = ScoreGrid.Get(6, kSlotBarLine, 0);
  EXPECT_FLOAT_EQ(both.PlayLength, 2);
  EXPECT_EQ(RepeatStartOfEnd(1, both.Velocity), 1);
  // The following repeat end closes the start half of the 249 bar.
  EXPECT_EQ(ScoreGrid.Get(8, kSlotBarLine, 0).DegreeBit, both.TupletNumber);
}

TEST_F(CompilerTest, StaffVoiceNotes) {
  VoiceNotation.fill(0);  // drawn as a staff, treble clef, no key
  auto staffNote = [this](int column, std::uint8_t valueCode, int voiceMode) -> ScoreCell& {
    ScoreCell& c = Put(column, 23, 0, kCodeStaffNote);
    c.ValueCode = valueCode;
    c.VoiceMode = static_cast<std::uint8_t>(voiceMode);
    return c;
  };
  staffNote(4, 12, 2);  // upper melody
  staffNote(5, 12, 1);  // lower melody, played too
  staffNote(6, 12, 5);  // both melodies
  staffNote(7, 12, 3);  // a grace note: not played
  Put(8, kSlotBarLine, 0, 4);
  staffNote(9, 3, 0).NoteKind() = 2;  // whole rest
  CompileScore();
  EXPECT_EQ(At(4).MidiKey, 71);
  EXPECT_FLOAT_EQ(At(4).PlayLength, 600);
  EXPECT_EQ(At(5).MidiKey, 71);
  EXPECT_FLOAT_EQ(At(5).PlayLength, 600);
  EXPECT_FLOAT_EQ(At(6).PlayLength, 600);
  EXPECT_EQ(At(7).PlayLength, 0);
  EXPECT_FLOAT_EQ(At(9).PlayLength, 2400);
  EXPECT_EQ(At(9).Velocity, 0);
}

TEST_F(CompilerTest, StaffVoiceAccidentalsPlayAsWrittenInEveryKey) {
  for (const StaffAccidentalBar& bar : StaffAccidentalBars()) {
    SCOPED_TRACE(bar.what);
    MakeScore(1, 1);
    VoiceNotation.fill(0);  // drawn as a staff
    const std::vector<int> columns = WriteStaffAccidentalBar(*this, bar);
    CompileScore();
    std::vector<int> keys;
    for (const int column : columns) keys.push_back(At(column, 0, bar.slot).MidiKey);
    EXPECT_EQ(keys, bar.keys);
  }
}

TEST_F(CompilerTest, FillRestsWritesOnlyIntoEmptyBarsThatMusicFollows) {
  Line(0, "| 1 2 3 4 | |");     // the bar at column 10 has no room of its own
  Put(13, kSlotBarLine, 0, 4);  // an empty bar with two free columns
  Note(14, 0, 5);
  Put(15, kSlotBarLine, 0, 4);
  Put(19, kSlotBarLine, 0, 4);  // empty, but after the last note
  FillRestsFlag = 1;
  CompileScore();
  FillRestsFlag = 0;
  const ScoreCell& rest = ScoreGrid.Get(11, 23, 0);
  EXPECT_EQ(rest.SymbolCode, kCodeStaffNote);
  EXPECT_EQ(rest.NoteKind(), 2);
  EXPECT_EQ(rest.ValueCode, 3);
  EXPECT_EQ(ScoreGrid.Get(11, kSlotOccupancy, 0).SymbolCode, 1);
  EXPECT_EQ(ScoreGrid.Get(17, 23, 0).SymbolCode, 0) << "no rest after the end of the music";
  // Notes and head columns before a bar line are never overwritten.
  EXPECT_EQ(ScoreGrid.Get(8, 23, 0).SymbolCode, -1);
  EXPECT_EQ(ScoreGrid.Get(2, 23, 0).SymbolCode, 0);
}

TEST(ChannelMapTest, PercussionVoiceTakesChannelNine) {
  struct Case {
    int voices;
    int drum;
    std::vector<int> channels;  // of voices 0..15
  };
  const std::vector<Case> cases = {
      {16, 3, {0, 1, 2, 9, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}},
      {16, 12, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 9, 13, 14, 15}},
      {16, 9, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {8, 3, {0, 1, 2, 9, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      // No melodic voice plays on the percussion channel.
      {10, -1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 10, 11, 12, 13, 14, 15}},
      {16, -1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drum);
    Settings = SettingsArray{};
    Settings[si::VoiceCount] = static_cast<float>(c.voices);
    if (c.drum >= 0) Settings[si::VoiceIsDrum + c.drum] = 1;
    std::vector<int> channels;
    for (int v = 0; v < 16; ++v) channels.push_back(VoiceChannel(v));
    EXPECT_EQ(channels, c.channels);
  }
}

}  // namespace
}  // namespace lor::test
