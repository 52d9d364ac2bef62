// How punctually the jukebox plays a file on the real clock: loop mode
// plays a folder of two songs made by other programs once round, through
// the window's own timers, and the benchmark reports the 99th percentile of
// how late each message went out against its song's schedule, and the same
// figure for a thread that only sleeps a millisecond meanwhile (what the
// machine let anyone keep to). Figures, not a verdict: a busy machine makes
// both larger.
#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "core/MidiPorts.h"
#include "core/Settings.h"
#include "keyboard/JukeboxFolderList.h"
#include "keyboard/JukeboxWindow.h"
#include "midi/SmfSchedule.h"
#include "tests/keyboard/JukeboxTiming.h"
#include "tests/mainwin/MainWindowFixture.h"

#include <benchmark/benchmark.h>

namespace lor {
namespace {

namespace fs = std::filesystem;
using test::Fixture;
using test::TimingSink;

constexpr const char* kSongs[] = {"duet.mid", "reel.mid"};

double Percentile99(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[values.size() * 99 / 100];
}

// The overshoot of millisecond sleeps on a thread of its own, while it lives.
class WakeProbe {
 public:
  WakeProbe()
      : thread_([this] {
          while (!stop_) {
            const double before = timeGetTimePrecise();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            overshoots_.push_back(timeGetTimePrecise() - before - 1);
          }
        }) {}
  std::vector<double> Stop() {
    stop_ = true;
    thread_.join();
    return overshoots_;
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<double> overshoots_;
  std::thread thread_;
};

// Runs the event loop until the loop's first song is open again.
void PlayOneRound(JukeboxWindow& w, const fs::path& first) {
  QEventLoop loop;
  QTimer poll;
  bool left = false;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    const fs::path& file = w.Player().File();
    if (!file.empty() && file != first) left = true;
    if (left && file == first) loop.quit();
  });
  QTimer::singleShot(60000, &loop, &QEventLoop::quit);
  poll.start(5);
  loop.exec();
}

// Whether a sent message is the packed one: status and data bytes.
bool SameMessage(const TimingSink::Sent& sent, std::uint32_t packed) {
  for (std::size_t i = 0; i < sent.bytes.size() && i < 3; ++i)
    if (sent.bytes[i] != ((packed >> (8 * i)) & 0xFF)) return false;
  return !sent.bytes.empty();
}

// Lateness of every scheduled message, song after song, from what was
// sent. False when the sent messages are not the songs' in their order.
bool AddLateness(const std::vector<TimingSink::Sent>& sent, std::vector<double>& lateness) {
  std::size_t at = 0;
  for (const char* song : kSongs) {
    SmfSchedule schedule;
    std::string why;
    if (!LoadSmfSchedule(Fixture(song), schedule, why) || at + schedule.Messages.size() > sent.size()) return false;
    for (std::size_t i = 0; i < schedule.Messages.size(); ++i)
      if (!SameMessage(sent[at + i], schedule.Messages[i].Message)) return false;
    // Nothing goes out before it is due: the earliest message against its
    // schedule marks the song's start.
    double start = 1e300;
    for (std::size_t i = 0; i < schedule.Messages.size(); ++i)
      start = std::min(start, sent[at + i].timeMs - schedule.Messages[i].TimeMs);
    for (std::size_t i = 0; i < schedule.Messages.size(); ++i)
      lateness.push_back(sent[at + i].timeMs - (start + schedule.Messages[i].TimeMs));
    at += schedule.Messages.size() + 32;  // and the silence that closes the song
  }
  return true;
}

void BM_JukeboxLoopLateness(benchmark::State& state) {
  test::StartMainWindow();
  test::FreshScore();
  const fs::path folder = test::DataFolder() / "jukebox-bench";
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const char* song : kSongs) fs::copy_file(Fixture(song), folder / song);
  std::vector<double> lateness, wakes;
  for (auto _ : state) {
    TimingSink timing;
    SetMidiOutTestSink(&timing);
    OpenMidiOut();
    Settings[si::JukeboxToggle] = 0;
    // The jukebox remembers the song it came to; every repetition starts
    // the loop at the first one.
    Settings[si::JukeboxSongButton] = 0;
    Settings[si::JukeboxPlaying] = 0;
    OpenJukebox();
    JukeboxWindow* w = Jukebox();
    if (w == nullptr) {
      state.SkipWithError("the jukebox did not open");
      break;
    }
    w->Dir1->SetPath(folder.string());
    WakeProbe probe;
    w->SSCommand5->click();
    PlayOneRound(*w, folder / kSongs[0]);
    const std::vector<double> overshoots = probe.Stop();
    wakes.insert(wakes.end(), overshoots.begin(), overshoots.end());
    w->close();
    QApplication::processEvents();
    CloseMidiOut();
    SetMidiOutTestSink(nullptr);
    if (!AddLateness(timing.Messages(), lateness)) {
      state.SkipWithError("the loop did not play the two songs once round from the first");
      break;
    }
  }
  state.counters["messages"] = static_cast<double>(lateness.size());
  state.counters["p99_late_ms"] = Percentile99(lateness);
  state.counters["p99_sleep_overshoot_ms"] = Percentile99(wakes);
}
BENCHMARK(BM_JukeboxLoopLateness)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace lor
