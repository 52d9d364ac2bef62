// Damaged side files and ".pan" recordings: mutated copies of what the
// program writes go through their readers ("rira.ini", the recent lists,
// "MidiPort.ini", "dzqj.ini", "zdy1".."zdy4", the disc lists), and every
// setting is then taken as a whole number, as the program later takes
// them. This target is built with the address, undefined-behaviour and
// float-cast sanitizers, so a value kept out of range fails the test.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/MidiPortFile.h"
#include "core/ProgramState.h"
#include "core/Settings.h"
#include "keyboard/JukeboxDiscFiles.h"
#include "keyboard/KeyMapFiles.h"
#include "keyboard/KeyboardPlay.h"
#include "keyboard/KeyboardSettingsFile.h"
#include "keyboard/PanFile.h"
#include "mainwin/files/RecentFiles.h"
#include "mainwin/files/SettingsFile.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "tests/core/file_mutation.h"
#include "tests/keyboard/KeyboardFixture.h"

namespace lor::test {
namespace {

class SideFileFuzz : public KeyboardTest {
 protected:
  static std::string Read(const std::filesystem::path& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
  }
  // Every setting as the whole number the program takes it for.
  static std::int64_t TakeAllSettings() {
    std::int64_t sum = 0;
    for (int i = 0; i <= SettingsArray::kLast; ++i) sum += Settings.Int(i);
    return sum;
  }
};

TEST_F(SideFileFuzz, DamagedSideFilesAreReadWithinTheirRangesOrLeftAside) {
  // Each file as the program writes it, and its reader.
  struct SideFile {
    std::filesystem::path path;
    std::string seed;
    std::function<void()> read;
  };
  ASSERT_TRUE(Saveini1());
  RecentList recent;
  recent.fill("空 白");
  ASSERT_TRUE(PutFirstInRecentList(RecentFilesPath(), recent, "/乐谱/a.mjp"));
  ASSERT_TRUE(PutFirstInRecentList(KeyboardRecentFilesPath(), recent, "/录音/b.pan"));
  ASSERT_TRUE(SaveMidiIni(1, "端口"));
  SetMidiInPortLister([] { return std::vector<std::string>{"其他", "端口"}; });
  ASSERT_TRUE(SaveKeyboardSettings(nullptr));
  ASSERT_TRUE(ReadKeyMap(1));
  std::string why;
  ASSERT_TRUE(RewriteDiscFile(DiscFilePath(2), {{"/音乐", "歌.mid"}, {"/music", "song.MID"}}, why)) << why;
  const std::vector<SideFile> files = {
      {SettingsFilePath(), Read(SettingsFilePath()), [] { Loadini(); }},
      {RecentFilesPath(), Read(RecentFilesPath()), [] { Savefilelist(); }},
      {KeyboardRecentFilesPath(), Read(KeyboardRecentFilesPath()),
       [] { ReadRecentList(KeyboardRecentFilesPath(), KeyboardRecentFiles); }},
      {ProgramFolder() / "MidiPort.ini", Read(ProgramFolder() / "MidiPort.ini"), [] { LoadMidiIni(); }},
      {KeyboardSettingsPath(), Read(KeyboardSettingsPath()), [] { LoadKeyboardSettings(); }},
      {KeyMapPath(1), Read(KeyMapPath(1)), [] { ReadKeyMap(1); }},
      {DiscFilePath(2), Read(DiscFilePath(2)), [] { ReadDiscFile(DiscFilePath(2)); }},
  };

  std::mt19937 rng(20261216);
  for (int i = 0; i < 300; ++i) {
    for (const SideFile& file : files) {
      std::string bytes = file.seed;
      const int changes = 1 + i % 3;
      for (int k = 0; k < changes; ++k) Mutate(bytes, rng);
      std::ofstream(file.path, std::ios::binary | std::ios::trunc) << bytes;
      dialogs::ClearAsked();
      file.read();
      TakeAllSettings();
      EXPECT_LE(dialogs::Asked().size(), 1u) << file.path << ": one message a file at most";
    }
  }
}

TEST_F(SideFileFuzz, DamagedRecordingsAreRefusedOrReadWhole) {
  MapKey(10, 49);
  MapKey(11, 50);
  for (int k = 0; k < 6; ++k) {
    PcKeyDown(k % 2 ? 49 : 50, nullptr);
    TestClock::Advance(120);
    PcKeyUp(k % 2 ? 49 : 50, nullptr);
  }
  const std::string good = FormatPanFile();
  const std::filesystem::path file = KeyboardDataFolder() / "fuzz.pan";
  std::mt19937 rng(20261217);
  int accepted = 0;
  for (int i = 0; i < 3000; ++i) {
    std::string bytes = good;
    const int changes = 1 + i % 4;
    for (int k = 0; k < changes; ++k) Mutate(bytes, rng);
    std::string why;
    // Every tenth file goes the whole way from the disk.
    if (i % 10 == 0) {
      ASSERT_TRUE(WriteFileAtomic(file, bytes));
      if (!LoadPiano(file, why)) {
        EXPECT_FALSE(why.empty());
        continue;
      }
    } else {
      PanRecording recording;
      if (!ParsePanFile(bytes, recording, why)) {
        EXPECT_FALSE(why.empty());
        continue;
      }
      InstallPanRecording(recording);
    }
    ++accepted;
    TakeAllSettings();
    // What was taken in writes out as a file that reads again.
    PanRecording again;
    ASSERT_TRUE(ParsePanFile(FormatPanFile(), again, why)) << "file " << i << ": " << why;
  }
  EXPECT_GT(accepted, 0);
}

}  // namespace
}  // namespace lor::test
