// The keyboard's keys, velocities and accompaniment, without the window.
#include <gtest/gtest.h>

#include <vector>

#include "keyboard/Accompaniment.h"
#include "keyboard/KeyboardMessages.h"
#include "keyboard/KeyboardPlay.h"
#include "keyboard/PianoKeys.h"
#include "platform/Rounding.h"
#include "tests/keyboard/KeyboardFixture.h"

namespace lor::test {
namespace {

// Drives the key and accompaniment functions directly and checks the MIDI messages, recording
// counts and live-entry calls that result. Cases set up the shared Settings array and key map,
// then press and release keys by computer key code or piano key index. Beats advance only through
// explicit ticks and time only through TestClock, so either can move without the other. Output
// collects in the fixture's sink and, for live entry, in liveCalls, so a case clears them before
// checking a new phase.
struct LiveCall {
  std::uint32_t time;
  int key;
  int direction;
};
std::vector<LiveCall> liveCalls;
// A plain function cannot carry a case's state, so the calls go to the namespace-level vector. The
// third argument is dropped because no case checks it.
void CaptureLive(std::uint32_t time, int key, int, int direction) { liveCalls.push_back({time, key, direction}); }

class KeyboardSound : public KeyboardTest {
 protected:
  void SetUp() override {
    KeyboardTest::SetUp();
    // The vector outlives each case, so calls left by an earlier one would upset the size checks.
    liveCalls.clear();
  }
  static void Tick(int count = 1) {
    for (int i = 0; i < count; ++i) AccompanimentTick();
  }
};

// Indices run over all white keys first and then the black ones, not from left to right: index 28
// is note 91, while index 29 goes back down to 42, just below the first white key.
TEST_F(KeyboardSound, PianoKeysPlayG2ToG6WithTheBlackKeysBetween) {
  const std::vector<int> white = {43, 45, 47, 48, 50, 52, 53, 55, 57, 59, 60, 62, 64, 65, 67,
                                  69, 71, 72, 74, 76, 77, 79, 81, 83, 84, 86, 88, 89, 91};
  const std::vector<int> black = {42, 44, 46, 49, 51, 54, 56, 58, 61, 63, 66,
                                  68, 70, 73, 75, 78, 80, 82, 85, 87, 90, 92};
  for (int i = 0; i < kWhiteKeyCount; ++i) EXPECT_EQ(NoteOfPianoKey(i), white[static_cast<std::size_t>(i)]) << i;
  for (int i = kWhiteKeyCount; i < kPianoKeyCount; ++i)
    EXPECT_EQ(NoteOfPianoKey(i), black[static_cast<std::size_t>(i - kWhiteKeyCount)]) << i;
}

TEST_F(KeyboardSound, LookupTakesTheLastMatchingKeyShiftedByOctaveAndTonic) {
  MapKey(3, 65);
  MapKey(10, 65);
  Settings[si::KeyboardOctave] = 12;
  Settings[si::KeyTonic] = 2;
  Settings[si::LastPcKeyCode] = 65;
  LookUpPcKey();
  EXPECT_EQ(Settings.Int(si::KeyboardHighlightKey), 10);
  // KeyboardCurrentNote is held 24 below the MIDI note: key 10 is 60, plus octave 12 and tonic 2
  // makes 74, so the variable holds 50.
  EXPECT_EQ(KeyboardCurrentNote + 24, 74);

  Settings[si::LastPcKeyCode] = 66;
  LookUpPcKey();
  EXPECT_EQ(Settings.Int(si::KeyboardHighlightKey), -1);
}

// The extreme settings would sound keys outside MIDI; they move by octaves.
TEST_F(KeyboardSound, SoundingKeysStayInsideTheMidiRange) {
  MapKey(50, 65);  // G#6, 92
  MapKey(29, 66);  // F#2, 42
  Settings[si::KeyboardOctave] = 36;
  Settings[si::KeyTonic] = 12;
  PcKeyDown(65, nullptr);
  Settings[si::KeyboardOctave] = -36;
  Settings[si::KeyTonic] = -12;
  PcKeyDown(66, nullptr);
  const std::vector<Sent> on = SentWith(kMelodyNoteOn);
  ASSERT_EQ(on.size(), 2u);
  // 92 + 36 + 12 is 140; one octave down still leaves 128, so it takes two, giving 116.
  EXPECT_EQ(on[0].data1, 92 + 48 - 24);
  // 42 - 36 - 12 is -6, and a single octave up brings it to 6.
  EXPECT_EQ(on[1].data1, 42 - 48 + 12);
}

TEST_F(KeyboardSound, AHeldKeySoundsOnceAndItsReleaseDependsOnTheSoundMode) {
  MapKey(10, 49);
  for (int mode : {0, 1}) {
    sink.Clear();
    // The counts checked at the end of each pass are for one press, so the second mode needs a
    // recording of its own.
    NewKeyboardRecording();
    Settings[si::KeyboardSoundMode] = static_cast<float>(mode);
    // Four presses without a release stand for keyboard auto-repeat: each reports the key as down,
    // but only the first sounds.
    for (int repeat = 0; repeat < 4; ++repeat) {
      const PianoKeyLook look = PcKeyDown(49, nullptr);
      EXPECT_EQ(look.key, 10);
      EXPECT_TRUE(look.down);
      TestClock::Advance(30);
    }
    const PianoKeyLook up = PcKeyUp(49, nullptr);
    EXPECT_EQ(up.key, 10);
    EXPECT_FALSE(up.down);
    const std::vector<Sent> sent = SentWith(kMelodyNoteOn);
    ASSERT_EQ(sent.size(), mode == 0 ? 2u : 1u) << mode;
    EXPECT_EQ(sent[0].data1, 60);
    EXPECT_GT(sent[0].data2, 0);
    // In mode 0 the release goes out as a note-on with velocity 0, not as a note-off; in mode 1 it
    // sends nothing.
    if (mode == 0) {
      EXPECT_EQ(sent[1].data2, 0);
    }
    EXPECT_EQ(Settings.Int(si::RecordingEventCount), 1);
    EXPECT_EQ(Settings.Int(si::RecordingMessageCount), mode == 0 ? 2 : 1);
  }
}

TEST_F(KeyboardSound, UnmappedKeysLearnModeAndReplayPlayNothing) {
  MapKey(10, 49);
  EXPECT_EQ(PcKeyDown(50, nullptr).key, -1);

  Settings[si::KeyLearnMode] = 1;
  Settings[si::KeyLearnIndex] = 20;
  const PianoKeyLook learnt = PcKeyDown(65, nullptr);
  EXPECT_EQ(learnt.key, 20);
  EXPECT_EQ(Settings.Int(si::KeyMap + 20), 65);
  EXPECT_EQ(PcKeyUp(65, nullptr).key, -1);
  Settings[si::KeyLearnMode] = 0;

  // Code 49 is still mapped and learn mode is off again, so only the replay flag can account for
  // the -1.
  Settings[si::KeyboardReplayOn] = 1;
  EXPECT_EQ(PcKeyDown(49, nullptr).key, -1);
  Settings[si::KeyboardReplayOn] = 0;
  EXPECT_TRUE(sink.Messages().empty());
  EXPECT_EQ(Settings.Int(si::RecordingEventCount), 0);
}

TEST_F(KeyboardSound, WhileServingLiveEntryEveryPressAndReleaseReachesItOnce) {
  MapKey(10, 49);
  MapKey(11, 50);
  Settings[si::KeyTonic] = 2;
  Settings[si::KeyboardWindowActive] = 1;
  PcKeyDown(49, CaptureLive);
  // The repeated press makes no call, which is why liveCalls[1] is already the second key: 62 + 2
  // = 64.
  PcKeyDown(49, CaptureLive);
  TestClock::Advance(100);
  PcKeyDown(50, CaptureLive);
  PcKeyUp(49, CaptureLive);
  PcKeyUp(50, CaptureLive);
  ASSERT_EQ(liveCalls.size(), 4u);
  EXPECT_EQ(liveCalls[0].key, 62);
  EXPECT_EQ(liveCalls[0].direction, 1);
  EXPECT_EQ(liveCalls[1].key, 64);
  EXPECT_EQ(liveCalls[1].time, kStartMs + 100);
  EXPECT_EQ(liveCalls[2].key, 62);
  EXPECT_EQ(liveCalls[2].direction, -1);

  // Not serving it, nothing goes there.
  liveCalls.clear();
  Settings[si::KeyboardWindowActive] = 0;
  PcKeyDown(49, CaptureLive);
  PcKeyUp(49, CaptureLive);
  EXPECT_TRUE(liveCalls.empty());
}

// Before the accompaniment has counted a beat, a note takes beat 1's accent
// instead of the empty slot of beat 0.
TEST_F(KeyboardSound, NotesFollowTheBeatsFromTheFirstNoteOn) {
  MapKey(10, 49);
  std::vector<int> velocities;
  const auto play = [&] {
    sink.Clear();
    PcKeyDown(49, nullptr);
    PcKeyUp(49, nullptr);
    // The release can add a note-on with velocity 0, so the first message is the one that carries
    // the accent.
    velocities.push_back(SentWith(kMelodyNoteOn).front().data2);
  };
  play();
  for (int beat = 0; beat < 4; ++beat) {
    Tick();
    play();
  }
  EXPECT_EQ(velocities, (std::vector<int>{127, 127, 107, 117, 97}));

  // The volume scales it; with the accents off every note takes beat 1.
  velocities.clear();
  Settings[si::KeyboardVolume] = 20;
  // The factor goes with the volume as (volume + 1) / 128: 20 gives 21/128 and 127 gives 1. The
  // beat is still the fourth, so its accent 97 scales to about 15.9 before Fix.
  Settings[si::KeyboardVelocityFactor] = 21.0f / 128;
  play();
  Settings[si::KeyboardVolume] = 127;
  Settings[si::KeyboardVelocityFactor] = 1;
  Settings[si::AccompAccentsOff] = 1;
  // Counting on from beat 4, two ticks reach beat 2, whose own accent is 107, so the expected 127
  // tells the two apart.
  Tick(2);
  play();
  EXPECT_EQ(velocities, (std::vector<int>{Fix(97 * 21.0 / 128), 127}));
}

TEST_F(KeyboardSound, ThreeFourAtSixtyStrikesEverySecondWithItsAccents) {
  Settings[si::AccompMeter] = 3;
  Settings[si::KeyboardTempo] = 60;
  EXPECT_EQ(AccompanimentIntervalMs(), 1000);
  Tick(6);
  std::vector<int> drums;
  for (const Sent& s : SentWith(kDrumNoteOn)) {
    EXPECT_EQ(s.data1, 47);
    drums.push_back(s.data2);
  }
  // Each tick first silences the drum with velocity 0 and then strikes it, so six ticks make
  // twelve messages, two bars of 127, 117, 107.
  EXPECT_EQ(drums, (std::vector<int>{0, 127, 0, 117, 0, 107, 0, 127, 0, 117, 0, 107}));

  // A change of metre mid-bar starts a new bar.
  sink.Clear();
  Settings[si::AccompMeter] = 2;
  // Beat 0 means none counted yet, so the next tick is beat 1 with accent 127.
  Settings[si::AccompBeat] = 0;
  Tick();
  EXPECT_EQ(SentWith(kDrumNoteOn).back().data2, 127);

  // Switched off, only the silencing message goes out.
  sink.Clear();
  Settings[si::MetronomeOff] = 1;
  Tick(3);
  for (const Sent& s : SentMessages()) EXPECT_EQ(s, (Sent{kDrumNoteOn, 47, 0}));
  EXPECT_EQ(SentMessages().size(), 3u);
}

TEST_F(KeyboardSound, DuringEntryTheBeatFollowsTheScoresTempo) {
  Settings[si::Tempo] = 120;
  Settings[si::KeyboardTempo] = 72;
  // 60000 / 72 is 833.3, cut to whole milliseconds; the score's 120 gives 500. Either entry flag
  // alone is enough to switch to the score's tempo.
  EXPECT_EQ(AccompanimentIntervalMs(), 833);
  Settings[si::KeyboardWindowActive] = 1;
  EXPECT_EQ(AccompanimentIntervalMs(), 500);
  Settings[si::KeyboardWindowActive] = 0;
  Settings[si::MidiKeyboardEntry] = 1;
  EXPECT_EQ(AccompanimentIntervalMs(), 500);
  Settings[si::MidiKeyboardEntry] = 0;
  Settings[si::KeyboardTempo] = 0;
  EXPECT_EQ(AccompanimentIntervalMs(), 60000) << "a damaged tempo never divides by zero";
}

TEST_F(KeyboardSound, MouseNotesEndTheirPredecessorAndLateNotesEndFromTheTimer) {
  Settings[si::AccompMeter] = 4;
  PianoKeyPressed(10);
  TestClock::Advance(200);
  PianoKeyPressed(12);
  std::vector<Sent> sent = SentMessages();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0], (Sent{kMelodyNoteOn, 60, 127}));
  // A mouse press has no release here, so the next press sends the note-off for 60 before its own
  // note-on.
  EXPECT_EQ(sent[1], (Sent{kMelodyNoteOff, 60, 127}));
  EXPECT_EQ(sent[2], (Sent{kMelodyNoteOn, 64, 127}));
  EXPECT_EQ(Settings.Int(si::RecordingEventCount), 2);
  EXPECT_EQ(RecordedKeys[2].PcKeyCode, 0);
  EXPECT_EQ(Settings.Int(si::RecordingMessageCount), 3);

  // The timer ends the last note once it is more than 3 s old, on every tick.
  sink.Clear();
  // Exactly 3000 ms after the press is not yet late; one millisecond more is.
  TestClock::Advance(3000);
  Tick();
  EXPECT_TRUE(SentWith(kMelodyNoteOff).empty());
  TestClock::Advance(1);
  Tick(2);
  EXPECT_EQ(SentWith(kMelodyNoteOff).size(), 2u);
  EXPECT_EQ(SentWith(kMelodyNoteOff)[0].data1, 64);

  // In sound mode 1 nothing ends a note.
  sink.Clear();
  Settings[si::KeyboardSoundMode] = 1;
  // Note 64 was never released, so this press also shows that mode 1 sends no note-off for a
  // predecessor.
  PianoKeyPressed(14);
  TestClock::Advance(4000);
  Tick();
  EXPECT_TRUE(SentWith(kMelodyNoteOff).empty());
}

}  // namespace
}  // namespace lor::test
