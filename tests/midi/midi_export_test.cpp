// Saving the score as a Standard MIDI File, read back byte by byte.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "midi/MidiFileExport.h"
#include "platform/AtomicFile.h"
#include "tests/midi/SmfReader.h"
#include "tests/playback/PlaybackFixture.h"

namespace fs = std::filesystem;

namespace lor::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct Sounded {
  std::uint32_t on, off;
  int key;
  bool operator==(const Sounded&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Sounded& n) {
  return os << "{" << n.on << ".." << n.off << " key " << n.key << "}";
}

class MidiExportTest : public PlaybackTest {
 public:
  void SetUp() override {
    PlaybackTest::SetUp();
    folder_ = fs::temp_directory_path() / ("lor_midi_" + std::to_string(::getpid()));
    fs::create_directories(folder_);
    MidiExportInfo = {"", "", ""};
  }
  void TearDown() override {
    PlaybackTest::TearDown();
    fs::permissions(folder_, fs::perms::owner_all);
    fs::remove_all(folder_);
  }

  ReadFile Export(const std::string& name = "out.mid") {
    const fs::path path = folder_ / name;
    EXPECT_TRUE(SaveMidiFile(path.string()));
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes));
    return SmfParser(bytes).Parse();
  }

  // Notes of a track, paired on and off, in the order they start.
  static std::vector<Sounded> Notes(const std::vector<ReadEvent>& track) {
    std::vector<Sounded> notes;
    for (const ReadEvent& e : track) {
      if (e.Kind() == 0x90 && e.Bytes[2] > 0) notes.push_back({e.Tick, 0, e.Bytes[1]});
      const bool off = e.Kind() == 0x80 || (e.Kind() == 0x90 && e.Bytes[2] == 0);
      if (!off) continue;
      auto open = std::find_if(notes.begin(), notes.end(), [&](const Sounded& n) { return n.key == e.Bytes[1] && n.off == 0; });
      if (open != notes.end()) open->off = e.Tick;
      else ADD_FAILURE() << "note-off without note-on at " << e.Tick;
    }
    return notes;
  }

  static const ReadEvent* FindMeta(const std::vector<ReadEvent>& track, std::uint8_t type) {
    for (const ReadEvent& e : track)
      if (e.Meta(type)) return &e;
    return nullptr;
  }

  fs::path folder_;
};

TEST_F(MidiExportTest, TwoVoicesWithTieAndRestReadBack) {
  MakeScore(2, 1);
  SettingsSet[0].SetProgram[1] = 40;
  // Voice 1: a note tied over three quarters, then 2. Voice 2: a rest, 3, 5.
  Note(4, 0, 1).CellText = "延音头";
  Note(5, 0, 1);
  Note(6, 0, 1).CellText = "延音尾";
  Note(7, 0, 2);
  Line(1, "0 3 5");
  MidiExportInfo = {"版权所有 Lor", "小曲", "附加说明"};

  const ReadFile f = Export();
  EXPECT_EQ(f.Format, 1);
  EXPECT_EQ(f.Division, 480);
  ASSERT_EQ(f.Tracks.size(), 3u);

  const auto& conductor = f.Tracks[0];
  const ReadEvent* title = FindMeta(conductor, 0x03);
  const ReadEvent* notice = FindMeta(conductor, 0x02);
  const ReadEvent* extra = FindMeta(conductor, 0x01);
  ASSERT_TRUE(title && notice && extra);
  EXPECT_EQ(title->MetaText(), "\xD0\xA1\xC7\xFA");  // 小曲 in GBK
  EXPECT_EQ(notice->MetaText(), "\xB0\xE6\xC8\xA8\xCB\xF9\xD3\xD0 Lor");
  EXPECT_EQ(extra->MetaText().size(), 8u);
  const ReadEvent* tempo = FindMeta(conductor, 0x51);
  ASSERT_NE(tempo, nullptr);
  EXPECT_EQ(tempo->Bytes, (Bytes{0xFF, 0x51, 0x09, 0x27, 0xC0}));  // 600,000 us: tempo 100
  const ReadEvent* metre = FindMeta(conductor, 0x58);
  ASSERT_NE(metre, nullptr);
  EXPECT_EQ(metre->Bytes, (Bytes{0xFF, 0x58, 0x04, 0x02, 0x18, 0x08}));
  for (const ReadEvent& e : conductor) EXPECT_TRUE(e.Bytes[0] == 0xFF) << "channel event in the conductor track";

  // A quarter is 600 ms = 480 ticks and sounds 525 ms = 420 ticks.
  EXPECT_EQ(Notes(f.Tracks[1]), (std::vector<Sounded>{{0, 1260, 60}, {1440, 1860, 62}}));
  EXPECT_EQ(Notes(f.Tracks[2]), (std::vector<Sounded>{{480, 900, 64}, {960, 1380, 67}}));
  for (int t = 1; t <= 2; ++t) {
    for (const ReadEvent& e : f.Tracks[t]) {
      if (e.Bytes[0] != 0xFF) {
        EXPECT_EQ(e.Channel(), t - 1) << "track " << t;
      }
    }
    const auto program = std::find_if(f.Tracks[t].begin(), f.Tracks[t].end(),
                                       [](const ReadEvent& e) { return e.Kind() == 0xC0; });
    ASSERT_NE(program, f.Tracks[t].end());
    EXPECT_EQ(program->Tick, 0u);
    EXPECT_EQ(program->Bytes[1], t == 1 ? 0 : 40);
  }
  for (const auto& track : f.Tracks) EXPECT_EQ(track.back().Tick, 1860u) << "every track ends with the music";
}

TEST_F(MidiExportTest, ExportLeavesPlayerWindowAndSettingsAsTheyWere) {
  Line(0, "|: 1 2 :| 3 |");
  int windowCalls = 0;
  PlayerWindow.ScrollPageTo = [&](int) { ++windowCalls; };
  PlayerWindow.SetCursorLineEnd = [&](int, double) { ++windowCalls; };
  PlayerWindow.ShowCursorLines = [&] { ++windowCalls; };
  PlayerWindow.HideCursorLines = [&] { ++windowCalls; };
  PlayerWindow.ResetCursorLines = [&] { ++windowCalls; };
  PlayerWindow.ShowPlayState = [&](PlayState) { ++windowCalls; };
  PlayerWindow.StartRowText = [&] {
    ++windowCalls;
    return std::string("5");
  };
  SetMidiOutTestSink(&sink_);
  OpenMidiOut();
  sink_.messages.clear();
  const MidiOutHandle output = hMidiOut;
  PlaySpeed = 6;
  Settings[si::FollowPlayback] = 0;
  const SettingsArray before = Settings;

  const ReadFile first = Export("a.mid");
  std::vector<int> keys;
  for (const Sounded& n : Notes(first.Tracks.at(1))) keys.push_back(n.key);
  EXPECT_EQ(keys, (std::vector<int>{60, 62, 60, 62, 64})) << "the whole score, repeat included";

  EXPECT_EQ(windowCalls, 0);
  EXPECT_TRUE(PlayerWindow.ScrollPageTo && PlayerWindow.StartRowText && PlayerWindow.ShowPlayState);
  EXPECT_TRUE(sink_.messages.empty()) << "nothing sounds on the program's output";
  EXPECT_EQ(hMidiOut, output);
  EXPECT_EQ(MidiOutIsOpen, 1);
  EXPECT_EQ(PlaySpeed, 6);
  for (int i = 0; i <= SettingsArray::kLast; ++i) ASSERT_EQ(Settings[i], before[i]) << "Settings[" << i << "]";

  // The repeat taken during the first export is open again for the second.
  Export("b.mid");
  std::string a, b;
  ASSERT_TRUE(ReadWholeFile(folder_ / "a.mid", a));
  ASSERT_TRUE(ReadWholeFile(folder_ / "b.mid", b));
  EXPECT_EQ(a, b);
}

TEST_F(MidiExportTest, TempoAndMetreOfTheStartSettings) {
  struct Case {
    int tempo, numerator, denominator;
    Bytes tempoEvent, metreEvent;  // metre empty: no time signature
  };
  const std::vector<Case> cases = {
      {120, 3, 8, {0xFF, 0x51, 0x07, 0xA1, 0x20}, {0xFF, 0x58, 0x03, 0x03, 0x0C, 0x08}},
      {90, 2, 2, {0xFF, 0x51, 0x0A, 0x2C, 0x2B}, {0xFF, 0x58, 0x02, 0x01, 0x30, 0x08}},
      {60, 5, 6, {0xFF, 0x51, 0x0F, 0x42, 0x40}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tempo);
    MakeScore(1, 1);
    SettingsSet[0].SetTempo = c.tempo;
    SettingsSet[0].SetMeterNumerator = c.numerator;
    SettingsSet[0].SetMeterDenominator = c.denominator;
    Line(0, "1 2");
    const ReadFile f = Export();
    ASSERT_EQ(f.Tracks.size(), 2u);
    const ReadEvent* tempo = FindMeta(f.Tracks[0], 0x51);
    ASSERT_NE(tempo, nullptr);
    EXPECT_EQ(tempo->Bytes, c.tempoEvent);
    const ReadEvent* metre = FindMeta(f.Tracks[0], 0x58);
    if (c.metreEvent.empty()) {
      EXPECT_EQ(metre, nullptr);
    } else {
      ASSERT_NE(metre, nullptr);
      EXPECT_EQ(metre->Bytes, c.metreEvent);
    }
    // Whatever the tempo, a quarter is 480 ticks.
    const auto notes = Notes(f.Tracks[1]);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].on - notes[0].on, 480u);
  }
}

TEST_F(MidiExportTest, OneTrackForEachChannelThatSounds) {
  MakeScore(3, 1);
  SettingsSet[0].SetIsDrum[2] = 1;  // voice 3 plays on the percussion channel
  Line(0, "1 2");
  Line(1, "0 0");  // voice 2 rests throughout
  Line(2, "1 0");
  const ReadFile f = Export();
  ASSERT_EQ(f.Tracks.size(), 3u);
  std::vector<int> channels;
  for (std::size_t t = 1; t < f.Tracks.size(); ++t) {
    const auto first = std::find_if(f.Tracks[t].begin(), f.Tracks[t].end(),
                                    [](const ReadEvent& e) { return e.Bytes[0] != 0xFF; });
    ASSERT_NE(first, f.Tracks[t].end());
    channels.push_back(first->Channel());
  }
  EXPECT_EQ(channels, (std::vector<int>{0, 9}));
  for (const ReadEvent& e : f.Tracks[1]) {
    if (e.Bytes[0] != 0xFF) {
      EXPECT_NE(e.Kind(), 0xB0) << "no all-notes-off or all-sound-off at the end";
    }
  }
}

TEST_F(MidiExportTest, EmptyScoreGivesAConductorTrackOnly) {
  MidiExportInfo = {"", "", ""};
  const ReadFile f = Export();
  ASSERT_EQ(f.Tracks.size(), 1u);
  EXPECT_EQ(FindMeta(f.Tracks[0], 0x03), nullptr);
  EXPECT_NE(FindMeta(f.Tracks[0], 0x51), nullptr);
}

TEST_F(MidiExportTest, FailedWriteKeepsTheOldFileAndReportsIt) {
  Line(0, "1 2 3");
  const fs::path old = folder_ / "old.mid";
  { std::ofstream(old, std::ios::binary) << "old contents"; }
  fs::permissions(old, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_FALSE(SaveMidiFile(old.string()));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(old, bytes));
  EXPECT_EQ(bytes, "old contents");

  EXPECT_FALSE(SaveMidiFile((folder_ / "no such folder" / "x.mid").string()));
}

TEST_F(MidiExportTest, RefusedWhileAPlaySessionIsOpen) {
  Line(0, "1 2 3");
  Settings[si::PlaySession] = 1;  // paused
  const fs::path path = folder_ / "paused.mid";
  EXPECT_FALSE(SaveMidiFile(path.string()));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(Settings.Int(si::PlaySession), 1);
}

}  // namespace
}  // namespace lor::test
