// Saving the score as a Standard MIDI File: the bytes of the file, read
// back with a strict reader.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/MidiPorts.h"
#include "platform/AtomicFile.h"
#include "playback/PlayerWindow.h"
#include "tests/midi/ExportFixture.h"
#include "tests/TempFolder.h"

namespace fs = std::filesystem;

namespace lor::test {
namespace {

// Writes small scores out as Standard MIDI Files and checks the result at two levels: raw chunk
// bytes, where layout matters, and parsed events, where timing, channels and keys matter. A test
// builds its score through the fixture (MakeScore, Line, Note, Put), adjusts the global settings
// tables the export reads, then exports through ExportBytes, Export or SaveMidiFile. Track 0 of
// the result is the conductor, with texts, tempo, metre and key; voice v (from 0) is track v + 1.
// Since the settings are global, the table-driven tests make a new score before they set up the
// next case. The last tests cover what surrounds the bytes: program state left alone, failed
// writes and refusal during a play session.
class MidiExportTest : public MidiExportFixture {
 public:
  void SetUp() override {
    MidiExportFixture::SetUp();
  }
  void TearDown() override {
    MidiExportFixture::TearDown();
    // Writable again, for the folder to be removed.
    fs::permissions(folder_, fs::perms::owner_all);
  }

  // Must stay declared before folder_: members are initialised in the order of declaration, and
  // folder_ takes its path from this one.
  const test::TempFolder scratch_{"lor_midi"};
  const fs::path folder_ = scratch_.path();
};

TEST_F(MidiExportTest, HeaderAndConductorTrackOfAReferenceScore) {
  MakeScore(1, 1);
  SettingsSet[0].SetMeterNumerator = 3;
  SettingsSet[0].SetMeterDenominator = 4;
  Put(FirstColumn, 5, 0, 19).DegreeBit = 9;  // 1 = G
  Line(0, "1 2 3 |");
  // 130 is past 127, the largest length a single variable-length byte holds, so the size has to be
  // written as 0x81 0x02: 1 * 128 + 2.
  const std::string copyright(130, 'c');  // long enough for a two-byte length
  MidiExportInfo = {copyright, "一曲", "x"};

  const std::string file = ExportBytes();
  const ByteVector header = ToBytes(file.substr(0, 14));
  // The header's three 16-bit values are format 1, two tracks (the conductor and one voice) and
  // 0x60 = 96 ticks to the quarter.
  EXPECT_EQ(header, (ByteVector{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, 2, 0, 0x60}));

  ByteVector conductor{'M', 'T', 'r', 'k', 0, 0, 0, 0xAE};
  const ByteVector title{0x00, 0xFF, 0x03, 0x04, 0xD2, 0xBB, 0xC7, 0xFA};  // GBK
  const ByteVector notice{0x00, 0xFF, 0x02, 0x81, 0x02};
  // The order of events is part of the check, as the whole chunk is compared. Tempo is
  // microseconds per quarter: 0x0927C0 = 600,000, or 60,000,000 / 100. The closing delta 0x82 0x20
  // is 2 * 128 + 32 = 288, three quarters of 96.
  const ByteVector rest{0x00, 0xFF, 0x01, 0x01, 'x',                     // extra text
                        0x00, 0xFF, 0x58, 0x04, 0x03, 0x02, 0x18, 0x08,  // 3/4
                        0x00, 0xFF, 0x59, 0x02, 0x01, 0x00,              // G major
                        0x00, 0xFF, 0x51, 0x03, 0x09, 0x27, 0xC0,        // tempo 100
                        0x82, 0x20, 0xFF, 0x2F, 0x00};                   // ends with the music, 288 ticks
  conductor.insert(conductor.end(), title.begin(), title.end());
  conductor.insert(conductor.end(), notice.begin(), notice.end());
  conductor.insert(conductor.end(), copyright.begin(), copyright.end());
  conductor.insert(conductor.end(), rest.begin(), rest.end());
  EXPECT_EQ(Chunk(file, 0), conductor);

  // Three quarters of G major sounding 7/8 of 96 ticks, velocity 120.
  EXPECT_EQ(Chunk(file, 1),
            (ByteVector{'M',  'T',  'r',  'k',  0,    0,    0,    0x23, 0x00, 0xC0, 0x00, 0x00, 0xB0, 0x0A, 0x40,
                        0x00, 0x90, 0x43, 0x78, 0x54, 0x80, 0x43, 0x00, 0x0C, 0x90, 0x45, 0x78, 0x54, 0x80, 0x45,
                        0x00, 0x0C, 0x90, 0x47, 0x78, 0x54, 0x80, 0x47, 0x00, 0x0C, 0xFF, 0x2F, 0x00}));
  // The voice chunk is 8 bytes of head and 0x23 = 35 of events, 43 together, so a stray byte after
  // the last track would show here.
  EXPECT_EQ(file.size(), 14 + conductor.size() + 43);
}

TEST_F(MidiExportTest, VoiceTracksTakeTheirChannelProgramAndPan) {
  // Percussion sits on channel 9 counted from 0, and melodic voices keep off it. With four voices,
  // voice 3 stays on channel 2 and channel 1 is left unused. With sixteen, no channel can be
  // spared, so the voices after the percussion one move down to close the gap: voice 4 takes
  // channel 2, voice 11 takes 10.
  struct Case {
    const char* name;
    int voices;
    std::vector<int> drums;     // voice indices
    std::vector<int> channels;  // of the voice tracks
  };
  const std::vector<Case> cases = {
      {"percussion voice 2", 4, {1}, {0, 9, 2, 3}},
      {"percussion voice 1", 2, {0}, {9, 1}},
      {"ten melodic voices: the tenth is not on the percussion channel", 10, {}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 10}},
      {"sixteen voices, voice 3 percussion",
       16,
       {2},
       {0, 1, 9, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeScore(c.voices, 1);
    for (int v = 0; v < c.voices; ++v) {
      // Program and pan differ from voice to voice, so that a track given another voice's values
      // fails. The largest, 25 and 120, still fit a seven-bit data byte.
      SettingsSet[0].SetProgram[static_cast<std::size_t>(v)] = 10 + v;
      Settings[si::ChannelPan + v] = static_cast<float>(v * 8);
    }
    for (int d : c.drums) SettingsSet[0].SetIsDrum[static_cast<std::size_t>(d)] = 1;
    const std::string file = ExportBytes();
    const ReadFile f = SmfParser(file).Parse();
    // One track more than the voices, for the conductor; a wrong count must stop the test before
    // the chunks are looked up by voice.
    ASSERT_EQ(f.Tracks.size(), static_cast<std::size_t>(c.voices + 1));
    for (int v = 0; v < c.voices; ++v) {
      const auto channel = static_cast<std::uint8_t>(c.channels[static_cast<std::size_t>(v)]);
      // A voice without notes: program, pan and the end.
      EXPECT_EQ(Chunk(file, v + 1),
                (ByteVector{'M', 'T', 'r', 'k', 0, 0, 0, 0x0B, 0x00, static_cast<std::uint8_t>(0xC0 | channel),
                            static_cast<std::uint8_t>(10 + v), 0x00, static_cast<std::uint8_t>(0xB0 | channel), 0x0A,
                            static_cast<std::uint8_t>(v * 8), 0x00, 0xFF, 0x2F, 0x00}))
          << "voice " << v + 1;
    }
  }
}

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
  EXPECT_EQ(f.Division, 96);
  ASSERT_EQ(f.Tracks.size(), 3u);

  const auto& conductor = f.Tracks[0];
  const ReadEvent* title = FindMeta(conductor, 0x03);
  const ReadEvent* notice = FindMeta(conductor, 0x02);
  const ReadEvent* extra = FindMeta(conductor, 0x01);
  ASSERT_TRUE(title && notice && extra);
  EXPECT_EQ(title->MetaText(), "\xD0\xA1\xC7\xFA");  // 小曲 in GBK
  EXPECT_EQ(notice->MetaText(), "\xB0\xE6\xC8\xA8\xCB\xF9\xD3\xD0 Lor");
  // Four Chinese characters at two bytes each in GBK; in UTF-8 they would take twelve.
  EXPECT_EQ(extra->MetaText().size(), 8u);
  const ReadEvent* tempo = FindMeta(conductor, 0x51);
  ASSERT_NE(tempo, nullptr);
  // The parsed Bytes leave out the length byte that follows the type in the file, so 0x03 is
  // absent here, unlike in the raw chunk comparisons.
  EXPECT_EQ(tempo->Bytes, (ByteVector{0xFF, 0x51, 0x09, 0x27, 0xC0}));  // 600,000 us: tempo 100
  const ReadEvent* metre = FindMeta(conductor, 0x58);
  ASSERT_NE(metre, nullptr);
  EXPECT_EQ(metre->Bytes, (ByteVector{0xFF, 0x58, 0x04, 0x02, 0x18, 0x08}));
  for (const ReadEvent& e : conductor) EXPECT_TRUE(e.Bytes[0] == 0xFF) << "channel event in the conductor track";

  // A quarter is 96 ticks and sounds 7/8 of it; the tie sounds once for
  // three quarters.
  EXPECT_EQ(Notes(f.Tracks[1]), (std::vector<Sounded>{{0, 252, 60}, {288, 372, 62}}));
  // The rest fills ticks 0 to 96 without an event, so the first note starts at 96 and ends at 96 +
  // 84 = 180.
  EXPECT_EQ(Notes(f.Tracks[2]), (std::vector<Sounded>{{96, 180, 64}, {192, 276, 67}}));
  for (int t = 1; t <= 2; ++t) {
    for (const ReadEvent& e : f.Tracks[t]) {
      // Meta events carry no channel, so they are passed over.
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
  // Each track ends with its own music; the conductor with the longest.
  EXPECT_EQ(f.Tracks[1].back().Tick, 384u);
  // The end is the full length of three quarters, 288, and not 276, where the last note stops
  // sounding.
  EXPECT_EQ(f.Tracks[2].back().Tick, 288u);
  EXPECT_EQ(f.Tracks[0].back().Tick, 384u);
}

TEST_F(MidiExportTest, LengthsOfTheWorkedExamples) {
  struct Case {
    const char* name;
    std::function<void(MidiExportTest&)> setUp;
    ByteVector events;  // of voice 1 after its program and pan, end of track included
  };
  // The note-off comes after the sounding part and the end of track after what is left of the
  // written length. A plain quarter gives 84 + 12 = 96; the dotted one 126 + 18 = 144, again 7/8;
  // the staccato one 36 + 60 = 96, which is 3/8. In the chord the second note-on and second
  // note-off have delta 0, as they share a tick with the first.
  const std::vector<Case> cases = {
      {"quarter C4 at velocity 100", [](MidiExportTest&) { SettingsSet[0].SetVolume[0] = 100; },
       {0x00, 0x90, 0x3C, 0x64, 0x54, 0x80, 0x3C, 0x00, 0x0C, 0xFF, 0x2F, 0x00}},
      {"chord of two quarters",
       [](MidiExportTest& t) { t.Note(t.kFirstNote, 0, 5, 12, 17); },
       {0x00, 0x90, 0x43, 0x78, 0x00, 0x90, 0x3C, 0x78, 0x54, 0x80, 0x43, 0x00, 0x00, 0x80, 0x3C, 0x00, 0x0C, 0xFF,
        0x2F, 0x00}},
      {"dotted quarter", [](MidiExportTest& t) { t.Put(t.kFirstNote + 1, 23, 0, kCodeDot); },
       {0x00, 0x90, 0x3C, 0x78, 0x7E, 0x80, 0x3C, 0x00, 0x12, 0xFF, 0x2F, 0x00}},
      {"staccato quarter", [](MidiExportTest& t) { t.Put(t.kFirstNote, 20, 0, 103); },
       {0x00, 0x90, 0x3C, 0x78, 0x24, 0x80, 0x3C, 0x00, 0x3C, 0xFF, 0x2F, 0x00}},
      {"key 0 keeps its data byte",
       [](MidiExportTest&) {
         // Five octaves below C4 is 60 - 5 * 12 = 0, the lowest key MIDI has. The zero must still
         // be written as a data byte.
         SettingsSet[0].SetOctaveBase = -5;
         SettingsSet[0].SetProgram[20] = -5;  // the octave base travels with the programs
       },
       {0x00, 0x90, 0x00, 0x78, 0x54, 0x80, 0x00, 0x00, 0x0C, 0xFF, 0x2F, 0x00}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeScore(1, 1);
    Note(kFirstNote, 0, 1);
    // Runs after the common quarter is in place, so a case can change that note's surroundings or
    // add to it.
    c.setUp(*this);
    const ByteVector chunk = Chunk(ExportBytes(), 1);
    // Skips 15 bytes: the 8-byte chunk head, 3 for the program change and 4 for the pan, deltas
    // included.
    EXPECT_EQ(ByteVector(chunk.begin() + 15, chunk.end()), c.events);
  }
}

TEST_F(MidiExportTest, PercussionVoiceMappedFromNumberedNotes) {
  // Key mode 1: the degree's key moves by the voice's program - 60, and
  // each note sounds its whole length.
  MakeScore(1, 1);
  SettingsSet[0].SetIsDrum[0] = 1;
  SettingsSet[0].SetDrumKey[0] = 1;
  // 36 - 60 moves the keys down by 24, so degree 1 goes from 60 to 36.
  SettingsSet[0].SetProgram[0] = 36;
  Line(0, "1 1");
  const ReadFile f = Export();
  EXPECT_EQ(Notes(f.Tracks[1]), (std::vector<Sounded>{{0, 96, 36}, {96, 192, 36}}));
  for (const ReadEvent& e : f.Tracks[1])
    if (e.Bytes[0] != 0xFF) {
      EXPECT_EQ(e.Channel(), 9);
    }
}

TEST_F(MidiExportTest, TempoAndMetreOfTheStartSettings) {
  struct Case {
    double tempo;
    int numerator, denominator;
    ByteVector tempoEvent, metreEvent;  // metre empty: no time signature
  };
  // 90 gives 666,666.7 microseconds, rounded up to 0x0A2C2B = 666,667. Tempo 2 would need
  // 30,000,000, more than three bytes hold, so it stops at 0xFFFFFF; tempo 0 is written as 120.
  // The metre stores its denominator as a power of two and 96 / denominator clocks per click: 3/8
  // gives 3 and 12. A denominator of 6 is no power of two and a numerator of 300 does not fit a
  // byte, so those cases expect no time signature.
  const std::vector<Case> cases = {
      {120, 3, 8, {0xFF, 0x51, 0x07, 0xA1, 0x20}, {0xFF, 0x58, 0x03, 0x03, 0x0C, 0x08}},
      {90, 2, 2, {0xFF, 0x51, 0x0A, 0x2C, 0x2B}, {0xFF, 0x58, 0x02, 0x01, 0x30, 0x08}},
      {60, 5, 6, {0xFF, 0x51, 0x0F, 0x42, 0x40}, {}},
      {2, 300, 4, {0xFF, 0x51, 0xFF, 0xFF, 0xFF}, {}},  // the slowest tempo the event holds
      {0, 4, 4, {0xFF, 0x51, 0x07, 0xA1, 0x20}, {0xFF, 0x58, 0x04, 0x02, 0x18, 0x08}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tempo);
    MakeScore(1, 1);
    SettingsSet[0].SetTempo = static_cast<std::int32_t>(c.tempo);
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
    // Whatever the tempo, a quarter is 96 ticks.
    const auto notes = Notes(f.Tracks[1]);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_EQ(notes[1].on - notes[0].on, 96u);
  }
}

TEST_F(MidiExportTest, KeySignatureOfTheFirstRow) {
  struct Case {
    const char* name;
    bool staff;
    int value;  // KeyIndex of a numbered key, sharps of a staff key
    // Sharps count up and flats down in a signed byte: three flats are -3, stored as 0xFD, and six
    // are 0xFA.
    std::uint8_t sf;
  };
  const std::vector<Case> cases = {
      {"numbered 1 = bE", false, 5, 0xFD},
      {"numbered 1 = D", false, 4, 0x02},
      {"staff, six flats", true, -6, 0xFA},
      {"staff, seven sharps", true, 7, 0x07},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeScore(1, 1);
    if (c.staff)
      MakeStaffVoice(0, c.value);
    else
      Put(FirstColumn, 5, 0, 19).DegreeBit = static_cast<std::uint8_t>(c.value);
    const ReadFile f = Export();
    const ReadEvent* key = FindMeta(f.Tracks[0], 0x59);
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->Bytes, (ByteVector{0xFF, 0x59, c.sf, 0x00}));
  }
}

TEST_F(MidiExportTest, TempoAndProgramChangesAtTheirBars) {
  MakeScore(2, 2);
  Line(0, "1 1 1 1 | 2 2 2 2 | 3 3 3 3 | 4 4 4 4 |");
  Line(2, "5 5 5 5 | 6 6 6 6 |");
  Line(1, "1 1 1 1 | 2 2 2 2 | 3 3 3 3 | 4 4 4 4 |");
  Line(3, "5 5 5 5 | 6 6 6 6 |");
  // Bar 5 starts after the fourth bar line: a new tempo and, for voice 2, a
  // new program there.
  SettingsSetEntry e = SettingsSet[0];
  e.SetTempo = 150;
  e.SetProgram[1] = 73;
  // Entries count bars from 0, so 4 is bar 5, which starts at tick 4 * 384 = 1536. The new tempo,
  // 60,000,000 / 150 = 400,000, is 0x061A80.
  SettingsSet[4] = e;
  const ReadFile f = Export();
  std::vector<std::pair<std::uint32_t, ByteVector>> tempos;
  for (const ReadEvent& ev : f.Tracks[0])
    if (ev.Meta(0x51)) tempos.emplace_back(ev.Tick, ev.Bytes);
  EXPECT_EQ(tempos, (std::vector<std::pair<std::uint32_t, ByteVector>>{{0, {0xFF, 0x51, 0x09, 0x27, 0xC0}},
                                                                       {4 * 384, {0xFF, 0x51, 0x06, 0x1A, 0x80}}}));
  std::vector<std::pair<std::uint32_t, int>> programs;
  for (const ReadEvent& ev : f.Tracks[2])
    if (ev.Kind() == 0xC0) programs.emplace_back(ev.Tick, ev.Bytes[1]);
  EXPECT_EQ(programs, (std::vector<std::pair<std::uint32_t, int>>{{0, 0}, {4 * 384, 73}}));
  // At tick 0 the product is 0, which no event's kind equals, so the opening program change
  // passes; later it is 0xC0, and a program change fails.
  for (const ReadEvent& ev : f.Tracks[1]) EXPECT_NE(ev.Kind(), 0xC0 * (ev.Tick > 0)) << "voice 1 keeps its program";
  EXPECT_EQ(Notes(f.Tracks[1]).size(), 24u);
}

TEST_F(MidiExportTest, ExportLeavesPlayerWindowOutputAndSettingsAsTheyWere) {
  Line(0, "|: 1 2 :| 3 |");
  int windowCalls = 0;
  PlayerWindow.ScrollPageTo = [&](int) { ++windowCalls; };
  PlayerWindow.ShowPlayState = [&](PlayState) { ++windowCalls; };
  SetMidiOutTestSink(&sink_);
  OpenMidiOut();
  // Drops whatever opening the output sent, so that a message found afterwards comes from the
  // export.
  sink_.messages.clear();
  const MidiOutHandle output = hMidiOut;
  // A stale count must neither make the export skip the repeat nor be changed by it: the keys
  // below show the repeat played, and the comparison with before expects the 3 still there.
  Settings[si::RepeatPassCount] = 3;  // left by an earlier play
  const SettingsArray before = Settings;
  const std::int32_t key = KeyOffset[1];

  const fs::path a = folder_ / "a.mid";
  ASSERT_TRUE(SaveMidiFile(a.string()));
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(a, bytes));
  EXPECT_EQ(Keys(SmfParser(bytes).Parse().Tracks.at(1)), (std::vector<int>{60, 62, 60, 62, 64}))
      << "the whole score, repeat included";

  EXPECT_EQ(windowCalls, 0);
  EXPECT_TRUE(sink_.messages.empty()) << "nothing goes to the program's output";
  EXPECT_EQ(hMidiOut, output);
  for (int i = 0; i <= SettingsArray::kLast; ++i) ASSERT_EQ(Settings[i], before[i]) << "Settings[" << i << "]";
  EXPECT_EQ(KeyOffset[1], key);

  // The repeat taken during the first export is open again for the second.
  EXPECT_EQ(ExportBytes(), bytes);
}

TEST_F(MidiExportTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
  Line(0, "1 2 3");
  const fs::path old = folder_ / "old.mid";
  { std::ofstream(old, std::ios::binary) << "old contents"; }
  // Read-only for everyone, so the export cannot replace the contents; the test then expects the
  // old bytes whole, not a truncated or half-written file.
  fs::permissions(old, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  std::string why;
  EXPECT_FALSE(SaveMidiFile(old.string(), &why));
  EXPECT_NE(why.find("old.mid"), std::string::npos) << why;
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(old, bytes));
  EXPECT_EQ(bytes, "old contents");

  why.clear();
  // The second kind of failure, a folder that does not exist; the reason has to name the path here
  // too.
  EXPECT_FALSE(SaveMidiFile((folder_ / "no such folder" / "x.mid").string(), &why));
  EXPECT_NE(why.find("no such folder"), std::string::npos) << why;
}

TEST_F(MidiExportTest, RefusedWhileAPlaySessionIsOpen) {
  Line(0, "1 2 3");
  // A paused session counts as open. The refusal must tell the user to stop playing, leave no file
  // behind and keep the session paused.
  Settings[si::PlaySession] = 1;  // paused
  const fs::path path = folder_ / "paused.mid";
  std::string why;
  EXPECT_FALSE(SaveMidiFile(path.string(), &why));
  EXPECT_NE(why.find("停止播放"), std::string::npos) << why;
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(Settings.Int(si::PlaySession), 1);
}

}  // namespace
}  // namespace lor::test
