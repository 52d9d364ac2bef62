// Every note of every piece in tests/midi/fixtures/pieces, imported as
// staves, stands on the page at its own time: the score plays it with its
// key, at its start and for a length of its class, or writes it as a grace
// note before the note it leads to; no note of the file is merged into
// another's chord or length, and the score plays nothing the file does not.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "midi/SmfReading.h"
#include "playback/NotePitch.h"
#include "render/staff/StaffChord.h"
#include "tests/lorstaff/core/staff_score_support.h"
#include "tests/playback/PerformanceCapture.h"

namespace lor {
namespace {

namespace fs = std::filesystem;

// A note: its voice, key, start and length in quarters.
struct Note {
  int voice = 0;
  int key = 0;
  double start = 0;
  double length = 0;
};

std::string Describe(const Note& n) {
  std::ostringstream out;
  out << "voice " << n.voice << " key " << n.key << " at " << n.start << " for " << n.length;
  return out.str();
}

// Pairs each note-on with the next note-off of its channel and key.
class NotePairing {
 public:
  void On(int voice, int channel, int key, double at) { open_[{voice, channel, key}].push_back(at); }
  void Off(int voice, int channel, int key, double at) {
    std::vector<double>& starts = open_[{voice, channel, key}];
    if (starts.empty()) return;
    notes_.push_back({voice, key, starts.front(), at - starts.front()});
    starts.erase(starts.begin());
  }
  std::vector<Note> Notes() const { return notes_; }

 private:
  std::map<std::tuple<int, int, int>, std::vector<double>> open_;
  std::vector<Note> notes_;
};

// The notes of the file's tracks that the import makes voices of, in
// order: those with notes, none of them on the drums' channel (the
// channels of a format-0 file stand for its tracks).
std::vector<Note> NotesOfFile(const std::string& bytes) {
  SmfHeader header;
  EXPECT_EQ(ReadSmfHeader(bytes, header), SmfProblem::None);
  std::vector<SmfChunk> chunks;
  EXPECT_EQ(FindSmfTracks(bytes, header.TrackCount, chunks), SmfProblem::None);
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

// The notes the score plays, a voice a channel, each sounding for its
// whole written length.
std::vector<Note> NotesPlayed() {
  Settings[si::NormalLengthRatio] = 1;
  test::CapturedPerformance performance;
  EXPECT_TRUE(test::CapturePerformance(performance));
  NotePairing pairing;
  for (const test::CapturedMessage& m : performance.Messages) {
    if (m.Bytes.size() != 3) continue;
    const int kind = m.Bytes[0] & 0xF0, channel = m.Bytes[0] & 0x0F;
    const double at = m.TimeMs * performance.Tempo / 60000.0;
    if (kind == 0x90 && m.Bytes[2] != 0) pairing.On(channel, channel, m.Bytes[1], at);
    else if (kind == 0x80 || kind == 0x90) pairing.Off(channel, channel, m.Bytes[1], at);
  }
  return pairing.Notes();
}

// The keys of the grace notes written on each voice's rows, as the staff
// sounds them: the key signature's and the bar's accidentals in force.
std::map<int, std::multiset<int>> GraceKeysWritten() {
  std::map<int, std::multiset<int>> graces;
  const int voices = Settings.Int(si::VoiceCount);
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row) {
    std::map<int, int> held;  // slot -> alteration in force in the bar
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
      if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode)) held.clear();
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
        if (cell.SymbolCode != kCodeStaffNote || cell.NoteKind() == kStaffRestKind) continue;
        const StaffSlotSound sound = StaffSlotSoundOf(slot, row);
        if (cell.AccidentalCode != 0) held[slot] = AlterationOfAccidental(cell.AccidentalCode);
        const int alteration = held.count(slot) ? held[slot] : sound.keyAlteration;
        if (cell.VoiceMode == voice_mode::kGrace) graces[row % voices].insert(sound.natural + alteration);
      }
    }
  }
  return graces;
}

class ImportedPieces : public StaffScoreTest {
 protected:
  void SetUp() override {
    StaffScoreTest::SetUp();
    ShowMidiImportOptions = nullptr;
  }
};

// A file note and the note the score plays for it: the same key, starting
// within a thirty-second of it, held for a length within half as long
// again or two thirds as long.
bool Matches(const Note& file, const Note& played) {
  return file.voice == played.voice && file.key == played.key && std::fabs(file.start - played.start) <= 0.125 &&
         std::fabs(std::log2(played.length / file.length)) <= std::log2(1.5) + 1e-9;
}

TEST_F(ImportedPieces, EveryNoteStandsAtItsOwnTimeWithItsLength) {
  const fs::path folder = fs::path(LOR_SOURCE_DIR) / "tests/midi/fixtures/pieces";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".mid") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 10u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(file.string()));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(file.string(), bytes));
    std::vector<Note> expected = NotesOfFile(bytes);
    std::vector<Note> played = NotesPlayed();
    std::map<int, std::multiset<int>> graces = GraceKeysWritten();
    std::vector<Note> missing;
    for (const Note& n : expected) {
      const auto match = std::find_if(played.begin(), played.end(), [&](const Note& p) { return Matches(n, p); });
      if (match != played.end()) {
        played.erase(match);
        continue;
      }
      // A short note may stand as a grace note of its voice.
      std::multiset<int>& written = graces[n.voice];
      if (const auto grace = written.find(n.key); n.length <= 0.25 && grace != written.end()) {
        written.erase(grace);
        continue;
      }
      missing.push_back(n);
    }
    std::string report;
    for (std::size_t k = 0; k < missing.size() && k < 8; ++k) report += "\n  in the file, not in the score: " + Describe(missing[k]);
    for (std::size_t k = 0; k < played.size() && k < 8; ++k) report += "\n  played, not in the file: " + Describe(played[k]);
    EXPECT_TRUE(missing.empty() && played.empty()) << missing.size() << " missing, " << played.size() << " extra" << report;
  }
}

}  // namespace
}  // namespace lor
