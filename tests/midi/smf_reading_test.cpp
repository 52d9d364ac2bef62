// The bounded Standard MIDI File reader: header checks, track chunks,
// variable-length numbers and running status, as the import and the
// player of MIDI files see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/SmfReading.h"
#include "tests/midi/SmfBytes.h"

namespace lor {
namespace {

using test::Bytes;
using test::Header;
using test::Track;
using test::TrackEvents;

// Drains the track and hands back the events read up to its end or its first damage, so a caller
// can check both how far the reading came and why it stopped.
std::vector<SmfEvent> ReadAll(const std::string& file, SmfChunk chunk, SmfProblem& problem) {
  SmfTrackReader reader(file, chunk);
  std::vector<SmfEvent> events;
  SmfEvent e;
  while (reader.Next(e)) events.push_back(e);
  // Asked for after the loop, since a false from Next alone does not tell the track's end from
  // damage.
  problem = reader.Problem();
  return events;
}

TEST(SmfHeader, RefusesWhatTheImportCannotMeasure) {
  // Each refused row spoils one thing in an otherwise readable header. The row of length 7 gets an
  // extra byte, so the length itself is refused and not a file too short for it; the row cut to 12
  // bytes loses its division. In 0xE728 the high byte, 0xE7, is -25 as a signed byte, and the low
  // byte, 0x28, is 40.
  const struct {
    std::string bytes;
    SmfProblem problem;
  } cases[] = {
      {Header(1, 2, 96), SmfProblem::None},
      {Header(2, 3, 480), SmfProblem::None},
      {"RIFF" + Header(1, 1, 96).substr(4), SmfProblem::NotMidi},
      {"MThd" + test::BigEndian(7, 4) + Header(1, 1, 96).substr(8) + "x", SmfProblem::HeaderLength},
      {Header(1, 1, 96).substr(0, 12), SmfProblem::HeaderLength},
      {Header(3, 1, 96), SmfProblem::UnknownFormat},
      {Header(0, 2, 96), SmfProblem::SeveralTracksInFormat0},
      {Header(1, 1, 0), SmfProblem::ZeroDivision},
      {Header(1, 1, 0xE728), SmfProblem::TimeCodeDivision},  // 25 frames of 40 ticks
  };
  for (const auto& c : cases) {
    SmfHeader header;
    EXPECT_EQ(ReadSmfHeader(c.bytes, header), c.problem) << testing::PrintToString(c.bytes);
  }
  // Three different numbers, so that fields read in the wrong order would show.
  SmfHeader header;
  ASSERT_EQ(ReadSmfHeader(Header(2, 3, 480), header), SmfProblem::None);
  EXPECT_EQ(header.Format, 2);
  EXPECT_EQ(header.TrackCount, 3);
  EXPECT_EQ(header.TicksPerQuarter, 480);
}

// Each byte gives seven bits, the highest first, and a set top bit says that another byte follows:
// 0x81 0x00 is 1 * 128 + 0 = 128, and 0xFF 0x7F is 127 * 128 + 127 = 16383. Four bytes hold 28
// bits, hence the largest value, 0x0FFFFFFF.
TEST(SmfVarLength, ReadsUpToFourBytesAndNoFurther) {
  const struct {
    std::string bytes;
    SmfProblem problem;
    std::uint32_t value;
    // Where the position stands afterwards, on failure too: the number of five bytes is given up
    // after four, its last byte unread.
    std::size_t used;
  } cases[] = {
      {Bytes({0x00}), SmfProblem::None, 0, 1},
      {Bytes({0x7F}), SmfProblem::None, 127, 1},
      {Bytes({0x81, 0x00}), SmfProblem::None, 128, 2},
      {Bytes({0xFF, 0x7F}), SmfProblem::None, 16383, 2},
      {Bytes({0xFF, 0xFF, 0xFF, 0x7F}), SmfProblem::None, 0x0FFFFFFF, 4},
      {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x7F}), SmfProblem::LongVarLength, 0, 4},
      {Bytes({0x81, 0x80}), SmfProblem::EventTruncated, 0, 2},
  };
  for (const auto& c : cases) {
    std::size_t pos = 0;
    std::uint32_t value = 0;
    EXPECT_EQ(ReadVarLength(c.bytes, pos, c.bytes.size(), value), c.problem) << testing::PrintToString(c.bytes);
    // The value is compared on success alone; the 0 in the failing rows is a filler.
    if (c.problem == SmfProblem::None) {
      EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(pos, c.used);
  }
}

TEST(SmfTracks, TagsAFewBytesOffAreFoundAndOtherChunksSkipped) {
  const std::string track = TrackEvents().Note(0, 0, 60, 96).End().Chunk();
  // The chunk's own length, 3, is what lets the search step over its contents.
  const std::string alien = "XFIH" + test::BigEndian(3, 4) + "abc";
  // The second track's tag two bytes late, after a chunk of another kind.
  const std::string file = Header(1, 2, 96) + track + alien + Bytes({0, 0}) + track;
  std::vector<SmfChunk> chunks;
  ASSERT_EQ(FindSmfTracks(file, 2, chunks), SmfProblem::None);
  ASSERT_EQ(chunks.size(), 2u);
  // Begin is the first byte of the events, past the tag and the four-byte length, so the tag
  // starts 8 bytes before it.
  EXPECT_EQ(file.substr(chunks[1].Begin - 8, 4), "MTrk");
  EXPECT_EQ(chunks[1].End, file.size());

  // Three bytes off is a damaged file, not a guess.
  chunks.clear();
  EXPECT_EQ(FindSmfTracks(Header(1, 2, 96) + track + Bytes({0, 0, 1}) + track, 2, chunks), SmfProblem::TrackMissing);
  // The track found before the damage stays in the list.
  EXPECT_EQ(chunks.size(), 1u);
  // A declared length past the end of the file, and a file that ends early.
  EXPECT_EQ(FindSmfTracks(Header(1, 1, 96) + track.substr(0, track.size() - 1), 1, chunks), SmfProblem::TrackTruncated);
  // The header promises three tracks and the file holds one.
  EXPECT_EQ(FindSmfTracks(Header(1, 3, 96) + track, 3, chunks), SmfProblem::TrackMissing);
}

TEST(SmfEvents, EveryChannelEventComesInOrderWithItsTick) {
  const std::string events = TrackEvents()
                                 .At(0, Bytes({0xC2, 40}))
                                 .At(10, Bytes({0xB2, 7, 100}))
                                 .At(5, Bytes({0xE2, 0, 64}))
                                 .At(0, Bytes({0x92, 60, 90}))
                                 .At(0, Bytes({61, 80}))  // running status
                                 .Tempo(20, 500000)
                                 .At(3, Bytes({62, 70}))  // running status over the meta event
                                 .At(0, Bytes({0xF0, 2, 0x7E, 0xF7}))
                                 .At(4, Bytes({0xD2, 33}))
                                 .End()
                                 .Raw();
  const std::string file = Header(1, 1, 96) + Track(events);
  SmfProblem problem;
  // The events start at 22: 14 bytes of header, 4 of tag and 4 of length.
  const auto read = ReadAll(file, SmfChunk{22, file.size()}, problem);
  EXPECT_EQ(problem, SmfProblem::None);
  ASSERT_EQ(read.size(), 10u);
  // Ticks are sums of the delta times from the track's start: 0, 10, 10 + 5 = 15, and so on; the
  // tempo's 20 gives 35 and the next note's 3 gives 38. The end-of-track event is handed out too,
  // as the tenth.
  const std::uint64_t ticks[] = {0, 10, 15, 15, 15, 35, 38, 38, 42, 42};
  const int status[] = {0xC2, 0xB2, 0xE2, 0x92, 0x92, 0xFF, 0x92, 0xF0, 0xD2, 0xFF};
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].Tick, ticks[i]) << i;
    EXPECT_EQ(read[i].Status, status[i]) << i;
  }
  EXPECT_EQ(read[0].Data1, 40);
  EXPECT_EQ(read[1].Data2, 100);
  // Under running status the first byte, 61, is the key, and the event still reports the status
  // 0x92 it inherited.
  EXPECT_EQ(read[4].Data1, 61);
  EXPECT_EQ(read[6].Data1, 62);
  EXPECT_TRUE(read[5].IsMeta(0x51));
  EXPECT_EQ(read[5].Payload.size(), 3u);
  // The payload leaves out the length byte, 2, but keeps the closing 0xF7.
  EXPECT_EQ(read[7].Payload, Bytes({0x7E, 0xF7}));
  EXPECT_EQ(read[8].Data1, 33);
}

TEST(SmfEvents, DamageEndsTheTrackWithItsReason) {
  // In order: a note without its velocity; a meta event that claims 16 bytes and has one; data
  // with no status before it to run on; a status byte where the velocity belongs; and numbers of
  // more than four bytes, first as a delta time, then as the length of a system exclusive event.
  const struct {
    std::string events;
    SmfProblem problem;
    std::size_t before;  // events read before the damage
  } cases[] = {
      {Bytes({0x00, 0x90, 60}), SmfProblem::EventTruncated, 0},
      {Bytes({0x00, 0x90, 60, 90, 0x00, 0xFF, 0x01, 0x10, 'a'}), SmfProblem::EventTruncated, 1},
      {Bytes({0x00, 60, 90}), SmfProblem::NoStatus, 0},
      {Bytes({0x00, 0x90, 60, 0x80}), SmfProblem::MisplacedStatus, 0},
      {Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x90, 60, 90}), SmfProblem::LongVarLength, 0},
      {Bytes({0x00, 0xF0, 0x8F, 0xFF, 0xFF, 0xFF, 0x7F}), SmfProblem::LongVarLength, 0},
  };
  for (const auto& c : cases) {
    const std::string file = Header(1, 1, 96) + Track(c.events);
    SmfProblem problem;
    const auto read = ReadAll(file, SmfChunk{22, file.size()}, problem);
    EXPECT_EQ(problem, c.problem) << testing::PrintToString(c.events);
    // The damaged event itself is not handed out, while a whole one before it is kept.
    EXPECT_EQ(read.size(), c.before) << testing::PrintToString(c.events);
  }
}

}  // namespace
}  // namespace lor
