// Damaged side files and ".pan" recordings: mutated copies of what the
// program writes go through their readers ("rira.ini", the recent lists,
// "MidiPort.ini", "dzqj.ini", "zdy1".."zdy4", the disc lists), and every
// setting is then taken as a whole number, as the program later takes
// them. This target is built with the address, undefined-behaviour and
// float-cast sanitizers, so a value kept out of range fails the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// The inputs that found faults, kept as seeds: each is read, mutated and
// read again below.
std::vector<std::filesystem::path> Corpus(const std::string& prefix) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(LOR_SOURCE_DIR) + "/tests/keyboard/fuzz_inputs"))
    if (entry.path().filename().string().rfind(prefix, 0) == 0) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

struct RecordingInMemory {
  std::vector<KeyboardRecord> keys, messages;
  std::array<int, 4> counts{};
  bool operator==(const RecordingInMemory&) const = default;
};

RecordingInMemory TakeRecording() {
  RecordingInMemory r;
  r.counts = {Settings.Int(si::RecordedKeyBlocks), Settings.Int(si::RecordedMessageBlocks),
              Settings.Int(si::RecordingEventCount), Settings.Int(si::RecordingMessageCount)};
  for (int i = 1; i <= r.counts[2]; ++i) r.keys.push_back(RecordedKeys[i]);
  for (int i = 1; i <= r.counts[3]; ++i) r.messages.push_back(RecordedMessages[i]);
  return r;
}

// What the reader takes in, the writer writes as a file that reads again
// into the same recording: load, save, load over the corpus and its
// mutations.
TEST_F(SideFileFuzz, RecordingsReadInSaveAndReadAgainAlike) {
  const std::vector<std::filesystem::path> seeds = Corpus("pan-");
  ASSERT_FALSE(seeds.empty());
  const std::filesystem::path file = KeyboardDataFolder() / "fuzz.pan";
  const std::filesystem::path saved = KeyboardDataFolder() / "saved.pan";
  std::mt19937 rng(20261218);
  int accepted = 0;
  for (const std::filesystem::path& seed : seeds) {
    const std::string original = Read(seed);
    for (int i = 0; i < 400; ++i) {
      std::string bytes = original;
      const int changes = i == 0 ? 0 : 1 + i % 3;  // the seed itself first
      for (int k = 0; k < changes; ++k) Mutate(bytes, rng);
      // Every tenth goes the whole way through the files, the others
      // through the same reader and writer in memory.
      const bool throughFiles = i % 10 == 0;
      std::string why;
      PanRecording recording;
      if (throughFiles) std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
      if (!(throughFiles ? LoadPiano(file, why) : ParsePanFile(bytes, recording, why))) {
        EXPECT_FALSE(why.empty());
        EXPECT_NE(i, 0) << seed << " is refused: " << why;
        continue;
      }
      if (!throughFiles) InstallPanRecording(recording);
      ++accepted;
      const RecordingInMemory first = TakeRecording();
      if (throughFiles) {
        ASSERT_TRUE(SavePiano(saved, why)) << why;
        NewKeyboardRecording();
        ASSERT_TRUE(LoadPiano(saved, why)) << seed << " mutation " << i << ": " << why;
      } else {
        const std::string text = FormatPanFile();
        NewKeyboardRecording();
        ASSERT_TRUE(ParsePanFile(text, recording, why)) << seed << " mutation " << i << ": " << why;
        InstallPanRecording(recording);
      }
      ASSERT_EQ(TakeRecording(), first) << seed << " mutation " << i;
    }
  }
  EXPECT_GT(accepted, static_cast<int>(seeds.size()));
}

// A key map read in plays and saves within its codes: every code goes
// through a key press and the save as the program takes it.
TEST_F(SideFileFuzz, KeyMapsReadInPlayAndSaveAlike) {
  const std::vector<std::filesystem::path> seeds = Corpus("zdy-");
  ASSERT_FALSE(seeds.empty());
  std::mt19937 rng(20261219);
  for (const std::filesystem::path& seed : seeds) {
    const std::string original = Read(seed);
    for (int i = 0; i < 100; ++i) {
      std::string bytes = original;
      const int changes = i == 0 ? 0 : 1 + i % 3;
      for (int k = 0; k < changes; ++k) Mutate(bytes, rng);
      std::ofstream(KeyMapPath(1), std::ios::binary | std::ios::trunc) << bytes;
      Settings.Clear(si::KeyMap, si::KeyMap + 50);
      dialogs::ClearAsked();
      ReadKeyMap(1);
      EXPECT_LE(dialogs::Asked().size(), 1u);
      for (int code : {0, 49, 51, 90, 255}) {
        PcKeyDown(code, nullptr);
        PcKeyUp(code, nullptr);
      }
      std::array<int, kPianoKeyCount> read{};
      for (int k = 0; k < kPianoKeyCount; ++k) read[static_cast<std::size_t>(k)] = Settings.Int(si::KeyMap + k);
      std::string why;
      ASSERT_TRUE(SaveKeyMap(3, &why)) << why;
      Settings.Clear(si::KeyMap, si::KeyMap + 50);
      ASSERT_TRUE(ReadKeyMap(3));
      for (int k = 0; k < kPianoKeyCount; ++k)
        ASSERT_EQ(Settings.Int(si::KeyMap + k), read[static_cast<std::size_t>(k)]) << seed << " key " << k;
    }
  }
}

}  // namespace
}  // namespace lor::test
