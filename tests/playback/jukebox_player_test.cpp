// The jukebox's MIDI-file player on a simulated clock, into a recording
// MIDI sink: every message of a real file in order and on time, stopping,
// resuming and rewinding, the end of a song, and files it refuses.
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "midi/JukeboxPlayer.h"
#include "midi/MidiImportTexts.h"
#include "midi/SmfProblemText.h"
#include "midi/SmfSchedule.h"
#include "platform/MidiOut.h"
#include "tests/midi/FixtureFiles.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

double g_now = 0;
double Now() { return g_now; }
// How often the simulated caller polls when the player asks to be called at once.
constexpr double kPollMs = 0.25;

std::uint32_t Packed(const MidiMessage& m) {
  std::uint32_t packed = 0;
  for (std::size_t i = 0; i < m.bytes.size(); ++i) packed |= static_cast<std::uint32_t>(m.bytes[i]) << (8 * i);
  return packed;
}

bool IsSilence(const MidiMessage& m) {
  return m.bytes.size() == 3 && (m.bytes[0] & 0xF0) == 0xB0 && (m.bytes[1] == 120 || m.bytes[1] == 123);
}

class JukeboxPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_now = 1000;
    SetMidiOutTestSink(&sink_);
  }
  void TearDown() override { SetMidiOutTestSink(nullptr); }

  // Runs the player as the window does, at each wake-up it asks for, until
  // `until`, noting when each message went out.
  void RunUntil(JukeboxPlayer& player, double until) {
    int wait = player.Pump();
    Note();
    for (double next = g_now + (wait > 0 ? wait : kPollMs); wait >= 0 && next <= until;
         next = g_now + (wait > 0 ? wait : kPollMs)) {
      g_now = next;
      wait = player.Pump();
      Note();
    }
    g_now = until;
  }
  void Note() {
    while (sentAt_.size() < sink_.Count()) sentAt_.push_back(g_now);
  }

  RecordingMidiSink sink_;
  std::vector<double> sentAt_;
};

TEST_F(JukeboxPlayerTest, PlaysEveryMessageOfAFileInOrderWhenItFallsDue) {
  for (const char* name : {"bends.mid", "duet.mid", "drums.mid"}) {
    SmfSchedule expected;
    std::string why;
    ASSERT_TRUE(LoadSmfSchedule(test::MidiFixtureFile(name), expected, why)) << why;
    sink_.Clear();
    sentAt_.clear();
    JukeboxPlayer player(&Now);
    ASSERT_TRUE(player.Open(test::MidiFixtureFile(name), why)) << why;
    EXPECT_EQ(player.Mode(), JukeboxMode::Stopped);
    const double start = g_now;
    ASSERT_TRUE(player.Play());
    EXPECT_EQ(player.Mode(), JukeboxMode::Playing);
    RunUntil(player, start + expected.LengthMs + 10);
    EXPECT_EQ(player.Mode(), JukeboxMode::Stopped) << name;

    const std::vector<MidiMessage> sent = sink_.Messages();
    ASSERT_EQ(sent.size(), expected.Messages.size()) << name;
    for (std::size_t i = 0; i < sent.size(); ++i) {
      EXPECT_EQ(Packed(sent[i]), expected.Messages[i].Message) << name << " message " << i;
      // Never early, and no later than the caller's next poll.
      const double due = start + expected.Messages[i].TimeMs;
      EXPECT_GE(sentAt_[i], due) << name << " message " << i;
      EXPECT_LT(sentAt_[i], due + kPollMs) << name << " message " << i;
    }
  }
}

TEST_F(JukeboxPlayerTest, StopKeepsThePlaceAndSilencesPlayGoesOnRewindStartsAgain) {
  SmfSchedule expected;
  std::string why;
  ASSERT_TRUE(LoadSmfSchedule(test::MidiFixtureFile("bends.mid"), expected, why));
  JukeboxPlayer player(&Now);
  ASSERT_TRUE(player.Open(test::MidiFixtureFile("bends.mid"), why));
  const double start = g_now;
  player.Play();
  RunUntil(player, start + 450);
  const std::size_t before = sink_.Count();
  std::size_t due = 0;
  while (due < expected.Messages.size() && expected.Messages[due].TimeMs <= 450) ++due;
  EXPECT_EQ(before, due);

  player.Stop();
  EXPECT_EQ(player.Mode(), JukeboxMode::Stopped);
  std::vector<MidiMessage> sent = sink_.Messages();
  ASSERT_EQ(sent.size(), before + 32);
  for (std::size_t i = before; i < sent.size(); ++i) EXPECT_TRUE(IsSilence(sent[i])) << i;
  EXPECT_EQ(player.Pump(), -1);
  g_now += 5000;
  EXPECT_EQ(sink_.Count(), before + 32);

  // Play goes on from 450 ms into the song: the next message comes when
  // its time since the start, less the pause, has passed.
  sink_.Clear();
  sentAt_.clear();
  const double resumed = g_now;
  player.Play();
  RunUntil(player, resumed + 200);
  sent = sink_.Messages();
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(Packed(sent[0]), expected.Messages[due].Message);
  EXPECT_GE(sentAt_[0] - resumed, expected.Messages[due].TimeMs - 450);
  EXPECT_LT(sentAt_[0] - resumed, expected.Messages[due].TimeMs - 450 + kPollMs);

  // Back to the start while playing: the silence, then the first messages again.
  sink_.Clear();
  player.Rewind();
  EXPECT_EQ(player.Mode(), JukeboxMode::Playing);
  RunUntil(player, g_now + 2);
  sent = sink_.Messages();
  ASSERT_GE(sent.size(), 33u);
  EXPECT_TRUE(IsSilence(sent[31]));
  EXPECT_EQ(Packed(sent[32]), expected.Messages[0].Message);
}

TEST_F(JukeboxPlayerTest, ASongAtItsEndStopsAndPlaysAgainFromItsStart) {
  std::string why;
  JukeboxPlayer player(&Now);
  ASSERT_TRUE(player.Open(test::MidiFixtureFile("duet.mid"), why));
  player.Play();
  // The last note ends with the song; the song stops only at its length.
  RunUntil(player, g_now + player.LengthMs() - 1);
  EXPECT_EQ(player.Mode(), JukeboxMode::Playing);
  RunUntil(player, g_now + 2);
  EXPECT_EQ(player.Mode(), JukeboxMode::Stopped);
  const std::size_t once = sink_.Count();
  sink_.Clear();
  ASSERT_TRUE(player.Play());
  RunUntil(player, g_now + player.LengthMs() + 1);
  EXPECT_EQ(sink_.Count(), once);
}

TEST_F(JukeboxPlayerTest, RefusedFilesLeaveNothingOpen) {
  const test::TempFolder folder("lor_jukebox_player");
  const fs::path broken = folder / "broken.mid";
  std::ofstream(broken) << "MThd";
  std::string why;
  JukeboxPlayer player(&Now);
  ASSERT_TRUE(player.Open(test::MidiFixtureFile("bends.mid"), why));
  player.Play();
  // A song that cannot be opened closes the one before, silenced.
  EXPECT_FALSE(player.Open(broken, why));
  EXPECT_EQ(why, SmfProblemText(SmfProblem::HeaderLength, 0));
  EXPECT_EQ(player.Mode(), JukeboxMode::NothingOpen);
  const std::vector<MidiMessage> sent = sink_.Messages();
  ASSERT_GE(sent.size(), 32u);
  EXPECT_TRUE(IsSilence(sent.back()));
  EXPECT_FALSE(player.Play());
  EXPECT_EQ(player.Pump(), -1);
  EXPECT_FALSE(player.Open(folder / "missing.mid", why));
  EXPECT_EQ(why, MsgMidiUnreadableBecause("文件或文件夹不存在"));
}

}  // namespace
}  // namespace lor
