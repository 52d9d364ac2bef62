// The rhythm of imported MIDI files ("调入MIDI"): each note keeps its start
// and its whole length, written as tied notes where one value cannot show
// it, no rest is invented and none is lost; a score exported, imported and
// exported again sounds the same notes for the same lengths.
#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "marks/ArcTag.h"
#include "midi/MidiFileExport.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "midi/SmfReading.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/midi/FixtureFiles.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;

// The note value a cell is written with, "4." for a dotted quarter; jianpu's
// dotted half, a digit and two dashes, is "4--".
std::string WrittenValue(const ScoreCell& cell) {
  if (cell.ValueCode == 4) return "4--" + std::string(cell.DotCount, '.');
  return std::to_string(cell.ValueCode / 3) + std::string(cell.DotCount, '.');
}

int DegreeDigit(std::uint8_t degreeBit) {
  if (degreeBit == 128) return 0;
  int digit = 1;
  while (degreeBit > 1) {
    degreeBit >>= 1;
    ++digit;
  }
  return digit;
}

bool IsTieText(const std::string& text, const char* numbered, const char* staffTag) {
  return text == numbered || text.rfind(std::string(staffTag) + "~", 0) == 0;
}

// The first voice as it reads: per note or rest its degree (0 a rest; "n"
// for a staff note), ":" and its value, "~" after a tie's first part and
// before its last; "|" for a bar line, "||" for the final bar, "/" where the
// voice goes on in the next system.
std::string VoiceRhythm() {
  const int voices = std::max(1, Settings.Int(si::VoiceCount));
  std::string out;
  for (int row = 0; row <= Settings.Int(si::LastRow); row += voices) {
    std::string line;
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
        std::string token;
        if (cell.SymbolCode == kCodeNumberedNote && slot == 23) {
          token = std::to_string(DegreeDigit(cell.DegreeBit));
        } else if (cell.SymbolCode == kCodeStaffNote && cell.ValueCode != 0) {
          token = cell.NoteKind() == 2 ? "0" : "n";
        } else {
          continue;
        }
        token += ":" + WrittenValue(cell);
        if (IsTieText(cell.CellText, "延音头", kTieHead)) token += "~";
        if (IsTieText(cell.CellText, "延音尾", kTieTail)) token = "~" + token;
        line += (line.empty() ? "" : " ") + token;
        break;
      }
      const std::int16_t bar = ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode;
      if (bar == kCodeBarLine) line += " |";
      if (bar == kCodeFinalBar) line += " ||";
    }
    if (line.empty()) continue;
    out += (out.empty() ? "" : " / ") + line;
  }
  return out;
}

// A note of a MIDI file: its start and length in sixteenths (the nearest),
// and its key.
using FileNote = std::tuple<long, long, int>;

std::multiset<FileNote> NotesWithLengths(const std::string& bytes) {
  SmfHeader header;
  EXPECT_EQ(ReadSmfHeader(bytes, header), SmfProblem::None);
  std::vector<SmfChunk> chunks;
  EXPECT_EQ(FindSmfTracks(bytes, header.TrackCount, chunks), SmfProblem::None);
  const double sixteenth = header.TicksPerQuarter / 4.0;
  std::multiset<FileNote> notes;
  for (const SmfChunk& chunk : chunks) {
    std::map<std::pair<int, int>, std::vector<std::int64_t>> sounding;  // channel and key: starts
    SmfTrackReader reader(bytes, chunk);
    SmfEvent e;
    while (reader.Next(e)) {
      const int kind = e.Kind();
      if ((kind != 0x90 && kind != 0x80) || e.Channel() == 9) continue;
      auto& starts = sounding[{e.Channel(), e.Data1}];
      if (kind == 0x90 && e.Data2 != 0) {
        starts.push_back(static_cast<std::int64_t>(e.Tick));
      } else if (!starts.empty()) {
        const std::int64_t on = starts.front();
        starts.erase(starts.begin());
        const auto off = static_cast<std::int64_t>(e.Tick);
        notes.insert({std::lround(on / sixteenth), std::lround((off - on) / sixteenth), e.Data1});
      }
    }
  }
  return notes;
}

class ImportRhythm : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitGlobals(); }
  void SetUp() override {
    dialogs::ClearQueue();
    dialogs::ClearAsked();
    ShowMidiImportOptions = [](const MidiImportInfo&, ImportOptions& options) { options = ImportOptions{}; };
    // Notes sound their whole written length, so a file's lengths can be
    // read back from the exported file.
    Settings[si::NormalLengthEighths] = 8;
  }
  void TearDown() override { ShowMidiImportOptions = nullptr; }
  bool Import(const std::string& path, int notation) {
    ResetScore();
    ResetVoiceNotation(notation);
    return ReadMidiFile(path);
  }
  std::string Write(const std::string& bytes) {
    const std::string path = (folder_ / "exported.mid").string();
    EXPECT_TRUE(WriteFileAtomic(path, bytes));
    return path;
  }
  const test::TempFolder scratch_{"lor_import_rhythm"};
  const fs::path folder_ = scratch_.path();
};

TEST_F(ImportRhythm, HeldNotesAndFinalRestsComeInAsTheFileHasThem) {
  const struct {
    const char* file;
    int notation;  // of the new score's rows: 1 numbered, 0 staff
    const char* voice;
  } cases[] = {
      // Five eighths from the fourth eighth: a dotted quarter tied over the
      // line to a quarter; five from the second: a quarter to the beat, then
      // a dotted quarter.
      {"held.mid", 1,
       "5:8 6:8 7:8 1:4.~ | ~1:4 2:8 3:4 4:8 | 5:8 1:4~ ~1:4. | 5:4-- ||"},
      {"held.mid", 0,
       "n:8 n:8 n:8 n:4.~ | ~n:4 n:8 n:4 n:8 | n:8 n:4~ ~n:4. | n:2. ||"},
      // The last half note and its rest end the tune in its last bar.
      {"ending.mid", 1, "3:4 4:4 5:4 | 6:4 5:4 4:4 | 3:2 0:4 ||"},
      {"ending.mid", 0, "n:4 n:4 n:4 | n:4 n:4 n:4 | n:2 0:4 ||"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + (c.notation == 1 ? " numbered" : " staff"));
    ASSERT_TRUE(Import(test::MidiFixtureFile(c.file), c.notation));
    EXPECT_EQ(VoiceRhythm(), c.voice);
  }
}

// Two beats of silence from the first or the third beat of a 4/4 bar are
// one half rest on the staff, on the middle beats two quarters; jianpu
// writes every beat's rest.
TEST_F(ImportRhythm, TwoBeatsOfSilenceInABarOfFourAreAHalfRestOnTheStaff) {
  const struct {
    int notation;  // of the new score's rows: 1 numbered, 0 staff
    const char* voice;
  } cases[] = {
      {1, "1:4 2:4 0:4 0:4 | 0:4 0:4 3:4 4:4 | 5:4 0:4 0:4 6:4 | 0:4 0:4 0:4 0:4 | 7:4 0:4 0:4 0:4 | 1:1 ||"},
      {0, "n:4 n:4 0:2 | 0:2 n:4 n:4 | n:4 0:4 0:4 n:4 | 0:2 0:2 | n:4 0:4 0:2 | n:1 ||"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.notation == 1 ? "numbered" : "staff");
    ASSERT_TRUE(Import(test::MidiFixtureFile("rests44.mid"), c.notation));
    EXPECT_EQ(VoiceRhythm(), c.voice);
  }
}

// Every note of the file is played at its start for its length, a pickup's
// too, and an
// exported import imports and exports again to the same notes, also when
// notes sound only seven eighths of their length, as they do by default.
TEST_F(ImportRhythm, ExportImportExportKeepsEveryNotesStartAndLength) {
  for (const char* file : {"held.mid", "ending.mid", "jig.mid", "pickup.mid", "minuet.mid", "triplets.mid", "rests44.mid"}) {
    for (const int notation : {1, 0}) {
      SCOPED_TRACE(std::string(file) + (notation == 1 ? " numbered" : " staff"));
      ASSERT_TRUE(Import(test::MidiFixtureFile(file), notation));
      const std::string first = MidiFileBytes();
      std::string original;
      ASSERT_TRUE(ReadWholeFile(test::MidiFixtureFile(file), original));
      EXPECT_EQ(NotesWithLengths(first), NotesWithLengths(original));
      for (const float eighths : {8.0f, 7.0f}) {
        SCOPED_TRACE(eighths);
        Settings[si::NormalLengthEighths] = eighths;
        ASSERT_TRUE(Import(test::MidiFixtureFile(file), notation));
        const std::string exported = MidiFileBytes();
        ASSERT_TRUE(Import(Write(exported), notation));
        EXPECT_EQ(NotesWithLengths(MidiFileBytes()), NotesWithLengths(exported));
        Settings[si::NormalLengthEighths] = 8;
      }
    }
  }
}

}  // namespace
}  // namespace lor
