/*
 * Reads the current score's notes back in two ways, from the exported MIDI bytes and from a
 * captured performance, and compares both with the notes as written. Both readings turn times into
 * quarters and pass through NotePairs, which divides each sounding length by the normal-length
 * share to get the written one. The shares and the tempo come from Settings, so these must be set
 * before anything is read.
 */
#include "tests/playback/WrittenOnsets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <sstream>
#include <utility>

#include "core/Helpers.h"
#include "core/Settings.h"
#include "midi/MidiExportTables.h"
#include "midi/MidiFileExport.h"
#include "tests/midi/SmfReader.h"
#include "tests/playback/PerformanceCapture.h"

namespace lor::test {

namespace {

void Sort(std::vector<Onset>& notes) {
  // Two voices' unison notes of one start go by their lengths.
  std::stable_sort(notes.begin(), notes.end(), [](const Onset& a, const Onset& b) {
    // Starts this close count as one, so rounding cannot order a chord's tones by anything but key
    // and length.
    if (std::abs(a.start - b.start) > 1e-3) return a.start < b.start;
    return a.key != b.key ? a.key < b.key : a.length < b.length;
  });
}

std::string Table(const std::vector<Onset>& notes) {
  std::ostringstream os;
  for (const Onset& n : notes) os << "\n  " << n;
  return os.str();
}

// Pairs each note-on of a channel and key with the next note-off of the
// same, as a synthesiser does.
class NotePairs {
 public:
  void On(int channel, int key, int velocity, double at) { open_[{channel, key}].push_back({at, 0, key, velocity}); }
  // An off with no open note of its channel and key is ignored. With several open, the oldest is
  // closed first.
  void Off(int channel, int key, double at, double share) {
    auto found = open_.find({channel, key});
    if (found == open_.end() || found->second.empty()) return;
    Onset n = found->second.front();
    found->second.erase(found->second.begin());
    // A quarter that sounds 0.875 at a share of 0.875 comes out as 1. This presumes the normal
    // length, so a staccato note would not come out at its written value.
    n.length = (at - n.start) / share;
    done_.push_back(n);
  }
  // To be called once all events are in: a note still open fails the test and is left out of the
  // result.
  std::vector<Onset> Notes() {
    for (auto& [where, notes] : open_)
      for (const Onset& n : notes) ADD_FAILURE() << "a note that never ends: " << n;
    Sort(done_);
    return done_;
  }

 private:
  std::map<std::pair<int, int>, std::vector<Onset>> open_;
  std::vector<Onset> done_;
};

bool IsNoteOn(const std::vector<std::uint8_t>& b) { return b.size() == 3 && (b[0] & 0xF0) == 0x90 && b[2] > 0; }
// A note-on of velocity 0 ends a note, as MIDI defines it. IsNoteOn excludes that case, so no
// message counts as both.
bool IsNoteOff(const std::vector<std::uint8_t>& b) {
  return b.size() == 3 && ((b[0] & 0xF0) == 0x80 || ((b[0] & 0xF0) == 0x90 && b[2] == 0));
}

// A length may be off by `length`, and by `perQuarter` for each quarter
// it lasts.
void ExpectSame(const char* what, const std::vector<Onset>& got, const std::vector<Onset>& written, double start,
                double length, double perQuarter = 0) {
  // Notes are compared by position, so both lists must be sorted alike. Unequal sizes skip the
  // loop, which keeps the index within both.
  bool same = got.size() == written.size();
  for (std::size_t i = 0; same && i < got.size(); ++i)
    same = got[i].key == written[i].key && std::abs(got[i].start - written[i].start) <= start &&
           std::abs(got[i].length - written[i].length) <= length + perQuarter * written[i].length;
  EXPECT_TRUE(same) << what << " sounds" << Table(got) << "\nwritten" << Table(written);
}

}  // namespace

void PlayAsTheWindowSetsItUp() {
  // Each length is stated twice, 7/8 as 0.875 and 3/8 as 0.375. FileOnsets takes its share from
  // the eighths and PlayedOnsets from the ratio, so the two must change together.
  Settings[si::NormalLengthEighths] = 7;
  Settings[si::NormalLengthRatio] = 0.875f;
  Settings[si::StaccatoLengthEighths] = 3;
  Settings[si::StaccatoLengthRatio] = 0.375f;
  Settings[si::AccentFactor] = 1;
  Settings[si::AccentStrength] = 1.1f;
  Settings[si::FermataFactor] = 1.5f;
}

std::vector<Onset> FileOnsets() {
  const ReadFile file = SmfParser(MidiFileBytes()).Parse();
  // Rounded and held to 1..8, the share is never zero: 7 gives 0.875.
  const double share = std::clamp(RoundHalfEven(Settings[si::NormalLengthEighths]), 1, 8) / 8.0;
  NotePairs pairs;
  for (const auto& track : file.Tracks) {
    for (const ReadEvent& e : track) {
      const double at = static_cast<double>(e.Tick) / file.Division;
      if (IsNoteOn(e.Bytes)) pairs.On(e.Channel(), e.Bytes[1], e.Bytes[2], at);
      if (IsNoteOff(e.Bytes)) pairs.Off(e.Channel(), e.Bytes[1], at, share);
    }
  }
  return pairs.Notes();
}

double FileEnd() {
  const ReadFile file = SmfParser(MidiFileBytes()).Parse();
  // The latest last event over all tracks; a file without events ends at 0.
  std::uint32_t end = 0;
  for (const auto& track : file.Tracks)
    if (!track.empty()) end = std::max(end, track.back().Tick);
  return static_cast<double>(end) / file.Division;
}

std::vector<Onset> PlayedOnsets() {
  const double share = Settings[si::NormalLengthRatio];
  CapturedPerformance played;
  // An ASSERT cannot be used in a function that returns a value, so a failed capture is reported
  // and whatever was captured is still paired.
  EXPECT_TRUE(CapturePerformance(played));
  NotePairs pairs;
  for (const CapturedMessage& m : played.Messages) {
    // Milliseconds to quarters: 600 ms at tempo 100 is 1.
    const double at = m.TimeMs * played.Tempo / 60000.0;
    if (IsNoteOn(m.Bytes)) pairs.On(m.Bytes[0] & 0x0F, m.Bytes[1], m.Bytes[2], at);
    if (IsNoteOff(m.Bytes)) pairs.Off(m.Bytes[0] & 0x0F, m.Bytes[1], at, share);
  }
  return pairs.Notes();
}

void ExpectPlayedAsWritten(const std::vector<Onset>& written) {
  double end = 0;
  // Takes the end of the last note to sound as the file's end. A passage whose file runs on longer
  // must give its end to the overload below.
  for (const Onset& n : written) end = std::max(end, n.start + n.length);
  ExpectPlayedAsWritten(written, end);
}

void ExpectPlayedAsWritten(const std::vector<Onset>& written, double end) {
  std::vector<Onset> sorted = written;
  Sort(sorted);
  const double tick = 1.0 / kExportTicksPerQuarter;
  // A length gets two ticks because its start and its end may each be off by one.
  ExpectSame("the exported file", FileOnsets(), sorted, tick, 2 * tick);
  EXPECT_NEAR(FileEnd(), end, tick) << "the end of the exported file";
  // A millisecond at the tempo, on each end of a note; the player sounds
  // each note of a tie for whole milliseconds, so a tone tied over many
  // short notes may lose up to half of one for each.
  const double ms = Settings[si::Tempo] / 60000.0;
  // At tempo 100 a millisecond is 1/600 of a quarter; a tone of 3 quarters may be off by 4 + 3 = 7
  // ms in length.
  ExpectSame("the player", PlayedOnsets(), sorted, 2 * ms, 4 * ms, ms);
}

}  // namespace lor::test
