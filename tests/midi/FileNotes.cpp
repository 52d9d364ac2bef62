/*
 * Reduces a MIDI file's bytes and a captured performance of the current score to comparable note
 * lists measured in quarters, then reports where two lists differ. There are two levels of detail:
 * multisets of rounded start and key, compared exactly, and timed notes with voice and length,
 * matched within tolerances. Timed notes from both sources go through one pairing of note-ons with
 * note-offs. The adjusting functions, for opening grace notes and rolled chords, work on such
 * lists and so belong between reading and matching.
 */
#include "tests/midi/FileNotes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <map>
#include <sstream>
#include <tuple>
#include <vector>

#include "core/Settings.h"
#include "midi/SmfReading.h"
#include "tests/playback/PerformanceCapture.h"

namespace lor::test {

// Starts are rounded to twelfths of a quarter after the shift: at 480 ticks a quarter, tick 160
// with no shift becomes 4. Lengths play no part, and the multiset keeps two notes of equal start
// and key as two.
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
      // A note-on with velocity 0 ends a note, so it is skipped like a note-off; channels count
      // from 0 here, which makes 9 the file format's channel 10.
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
    // One tempo converts the whole performance: at 120, a message at 500 ms falls at 500 * 120 /
    // 60000 = 1 quarter.
    const double quarters = m.TimeMs * performance.Tempo / 60000.0;
    notes.insert({static_cast<int>(std::lround(quarters * 12)), m.Bytes[1]});
  }
  return notes;
}

void ExpectSameNotes(const std::multiset<Sounding>& played, const std::multiset<Sounding>& file) {
  std::vector<Sounding> extra, missing;
  // set_difference needs sorted ranges, which multisets give, and it respects repeats: a note
  // played twice but once in the file is reported once as extra.
  std::set_difference(played.begin(), played.end(), file.begin(), file.end(), std::back_inserter(extra));
  std::set_difference(file.begin(), file.end(), played.begin(), played.end(), std::back_inserter(missing));
  EXPECT_TRUE(extra.empty()) << "played but not in the file: " << testing::PrintToString(extra);
  EXPECT_TRUE(missing.empty()) << "in the file but not played: " << testing::PrintToString(missing);
}

std::string Describe(const TimedNote& note) {
  std::ostringstream out;
  out << "voice " << note.voice << " key " << note.key << " at " << note.start << " for " << note.length;
  return out.str();
}

std::string UnmatchedReport(const std::vector<TimedNote>& missing, const std::vector<TimedNote>& extra) {
  if (missing.empty() && extra.empty()) return "";
  std::string report = std::to_string(missing.size()) + " missing, " + std::to_string(extra.size()) + " extra";
  // At most eight notes of each kind are listed; the counts in the first line cover them all.
  for (std::size_t k = 0; k < missing.size() && k < 8; ++k) report += "\n  in the file, not in the score: " + Describe(missing[k]);
  for (std::size_t k = 0; k < extra.size() && k < 8; ++k) report += "\n  played, not in the file: " + Describe(extra[k]);
  return report;
}

namespace {

// Pairs each note-on with the next note-off of its voice, channel and key.
class NotePairing {
 public:
  void On(int voice, int channel, int key, double at) { open_[{voice, channel, key}].push_back(at); }
  void Off(int voice, int channel, int key, double at) {
    std::vector<double>& starts = open_[{voice, channel, key}];
    if (starts.empty()) return;
    // The oldest open start is closed first: starts at 0 and 1 with ends at 2 and 3 give two notes
    // of length 2. Notes are therefore stored in the order they end, and one that never ends is
    // not stored.
    notes_.push_back({voice, key, starts.front(), at - starts.front()});
    starts.erase(starts.begin());
  }
  const std::vector<TimedNote>& Notes() const { return notes_; }

 private:
  std::map<std::tuple<int, int, int>, std::vector<double>> open_;
  std::vector<TimedNote> notes_;
};

}  // namespace

std::vector<TimedNote> TimedNotesOfFile(const std::string& bytes) {
  SmfHeader header;
  EXPECT_EQ(ReadSmfHeader(bytes, header), SmfProblem::None);
  std::vector<SmfChunk> chunks;
  EXPECT_EQ(FindSmfTracks(bytes, header.TrackCount, chunks), SmfProblem::None);
  // The map's key order, by channel for format 0 and by track otherwise, decides the order in
  // which voices are numbered below.
  std::map<int, std::vector<SmfEvent>> sources;
  for (std::size_t t = 0; t < chunks.size(); ++t) {
    SmfTrackReader reader(bytes, chunks[t]);
    SmfEvent e;
    while (reader.Next(e))
      if (e.IsChannelMessage()) sources[header.Format == 0 ? e.Channel() : static_cast<int>(t)].push_back(e);
  }
  NotePairing pairing;
  int voice = 0;
  for (const auto& [source, events] : sources) {
    const bool drums = std::any_of(events.begin(), events.end(), [](const SmfEvent& e) { return e.Kind() == 0x90 && e.Channel() == 9; });
    const bool notes = std::any_of(events.begin(), events.end(), [](const SmfEvent& e) { return e.Kind() == 0x90 && e.Data2 != 0; });
    // Skipped sources take no voice number: if track 0 holds no notes, tracks 1 and 2 become
    // voices 0 and 1.
    if (!notes || drums) continue;
    for (const SmfEvent& e : events) {
      const double at = static_cast<double>(e.Tick) / header.TicksPerQuarter;
      if (e.Kind() == 0x90 && e.Data2 != 0) pairing.On(voice, e.Channel(), e.Data1, at);
      else if (e.Kind() == 0x80 || e.Kind() == 0x90) pairing.Off(voice, e.Channel(), e.Data1, at);
    }
    ++voice;
  }
  return pairing.Notes();
}

std::vector<TimedNote> TimedNotesPlayed() {
  // Must come before the capture to affect it, and stays in force after the return.
  Settings[si::NormalLengthRatio] = 1;
  CapturedPerformance performance;
  EXPECT_TRUE(CapturePerformance(performance));
  NotePairing pairing;
  for (const CapturedMessage& m : performance.Messages) {
    if (m.Bytes.size() != 3) continue;
    const int kind = m.Bytes[0] & 0xF0, channel = m.Bytes[0] & 0x0F;
    const double at = m.TimeMs * performance.Tempo / 60000.0;
    if (kind == 0x90 && m.Bytes[2] != 0) pairing.On(channel, channel, m.Bytes[1], at);
    else if (kind == 0x80 || kind == 0x90) pairing.Off(channel, channel, m.Bytes[1], at);
  }
  return pairing.Notes();
}

std::map<int, int> FileVoices(const std::vector<TimedNote>& played, const std::vector<TimedNote>& file) {
  std::map<std::pair<int, int>, int> shared;  // (voice, file voice) -> notes of one key and start
  for (const TimedNote& n : played)
    for (const TimedNote& f : file)
      if (f.key == n.key && std::fabs(f.start - n.start) <= 0.125) ++shared[{n.voice, f.voice}];
  std::map<int, std::pair<int, int>> best;  // voice -> (notes shared, file voice)
  // Every played voice gets an entry first, so one that shares nothing still appears in the
  // result, with -1.
  for (const TimedNote& n : played) best.emplace(n.voice, std::pair{0, -1});
  for (const auto& [voices, count] : shared) {
    std::pair<int, int>& b = best[voices.first];
    // The strict comparison settles ties for the lowest file voice, as the map visits file voices
    // in rising order.
    if (count > b.first) b = {count, voices.second};
  }
  std::map<int, int> fileVoices;
  for (const auto& [voice, b] : best) fileVoices[voice] = b.second;
  return fileVoices;
}

// Greedy: a file note takes the first played note that `same` accepts, so with tolerances the
// order of both lists can decide the pairs. `played` is a copy because matched notes are erased
// from it, which keeps one played note from standing for two file notes.
UnmatchedNotes MatchNotes(const std::vector<TimedNote>& file, std::vector<TimedNote> played,
                          bool (*same)(const TimedNote& file, const TimedNote& played)) {
  UnmatchedNotes result;
  for (const TimedNote& n : file) {
    const auto match = std::find_if(played.begin(), played.end(), [&](const TimedNote& p) { return same(n, p); });
    if (match == played.end()) {
      result.missing.push_back(n);
      continue;
    }
    played.erase(match);
  }
  result.extra = std::move(played);
  return result;
}

void CountFromTheMusicsFirstBeat(std::vector<TimedNote>& file, const std::vector<TimedNote>& played) {
  const auto firstLong = [](const std::vector<TimedNote>& notes) {
    // Stands for "no long note": if just one list has none, the difference is far outside the
    // range tested below and nothing moves.
    double first = 1e9;
    for (const TimedNote& n : notes)
      if (n.length > 0.26) first = std::min(first, n.start);
    return first;
  };
  const double graceTime = firstLong(file) - firstLong(played);
  if (graceTime > 0.01 && graceTime < 1)
    for (TimedNote& n : file) n.start -= graceTime;
}

std::vector<TimedNote> RolledChordsStruck(std::vector<TimedNote> notes) {
  // Rolls are found by looking back at earlier tones, so notes must come by voice and start; the
  // result keeps this order, not the caller's.
  std::stable_sort(notes.begin(), notes.end(), [](const TimedNote& a, const TimedNote& b) {
    return a.voice != b.voice ? a.voice < b.voice : a.start < b.start;
  });
  constexpr double kThirtySecond = 0.125;
  // `first` and `end` stay those of the opening tone, while `last` follows the latest tone's
  // original start.
  struct Roll {
    int voice;
    double first, end, last;
  };
  std::vector<Roll> rolls;
  for (TimedNote& n : notes) {
    const double end = n.start + n.length;
    // Tones at 0, 0.1 and 0.2 that all end at 2 join one roll and come out starting at 0 with
    // length 2. Trill notes of 0.125 at 0 and 0.125 stay apart, since the first has ended when the
    // second starts.
    const auto roll = std::find_if(rolls.begin(), rolls.end(), [&](const Roll& r) {
      return r.voice == n.voice && n.start - r.last <= kThirtySecond + 1e-9 && std::fabs(end - r.end) <= kThirtySecond + 1e-9 &&
             r.end > n.start && n.length > 2 * (n.start - r.first);
    });
    if (roll == rolls.end()) {
      rolls.push_back({n.voice, n.start, end, n.start});
      continue;
    }
    // Has to be stored before the start is overwritten: otherwise the tone at 0.2 would be
    // measured from 0 instead of 0.1 and fall out of the roll.
    roll->last = n.start;
    n.start = roll->first;
    n.length = end - roll->first;
  }
  return notes;
}

namespace {

bool AtItsTimeForItsLength(const TimedNote& file, const TimedNote& exported) {
  // The small addition lets a difference of exactly 1/16 quarter pass despite rounding in the
  // doubles.
  constexpr double kSixtyFourth = 1.0 / 16 + 1e-9;
  return file.key == exported.key && std::fabs(file.start - exported.start) <= kSixtyFourth &&
         std::fabs(file.length - exported.length) <= kSixtyFourth;
}

}  // namespace

std::string ExportedNotesReport(const std::vector<TimedNote>& expected, const std::string& exported) {
  // The expected notes take the file's side, so the report lists those the export lacks as "in the
  // file, not in the score".
  const UnmatchedNotes unmatched = MatchNotes(expected, TimedNotesOfFile(exported), AtItsTimeForItsLength);
  return UnmatchedReport(unmatched.missing, unmatched.extra);
}

}  // namespace lor::test
