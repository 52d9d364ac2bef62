// The keyboard's recording files, settings file and key maps.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/SideFile.h"
#include "keyboard/Accompaniment.h"
#include "keyboard/KeyMapFiles.h"
#include "keyboard/KeyboardMessages.h"
#include "keyboard/KeyboardPlay.h"
#include "keyboard/PanFile.h"
#include "mainwin/files/RecentFiles.h"
#include "platform/AtomicFile.h"
#include "tests/keyboard/KeyboardFixture.h"

namespace lor::test {
namespace {

class KeyboardFiles : public KeyboardTest {
 protected:
  static std::string Read(const std::filesystem::path& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
  }
  static void Write(const std::filesystem::path& path, const std::string& bytes) {
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
  }
  static std::filesystem::path Pan(const std::string& name) { return KeyboardDataFolder() / name; }

  // A small performance: three computer-key notes, one of them a chord tone.
  void Perform() {
    MapKey(10, 49);
    MapKey(11, 50);
    MapKey(12, 51);
    PcKeyDown(49, nullptr);
    TestClock::Advance(250);
    PcKeyUp(49, nullptr);
    PcKeyDown(50, nullptr);
    TestClock::Advance(20);
    PcKeyDown(51, nullptr);
    TestClock::Advance(480);
    PcKeyUp(50, nullptr);
    PcKeyUp(51, nullptr);
  }

  struct Snapshot {
    std::vector<KeyboardRecord> keys, messages;
    int keyCount, messageCount, keyBlocks, messageBlocks;
    bool operator==(const Snapshot&) const = default;
  };
  static Snapshot Take() {
    Snapshot s;
    for (int i = 1; i <= RecordedKeys.Last(); ++i) s.keys.push_back(RecordedKeys[i]);
    for (int i = 1; i <= RecordedMessages.Last(); ++i) s.messages.push_back(RecordedMessages[i]);
    s.keyCount = Settings.Int(si::RecordingEventCount);
    s.messageCount = Settings.Int(si::RecordingMessageCount);
    s.keyBlocks = Settings.Int(si::RecordedKeyBlocks);
    s.messageBlocks = Settings.Int(si::RecordedMessageBlocks);
    return s;
  }
};

TEST_F(KeyboardFiles, OneNoteGivesTheFiveLinesOfTheFormat) {
  MapKey(14, 65);  // G4, 67
  PcKeyDown(65, nullptr);
  TestClock::Advance(300);
  PcKeyUp(65, nullptr);
  const std::string t = std::to_string(kStartMs);
  EXPECT_EQ(FormatPanFile(), "0,0,0,0,0,0,0,0,0,0,0,0\r\n67,65," + t + "\r\n0,0,0\r\n" + t + ",8340369\r\n" +
                                 std::to_string(kStartMs + 300) + ",17297\r\n");
}

TEST_F(KeyboardFiles, ARecordingSavedAndLoadedComesBackRecordForRecord) {
  Perform();
  const Snapshot before = Take();
  std::string why;
  ASSERT_TRUE(SavePiano(Pan("song.pan"), why)) << why;
  NewKeyboardRecording();
  ASSERT_TRUE(LoadPiano(Pan("song.pan"), why)) << why;
  Snapshot after = Take();
  // The file keeps no message with a key event.
  for (KeyboardRecord& r : after.keys) r.Message = 0;
  Snapshot expected = before;
  for (KeyboardRecord& r : expected.keys) r.Message = 0;
  EXPECT_EQ(after, expected);
}

// 3001 key events need a second block; the file says so and the reader
// makes the room.
TEST_F(KeyboardFiles, ALongRecordingGrowsByABlockAndKeepsItsSize) {
  for (int i = 0; i < 3001; ++i) {
    RecordKeyEvent(60, 49, static_cast<std::uint32_t>(1000 + i), 0);
    RecordMessage(static_cast<std::uint32_t>(1000 + i), KeyboardMessage(kMelodyNoteOn, 60, 100));
  }
  EXPECT_EQ(Settings.Int(si::RecordedKeyBlocks), 1);
  EXPECT_EQ(RecordedKeys.Last(), 4000);
  EXPECT_EQ(RecordedKeys[3001].TimeMs, 4000);
  const std::string text = FormatPanFile();
  EXPECT_EQ(text.substr(0, 4), "1,1,");
  std::string why;
  ASSERT_TRUE(SavePiano(Pan("long.pan"), why));
  NewKeyboardRecording();
  ASSERT_TRUE(LoadPiano(Pan("long.pan"), why)) << why;
  EXPECT_EQ(RecordedKeys.Last(), 4000);
  EXPECT_EQ(Settings.Int(si::RecordingEventCount), 3001);
  EXPECT_EQ(Settings.Int(si::RecordingMessageCount), 3001);
}

TEST_F(KeyboardFiles, AHeaderAndTheZeroLineLoadAsAnEmptyRecording) {
  Perform();
  Write(Pan("empty.pan"), "0,0,0,0,0,0,0,0,0,0,0,0\r\n0,0,0\r\n");
  std::string why;
  ASSERT_TRUE(LoadPiano(Pan("empty.pan"), why)) << why;
  EXPECT_EQ(Settings.Int(si::RecordingEventCount), 0);
  EXPECT_EQ(Settings.Int(si::RecordingMessageCount), 0);
  EXPECT_EQ(RecordedMessages[1].TimeMs, 0);
}

// A message at time 0 (a clock that wrapped, or a file that says so) is
// saved with the messages after it.
TEST_F(KeyboardFiles, MessagesAfterOneAtTimeZeroAreSavedToo) {
  RecordKeyEvent(60, 49, 1000, 0);
  RecordMessage(1000, KeyboardMessage(kMelodyNoteOn, 60, 100));
  RecordMessage(0, KeyboardMessage(kMelodyNoteOn, 60, 0));
  RecordMessage(1400, KeyboardMessage(kMelodyNoteOn, 62, 100));
  const Snapshot before = Take();
  std::string why;
  ASSERT_TRUE(SavePiano(Pan("wrapped.pan"), why)) << why;
  NewKeyboardRecording();
  ASSERT_TRUE(LoadPiano(Pan("wrapped.pan"), why)) << why;
  EXPECT_EQ(Settings.Int(si::RecordingMessageCount), 3);
  EXPECT_EQ(Take().messages, before.messages);
}

// A file far larger than any recording is refused unread, saying why.
TEST_F(KeyboardFiles, AnOversizedRecordingIsRefusedUnread) {
  Perform();
  const Snapshot before = Take();
  const std::filesystem::path huge = Pan("huge.pan");
  Write(huge, "0,0,0,0,0,0,0,0,0,0,0,0\r\n0,0,0\r\n");
  std::filesystem::resize_file(huge, kMaxPanFileBytes + 1);  // sparse: costs no disk
  std::string why;
  EXPECT_FALSE(LoadPiano(huge, why));
  EXPECT_NE(why.find("MB"), std::string::npos) << why;
  EXPECT_EQ(Take(), before);
}

// A damaged file is refused whole: the recording in memory stays as it was.
TEST_F(KeyboardFiles, DamagedFilesAreRefusedAndChangeNothing) {
  const std::string header = "0,0,0,0,0,0,0,0,0,0,0,0\r\n";
  std::string tooMany = header;
  for (int i = 1; i <= 3001; ++i) tooMany += "60,49," + std::to_string(i) + "\r\n";
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"short header", "0,0,0,0,0,0,0,0,0,0,0\r\n0,0,0\r\n"},
      {"text in the header", "a,0,0,0,0,0,0,0,0,0,0,0\r\n"},
      {"blocks beyond any recording", "2000000000,0,0,0,0,0,0,0,0,0,0,0\r\n0,0,0\r\n"},
      {"one block too many", "0,1001,0,0,0,0,0,0,0,0,0,0\r\n0,0,0\r\n"},
      {"negative blocks", "-1,0,0,0,0,0,0,0,0,0,0,0\r\n0,0,0\r\n"},
      {"key line of two numbers", header + "60,49\r\n0,0,0\r\n"},
      {"key beyond 16 bits", header + "70000,49,5\r\n0,0,0\r\n"},
      {"message beyond 32 bits", header + "0,0,0\r\n5,9999999999\r\n"},
      {"message line of three numbers", header + "0,0,0\r\n5,145,1\r\n"},
      {"more key events than room", tooMany + "0,0,0\r\n"},
      {"a broken number", header + "60,4x9,5\r\n0,0,0\r\n"},
  };
  Perform();
  std::string why;
  ASSERT_TRUE(SavePiano(Pan("good.pan"), why));
  const Snapshot before = Take();
  for (const auto& c : cases) {
    Write(Pan("bad.pan"), c.bytes);
    why.clear();
    EXPECT_FALSE(LoadPiano(Pan("bad.pan"), why)) << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
    EXPECT_EQ(Take(), before) << c.name;
  }
  EXPECT_FALSE(LoadPiano(Pan("missing.pan"), why));
  EXPECT_EQ(Take(), before);
}

// Random damage to a good file: the reader never fails in any other way
// than refusing, and what it accepts fits the room its header gives.
TEST_F(KeyboardFiles, FuzzedFilesAreReadOrRefusedSafely) {
  Perform();
  const std::string good = FormatPanFile();
  std::mt19937 random(20240611);
  const std::string alphabet = "0123456789,-\r\n \t+x";
  int accepted = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string bytes = good;
    const int edits = 1 + static_cast<int>(random() % 6);
    for (int e = 0; e < edits; ++e) {
      const std::size_t at = bytes.empty() ? 0 : random() % bytes.size();
      switch (random() % 4) {
        case 0: if (!bytes.empty()) bytes[at] = alphabet[random() % alphabet.size()]; break;
        case 1: bytes.insert(at, 1, alphabet[random() % alphabet.size()]); break;
        case 2: if (!bytes.empty()) bytes.erase(at, 1); break;
        default: bytes.insert(at, std::to_string(random()) + std::to_string(random())); break;
      }
    }
    PanRecording out;
    std::string why;
    if (!ParsePanFile(bytes, out, why)) {
      EXPECT_FALSE(why.empty());
      continue;
    }
    ++accepted;
    ASSERT_LE(out.keyBlocks, kMaxPanBlocks);
    ASSERT_LE(out.messageBlocks, kMaxPanBlocks);
    ASSERT_LE(out.keys.size(), static_cast<std::size_t>(3000 + 1000 * out.keyBlocks));
    ASSERT_LE(out.messages.size(), static_cast<std::size_t>(3000 + 1000 * out.messageBlocks));
  }
  EXPECT_GT(accepted, 0);
}

TEST_F(KeyboardFiles, SettingsFileHoldsTheSixteenItemsAndADamagedOneKeepsWhatCameBefore) {
  std::string why;
  ASSERT_TRUE(SaveKeyboardSettings(&why)) << why;
  EXPECT_EQ(Read(KeyboardSettingsPath()), "127,127,107,127,117,107,127,107,117,97,12632256,0,72,\"\",0,64\r\n");

  Write(KeyboardSettingsPath(), "100,101,102,103,104,105,106,107,108,109,255,1,90,\"face.bmp\",1,30\r\n");
  LoadKeyboardSettings();
  EXPECT_EQ(AccentOf(1, 1), 100);
  EXPECT_EQ(AccentOf(4, 4), 109);
  EXPECT_EQ(KeyboardForm.BackColor, 255u);
  EXPECT_EQ(Settings[si::AccompAccentsOff], 1);
  EXPECT_EQ(Settings[si::KeyboardTempo], 90);
  EXPECT_EQ(PathVariants[kPathKeyboardFace], "face.bmp");
  EXPECT_EQ(Settings[si::KeyboardSoundMode], 1);
  EXPECT_EQ(Settings[si::KeyboardPan], 30);

  RestoreKeyboardDefaults();
  Write(KeyboardSettingsPath(), "1,2,3,x,5\r\n");
  LoadKeyboardSettings();
  EXPECT_EQ(AccentOf(1, 1), 1);
  EXPECT_EQ(AccentOf(3, 1), 127) << "the items from the damage on keep their values";
  EXPECT_EQ(Settings[si::KeyboardTempo], 72);

  std::filesystem::remove(KeyboardSettingsPath());
  LoadKeyboardSettings();
  EXPECT_EQ(AccentOf(1, 1), 1);
}

TEST_F(KeyboardFiles, ShippedKeyMapsAreWrittenOnFirstUseAndLearntOnesComeBack) {
  ASSERT_TRUE(ReadKeyMap(1));
  EXPECT_TRUE(std::filesystem::exists(KeyMapPath(1)));
  EXPECT_EQ(Settings.Int(si::KeyMap + 10), '1') << "the digits play do re mi of the middle octave";
  EXPECT_EQ(Settings.Int(si::KeyMap + 12), '3');
  ASSERT_TRUE(ReadKeyMap(2));
  EXPECT_EQ(Settings.Int(si::KeyMap + 10), 'Q');
  EXPECT_EQ(Settings.Int(si::KeyMap + 37), '2');

  // A learnt map outlives the run in "zdy3"; a layout without a file
  // leaves the map as it is.
  Settings.Clear(si::KeyMap, si::KeyMap + 50);
  MapKey(10, 65);
  std::string why;
  ASSERT_TRUE(SaveKeyMap(3, &why)) << why;
  ASSERT_TRUE(ReadKeyMap(1));
  EXPECT_FALSE(ReadKeyMap(4));
  EXPECT_EQ(Settings.Int(si::KeyMap + 10), '1');
  ASSERT_TRUE(ReadKeyMap(3));
  EXPECT_EQ(Settings.Int(si::KeyMap + 10), 65);
  EXPECT_EQ(Settings.Int(si::KeyMap + 11), 0);

}

// A key map that ends early gives the keys it lacks their layout's
// defaults, not the codes of the layout chosen before, and says so once:
// layout 1's own codes, no computer key in a learnt layout.
TEST_F(KeyboardFiles, AShortKeyMapGivesTheMissingKeysTheLayoutsDefaults) {
  const struct {
    int layout;
    const char* bytes;
    int read;
    int outOfRange;
  } cases[] = {
      {4, "70\r\n71\r\n", 2, 0},
      {1, "70\r\n71\r\n", 2, 0},
      {3, "70\r\n300\r\n72\r\n", 3, 1},
      {3, "70\r\nkey\r\n72\r\n", 2, 1},
      {4, "", 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("layout ") + std::to_string(c.layout) + ": " + c.bytes);
    // The codes of the layout chosen before: layout 2's, and on key 11 one
    // that no layout has.
    ASSERT_TRUE(ReadKeyMap(2));
    Settings[si::KeyMap + 11] = 99;
    dialogs::ClearAsked();
    Write(KeyMapPath(c.layout), c.bytes);
    ReadKeyMap(c.layout);
    EXPECT_EQ(Settings.Int(si::KeyMap + 0), c.read > 0 ? 70 : 0);
    for (int key = c.read; key < kPianoKeyCount; ++key) {
      const int expected = c.layout == 1 ? kNumberedKeyMap[static_cast<std::size_t>(key)] : 0;
      ASSERT_EQ(Settings.Int(si::KeyMap + key), expected) << "key " << key;
    }
    ASSERT_EQ(dialogs::Asked().size(), 1u);
    const std::string text = dialogs::Asked()[0].text;
    EXPECT_NE(text.find(KeyMapPath(c.layout).string()), std::string::npos) << text;
    EXPECT_NE(text.find("缺少的 " + std::to_string(kPianoKeyCount - c.read) + " 项设置已恢复为预定值"),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("超出范围") != std::string::npos, c.outOfRange > 0) << text;
  }
}

// Values the window's bars cannot take, or that are no number, keep what
// they had; the user hears once that the file was damaged.
TEST_F(KeyboardFiles, SettingsOutOfRangeKeepTheirValuesWithOneMessage) {
  Write(KeyboardSettingsPath(), "100,1E+38,102,-1,104,105,106,107,108,109,255,1,3E+9,\"face.bmp\",1,1E+300\r\n");
  LoadKeyboardSettings();
  EXPECT_EQ(AccentOf(1, 1), 100);
  EXPECT_EQ(AccentOf(2, 1), 127);
  EXPECT_EQ(AccentOf(2, 2), 102);
  EXPECT_EQ(AccentOf(3, 1), 127);
  EXPECT_EQ(Settings[si::KeyboardTempo], 72);
  EXPECT_EQ(PathVariants[kPathKeyboardFace], "face.bmp");
  EXPECT_EQ(Settings[si::KeyboardSoundMode], 1);
  EXPECT_EQ(Settings[si::KeyboardPan], 64);
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_NE(dialogs::Asked()[0].text.find("dzqj.ini 中有 4 项设置超出范围"), std::string::npos) << dialogs::Asked()[0].text;

  RestoreKeyboardDefaults();
  dialogs::ClearAsked();
  Write(KeyboardSettingsPath(), "1,NaN,3\r\n");
  LoadKeyboardSettings();
  EXPECT_EQ(AccentOf(1, 1), 1);
  EXPECT_EQ(AccentOf(2, 2), 107) << "the reading stops after an item that is no number";
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_NE(dialogs::Asked()[0].text.find("1 项设置超出范围"), std::string::npos) << dialogs::Asked()[0].text;
}

// A side file far larger than any the keyboard writes is not read at all:
// the user is told, naming it, and the values stay as they were.
TEST_F(KeyboardFiles, OversizedSideFilesAreNotReadAndTheUserIsTold) {
  const std::string huge(kMaxSideFileBytes + 1, '\n');
  Write(KeyboardSettingsPath(), "1,2,3\r\n" + huge);
  Write(KeyMapPath(3), "70\r\n" + huge);
  Write(KeyboardRecentFilesPath(), "\"/tmp/a.pan\"\r\n" + huge);
  Settings[si::KeyMap + 0] = 12;
  KeyboardRecentFiles[1] = "空 白";
  LoadKeyboardSettings();
  EXPECT_FALSE(ReadKeyMap(3));
  EXPECT_FALSE(ReadRecentList(KeyboardRecentFilesPath(), KeyboardRecentFiles));
  EXPECT_EQ(AccentOf(1, 1), 127);
  EXPECT_EQ(Settings.Int(si::KeyMap + 0), 12);
  EXPECT_EQ(KeyboardRecentFiles[1], "空 白");
  ASSERT_EQ(dialogs::Asked().size(), 3u);
  EXPECT_NE(dialogs::Asked()[0].text.find("dzqj.ini 太大"), std::string::npos) << dialogs::Asked()[0].text;
  EXPECT_NE(dialogs::Asked()[1].text.find("zdy3 太大"), std::string::npos) << dialogs::Asked()[1].text;
  EXPECT_NE(dialogs::Asked()[2].text.find("savefil2j.ini 太大"), std::string::npos) << dialogs::Asked()[2].text;
}

// A side file that cannot be written says so, and the old one stays.
TEST_F(KeyboardFiles, WritingIntoAFolderThatRefusesFailsWithAReason) {
  std::filesystem::create_directories(KeyMapPath(3));  // a folder in the file's place
  std::string why;
  EXPECT_FALSE(SaveKeyMap(3, &why));
  EXPECT_FALSE(why.empty());
  std::filesystem::create_directories(KeyboardSettingsPath());
  why.clear();
  EXPECT_FALSE(SaveKeyboardSettings(&why));
  EXPECT_FALSE(why.empty());
}

}  // namespace
}  // namespace lor::test
