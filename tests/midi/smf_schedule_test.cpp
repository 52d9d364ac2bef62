// The schedule the jukebox's player sends: real files put their notes on
// the beats of their tempo, tracks merge in time, and damaged files are
// refused with their reason.
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "midi/MidiImportTexts.h"
#include "midi/SmfProblemText.h"
#include "midi/SmfSchedule.h"
#include "platform/SystemReasons.h"
#include "tests/midi/FixtureFiles.h"
#include "tests/midi/SmfBytes.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace lor {
namespace {

using test::Bytes;
using test::Header;
using test::TrackEvents;

SmfSchedule Load(const char* name) {
  SmfSchedule schedule;
  std::string why;
  EXPECT_TRUE(LoadSmfSchedule(test::MidiFixtureFile(name), schedule, why)) << why;
  return schedule;
}

int Status(const TimedMidiMessage& m) { return static_cast<int>(m.Message & 0xFF); }
int Data1(const TimedMidiMessage& m) { return static_cast<int>((m.Message >> 8) & 0xFF); }
int Data2(const TimedMidiMessage& m) { return static_cast<int>((m.Message >> 16) & 0xFF); }
bool IsNoteOn(const TimedMidiMessage& m, int channel) { return Status(m) == (0x90 | channel) && Data2(m) > 0; }

std::vector<double> NoteOnTimes(const SmfSchedule& s, int channel) {
  std::vector<double> times;
  for (const TimedMidiMessage& m : s.Messages)
    if (IsNoteOn(m, channel)) times.push_back(m.TimeMs);
  return times;
}

// The first message with this status and first data byte.
const TimedMidiMessage* Find(const SmfSchedule& s, int status, int data1) {
  for (const TimedMidiMessage& m : s.Messages)
    if (Status(m) == status && Data1(m) == data1) return &m;
  return nullptr;
}

void ExpectTimes(const std::vector<double>& actual, const std::vector<double>& expected, const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  // abc2midi starts every note a tick (under a millisecond here) late.
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1.0) << what << " note " << i;
}

// abc2midi, format 0: eighths at 300 a minute (100 ms) in the first two
// bars, then at 200 (150 ms) after the tempo change.
TEST(SmfSchedule, OneTrackFileFollowsItsTempoChange) {
  const SmfSchedule s = Load("bends.mid");
  ExpectTimes(NoteOnTimes(s, 0), {0, 100, 200, 300, 400, 500, 600, 700, 800, 1000, 1200, 1400, 1600, 1900, 2200},
              "melody");
  const TimedMidiMessage* firstNote = nullptr;
  for (const TimedMidiMessage& m : s.Messages)
    if (IsNoteOn(m, 0) && !firstNote) firstNote = &m;
  ASSERT_NE(firstNote, nullptr);
  // Program and controllers go out before the first note, at its time.
  const struct { int status, data1, data2; } settings[] = {{0xC0, 73, 0}, {0xB0, 7, 90}, {0xB0, 10, 30}};
  for (const auto& c : settings) {
    const TimedMidiMessage* m = Find(s, c.status, c.data1);
    ASSERT_NE(m, nullptr) << c.status << " " << c.data1;
    EXPECT_LT(m, firstNote);
    EXPECT_NEAR(m->TimeMs, 0, 1.0);
    EXPECT_EQ(Data2(*m), c.data2);
  }
  // The bend up comes with the second bar's first note, the bend back with
  // the next one; the louder volume with the third bar.
  std::vector<std::pair<double, int>> bends;
  for (const TimedMidiMessage& m : s.Messages)
    if (Status(m) == 0xE0) bends.emplace_back(m.TimeMs, Data2(m));
  ASSERT_EQ(bends.size(), 2u);
  EXPECT_NEAR(bends[0].first, 800, 1.0);
  EXPECT_EQ(bends[0].second, 72);
  EXPECT_NEAR(bends[1].first, 1000, 1.0);
  EXPECT_EQ(bends[1].second, 64);
  const TimedMidiMessage* louder = nullptr;
  for (const TimedMidiMessage& m : s.Messages)
    if (Status(m) == 0xB0 && Data1(m) == 7 && Data2(m) == 110) louder = &m;
  ASSERT_NE(louder, nullptr);
  EXPECT_NEAR(louder->TimeMs, 1600, 1.0);
  // The last note ends at 2800 ms; the track's end mark a little later.
  EXPECT_NEAR(s.LengthMs, 2815.6, 1.0);
}

// LilyPond, format 1: the tempo lives in the first track and times the
// other two; quarters of 300 ms, then 400 ms in the second bar.
TEST(SmfSchedule, TracksOfOneFilePlayTogetherOnTheFirstTracksTempo) {
  const SmfSchedule s = Load("duet.mid");
  ExpectTimes(NoteOnTimes(s, 0), {0, 150, 300, 450, 600, 900, 1200, 1400, 1600, 1800, 2000, 2400}, "flute");
  ExpectTimes(NoteOnTimes(s, 1), {0, 300, 600, 900, 1200, 2000}, "cello");
  EXPECT_NEAR(s.LengthMs, 2800, 0.01);
  for (std::size_t i = 1; i < s.Messages.size(); ++i) ASSERT_LE(s.Messages[i - 1].TimeMs, s.Messages[i].TimeMs) << i;
  // At one time the tracks keep their order: the flute's notes, then the cello's.
  std::vector<int> atStart;
  for (const TimedMidiMessage& m : s.Messages)
    if (m.TimeMs == 0) atStart.push_back(Status(m));
  EXPECT_EQ(atStart, (std::vector<int>{0xC0, 0xC0, 0x90, 0xC1, 0xC1, 0x91}));
  // A note's end and the next note at the same tick stay in file order.
  const TimedMidiMessage* end = nullptr;
  for (const TimedMidiMessage& m : s.Messages)
    if (Status(m) == 0x90 && Data1(m) == 72 && Data2(m) == 0) {
      end = &m;
      break;
    }
  ASSERT_NE(end, nullptr);
  EXPECT_EQ(Data1(*(end + 1)), 74);
  EXPECT_GT(Data2(*(end + 1)), 0);
}

std::string File(int format, std::initializer_list<std::string> tracks, int division = 96) {
  std::string bytes = Header(format, static_cast<int>(tracks.size()), division);
  for (const std::string& t : tracks) bytes += t;
  return bytes;
}

SmfSchedule Build(const std::string& bytes) {
  SmfSchedule s;
  std::string why;
  EXPECT_TRUE(BuildSmfSchedule(bytes, s, why)) << why;
  return s;
}

TEST(SmfSchedule, TempoChangesOfAnyTrackTimeEveryTrack) {
  // The tempo change sits in the second track; a change to tempo 0 is no
  // tempo and is passed over.
  const std::string bytes =
      File(1, {TrackEvents().Note(0, 0, 60, 96).Note(0, 0, 62, 96).Note(0, 0, 64, 96).End().Chunk(),
               TrackEvents().Tempo(96, 1000000).Tempo(0, 0).Note(96, 1, 48, 96).End(96).Chunk()});
  const SmfSchedule s = Build(bytes);
  // 500 ms for the first quarter, 1000 ms a quarter after it.
  EXPECT_EQ(NoteOnTimes(s, 0), (std::vector<double>{0, 500, 1500}));
  EXPECT_EQ(NoteOnTimes(s, 1), (std::vector<double>{1500}));
  EXPECT_DOUBLE_EQ(s.LengthMs, 3500);
}

TEST(SmfSchedule, FormatTwoPlaysItsTracksOneAfterAnother) {
  const std::string bytes = File(2, {TrackEvents().Tempo(0, 250000).Note(0, 0, 60, 192).End().Chunk(),
                                     TrackEvents().Note(0, 1, 62, 96).End(96).Chunk()});
  const SmfSchedule s = Build(bytes);
  // The first track: two quarters at 240 a minute (500 ms); the second
  // starts after it at its own 120 a minute.
  EXPECT_EQ(NoteOnTimes(s, 0), (std::vector<double>{0}));
  EXPECT_EQ(NoteOnTimes(s, 1), (std::vector<double>{500}));
  EXPECT_DOUBLE_EQ(s.LengthMs, 1500);
}

TEST(SmfSchedule, SendsChannelMessagesOnly) {
  // Running status carries the note-on over to the next key; system
  // exclusive, meta and common messages are not sent.
  const std::string bytes = File(0, {TrackEvents()
                                         .At(0, Bytes({0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7}))
                                         .At(0, Bytes({0x91, 60, 100}))
                                         .At(0, Bytes({64, 100}))
                                         .Meta(0, 0x01, "text")
                                         .At(0, Bytes({0xE1, 0x00, 0x50}))
                                         .At(0, Bytes({0xD1, 0x40}))
                                         .End()
                                         .Chunk()});
  const SmfSchedule s = Build(bytes);
  ASSERT_EQ(s.Messages.size(), 4u);
  EXPECT_EQ(s.Messages[0].Message, 0x643C91u);
  EXPECT_EQ(s.Messages[1].Message, 0x644091u);
  EXPECT_EQ(s.Messages[2].Message, 0x5000E1u);
  EXPECT_EQ(s.Messages[3].Message, 0x0040D1u);
}

TEST(SmfSchedule, DamagedFilesAreRefusedWithTheirReason) {
  const std::string track = TrackEvents().Note(0, 0, 60, 96).End().Chunk();
  const struct {
    std::string bytes;
    std::string why;
  } cases[] = {
      {"RIFF" + File(0, {track}).substr(4), SmfProblemText(SmfProblem::NotMidi, 0)},
      {File(0, {track}, 0xE728), SmfProblemText(SmfProblem::TimeCodeDivision, 0)},
      {File(1, {track, track}).substr(0, 40), SmfProblemText(SmfProblem::TrackTruncated, 2)},
      {File(1, {track}) + "junk", ""},  // bytes after the last track do no harm
      {File(0, {test::Track(Bytes({0x00, 0x40, 0x40}))}), SmfProblemText(SmfProblem::NoStatus, 1)},
      {File(0, {test::Track(Bytes({0x00, 0x90, 0x3C}))}), SmfProblemText(SmfProblem::EventTruncated, 1)},
  };
  for (const auto& c : cases) {
    SmfSchedule s;
    s.LengthMs = 99;
    std::string why;
    EXPECT_EQ(BuildSmfSchedule(c.bytes, s, why), c.why.empty()) << c.why;
    EXPECT_EQ(why, c.why);
    if (!c.why.empty()) {
      EXPECT_TRUE(s.Messages.empty());
    }
  }
}

// The door of the jukebox and of the MIDI import: a name that is no plain
// file is refused unopened (a pipe is not waited on, a device not read
// without end), and the user is told why.
TEST(SmfSchedule, FilesThatCannotBeReadAreRefusedWithTheReason) {
  const test::TempFolder scratch("lor_schedule");
  const fs::path& folder = scratch.path();
  const fs::path big = folder / "big.mid";
  { std::ofstream(big) << "MThd"; }
  fs::resize_file(big, 9u << 20);
  const fs::path pipe = folder / "pipe.mid";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", folder / "zero.mid");
  const std::string special = MsgMidiUnreadableBecause(kReasonNotARegularFile);
  const struct {
    fs::path path;
    std::string why;
  } cases[] = {
      {folder / "missing.mid", MsgMidiUnreadableBecause("文件或文件夹不存在")},
      {folder, MsgMidiUnreadableBecause("这是一个文件夹，不是文件")},
      {pipe, special},
      {folder / "zero.mid", special},
      {"/dev/null", special},
      {big, MsgMidiTooBig},
  };
  ::alarm(60);
  for (const auto& c : cases) {
    SmfSchedule s;
    std::string why;
    EXPECT_FALSE(LoadSmfSchedule(c.path, s, why)) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
  }
  ::alarm(0);
}

}  // namespace
}  // namespace lor
