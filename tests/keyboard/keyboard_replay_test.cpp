// Replay of a keyboard recording on the test clock: every pass of the
// replay moves the clock on by a millisecond.
#include <gtest/gtest.h>

#include <functional>

#include "keyboard/KeyboardMessages.h"
#include "keyboard/KeyboardPlay.h"
#include "keyboard/KeyboardReplay.h"
#include "keyboard/PanFile.h"
#include "playback/PlayClock.h"
#include "tests/keyboard/KeyboardFixture.h"

namespace lor::test {
namespace {

std::function<void()> duringPass;

class KeyboardReplay : public KeyboardTest {
 protected:
  void SetUp() override {
    KeyboardTest::SetUp();
    duringPass = nullptr;
    SetPlayYield([] {
      TestClock::Advance(1);
      if (duringPass) duringPass();
    });
  }
  void TearDown() override {
    SetPlayYield(nullptr);
    KeyboardTest::TearDown();
  }
  static ReplayEnd Replay() {
    Settings[si::KeyboardReplayOn] = 1;
    return ReplayRecording();
  }
  // The melody messages sent, times relative to the first.
  std::vector<Sent> Melody() const {
    std::vector<Sent> out;
    for (const Sent& s : SentMessages())
      if (s.status == kMelodyNoteOn || s.status == kMelodyNoteOff) out.push_back(s);
    const std::uint64_t first = out.empty() ? 0 : out.front().time;
    for (Sent& s : out) s.time -= first;
    return out;
  }
  static void Note(int code, std::uint64_t heldMs, std::uint64_t thenMs) {
    PcKeyDown(code, nullptr);
    TestClock::Advance(heldMs);
    PcKeyUp(code, nullptr);
    TestClock::Advance(thenMs);
  }
};

// The acceptance path: played, saved, loaded into a fresh session and
// replayed, the same messages go out with the same timing.
TEST_F(KeyboardReplay, ASavedRecordingReplaysItsEventsInTheirTiming) {
  for (int i = 0; i < 5; ++i) MapKey(10 + i, '1' + i);
  Note('1', 180, 40);
  PcKeyDown('2', nullptr);
  TestClock::Advance(15);
  PcKeyDown('3', nullptr);
  TestClock::Advance(700);
  PcKeyUp('2', nullptr);
  PcKeyUp('3', nullptr);
  TestClock::Advance(333);
  Note('5', 1234, 0);
  const std::vector<Sent> played = Melody();
  ASSERT_EQ(played.size(), 8u);

  std::string why;
  ASSERT_TRUE(SavePiano(KeyboardDataFolder() / "take.pan", why)) << why;
  NewKeyboardRecording();
  ASSERT_TRUE(LoadPiano(KeyboardDataFolder() / "take.pan", why)) << why;
  sink.Clear();
  TestClock::Advance(50000);
  EXPECT_EQ(Replay(), ReplayEnd::Finished);
  EXPECT_EQ(Settings.Int(si::KeyboardReplayOn), 0);

  const std::vector<Sent> replayed = Melody();
  ASSERT_EQ(replayed.size(), played.size());
  for (std::size_t i = 0; i < played.size(); ++i) {
    EXPECT_EQ(replayed[i], played[i]) << i;
    EXPECT_NEAR(static_cast<double>(replayed[i].time), static_cast<double>(played[i].time), 1.0) << i;
  }
}

TEST_F(KeyboardReplay, PausesLongerThanFiveSecondsReplayAsThree) {
  MapKey(10, '1');
  Note('1', 100, 4900);  // 5 s from press to press: kept
  Note('1', 100, 11900); // 12 s: shortened to 3 s
  Note('1', 100, 0);
  sink.Clear();
  ASSERT_EQ(Replay(), ReplayEnd::Finished);
  const std::vector<Sent> replayed = Melody();
  ASSERT_EQ(replayed.size(), 6u);
  EXPECT_NEAR(static_cast<double>(replayed[2].time), 5000, 1);
  EXPECT_NEAR(static_cast<double>(replayed[3].time), 5100, 1);
  EXPECT_NEAR(static_cast<double>(replayed[4].time), 5100 + 3000, 1);
}

TEST_F(KeyboardReplay, StoppingEndsTheReplayAtItsNextPass) {
  MapKey(10, '1');
  for (int i = 0; i < 10; ++i) Note('1', 100, 100);
  sink.Clear();
  int passes = 0;
  duringPass = [&passes] {
    if (++passes == 450) Settings[si::KeyboardReplayOn] = 0;
  };
  EXPECT_EQ(Replay(), ReplayEnd::Stopped);
  EXPECT_EQ(Melody().size(), 5u) << "the notes due in the first 450 ms";
}

// Nothing recorded: the replay ends at once, sending nothing, and the
// window is not held up by a pause.
TEST_F(KeyboardReplay, AnEmptyRecordingEndsAtOnce) {
  const std::uint64_t before = timeGetTime64();
  EXPECT_EQ(Replay(), ReplayEnd::Empty);
  EXPECT_TRUE(sink.Messages().empty());
  EXPECT_EQ(timeGetTime64(), before);
  EXPECT_EQ(Settings.Int(si::KeyboardReplayOn), 0);
}

}  // namespace
}  // namespace lor::test
