// A score exported as a MIDI file and the file imported as a new score:
// the new score plays the notes of the file, which are those the first
// score played (a repeat unfolded), in the file's metre and tempo, and has
// its bar lines where the metre puts them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/midi/ExportFixture.h"
#include "tests/playback/PerformanceCapture.h"
#include "tests/TempFolder.h"

namespace fs = std::filesystem;

namespace lor::test {
namespace {

// A note as played: its start in ms from the start of the music, its key.
struct PlayedNote {
  double on;
  int key;
};

std::ostream& operator<<(std::ostream& os, const PlayedNote& n) { return os << "{" << n.on << " key " << n.key << "}"; }

std::vector<PlayedNote> PlayedNotes() {
  CapturedPerformance performance;
  EXPECT_TRUE(CapturePerformance(performance));
  std::vector<PlayedNote> notes;
  for (const CapturedMessage& m : performance.Messages)
    if (m.Bytes.size() == 3 && (m.Bytes[0] & 0xF0) == 0x90 && m.Bytes[2] > 0) notes.push_back({m.TimeMs, m.Bytes[1]});
  return notes;
}

class ExportImportTest : public MidiExportFixture {
 public:
  static void SetUpTestSuite() { InitGlobals(); }

  void SetUp() override {
    MidiExportFixture::SetUp();
    dialogs::ClearQueue();
    ShowMidiImportOptions = [](const MidiImportInfo&, ImportOptions& options) { options = ImportOptions{}; };
  }
  void TearDown() override {
    ShowMidiImportOptions = nullptr;
    MidiExportFixture::TearDown();
  }

  // Writes a melody into row 0 from its first note column. Items: a degree
  // 0..7 (0 a rest) with an optional ":value code" (a quarter without it)
  // and an optional "." for a dot cell after it; "|", "|:", ":|" bar lines;
  // "[1" and "[2" mark where the first and the second ending of a volta
  // start.
  void Melody(const std::string& items) {
    int column = kFirstNote, first = 0, second = 0;
    std::size_t pos = 0;
    while (pos < items.size()) {
      const std::size_t end = std::min(items.find(' ', pos), items.size());
      std::string item = items.substr(pos, end - pos);
      pos = end + 1;
      if (item.empty()) continue;
      if (item == "[1") first = column;
      else if (item == "[2") second = column;
      else if (item == "|") Put(column++, kSlotBarLine, 0, kCodeBarLine);
      else if (item == "|:") Put(column++, kSlotBarLine, 0, kCodeRepeatStart);
      else if (item == ":|") Put(column++, kSlotBarLine, 0, kCodeRepeatEnd);
      else {
        const bool dotted = item.back() == '.';
        if (dotted) item.pop_back();
        const std::size_t colon = item.find(':');
        const int value = colon == std::string::npos ? 12 : std::stoi(item.substr(colon + 1));
        Note(column++, 0, item[0] - '0', static_cast<std::uint8_t>(value));
        if (dotted) Put(column++, 23, 0, kCodeDot);
      }
    }
    // The first ending reaches to the repeat bar line before the second.
    if (first != 0) Volta(0, first, second - 1, "1.");
  }

  std::string Write(const std::string& bytes) {
    const std::string path = (folder_ / "exported.mid").string();
    EXPECT_TRUE(WriteFileAtomic(path, bytes));
    return path;
  }

  const test::TempFolder scratch_{"lor_export_import"};
  const fs::path folder_ = scratch_.path();
};

// Quarter positions of the bar lines of voice 1 of a compiled score, from
// the lengths of the notes and rests before them.
std::vector<double> BarPositions(double msPerQuarter) {
  std::vector<double> bars;
  double ms = 0;
  const int voices = Settings.Int(si::VoiceCount);
  for (int row = 0; row <= Settings.Int(si::LastRow); row += voices)
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
      double longest = 0;
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        const ScoreCell& c = ScoreGrid.Get(column, slot, row);
        if (c.SymbolCode == kCodeNumberedNote) longest = std::max<double>(longest, c.PlayLength);
      }
      ms += longest;
      if (ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode != 0) bars.push_back(ms / msPerQuarter);
    }
  return bars;
}

TEST_F(ExportImportTest, SimpleMelodiesComeBackWithTheirNotesRhythmsAndBars) {
  const struct Case {
    const char* name;
    int numerator, denominator;
    const char* melody;
    std::vector<int> keys;  // as played, the repeat unfolded
    int bars;               // as played
  } cases[] = {
      {"2/4", 2, 4, "1 2:24 3:24 | 5 0 | 6:24 6:24 5 | 4:6 |", {60, 62, 64, 67, 69, 69, 67, 65}, 4},
      {"3/4 from a rest", 3, 4, "0 1 5 | 5:6 6 | 5:12. 4:24 3 | 2:6. |", {60, 67, 67, 69, 67, 65, 64, 62}, 4},
      {"6/8", 6, 8, "1:24 2:24 3:24 4:12 5:24 | 6:12. 5:12. | 3:24 0:24 1:24 2:12. |",
       {60, 62, 64, 65, 67, 69, 67, 64, 60, 62}, 3},
      {"4/4 with a repeat and a volta", 4, 4, "|: 1 2 3 4 | 5:6 5:6 | [1 6 5 4 3 :| [2 2:3 |",
       {60, 62, 64, 65, 67, 67, 69, 67, 65, 64, 60, 62, 64, 65, 67, 67, 62}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeScore(1, 1);
    SettingsSet[0].SetMeterNumerator = c.numerator;
    SettingsSet[0].SetMeterDenominator = c.denominator;
    Melody(c.melody);
    const std::vector<PlayedNote> played = PlayedNotes();
    std::vector<int> keys;
    for (const PlayedNote& n : played) keys.push_back(n.key);
    EXPECT_EQ(keys, c.keys) << "the score as built";

    // Tempo 100: a quarter is 96 ticks and 600 ms.
    const std::string bytes = ExportBytes();
    const std::vector<Sounded> file = Notes(SmfParser(bytes).Parse().Tracks.at(1));
    ASSERT_EQ(file.size(), played.size());
    for (std::size_t i = 0; i < file.size(); ++i) {
      EXPECT_EQ(file[i].key, played[i].key) << "note " << i;
      EXPECT_NEAR(file[i].on * 600.0 / 96, played[i].on, 2.0) << "note " << i;
    }

    ASSERT_TRUE(ReadMidiFile(Write(bytes)));
    EXPECT_EQ(Settings.Int(si::MeterNumerator), c.numerator);
    EXPECT_EQ(Settings.Int(si::MeterDenominator), c.denominator);
    EXPECT_EQ(Settings.Int(si::Tempo), 100);
    const std::vector<PlayedNote> imported = PlayedNotes();
    ASSERT_EQ(imported.size(), played.size()) << testing::PrintToString(imported);
    // Compared by their starts: a note and the rest after it come back as
    // one longer note, as the import joins a note and the silence after it
    // when together they make one note value.
    for (std::size_t i = 0; i < imported.size(); ++i) {
      EXPECT_EQ(imported[i].key, played[i].key) << "note " << i;
      EXPECT_NEAR(imported[i].on, played[i].on, 2.0) << "note " << i;
    }

    // The compile of the capture left the lengths in the cells.
    std::vector<double> expectedBars;
    for (int bar = 1; bar <= c.bars; ++bar) expectedBars.push_back(bar * c.numerator * 4.0 / c.denominator);
    std::vector<double> bars;
    for (double b : BarPositions(600.0)) bars.push_back(std::round(b * 12) / 12);
    EXPECT_EQ(bars, expectedBars);
  }
}

}  // namespace
}  // namespace lor::test
