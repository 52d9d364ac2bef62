// Lorstaff's performance compiler: the keys, lengths and velocities it
// writes into staff notes and into the numbered lines of a staff score.
#include <string>
#include <vector>

#include "core/CellOps.h"
#include "core/Initialisation.h"
#include "core/Undo.h"
#include "core/ScoreTables.h"
#include "midi/ExportCompiler.h"
#include "playback/CompilerState.h"
#include "playback/PerformanceCompiler.h"
#include "playback/PerformanceSettings.h"
#include "playback/VoiceCompiler.h"
#include "tests/playback/StaffAccidentalTable.h"
#include "tests/playback/StaffScoreBuilder.h"

#include <gtest/gtest.h>

namespace lor::test {
namespace {

constexpr int kCol = PlaybackTest::kFirstNote;

class StaffCompilerTest : public StaffPlaybackTest {
 public:
  void SetUp() override { MakeStaffScore(1, 1); }
  int KeyAt(int column, int slot, int row = 0) { return ScoreGrid.Get(column, slot, row).MidiKey; }
};

TEST_F(StaffCompilerTest, StaffNoteKeys) {
  struct Case {
    const char* what;
    int clef, key, slot, accidental, before;  // before: a code in the column before the note (0 none)
    int expected;
  };
  const std::vector<Case> cases = {
      {"treble middle line", 0, 0, 23, 0, 0, 71},
      {"treble C4", 0, 0, kC4, 0, 0, 60},
      {"F sharp from the key", 0, 1, kF4, 0, 0, 66},
      {"B flat from the key", 0, -1, kB4, 0, 0, 70},
      {"own sharp", 0, 0, kC4, 1, 0, 61},
      {"own double flat", 0, 0, kE4, -2, 0, 62},
      {"one-note octave up", 0, 0, kC4, 0, 135, 72},
      {"one-note octave down", 0, 0, kC4, 0, 137, 48},
      // An octave line ("8va" over the staff) raises the notes under it.
      {"octave line above", 0, 0, kC4, 0, 129, 72},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeStaffScore(1, 1, c.clef, c.key);
    if (c.before != 0) Put(kCol, 10, 0, static_cast<std::int16_t>(c.before));
    StaffNote(kCol + 1, 0, c.slot).AccidentalCode = static_cast<std::int16_t>(c.accidental);
    CompileScore();
    EXPECT_EQ(KeyAt(kCol + 1, c.slot), c.expected);
  }
}

TEST_F(StaffCompilerTest, AccidentalsLastTheBarAndTheOctaveMarkOneNote) {
  Put(kCol, 10, 0, 135);
  StaffNote(kCol + 1, 0, kF4).AccidentalCode = 1;
  StaffNote(kCol + 2, 0, kF4);
  Bar(kCol + 3, 0, 4, 2);
  StaffNote(kCol + 4, 0, kF4);
  CompileScore();
  EXPECT_EQ(KeyAt(kCol + 1, kF4), 78);
  EXPECT_EQ(KeyAt(kCol + 2, kF4), 66) << "the sharp holds, the octave does not";
  EXPECT_EQ(KeyAt(kCol + 4, kF4), 65) << "the bar line ends the sharp";
}

TEST_F(StaffCompilerTest, WrittenAccidentalsPlayAsWrittenInEveryKey) {
  for (const StaffAccidentalBar& bar : StaffAccidentalBars()) {
    SCOPED_TRACE(bar.what);
    MakeStaffScore(1, 1);
    const std::vector<int> columns = WriteStaffAccidentalBar(*this, bar);
    CompileScore();
    std::vector<int> keys;
    for (const int column : columns) keys.push_back(KeyAt(column, bar.slot));
    EXPECT_EQ(keys, bar.keys);
  }
}

TEST_F(StaffCompilerTest, PercussionVoiceTakesItsDrumKeys) {
  SettingsSet[0].SetIsDrum[0] = 1;
  SettingsSet[0].DrumKey(kE4, 0) = 38;
  Put(kCol, 10, 0, 135);
  StaffNote(kCol + 1, 0, kE4);
  StaffNote(kCol + 2, 0, kE4);
  CompileScore();
  EXPECT_EQ(KeyAt(kCol + 1, kE4), 50);
  EXPECT_EQ(KeyAt(kCol + 2, kE4), 38);
}

TEST_F(StaffCompilerTest, KeysStayInMidiRange) {
  SettingsSet[0].SetOctaveBase = 6;
  Put(kCol, 10, 0, 135);
  StaffNote(kCol + 1, 0, 0).AccidentalCode = 2;
  CompileScore();
  EXPECT_EQ(KeyAt(kCol + 1, 0), 127);
  MakeStaffScore(1, 1);
  SettingsSet[0].SetOctaveBase = -9;
  StaffNote(kCol, 0, 44).AccidentalCode = -2;
  CompileScore();
  EXPECT_EQ(KeyAt(kCol, 44), 0);
}

// Numbered notes written on a staff score: beat-group codes 1..3 play too,
// a byte without a degree takes the line's step, a drum voice keeps the
// degree's key without the key's offset.
TEST_F(StaffCompilerTest, NumberedNotesOnAStaffScore) {
  struct Case {
    const char* what;
    std::int16_t code;
    std::uint8_t degreeBit;
    int slot;
    bool drum;
    int expected;
  };
  const std::vector<Case> cases = {
      {"do", -1, 1, 23, false, 60},
      {"sol, first of a beat group", 1, 16, 23, false, 67},
      {"si, inner note of a group", 3, 64, 23, false, 71},
      {"re, last of a group", 2, 2, 17, false, 62},
      {"no degree: the line's step", -1, 0, 23, false, 59 + 2 * 2},
      {"drum voice, key offset left out", -1, 1, 23, true, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeStaffScore(1, 1);
    // Key cell of G: an offset of 7 semitones for numbered notes.
    ScoreGrid.At(FirstColumn, kHeadCellSlot, 0).NoteKind() = 9;
    SettingsSet[0].SetIsDrum[0] = c.drum ? 1 : 0;
    ScoreCell& n = Put(kCol, c.slot, 0, c.code);
    n.DegreeBit = c.degreeBit;
    n.ValueCode = kQuarter;
    CompileScore();
    const int offset = c.drum ? 0 : 7;
    EXPECT_EQ(KeyAt(kCol, c.slot), c.expected + offset);
    EXPECT_EQ(ScoreGrid.Get(kCol, c.slot, 0).PlayLength, 600.0f);
  }
}

// A sign in a bar remembers the key written after it; a new compile starts
// without what an earlier one remembered.
TEST_F(StaffCompilerTest, SignMemoryStartsAfreshWithEveryCompile) {
  auto numbered = [&](int column, int degree) {
    ScoreCell& n = Put(column, 23, 0, -1);
    n.DegreeBit = DegreeBitOf(degree);
    n.ValueCode = kQuarter;
  };
  ScoreGrid.At(FirstColumn, kHeadCellSlot, 0).NoteKind() = 2;  // key of C
  Put(kCol, 23, 0, 8);
  numbered(kCol + 1, 4);
  CompileScore();
  ASSERT_EQ(KeyAt(kCol + 1, 23), 66);

  MakeStaffScore(1, 1);
  ScoreGrid.At(FirstColumn, kHeadCellSlot, 0).NoteKind() = 2;
  Put(kCol, 23, 0, 8);
  numbered(kCol + 2, 4);  // not right after the sign
  CompileScore();
  EXPECT_EQ(KeyAt(kCol + 2, 23), 65);
}

TEST_F(StaffCompilerTest, TieWithoutTailJoinsOnlyTheNextNote) {
  AddArc(StaffNote(kCol, 0, kG4), kTieHead, 1);
  for (int c = kCol + 1; c <= kCol + 4; ++c) StaffNote(c, 0, kG4);
  CompileScore();
  EXPECT_EQ(ScoreGrid.Get(kCol, kG4, 0).PlayLength, 1200.0f);
  EXPECT_EQ(ScoreGrid.Get(kCol, kG4, 0).SoundLength, 1050);
  EXPECT_EQ(ScoreGrid.Get(kCol + 1, kG4, 0).Velocity, 0);
  for (int c = kCol + 2; c <= kCol + 4; ++c) {
    EXPECT_EQ(ScoreGrid.Get(c, kG4, 0).PlayLength, 600.0f) << "column " << c;
    EXPECT_EQ(ScoreGrid.Get(c, kG4, 0).SoundLength, 525) << "column " << c;
    EXPECT_GT(ScoreGrid.Get(c, kG4, 0).Velocity, 0) << "column " << c;
  }
}

// A head whose tail was taken away (erased, or deleted with its bar) binds
// no later note of its pitch once a note of another pitch has followed it:
// each of them sounds for itself.
TEST_F(StaffCompilerTest, ATieHeadWithoutItsTailLeavesALaterNoteOfItsPitchAlone) {
  AddArc(StaffNote(kCol, 0, kG4), kTieHead, 1);
  StaffNote(kCol + 1, 0, kA4);
  StaffNote(kCol + 2, 0, kG4);
  CompileScore();
  for (int c = kCol; c <= kCol + 2; ++c) {
    const int slot = c == kCol + 1 ? kA4 : kG4;
    EXPECT_EQ(ScoreGrid.Get(c, slot, 0).PlayLength, 600.0f) << "column " << c;
    EXPECT_GT(ScoreGrid.Get(c, slot, 0).Velocity, 0) << "column " << c;
  }
}

TEST_F(StaffCompilerTest, ANewTieHeadEndsAnOpenTieAtItsNextNote) {
  AddArc(StaffNote(kCol, 0, kG4), kTieHead, 1);
  for (int c = kCol + 1; c <= kCol + 3; ++c) StaffNote(c, 0, kG4);
  AddArc(StaffNote(kCol + 4, 0, kG4), kTieHead, 2);
  AddArc(StaffNote(kCol + 5, 0, kG4), kTieTail, 2);
  CompileScore();
  EXPECT_EQ(ScoreGrid.Get(kCol, kG4, 0).PlayLength, 1200.0f);
  EXPECT_EQ(ScoreGrid.Get(kCol + 2, kG4, 0).PlayLength, 600.0f);
  EXPECT_EQ(ScoreGrid.Get(kCol + 3, kG4, 0).PlayLength, 600.0f);
  EXPECT_EQ(ScoreGrid.Get(kCol + 4, kG4, 0).PlayLength, 1200.0f);
  EXPECT_EQ(ScoreGrid.Get(kCol + 5, kG4, 0).PlayLength, 0.0f);
}

// A chord tied from the bass staff of one system into the next, whose staff
// takes the treble clef (or the other way round), in A-flat major: a tail
// standing on the notes its own staff reads for the head (F, A-flat and
// D-flat, written an octave down under an octave line on the bass staff)
// is held as part of the head, in the player and in the export alike,
// though one tail stands on another note's head slot, and also where the
// chord was tied on to another before the system ended; a tail left on the
// head's slots names other notes there, and sounds them itself.
TEST_F(StaffCompilerTest, AChordTiedIntoASystemOfTheOtherClefIsHeldWhereItsTailReadsTheSameNotes) {
  struct Note {
    int head, mark, tail;  // slots; the head's octave mark above it (0 none)
    int key;               // what the tail reads
  };
  struct Case {
    const char* what;
    int headClef, tailClef;
    std::vector<Note> notes;
    int links;  // the chords the head is tied on to on its own row
    bool held;
  };
  const std::vector<Note> underALine = {{16, 14, 21, 73}, {19, 17, 24, 68}, {21, 20, 26, 65}};
  const std::vector<Case> cases = {
      {"bass under an octave line into treble", 2, 0, underALine, 0, true},
      {"bass under an octave line, tied on once, into treble", 2, 0, underALine, 1, true},
      {"treble into bass", 0, 2, {{28, 0, 16, 61}, {31, 0, 19, 56}, {33, 0, 21, 53}}, 0, true},
      {"bass into treble on the head's slots", 2, 0, {{16, 0, 16, 82}, {19, 0, 19, 77}, {21, 0, 21, 73}}, 0, false},
  };
  for (const Case& c : cases) {
    for (const bool exported : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (exported ? ", exported" : ", played"));
      MakeStaffScore(1, 2, c.headClef, -4);
      ScoreGrid.At(FirstColumn, kHeadCellSlot, 1).NoteKind() = static_cast<std::uint8_t>(c.tailClef);
      int pair = 0;
      for (const Note& n : c.notes) {
        for (int link = 0; link <= c.links; ++link) {
          ScoreCell& chord = StaffNote(kCol + link, 0, n.head);
          if (link > 0) AddArc(chord, kTieTail, pair);
          AddArc(chord, kTieHead, ++pair);
          if (n.mark != 0) Put(kCol + link, n.mark, 0, kCodeOctaveDownMark);
        }
        AddArc(StaffNote(kCol, 1, n.tail), kTieTail, pair);
      }
      StaffNote(kCol + 1, 1, 23);  // a quarter on its own
      exported ? CompileScoreForExport() : CompileScore();
      const float quarter = ScoreGrid.Get(kCol + 1, 23, 1).PlayLength;
      for (const Note& n : c.notes) {
        SCOPED_TRACE("tail slot " + std::to_string(n.tail));
        const ScoreCell& head = ScoreGrid.Get(kCol, n.head, 0);
        const ScoreCell& tail = ScoreGrid.Get(kCol, n.tail, 1);
        EXPECT_EQ(tail.MidiKey, n.key);
        EXPECT_EQ(head.PlayLength, static_cast<float>(c.held ? 2 + c.links : 1) * quarter);
        EXPECT_EQ(tail.Velocity == 0, c.held);
        if (c.held) {
          EXPECT_EQ(head.MidiKey, n.key);
        }
      }
    }
  }
}

// Lengths and velocities with the usual settings: tempo 100, accents 120,
// 100, 110, 90, volume 110.
TEST_F(StaffCompilerTest, LengthsAndVelocities) {
  struct Case {
    const char* what;
    std::uint8_t value;
    int dots;
    std::int16_t mark;  // a one-note mark before the note (0 none)
    float play;
    int sound, velocity;
  };
  const std::vector<Case> cases = {
      {"quarter", kQuarter, 0, 0, 600, 525, 110},
      {"dotted quarter", kQuarter, 1, 0, 900, 788, 110},
      {"fermata", kQuarter, 0, 141, 900, 788, 110},
      {"staccato", kQuarter, 0, 103, 600, 225, 110},
      {"full length", kQuarter, 0, 105, 600, 600, 110},
      {"accent", kQuarter, 0, 100, 600, 525, 121},
      {"whole rest fills the bar", kWhole, 0, 0, 2400, 2100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeStaffScore(1, 1);
    const int accents[] = {120, 100, 110, 90};
    for (int i = 0; i < 4; ++i) SettingsSet[0].SetBeatAccent[i] = accents[i];
    SettingsSet[0].SetVolume[0] = 110;
    if (c.mark != 0) Put(kCol, 10, 0, c.mark);
    ScoreCell& n = c.velocity == 0 ? StaffRest(kCol, 0, c.value) : StaffNote(kCol, 0, kC4, c.value);
    n.DotCount = static_cast<std::uint8_t>(c.dots);
    StaffNote(kCol + 1, 0, kD4);
    CompileScore();
    const int slot = c.velocity == 0 ? 23 : kC4;
    EXPECT_FLOAT_EQ(ScoreGrid.Get(kCol, slot, 0).PlayLength, c.play);
    EXPECT_EQ(ScoreGrid.Get(kCol, slot, 0).SoundLength, c.sound);
    EXPECT_EQ(ScoreGrid.Get(kCol, slot, 0).Velocity, c.velocity);
  }
}

TEST_F(StaffCompilerTest, PickupNotesFallOnTheLastBeats) {
  for (int i = 0; i < 4; ++i) SettingsSet[0].SetBeatAccent[i] = 60 + 10 * i;
  StaffNote(kCol, 0, kC4);
  Bar(kCol + 1, 0, 4, 2);
  StaffNote(kCol + 2, 0, kD4);
  CompileScore();
  EXPECT_EQ(ScoreGrid.Get(kCol, kC4, 0).Velocity, 90) << "beat 4 of 4";
  EXPECT_EQ(ScoreGrid.Get(kCol + 2, kD4, 0).Velocity, 60) << "beat 1";
  EXPECT_EQ(ScoreGrid.Get(kCol + 1, kSlotBarLine, 0).Velocity, 0) << "the pickup bar adds up";
}

// A first bar that fills its metre is no pickup: its downbeat takes the
// first beat's accent, as every later downbeat does, in the player's
// compile and in the export's.
TEST_F(StaffCompilerTest, AFullFirstBarStartsOnItsFirstBeat) {
  const int accents[] = {120, 100, 110, 90, 90};
  for (int i = 0; i < 5; ++i) SettingsSet[0].SetBeatAccent[i] = accents[i];
  SettingsSet[0].SetVolume[0] = 110;
  for (int bar = 0; bar < 2; ++bar) {
    for (int i = 0; i < 4; ++i) StaffNote(kCol + 5 * bar + i, 0, kC4);
    Bar(kCol + 5 * bar + 4, 0, 4, bar + 2);
  }
  for (const auto& compile : {CompileScore, CompileScoreForExport}) {
    compile();
    EXPECT_EQ(ScoreGrid.Get(kCol, kC4, 0).Velocity, 110) << "the first downbeat";
    EXPECT_EQ(ScoreGrid.Get(kCol + 3, kC4, 0).Velocity, 82) << "the fourth beat";
    EXPECT_EQ(ScoreGrid.Get(kCol + 5, kC4, 0).Velocity, 110) << "the second downbeat";
    EXPECT_EQ(ScoreGrid.Get(kCol + 4, kSlotBarLine, 0).Velocity, 0) << "the bar adds up";
  }
}

// A bar plays the melody line of its first staff note; the first bar of a
// voice chooses afresh, whatever the bar compiled before it chose.
TEST_F(StaffCompilerTest, MelodyLineChoiceStartsAfreshForEveryVoiceAndCompile) {
  MakeStaffScore(2, 1);
  StaffNote(kCol, 0, kC4, kQuarter, 2);  // voice 1 ends in a bar of the upper line
  StaffNote(kCol, 1, kE4, kQuarter, 1);  // voice 2 starts on the lower line
  CompileScore();
  EXPECT_EQ(KeyAt(kCol, kC4, 0), 60);
  EXPECT_EQ(KeyAt(kCol, kE4, 1), 64);

  MakeStaffScore(1, 1);
  StaffNote(kCol, 0, kG4, kQuarter, 0);
  CompileScore();
  EXPECT_EQ(KeyAt(kCol, kG4), 67);
}

// The settings set a bar cell selects, applied as each caller asks.
TEST_F(StaffCompilerTest, BarSettingsByMode) {
  MakeStaffScore(4, 1);
  struct Case {
    const char* what;
    int row, mode, barNumber;
    int applied;
    int lastVoiceChanged;  // the last voice whose volume is the bar's
    bool programsSent;
  };
  const std::vector<Case> cases = {
      {"player", 1, 0, 7, 1, 20, true},
      {"compiler", 1, 1, 7, 1, 20, false},
      {"bar drawing: voices up to the row's own", 2, 3, 7, 1, 2, false},
      {"drawing with channels", 2, 5, 7, 1, 2, false},
      {"bar without a set of its own", 1, 1, 8, 0, -1, false},
      {"bar number past the table", 1, 1, 6000, 0, -1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeStaffScore(4, 1);
    SettingsSetEntry& e = BarSet(7);
    e.SetTempo = 180;
    e.SetOctaveBase = 1;
    e.SetIsDrum[1] = 1;
    for (int v = 0; v < SettingsSetEntry::kVoices; ++v) {
      e.SetVolume[v] = 77;
      e.SetProgram[v] = 33;
    }
    Settings[si::Tempo] = 100;
    Settings[si::OctaveBase] = 0;
    for (int v = 0; v <= 20; ++v) Settings[si::VoiceVolume + v] = 120;
    ChannelMap.fill(0);
    Bar(kCol, c.row, 4, c.barNumber);
    sink_.messages.clear();
    StartSimulation();
    EXPECT_EQ(ApplySettingsSet(kCol, kSlotBarLine, c.row, c.mode), c.applied);
    EXPECT_EQ(Settings.Int(si::Tempo), c.applied ? 180 : 100);
    EXPECT_EQ(Settings.Int(si::OctaveBase), c.applied ? 1 : 0) << "the last program entry is the octave base";
    for (int v = 0; v <= 20; ++v)
      EXPECT_EQ(Settings.Int(si::VoiceVolume + v), v <= c.lastVoiceChanged ? 77 : 120) << "voice " << v;
    bool sent = false;
    for (const SentMessage& m : sink_.messages) sent = sent || (m.ProgramChange() && m.data1 == 33);
    EXPECT_EQ(sent, c.programsSent);
    EXPECT_EQ(ChannelMap[2], c.mode == 5 || c.mode == 0 ? 9 : 0) << "voice 1 moves to the percussion channel";
    CloseMidiOut();
  }
}

TEST_F(StaffCompilerTest, StartMarkerAlwaysSelectsTheStartValues) {
  Bar(FirstColumn, 0, 253, 9);
  SettingsSet[0].SetTempo = 90;
  Settings[si::Tempo] = 100;
  EXPECT_EQ(ApplySettingsSet(FirstColumn, kSlotBarLine, 0, 1), 1);
  EXPECT_EQ(Settings.Int(si::Tempo), 90);
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, kSlotBarLine, 0).PlayLength, 0.0f);
}

TEST_F(StaffCompilerTest, PrintCompileKeepsThePercussionFlags) {
  BarSet(3).SetIsDrum[0] = 1;
  Bar(kCol, 0, 4, 3);
  Settings[si::VoiceIsDrum] = 0;
  KeepDrumFlags = 1;
  ApplySettingsSet(kCol, kSlotBarLine, 0, 1);
  KeepDrumFlags = 0;
  EXPECT_EQ(Settings.Int(si::VoiceIsDrum), 0);
  ApplySettingsSet(kCol, kSlotBarLine, 0, 1);
  EXPECT_EQ(Settings.Int(si::VoiceIsDrum), 1);
}

TEST_F(StaffCompilerTest, FillingRestsFillsTheEmptyBarsBeforeTheLastNoteInOneUndoStep) {
  InitUndoStacks();
  int col = kCol;
  for (int slot : {kC4, kD4, kE4, kF4}) StaffNote(col++, 0, slot);
  const int full = col;
  Bar(full, 0, 4, 1);
  const int empty = full + 6;
  Bar(empty, 0, 4, 2);
  const int alsoEmpty = empty + 6;
  Bar(alsoEmpty, 0, 4, 3);
  StaffNote(alsoEmpty + 1, 0, kC4);
  Bar(alsoEmpty + 2, 0, 4, 4);
  const int after = alsoEmpty + 8;
  Bar(after, 0, 4, 5);
  AutoFillRests();
  for (const int bar : {empty, alsoEmpty}) {
    const ScoreCell& rest = ScoreGrid.Get(bar - 2, 23, 0);
    EXPECT_EQ(rest.SymbolCode, kCodeStaffNote) << bar;
    EXPECT_EQ(rest.NoteKind(), 2) << bar;
    EXPECT_EQ(rest.ValueCode, 3) << bar;
    EXPECT_EQ(ScoreGrid.Get(bar - 2, kSlotOccupancy, 0).SymbolCode, 1) << bar;
  }
  EXPECT_EQ(ScoreGrid.Get(full - 2, 23, 0).SymbolCode, 0) << "a bar with notes gets none";
  EXPECT_EQ(ScoreGrid.Get(after - 2, 23, 0).SymbolCode, 0) << "nor a bar after the last note";
  EXPECT_EQ(FillRestsFlag, 0);

  ASSERT_TRUE(UndoLastStep());
  for (const int bar : {empty, alsoEmpty}) {
    EXPECT_EQ(ScoreGrid.Get(bar - 2, 23, 0).SymbolCode, 0) << bar;
    EXPECT_EQ(ScoreGrid.Get(bar - 2, kSlotOccupancy, 0).SymbolCode, 0) << bar;
  }
  ASSERT_TRUE(RedoNextStep());

  ClearCell(empty - 2, 23, 0);
  ScoreGrid.At(empty - 2, kSlotOccupancy, 0).SymbolCode = 0;
  CompileScore();
  EXPECT_EQ(ScoreGrid.Get(empty - 2, 23, 0).SymbolCode, 0) << "a later compile writes no rest";
}

}  // namespace
}  // namespace lor::test
