// Whole pieces imported as jianpu, read as a player reads the page: every
// bar adds up to its metre when a dash counts a quarter, a note held over
// several bars is one chain of ties, no bar runs on into the next row, and
// every voice ends with the final bar; the score still plays the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/midi/FileNotes.h"
#include "tests/midi/SmfBytes.h"
#include "tests/playback/PerformanceCapture.h"

namespace lor {
namespace {

namespace fs = std::filesystem;

// Pieces of every shape the numbered page must read right: three-beat notes
// in 4/4 and 6/8, held notes over a row's end, triplets, a melody over a
// bass of chords, a waltz with a pickup, a long 3/8 tune.
const char* const kPieces[] = {"pieces/dotted_halves.mid",    "pieces/six_eight.mid",     "pieces/tie_chains.mid",
                               "pieces/triplet_song.mid",     "pieces/tied_three_eight.mid", "pieces/chromatic_air.mid",
                               "pieces/waltz_pickup.mid",     "triplets.mid",             "jig.mid",
                               "pieces/rests_three_eight.mid", "pieces/cut_time_eighths.mid"};

std::string Fixture(const std::string& name) { return (fs::path(LOR_SOURCE_DIR) / "tests/midi/fixtures" / name).string(); }

const ScoreCell& At(int column, int slot, int row) { return ScoreGrid.Get(column, slot, row); }

bool IsNote(int column, int row) { return At(column, 23, row).SymbolCode == kCodeNumberedNote; }

std::int16_t BarAt(int column, int row) {
  const std::int16_t code = At(column, kSlotBarLine, row).SymbolCode;
  return EndsBar(code) ? code : 0;
}

// One voice's main notes and bar lines in the order they are read.
struct Item {
  int column, row;
  std::int16_t bar;  // 0 for a note
};

std::vector<Item> VoiceItems(int voice) {
  std::vector<Item> items;
  const int voices = std::max(1, Settings.Int(si::VoiceCount));
  for (int row = voice; row <= Settings.Int(si::LastRow); row += voices)
    for (int column = FirstNoteColumn; column < ColumnCount; ++column) {
      if (IsNote(column, row)) items.push_back({column, row, 0});
      if (const std::int16_t bar = BarAt(column, row); bar != 0) items.push_back({column, row, bar});
    }
  return items;
}

// Quarters a note stands for as jianpu reads it: a digit and its dots, then
// a quarter for each dash; a triplet's parts two thirds of their value.
double JianpuQuarters(const ScoreCell& cell, bool inTriplet) {
  double digit = 0;
  int dashes = 0;
  switch (cell.ValueCode) {
    case 3: digit = 1, dashes = 3; break;
    case 4: digit = 1, dashes = 2; break;
    case 6: digit = 1, dashes = 1; break;
    default: digit = 12.0 / cell.ValueCode; break;
  }
  if (cell.DotCount == 1) digit *= 1.5;
  if (cell.DotCount == 2) digit *= 1.75;
  return (digit + dashes) * (inTriplet ? 2.0 / 3 : 1);
}

class JianpuPieces : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitGlobals(); }
  void SetUp() override {
    dialogs::ClearQueue();
    ShowMidiImportOptions = nullptr;
  }
  static void Import(const char* file) {
    ResetScore();
    ResetVoiceNotation(1);
    ASSERT_TRUE(ReadMidiFile(Fixture(file)));
  }
  static int Voices() { return std::max(1, Settings.Int(si::VoiceCount)); }
};

// Bars that add up, as jianpu counts them, per voice.
std::vector<double> JianpuBars(int voice) {
  double bar = 0;
  bool triplet = false;
  std::vector<double> bars;
  for (const Item& item : VoiceItems(voice)) {
    if (item.bar != 0) {
      bars.push_back(bar);
      bar = 0;
      continue;
    }
    const ScoreCell& cell = At(item.column, 23, item.row);
    if (cell.CellText == "357头") triplet = true;
    bar += JianpuQuarters(cell, triplet);
    if (cell.CellText == "357尾") triplet = false;
  }
  return bars;
}

TEST_F(JianpuPieces, EveryBarAddsUpToItsMetreWhenADashCountsAQuarter) {
  for (const char* file : kPieces) {
    SCOPED_TRACE(file);
    Import(file);
    const double metre = Settings[si::MeterNumerator] * 4.0 / Settings[si::MeterDenominator];
    for (int voice = 0; voice < Voices(); ++voice) {
      const std::vector<double> bars = JianpuBars(voice);
      ASSERT_FALSE(bars.empty());
      // The last bar of a piece may be short; it never holds more.
      for (std::size_t b = 0; b + 1 < bars.size(); ++b)
        EXPECT_NEAR(bars[b], metre, 1e-6) << "voice " << voice << ", bar " << b + 1;
      EXPECT_LE(bars.back(), metre + 1e-6) << "voice " << voice << ", last bar";
    }
  }
}

// A note held over three or four bars reads head, the notes between without
// a mark of their own, tail: a tail never follows a tail.
TEST_F(JianpuPieces, ANoteHeldOverSeveralBarsIsOneChainOfTies) {
  for (const char* file : {"pieces/tie_chains.mid", "pieces/tied_three_eight.mid", "pieces/six_eight.mid"}) {
    SCOPED_TRACE(file);
    Import(file);
    for (int voice = 0; voice < Voices(); ++voice)
      for (const int slot : {23, 17}) {
        bool open = false;
        int chains = 0, between = 0;
        for (const Item& item : VoiceItems(voice)) {
          if (item.bar != 0) continue;
          const ScoreCell& cell = At(item.column, slot, item.row);
          if (cell.SymbolCode != kCodeNumberedNote) continue;
          if (cell.CellText == "延音头") {
            EXPECT_FALSE(open) << "a second head at " << item.column << "," << item.row;
            open = true;
          } else if (cell.CellText == "延音尾") {
            EXPECT_TRUE(open) << "a tail without its head at " << item.column << "," << item.row;
            open = false;
            ++chains;
          } else if (open) {
            ++between;
          }
        }
        EXPECT_FALSE(open) << "voice " << voice << " slot " << slot;
        if (voice == 0 && slot == 23) {
          EXPECT_GT(chains, 0);
          EXPECT_GT(between, 0) << "no note stands inside a chain";
        }
      }
  }
}

// Each row holds whole bars: its last bar line stands after its last note,
// and no row opens with the line that closes a bar of the row before.
TEST_F(JianpuPieces, NoBarRunsOnIntoTheNextRow) {
  for (const char* file : kPieces) {
    SCOPED_TRACE(file);
    Import(file);
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) {
      int firstNote = 0, lastNote = 0, firstBar = 0, lastBar = 0;
      for (int column = FirstNoteColumn; column < ColumnCount; ++column) {
        if (IsNote(column, row)) {
          if (firstNote == 0) firstNote = column;
          lastNote = column;
        }
        if (BarAt(column, row) != 0) {
          if (firstBar == 0) firstBar = column;
          lastBar = column;
        }
      }
      if (firstNote == 0) continue;
      EXPECT_GT(lastBar, lastNote) << "row " << row << " ends inside a bar";
      EXPECT_GT(firstBar, firstNote) << "row " << row << " opens with a bar line";
    }
  }
}

TEST_F(JianpuPieces, EveryVoiceEndsWithTheFinalBarAndPlaysTheFile) {
  for (const char* file : kPieces) {
    SCOPED_TRACE(file);
    Import(file);
    for (int voice = 0; voice < Voices(); ++voice) {
      const std::vector<Item> items = VoiceItems(voice);
      ASSERT_FALSE(items.empty());
      EXPECT_EQ(items.back().bar, kCodeFinalBar) << "voice " << voice;
      EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const Item& i) { return i.bar == kCodeFinalBar; }), 1)
          << "voice " << voice;
    }
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(Fixture(file), bytes));
    const std::multiset<test::Sounding> played = test::NotesOfScore();
    const std::multiset<test::Sounding> written = test::NotesOfFile(bytes, 0);
    ASSERT_FALSE(played.empty());
    ASSERT_FALSE(written.empty());
    // Beats put before a pickup move the whole piece on.
    const double lead = (played.begin()->first - written.begin()->first) / 12.0;
    test::ExpectSameNotes(played, test::NotesOfFile(bytes, lead));
  }
}

// A whole bar of six quarters (6/4, 12/8), which no digit and dashes can
// show, is two dotted halves tied, each "X - -", and sounds as one note.
TEST_F(JianpuPieces, ANoteOfSixQuartersIsTwoDottedHalvesTied) {
  for (const int numerator : {6, 12}) {
    SCOPED_TRACE(numerator);
    const int power = numerator == 6 ? 2 : 3;
    test::TrackEvents events;
    events.TimeSignature(0, numerator, power).Note(0, 0, 67, 6 * 96);
    for (int k = 0; k < 6; ++k) events.Note(0, 0, 60 + 2 * (k % 3), 96);
    events.Note(0, 0, 72, 6 * 96).End();
    const std::string bytes = test::Header(0, 1, 96) + events.Chunk();
    const fs::path file = fs::temp_directory_path() /
                           ("lor_jianpu_six_" + std::to_string(::getpid()) + "_" + std::to_string(numerator) + ".mid");
    ASSERT_TRUE(WriteFileAtomic(file.string(), bytes));
    ResetScore();
    ResetVoiceNotation(1);
    ASSERT_TRUE(ReadMidiFile(file.string()));
    fs::remove(file);
    std::vector<const ScoreCell*> notes;
    for (const Item& item : VoiceItems(0))
      if (item.bar == 0) notes.push_back(&At(item.column, 23, item.row));
    ASSERT_EQ(notes.size(), 10u);
    for (const std::size_t k : {0u, 1u, 8u, 9u}) {
      EXPECT_EQ(notes[k]->ValueCode, 4) << k;
      EXPECT_EQ(notes[k]->DotCount, 0) << k;
    }
    EXPECT_EQ(notes[0]->CellText, "延音头");
    EXPECT_EQ(notes[1]->CellText, "延音尾");
    EXPECT_EQ(notes[1]->DegreeBit, notes[0]->DegreeBit);
    for (const double bar : JianpuBars(0)) EXPECT_DOUBLE_EQ(bar, 6.0);
    test::ExpectSameNotes(test::NotesOfScore(), test::NotesOfFile(bytes, 0));
  }
}

// Jianpu writes silence a digit at a time: no rest is lengthened by a dash
// ("0 0" for a half rest, also in 2/2), one shorter than a quarter is never
// dotted and starts on a multiple of its own value, so a rest never hides
// the eighth it crosses (3/8); underlines join notes of one beat only, the
// beat a player of jianpu counts: a quarter, or a compound metre's three
// eighths.
TEST_F(JianpuPieces, RestsAreDigitsOfTheirBeatAndUnderlinesStayInTheBeat) {
  for (const char* file : {"pieces/alla_breve.mid", "pieces/cut_time_eighths.mid", "pieces/rests_three_eight.mid",
                           "pieces/brass_rests.mid", "pieces/six_eight.mid", "pieces/folk_two_four.mid"}) {
    SCOPED_TRACE(file);
    Import(file);
    const int numerator = Settings.Int(si::MeterNumerator), denominator = Settings.Int(si::MeterDenominator);
    const double beat = denominator >= 8 && numerator % 3 == 0 ? 12.0 / denominator : std::min(4.0 / denominator, 1.0);
    int rests = 0, groups = 0;
    for (int voice = 0; voice < Voices(); ++voice) {
      double at = 0, groupStart = -1;  // quarters into the bar
      bool triplet = false;
      for (const Item& item : VoiceItems(voice)) {
        if (item.bar != 0) {
          at = 0;
          continue;
        }
        const ScoreCell& cell = At(item.column, 23, item.row);
        if (cell.CellText == "357头") triplet = true;
        const double length = JianpuQuarters(cell, triplet);
        const std::string where = "voice " + std::to_string(voice) + ", row " + std::to_string(item.row) +
                                  ", column " + std::to_string(item.column);
        if (cell.DegreeBit == 128 && !triplet) {
          ++rests;
          EXPECT_TRUE(cell.ValueCode != 3 && cell.ValueCode != 4 && cell.ValueCode != 6) << "a rest with dashes, " << where;
          if (length < 1 - 1e-9) {
            EXPECT_EQ(cell.DotCount, 0) << "a dotted rest, " << where;
            const double steps = at / length;
            EXPECT_NEAR(steps, std::round(steps), 1e-9) << "a rest off its value, " << where;
          }
        }
        if (cell.BeamRole == 1) groupStart = at;
        if (cell.BeamRole == 3 && groupStart >= 0) {
          ++groups;
          EXPECT_EQ(std::floor(groupStart / beat + 1e-9), std::floor((at + length) / beat - 1e-9))
              << "an underline across the beat, " << where;
          groupStart = -1;
        }
        if (cell.CellText == "357尾") triplet = false;
        at += length;
      }
    }
    EXPECT_GT(rests, 0);
    if (std::string(file) == "pieces/cut_time_eighths.mid") {
      EXPECT_GT(groups, 0);
    }
  }
}

// What a player reads a numbered note as: its degree in the row's key and
// octave, raised or lowered by the sign written before it, or by the last
// sign written before the same degree and octave earlier in the bar, in
// whichever chord slot. The last part of a tie is read as the note tied.
TEST_F(JianpuPieces, EveryNoteReadsAsItPlays) {
  constexpr int kScaleSteps[] = {0, 2, 4, 5, 7, 9, 11};
  for (const char* file : {"pieces/spelling_leading_notes.mid", "pieces/spelling_flat_key.mid",
                           "pieces/spelling_d_major.mid", "pieces/spelling_f_major.mid", "pieces/spelling_minor.mid",
                           "pieces/chromatic_air.mid", "pieces/piano_bflat.mid"}) {
    SCOPED_TRACE(file);
    Import(file);
    test::CapturedPerformance performance;
    ASSERT_TRUE(test::CapturePerformance(performance));  // writes each note's key into its cell
    int notes = 0;
    for (int voice = 0; voice < Voices(); ++voice) {
      std::map<int, int> signOf;  // the bar's signs, by the key of the degree's own note
      int bar = 1;
      for (int row = voice; row <= Settings.Int(si::LastRow); row += Voices()) {
        const int doKey = 60 + At(FirstColumn, kHeadCellSlot, voice).DegreeBit - 2;
        for (int column = FirstNoteColumn; column < ColumnCount; ++column) {
          if (BarAt(column, row) != 0) {
            signOf.clear();
            ++bar;
          }
          for (const int slot : {23, 17, 11, 5}) {
            const ScoreCell& note = At(column, slot, row);
            if (note.SymbolCode != kCodeNumberedNote || note.DegreeBit == 0 || note.DegreeBit >= 128) continue;
            // Octave marks 60, 59, 58 raise by one to three octaves, 61, 62, 63 lower.
            const int mark = At(column, slot - 1, row).SymbolCode;
            const int octave = mark >= 58 && mark <= 60 ? 61 - mark : mark >= 61 && mark <= 63 ? 60 - mark : 0;
            const int degreeKey = doKey + 12 * octave + kScaleSteps[std::countr_zero(note.DegreeBit)];
            if (note.AccidentalCode != 0) signOf[degreeKey] = AlterationOfAccidental(note.AccidentalCode);
            if (note.CellText == "延音尾") continue;
            ++notes;
            EXPECT_EQ(degreeKey + signOf[degreeKey], note.MidiKey)
                << "voice " << voice << ", bar " << bar << ", column " << column << ", slot " << slot;
          }
        }
      }
    }
    EXPECT_GT(notes, 0);
  }
}

}  // namespace
}  // namespace lor
