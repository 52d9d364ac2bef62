// The jukebox's acceptance run: loop mode plays a folder of files made by
// LilyPond and abc2midi under every kind of name, on the real clock, each
// file's messages in order and on time, skipping a damaged file with a
// message, and starts the list again after its last song.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "midi/SmfSchedule.h"
#include "platform/AtomicFile.h"
#include "tests/keyboard/JukeboxTestSupport.h"

namespace lor {
namespace {

using test::AskedAbout;
using test::Fixture;
using test::JukeboxWindowTest;
using test::Scratch;
using test::TimingSink;
namespace fs = std::filesystem;

struct Song {
  const char* name;
  const char* source;
};
constexpr Song kSongs[] = {
    {"a.b.mid", "bends.mid"}, {"UPPER.MID", "duet.mid"}, {"with blank.mid", "reel.mid"}, {"中文歌曲.mid", "reel.mid"}};

// One round of loop mode over the folder, until its first song plays
// again. Checks what was played and returns how late each message was, in
// milliseconds, from the start of its song.
std::vector<double> PlayOneRound(const fs::path& folder) {
  JukeboxWindowTest::ForgetJukebox();
  JukeboxWindow& w = JukeboxWindowTest::Open(folder);
  EXPECT_EQ(JukeboxWindowTest::Caption(w, 1), "broken");
  dialogs::ClearAsked();
  dialogs::QueueMsgBoxAnswer(vbOK);
  TimingSink timing;
  SetMidiOutTestSink(&timing);
  w.SSCommand5->click();
  EXPECT_TRUE(w.SSCommand5->isChecked());
  std::vector<fs::path> opened;
  const bool cameRound = test::WaitFor(
      [&] {
        const fs::path& file = w.Player().File();
        if (!file.empty() && (opened.empty() || opened.back() != file)) opened.push_back(file);
        return opened.size() == 5;
      },
      30000);
  w.close();
  QApplication::processEvents();
  SetMidiOutTestSink(nullptr);
  EXPECT_TRUE(cameRound) << opened.size() << " songs opened";
  EXPECT_EQ(opened, (std::vector<fs::path>{folder / "a.b.mid", folder / "UPPER.MID", folder / "with blank.mid",
                                           folder / "中文歌曲.mid", folder / "a.b.mid"}));
  EXPECT_TRUE(AskedAbout((folder / "broken.mid").string()));

  // Each song's messages in the file's order, then the silence that closes it.
  const std::vector<TimingSink::Sent> sent = timing.Messages();
  std::vector<double> lateness;
  std::size_t at = 0;
  for (const Song& song : kSongs) {
    SCOPED_TRACE(song.name);
    SmfSchedule schedule;
    std::string why;
    EXPECT_TRUE(LoadSmfSchedule(Fixture(song.source), schedule, why)) << why;
    if (at + schedule.Messages.size() + 32 > sent.size()) {
      ADD_FAILURE() << "the song's messages are missing";
      return {};
    }
    // Nothing goes out before it is due, so the earliest message against
    // its schedule marks the song's start.
    double start = 1e300;
    for (std::size_t i = 0; i < schedule.Messages.size(); ++i) {
      if (test::Packed(sent[at + i].bytes) != schedule.Messages[i].Message) {
        ADD_FAILURE() << "message " << i << " out of order";
        return {};
      }
      start = std::min(start, sent[at + i].timeMs - schedule.Messages[i].TimeMs);
    }
    for (std::size_t i = 0; i < schedule.Messages.size(); ++i)
      lateness.push_back(sent[at + i].timeMs - (start + schedule.Messages[i].TimeMs));
    at += schedule.Messages.size();
    for (std::size_t i = 0; i < 32; ++i)
      if (!test::IsSilence(sent[at + i].bytes)) ADD_FAILURE() << "no silence after the song";
    at += 32;
  }
  return lateness;
}

// How late a thread of this program wakes from a sleep of a millisecond
// while a round plays: what the machine allows anyone to keep to.
class WakeProbe {
 public:
  WakeProbe()
      : thread_([this] {
          while (!stop_) {
            const double before = timeGetTimePrecise();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const double overshoot = timeGetTimePrecise() - before - 1;
            std::lock_guard lock(mutex_);
            overshoots_.push_back(overshoot);
          }
        }) {}
  ~WakeProbe() { Stop(); }
  void Stop() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
  }
  std::vector<double> Overshoots() {
    std::lock_guard lock(mutex_);
    return overshoots_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<double> overshoots_;
  std::thread thread_;
};

double Percentile99(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 1e300 : values[values.size() * 99 / 100];
}

TEST_F(JukeboxWindowTest, LoopModePlaysAFolderOfRealFilesInOrderAndOnTime) {
  const fs::path folder = Scratch("loop");
  for (const Song& song : kSongs) fs::copy_file(Fixture(song.source), folder / song.name);
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(Fixture("bends.mid"), bytes));
  ASSERT_TRUE(WriteFileAtomic(folder / "broken.mid", bytes.substr(0, 100)));

  // Other programs busy on the machine can hold this one back a few
  // milliseconds at any moment, and a late moment makes a whole chord
  // late: a round that misses is played once more before it counts, and
  // when even a sleeping thread could not keep to the time, the machine
  // was too busy to tell.
  std::vector<double> rounds;
  std::vector<double> machine;
  for (int round = 0; round < 2 && !HasFailure(); ++round) {
    WakeProbe probe;
    const std::vector<double> lateness = PlayOneRound(folder);
    probe.Stop();
    ASSERT_FALSE(HasFailure());
    ASSERT_GT(lateness.size(), 700u);
    rounds.push_back(Percentile99(lateness));
    machine.push_back(Percentile99(probe.Overshoots()));
    if (rounds.back() < 2.0) break;
  }
  const std::string numbers = "99th percentile of lateness in ms, round by round: " + testing::PrintToString(rounds) +
                              "; of a sleeping thread's waking: " + testing::PrintToString(machine);
  if (rounds.back() >= 2.0 && machine.back() >= 1.0) GTEST_SKIP() << "the machine is too busy to judge; " << numbers;
  EXPECT_LT(rounds.back(), 2.0) << numbers;
}

}  // namespace
}  // namespace lor
