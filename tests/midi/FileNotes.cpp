#include "tests/midi/FileNotes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

#include "midi/SmfReading.h"
#include "tests/playback/PerformanceCapture.h"

namespace lor::test {

std::multiset<Sounding> NotesOfFile(const std::string& bytes, double startQuarters) {
  SmfHeader header;
  EXPECT_EQ(ReadSmfHeader(bytes, header), SmfProblem::None);
  std::vector<SmfChunk> chunks;
  EXPECT_EQ(FindSmfTracks(bytes, header.TrackCount, chunks), SmfProblem::None);
  std::multiset<Sounding> notes;
  for (const SmfChunk& chunk : chunks) {
    SmfTrackReader reader(bytes, chunk);
    SmfEvent e;
    while (reader.Next(e)) {
      if (e.Kind() != 0x90 || e.Data2 == 0 || e.Channel() == 9) continue;
      const double quarters = static_cast<double>(e.Tick) / header.TicksPerQuarter + startQuarters;
      notes.insert({static_cast<int>(std::lround(quarters * 12)), e.Data1});
    }
  }
  return notes;
}

std::multiset<Sounding> NotesOfScore() {
  CapturedPerformance performance;
  EXPECT_TRUE(CapturePerformance(performance));
  std::multiset<Sounding> notes;
  for (const CapturedMessage& m : performance.Messages) {
    if (m.Bytes.size() != 3 || (m.Bytes[0] & 0xF0) != 0x90 || m.Bytes[2] == 0) continue;
    const double quarters = m.TimeMs * performance.Tempo / 60000.0;
    notes.insert({static_cast<int>(std::lround(quarters * 12)), m.Bytes[1]});
  }
  return notes;
}

void ExpectSameNotes(const std::multiset<Sounding>& played, const std::multiset<Sounding>& file) {
  std::vector<Sounding> extra, missing;
  std::set_difference(played.begin(), played.end(), file.begin(), file.end(), std::back_inserter(extra));
  std::set_difference(file.begin(), file.end(), played.begin(), played.end(), std::back_inserter(missing));
  EXPECT_TRUE(extra.empty()) << "played but not in the file: " << testing::PrintToString(extra);
  EXPECT_TRUE(missing.empty()) << "in the file but not played: " << testing::PrintToString(missing);
}

}  // namespace lor::test
