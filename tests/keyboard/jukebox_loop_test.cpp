// The jukebox's loop mode over a folder of files made by LilyPond and
// abc2midi under every kind of name: each file's messages in order and the
// silence that closes it, a damaged file skipped with a message, and the
// list started again after its last song. The songs play on a simulated
// clock that runs ahead of the real one, so the run is short and no busy
// machine can change what it sees; how punctually songs play on the real
// clock is measured by the jukebox lateness benchmark.
#include <string>
#include <vector>

#include "midi/SmfSchedule.h"
#include "platform/AtomicFile.h"
#include "platform/Clock.h"
#include "tests/keyboard/JukeboxTestSupport.h"

namespace lor {
namespace {

using test::AskedAbout;
using test::Fixture;
using test::JukeboxWindowTest;
using test::Scratch;
namespace fs = std::filesystem;

struct Song {
  const char* name;
  const char* source;
};
constexpr Song kSongs[] = {
    {"a.b.mid", "bends.mid"}, {"UPPER.MID", "duet.mid"}, {"with blank.mid", "reel.mid"}, {"中文歌曲.mid", "reel.mid"}};

// Simulated milliseconds that pass on each poll of the event loop (every
// 5 real milliseconds): the songs play four times as fast as written.
constexpr std::uint64_t kClockStepMs = 20;

class JukeboxLoopTest : public JukeboxWindowTest {
 protected:
  void SetUp() override {
    JukeboxWindowTest::SetUp();
    TestClock::Install(1000);
  }
  void TearDown() override {
    JukeboxWindowTest::TearDown();
    TestClock::Uninstall();
  }
};

TEST_F(JukeboxLoopTest, LoopModePlaysAFolderOfRealFilesInOrderAndComesRound) {
  const fs::path folder = Scratch("loop");
  for (const Song& song : kSongs) fs::copy_file(Fixture(song.source), folder / song.name);
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(Fixture("bends.mid"), bytes));
  ASSERT_TRUE(WriteFileAtomic(folder / "broken.mid", bytes.substr(0, 100)));

  ForgetJukebox();
  JukeboxWindow& w = Open(folder);
  EXPECT_EQ(Caption(w, 1), "broken");
  dialogs::ClearAsked();
  dialogs::QueueMsgBoxAnswer(vbOK);
  sink.Clear();
  w.SSCommand5->click();
  EXPECT_TRUE(w.SSCommand5->isChecked());
  std::vector<fs::path> opened;
  const bool cameRound = test::WaitFor(
      [&] {
        TestClock::Advance(kClockStepMs);
        const fs::path& file = w.Player().File();
        if (!file.empty() && (opened.empty() || opened.back() != file)) opened.push_back(file);
        return opened.size() == 5;
      },
      30000);
  w.close();
  QApplication::processEvents();
  ASSERT_TRUE(cameRound) << opened.size() << " songs opened";
  EXPECT_EQ(opened, (std::vector<fs::path>{folder / "a.b.mid", folder / "UPPER.MID", folder / "with blank.mid",
                                           folder / "中文歌曲.mid", folder / "a.b.mid"}));
  EXPECT_TRUE(AskedAbout((folder / "broken.mid").string()));

  // Each song's messages in the file's order, then the silence that closes it.
  const std::vector<MidiMessage> sent = sink.Messages();
  std::size_t at = 0;
  for (const Song& song : kSongs) {
    SCOPED_TRACE(song.name);
    SmfSchedule schedule;
    std::string why;
    ASSERT_TRUE(LoadSmfSchedule(Fixture(song.source), schedule, why)) << why;
    ASSERT_LE(at + schedule.Messages.size() + 32, sent.size()) << "the song's messages are missing";
    for (std::size_t i = 0; i < schedule.Messages.size(); ++i)
      ASSERT_EQ(test::Packed(sent[at + i].bytes), schedule.Messages[i].Message) << "message " << i << " out of order";
    at += schedule.Messages.size();
    for (std::size_t i = 0; i < 32; ++i) EXPECT_TRUE(test::IsSilence(sent[at + i].bytes)) << "no silence after the song";
    at += 32;
  }
}

}  // namespace
}  // namespace lor
