// Whole pieces imported as jianpu, read as a player reads the page: every
// bar adds up to its metre when a dash counts a quarter, a note held over
// several bars is one chain of ties, no bar runs on into the next row, and
// every voice ends with the final bar; the score still plays the file.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iterator>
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
#include "dialogs/marksdialogs/GraceGroupEdits.h"
#include "edit/CellWriters.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/midi/FileNotes.h"
#include "tests/midi/FixtureFiles.h"
#include "tests/midi/SmfBytes.h"
#include "tests/playback/PerformanceCapture.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

namespace fs = std::filesystem;

// Pieces of every shape the numbered page must read right: three-beat notes
// in 4/4 and 6/8, held notes over a row's end, triplets, a melody over a
// bass of chords, a waltz with a pickup, a long 3/8 tune, runs of
// thirty-seconds, a bass held under a run in a voice of its own, rests in
// 3/8 and in 2/2.
const char* const kPieces[] = {"pieces/dotted_halves.mid",
                               "pieces/six_eight.mid",
                               "pieces/tie_chains.mid",
                               "pieces/triplet_song.mid",
                               "pieces/tied_three_eight.mid",
                               "pieces/chromatic_air.mid",
                               "pieces/waltz_pickup.mid",
                               "pieces/thirty_seconds.mid",
                               "pieces/piano_close.mid",
                               "triplets.mid",
                               "jig.mid",
                               "pieces/rests_three_eight.mid",
                               "pieces/cut_time_eighths.mid",
                               "pieces/piano_one_track.mid"};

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
    ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile(file)));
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

// Per bar of a voice, the digits each of its note columns stacks (a rest
// counts none).
std::vector<std::vector<int>> ChordSizesOfBars(int voice) {
  std::vector<std::vector<int>> bars(1);
  for (const Item& item : VoiceItems(voice)) {
    if (item.bar != 0) {
      bars.emplace_back();
      continue;
    }
    int digits = 0;
    for (const int slot : {23, 17, 11, 5}) {
      const ScoreCell& cell = At(item.column, slot, item.row);
      if (cell.SymbolCode == kCodeNumberedNote && cell.DegreeBit != 128) ++digits;
    }
    bars.back().push_back(digits);
  }
  return bars;
}

// A piano piece in one track reads on numbered rows, where a row holds one
// rhythm, as its hands play it: a row for the melody, one for the chords
// held under it, one for the broken chords and one for the bass held
// under them, none of almost only rests. Where the chords start and end
// with the melody's note (bars 4 and 8), the melody's row reads the
// melody's notes alone and the chords stay on their row.
TEST_F(JianpuPieces, APianoTrackTakesTheRowsItsRhythmsNeedAndAChordKeepsItsRow) {
  Import("pieces/piano_one_track.mid");
  ASSERT_EQ(Voices(), 4);
  for (int voice = 0; voice < 4; ++voice) {
    SCOPED_TRACE("row " + std::to_string(voice));
    int sounding = 0;
    for (const std::vector<int>& bar : ChordSizesOfBars(voice))
      sounding += std::any_of(bar.begin(), bar.end(), [](int digits) { return digits > 0; });
    EXPECT_EQ(sounding, 8);
  }
  const std::vector<std::vector<int>> melody = ChordSizesOfBars(0), chords = ChordSizesOfBars(1);
  ASSERT_GE(melody.size(), 8u);
  ASSERT_GE(chords.size(), 8u);
  for (const std::size_t bar : {3u, 7u}) {
    SCOPED_TRACE("bar " + std::to_string(bar + 1));
    EXPECT_EQ(melody[bar], (std::vector<int>{1, 1}));
    EXPECT_EQ(chords[bar], (std::vector<int>{2, 2}));
  }
}

TEST_F(JianpuPieces, EveryBarAddsUpToItsMetreWhenADashCountsAQuarter) {
  for (const char* file : kPieces) {
    SCOPED_TRACE(file);
    Import(file);
    const double metre = Settings[si::MeterNumerator] * 4.0 / Settings[si::MeterDenominator];
    // A pickup's bar is as short in every voice.
    const std::string name = file;
    const bool pickup = name == "pieces/six_eight.mid" || name == "pieces/waltz_pickup.mid";
    const double firstBar = JianpuBars(0).at(0);
    if (pickup) {
      EXPECT_GT(firstBar, 0);
      EXPECT_LT(firstBar, metre - 1e-6);
    }
    for (int voice = 0; voice < Voices(); ++voice) {
      const std::vector<double> bars = JianpuBars(voice);
      ASSERT_FALSE(bars.empty());
      // The last bar of a piece may be short; it never holds more.
      for (std::size_t b = 0; b + 1 < bars.size(); ++b)
        EXPECT_NEAR(bars[b], b == 0 && pickup ? firstBar : metre, 1e-6) << "voice " << voice << ", bar " << b + 1;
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
    ASSERT_TRUE(ReadWholeFile(test::MidiFixtureFile(file), bytes));
    const std::multiset<test::Sounding> played = test::NotesOfScore();
    const std::multiset<test::Sounding> written = test::NotesOfFile(bytes, 0);
    ASSERT_FALSE(played.empty());
    ASSERT_FALSE(written.empty());
    // A pickup's bar holds only its own music: the piece plays from where the file does.
    test::ExpectSameNotes(played, written);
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
    const test::TempFolder folder("lor_jianpu_six");
    const fs::path file = folder / ("six_" + std::to_string(numerator) + ".mid");
    ASSERT_TRUE(WriteFileAtomic(file.string(), bytes));
    ResetScore();
    ResetVoiceNotation(1);
    ASSERT_TRUE(ReadMidiFile(file.string()));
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

// The grace groups written before numbered notes: the note's column and
// row and the keys of its grace digits, in order, as their degrees, signs
// and octave marks name them in the row's key.
struct GraceGroup {
  int column, row;
  std::vector<int> keys;
};

std::vector<GraceGroup> NumberedGraceGroups() {
  static constexpr int kMajorScale[] = {0, 2, 4, 5, 7, 9, 11};
  std::vector<GraceGroup> groups;
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row) {
    // The key stands at the head of the voice's first row.
    const int keyIndex = At(FirstColumn, kHeadCellSlot, row % std::max(1, Settings.Int(si::VoiceCount))).DegreeBit;
    for (int column = FirstNoteColumn; column < ColumnCount; ++column) {
      // The group's mark stands in slot 20 of its note's column.
      if (At(column, 20, row).SymbolCode != kGraceBefore) continue;
      GraceGroup group{column, row, {}};
      // The page reads the digits in this order and stops at the first missing.
      for (const auto& [at, slot] : {std::pair{column - 1, 21}, {column + 1, 21}, {column - 1, 19}, {column + 1, 19}}) {
        const ScoreCell& digit = At(at, slot, row);
        if (digit.SymbolCode != kCodeNumberedNote || digit.DegreeBit == 0) break;
        int octave = 0;
        switch (At(at, slot - 1, row).SymbolCode) {
          case 60: octave = 1; break;
          case 59: octave = 2; break;
          case 58: octave = 3; break;
          case 61: octave = -1; break;
          case 62: octave = -2; break;
          case 63: octave = -3; break;
          default: break;
        }
        const int sign = digit.AccidentalCode == kNoteSharp ? 1 : digit.AccidentalCode == kNoteFlat ? -1 : 0;
        group.keys.push_back(60 + keyIndex - 2 + kMajorScale[std::countr_zero(digit.DegreeBit)] + 12 * octave + sign);
      }
      groups.push_back(group);
    }
  }
  return groups;
}

// A file note and the numbered note played for it: the same key, starting
// within a thirty-second of it (and the tick a file may play late), held
// for a length within half as long again or two thirds as long, or ending
// within a thirty-second of its end: the digits show no value shorter than
// a thirty-second, on whose grid a faster run keeps its notes' places.
bool SameNumberedNote(const test::TimedNote& file, const test::TimedNote& played) {
  if (file.voice != played.voice || file.key != played.key || std::fabs(file.start - played.start) > 0.13) return false;
  return std::fabs(std::log2(played.length / file.length)) <= std::log2(1.5) + 1e-9 ||
         std::fabs(file.start + file.length - played.start - played.length) <= 0.13;
}

// Every piece as jianpu, among them a string trio with runs of
// thirty-seconds, a quartet whose lower parts play grace notes legato or
// right after long ties, a chorale of two voices on each staff, a piano
// piece in one track whose bass is held under a run, and a run of
// nineteen notes in a beat: every note of the file is played with its key,
// at its place and for its length, or written as a grace digit of its
// voice with its key, and nothing else is played. A note held under others stands in a voice of its own;
// a rolled chord is struck with its first tone.
TEST_F(JianpuPieces, EveryNoteOfEveryPieceKeepsItsPitchPlaceAndLength) {
  const fs::path folder = fs::path(LOR_SOURCE_DIR) / "tests/midi/fixtures/pieces";
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ".mid") files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  ASSERT_GE(files.size(), 10u);
  for (const fs::path& file : files) {
    SCOPED_TRACE(file.filename().string());
    Import(("pieces/" + file.filename().string()).c_str());
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(file.string(), bytes));
    std::vector<test::TimedNote> expected = test::RolledChordsStruck(test::TimedNotesOfFile(bytes)),
                                 played = test::TimedNotesPlayed();
    ASSERT_FALSE(expected.empty());
    ASSERT_FALSE(played.empty());
    test::CountFromTheMusicsFirstBeat(expected, played);
    const std::map<int, int> fileVoices = test::FileVoices(played, expected);
    for (test::TimedNote& n : played) n.voice = fileVoices.at(n.voice);
    std::map<int, std::vector<int>> graces;
    for (const GraceGroup& g : NumberedGraceGroups()) {
      const int voice = g.row % Voices();
      std::vector<int>& keys = graces[fileVoices.count(voice) ? fileVoices.at(voice) : -1];
      keys.insert(keys.end(), g.keys.begin(), g.keys.end());
    }
    const test::UnmatchedNotes unmatched = test::MatchNotes(expected, played, SameNumberedNote);
    std::vector<test::TimedNote> missing;
    for (const test::TimedNote& n : unmatched.missing) {
      std::vector<int>& written = graces[n.voice];
      const auto grace = std::find(written.begin(), written.end(), n.key);
      if (n.length <= 0.25 && grace != written.end()) {
        written.erase(grace);
        continue;
      }
      missing.push_back(n);
    }
    EXPECT_EQ(test::UnmatchedReport(missing, unmatched.extra), "");
  }
}

// Grace digits stand before their note, the last 0.8 of a column before
// it and each one 0.45 further left: every grace note of a run is written,
// up to four before one note, each group clear of the digit, or the bar
// line, written before it in its row, so that a fast run's grace digits
// are read one by one and not on top of the run's.
TEST_F(JianpuPieces, EveryGraceDigitIsWrittenClearOfWhatStandsBeforeIt) {
  // An eighth whose time four grace notes take the last third of (quarter =
  // 384), their note, and a dotted half.
  test::TrackEvents four;
  four.Note(0, 0, 67, 112).Note(0, 0, 69, 20).Note(0, 0, 71, 20).Note(0, 0, 72, 20).Note(0, 0, 74, 20);
  four.Note(0, 0, 72, 192).Note(0, 0, 67, 1152).End();
  const struct {
    const char* what;
    std::string file;   // a piece, or the bytes of a file
    int graceDigits;    // written in all
  } cases[] = {
      {"nineteen notes in a beat", test::MidiFixtureFile("pieces/fast_run.mid"), 11},
      {"single and double grace notes", test::MidiFixtureFile("pieces/violin_graces.mid"), 21},
      {"four grace notes after an eighth", test::Header(0, 1, 384) + four.Chunk(), 4},
  };
  const test::TempFolder folder("lor_jianpu_graces");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = c.file;
    const bool made = path.size() < 4 || path.compare(path.size() - 4, 4, ".mid") != 0;
    if (made) {
      path = (folder / "graces.mid").string();
      ASSERT_TRUE(WriteFileAtomic(path, c.file));
    }
    ResetScore();
    ResetVoiceNotation(1);
    ASSERT_TRUE(ReadMidiFile(path));
    int written = 0;
    for (const GraceGroup& g : NumberedGraceGroups()) {
      ASSERT_FALSE(g.keys.empty()) << "column " << g.column << ", row " << g.row;
      written += static_cast<int>(g.keys.size());
      int before = g.column - 1;
      while (before >= FirstNoteColumn && BarAt(before, g.row) == 0 &&
             std::none_of(std::begin(kChordSlots), std::end(kChordSlots) - 1,
                          [&](int slot) { return At(before, slot, g.row).SymbolCode == kCodeNumberedNote; }))
        --before;
      if (before < FirstNoteColumn) continue;
      const double leftmost = g.column - 0.45 * static_cast<double>(g.keys.size() - 1) - 0.8;
      EXPECT_GE(leftmost - before, 0.5) << g.keys.size() << " grace digits at column " << g.column << ", row " << g.row;
    }
    EXPECT_EQ(written, c.graceDigits);
  }
}

// A grace digit reads as the key it plays, wherever it stands: before
// the first note of a 2/4 or a 4/4 piece, with a sharp or a flat where
// the key has none, and with three octave dots in a low part.
TEST_F(JianpuPieces, GraceDigitsReadAsTheKeysTheyPlay) {
  constexpr int kQuarter = 384, kGrace = 28;
  struct Played {
    int key, beats, grace;  // grace: the key of a grace note struck on the beat before it, or 0
  };
  const struct {
    const char* what;
    int numerator;
    std::vector<Played> notes;
    std::vector<int> graces;  // the keys the grace digits read as
  } cases[] = {
      {"on the first beat of a 2/4 piece", 2, {{72, 1, 74}, {74, 1, 0}, {76, 1, 0}, {77, 1, 0}, {79, 2, 0}}, {74}},
      {"on the first beat of a 4/4 piece", 4, {{72, 1, 74}, {74, 1, 0}, {76, 1, 0}, {77, 1, 0}, {79, 4, 0}}, {74}},
      {"a sharp outside the key", 4, {{72, 1, 0}, {67, 1, 66}, {64, 1, 0}, {65, 1, 0}, {60, 4, 0}}, {66}},
      {"a flat outside the key", 4, {{72, 1, 0}, {62, 1, 63}, {64, 1, 0}, {65, 1, 0}, {60, 4, 0}}, {63}},
      {"in a low part", 4, {{48, 1, 0}, {36, 1, 38}, {40, 1, 0}, {41, 1, 0}, {36, 4, 0}}, {38}},
  };
  const test::TempFolder folder("lor_jianpu_grace_keys");
  const std::string path = (folder / "grace_keys.mid").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TrackEvents conductor, part;
    conductor.TimeSignature(0, c.numerator, 2);
    for (const Played& n : c.notes) {
      const std::uint32_t length = static_cast<std::uint32_t>(n.beats * kQuarter);
      if (n.grace != 0) part.Note(0, 0, n.grace, kGrace).Note(0, 0, n.key, length - kGrace);
      else part.Note(0, 0, n.key, length);
    }
    ASSERT_TRUE(WriteFileAtomic(path, test::Header(1, 2, kQuarter) + conductor.End().Chunk() + part.End().Chunk()));
    ResetScore();
    ResetVoiceNotation(1);
    ASSERT_TRUE(ReadMidiFile(path));
    std::vector<int> graces;
    for (const GraceGroup& g : NumberedGraceGroups()) graces.insert(graces.end(), g.keys.begin(), g.keys.end());
    EXPECT_EQ(graces, c.graces);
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
