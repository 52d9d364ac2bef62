// Whole MIDI files made by other programs imported as scores: voices, key,
// metre, bars that line up, ties and triplets, and a performance of the
// score that plays the notes of the file. What an import tells the user,
// and the damaged files it refuses: import_messages_test.cpp.
#include <algorithm>
#include <bit>
#include <cmath>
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
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "marks/KeyTables.h"
#include "midi/MidiFileExport.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "midi/SmfReading.h"
#include "platform/AtomicFile.h"
#include "tests/midi/FileNotes.h"
#include "tests/midi/FixtureFiles.h"
#include "tests/midi/MidiFileImportFixture.h"
#include "tests/midi/SmfBytes.h"
#include "tests/midi/SystemBars.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor::midi_file_import {
namespace {

using test::Bytes;
using test::ExpectSameNotes;
using test::Header;
using test::NotesOfFile;
using test::NotesOfScore;
using test::Sounding;
using test::TrackEvents;

// Columns of the bar lines of each grid row.
std::map<int, std::vector<int>> BarColumns() {
  std::map<int, std::vector<int>> bars;
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
      if (ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode == kCodeBarLine) bars[row].push_back(column);
  return bars;
}

int CountCells(const std::string& text) {
  int n = 0;
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot)
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
        if (ScoreGrid.Get(column, slot, row).CellText == text) ++n;
  return n;
}

TEST_F(MidiFileImport, TwoStavesBecomeTwoNumberedVoicesInTheFilesKeyAndMetre) {
  ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile("minuet.mid")));
  EXPECT_EQ(Settings.Int(si::VoiceCount), 2);
  EXPECT_EQ(Settings.Int(si::MeterNumerator), 3);
  EXPECT_EQ(Settings.Int(si::MeterDenominator), 4);
  EXPECT_EQ(Settings.Int(si::Tempo), 120);
  EXPECT_TRUE(shownInfo_.KeyFromFile);
  EXPECT_EQ(shownInfo_.FirstTempo, 120);
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(ScoreGrid.Get(FirstColumn, kHeadCellSlot, row).SymbolCode, kCodeKeySignature);
    EXPECT_EQ(ScoreGrid.Get(FirstColumn, kHeadCellSlot, row).DegreeBit, 9) << "1=G";
  }
  // The tune opens d g a b c: 5 1 2 3 4 in G, the first a quarter.
  std::vector<int> degrees;
  for (int column = FirstNoteColumn; column <= ColumnCount && degrees.size() < 5; ++column) {
    const ScoreCell& c = ScoreGrid.Get(column, 23, 0);
    if (c.SymbolCode == kCodeNumberedNote) degrees.push_back(c.DegreeBit);
  }
  EXPECT_EQ(degrees, (std::vector<int>{16, 1, 2, 4, 8}));
  EXPECT_GT(CountCells("延音头"), 0) << "the a tied over the bar line";
  EXPECT_EQ(CountCells("延音头"), CountCells("延音尾"));
}

// Numbered notes outside the key take the degree the key spells them on:
// A sharp in D major is sharp 5, not flat 6; the leading note of D minor
// (1=F) is sharp 5; in C a chromatic step down is a flat. A sign already
// in force in the bar is not written again, and the degree's own note
// after it gets a natural. The score still plays the file.
TEST_F(MidiFileImport, NumberedNotesOutsideTheKeyAreSpelledByTheKey) {
  const struct {
    const char* what;
    int sharps, minor;
    std::vector<int> keys;  // quarters, four a bar
    std::vector<int> degrees, accidentals;
  } cases[] = {
      {"A sharp in D major", 2, 0, {69, 70, 71, 70}, {16, 16, 32, 16}, {0, kNoteSharp, 0, 0}},
      {"C sharp in D minor", -1, 1, {74, 73, 74, 72}, {32, 16, 32, 16}, {0, kNoteSharp, 0, kNoteNatural}},
      {"D D flat C in C major", 0, 0, {74, 73, 72, 72}, {2, 2, 1, 1}, {0, kNoteFlat, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScore();
    ResetVoiceNotation(1);
    TrackEvents melody;
    melody.KeySignature(0, c.sharps, c.minor);
    for (const int key : c.keys) melody.Note(0, 0, key, 96);
    const std::string bytes = Header(1, 1, 96) + melody.End().Chunk();
    ASSERT_TRUE(ReadMidiFile(Write("spelling.mid", bytes)));
    std::vector<int> degrees, accidentals;
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
      const ScoreCell& cell = ScoreGrid.Get(column, 23, 0);
      if (cell.SymbolCode != kCodeNumberedNote || cell.DegreeBit == 128) continue;
      degrees.push_back(cell.DegreeBit);
      accidentals.push_back(cell.AccidentalCode);
    }
    EXPECT_EQ(degrees, c.degrees);
    EXPECT_EQ(accidentals, c.accidentals);
    ExpectSameNotes(NotesOfScore(), NotesOfFile(bytes, 0));
  }
}

// Numbered notes are spelled by the same rules as the staff's: in the
// F major melody of tests/midi/fixtures/pieces/spelling_f_major.ly the G
// sharp keeps its degree (re) in its bar though it leaves by a leap the
// second time, and G A-flat C is do... re, mi flat, not a raised re.
TEST_F(MidiFileImport, NumberedNotesKeepTheirSpellingInTheBar) {
  ResetScore();
  ResetVoiceNotation(1);
  ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile("pieces/spelling_f_major.mid")));
  std::string degrees;
  const int voices = Settings.Int(si::VoiceCount);
  for (int row = 0; row <= Settings.Int(si::LastRow); row += voices)
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
      const ScoreCell& cell = ScoreGrid.Get(column, 23, row);
      if (cell.SymbolCode == kCodeNumberedNote && cell.DegreeBit != 128 && cell.DegreeBit != 0)
        degrees += std::to_string(std::countr_zero(static_cast<unsigned>(cell.DegreeBit)) + 1);
      if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode)) degrees += "|";
    }
  EXPECT_EQ(degrees, "1223|2325|2353|4332|3223|1|");
}

// Numbered pages end an imported piece with the final bar after its last
// note, also when its last bar is short.
TEST_F(MidiFileImport, ANumberedPieceEndsWithTheFinalBar) {
  TrackEvents stops;  // 4/4: two bars and a half
  for (int beat = 0; beat < 10; ++beat) stops.Note(0, 0, 72, 96);
  for (const auto& [what, bytes] : {std::pair<const char*, std::string>{"short", Header(1, 1, 96) + stops.End().Chunk()},
                                    {"minuet", FixtureBytes("minuet.mid")}}) {
    SCOPED_TRACE(what);
    ResetScore();
    ResetVoiceNotation(1);
    ASSERT_TRUE(ReadMidiFile(Write("end.mid", bytes)));
    int lastNote = 0, lastNoteRow = 0, finals = 0, finalColumn = 0;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
        if (ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode == kCodeFinalBar) {
          ++finals;
          finalColumn = column;
        }
        const ScoreCell& cell = ScoreGrid.Get(column, 23, row);
        if (row % Settings.Int(si::VoiceCount) == 0 && cell.SymbolCode == kCodeNumberedNote) {
          lastNote = column;
          lastNoteRow = row;
        }
      }
    EXPECT_EQ(finals, Settings.Int(si::VoiceCount)) << "one a voice";
    EXPECT_EQ(ScoreGrid.Get(finalColumn, kSlotBarLine, lastNoteRow).SymbolCode, kCodeFinalBar);
    EXPECT_GT(finalColumn, lastNote);
  }
}

// Every file: the voices of a system share their bar lines, no sixty-
// fourth is written, and the score plays the notes of the file at their
// times (the drums, which are never imported, aside).
TEST_F(MidiFileImport, EveryFileLinesUpItsBarsAndPlaysLikeTheFile) {
  const struct {
    const char* file;
    int startBeats;  // chosen in the options window
  } cases[] = {{"minuet.mid", 0},    {"chorale.mid", 0},       {"jig.mid", 0}, {"triplets.mid", 0},
               {"pickup.mid", 3},    {"drums_format0.mid", 0}, {"drums.mid", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ResetScore();
    ResetVoiceNotation(1);
    chosen_ = ImportOptions{};
    chosen_.StartBeats = c.startBeats;
    ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile(c.file)));
    const int voices = Settings.Int(si::VoiceCount);
    const auto bars = BarColumns();
    for (const auto& [row, columns] : bars) {
      const int first = row - row % voices;
      for (int r = first; r < first + voices; ++r)
        if (bars.count(r)) {
          EXPECT_EQ(bars.at(r), columns) << "rows " << row << " and " << r;
        }
    }
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
        EXPECT_NE(ScoreGrid.Get(column, 23, row).ValueCode, 192) << column << "," << row;
    // Beats chosen before a pickup complete its bar: they are not played.
    ExpectSameNotes(NotesOfScore(), NotesOfFile(FixtureBytes(c.file), 0));
  }
}

// A string quartet played detached, every note a sixty-fourth short, whose
// cello plays grace notes on the beat: every voice of a system carries the
// same bar lines, the final bar included, on numbered rows as on staves.
TEST_F(MidiFileImport, EveryVoiceOfASystemCarriesTheSameBarLines) {
  for (const int notation : {1, 0}) {
    SCOPED_TRACE(notation == 1 ? "numbered" : "staves");
    ResetScore();
    ResetVoiceNotation(notation);
    ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile("pieces/detached_quartet.mid")));
    ASSERT_EQ(Settings.Int(si::VoiceCount), 4);
    const auto systems = test::BarCellsOfSystems();
    ASSERT_GT(systems.size(), 1u);
    for (std::size_t k = 0; k < systems.size(); ++k)
      for (std::size_t v = 1; v < systems[k].size(); ++v)
        EXPECT_EQ(systems[k][v], systems[k][0]) << "system " << k << ", voice " << v;
  }
}

// A song whose file writes its pickup of three eighths as a bar of 3/8
// before the 4/4 of the rest, and keeps two beats of silence after its
// last note: on numbered rows it is in 4/4, the pickup's bar and eight
// full bars, and plays the file's notes at their times.
TEST_F(MidiFileImport, AFirstBarWrittenShortInItsOwnMetreIsAPickup) {
  ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile("pieces/song_pickup.mid")));
  EXPECT_EQ(Settings.Int(si::MeterNumerator), 4);
  EXPECT_EQ(Settings.Int(si::MeterDenominator), 4);
  int bars = 0;
  for (int row = 0; row <= Settings.Int(si::LastRow); row += Settings.Int(si::VoiceCount))
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
      bars += EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode);
  EXPECT_EQ(bars, 9);
  ExpectSameNotes(NotesOfScore(), NotesOfFile(FixtureBytes("pieces/song_pickup.mid"), 0));
}

// Import, export and import again: the exported file sounds the notes of
// the file imported, and reads back into a score that plays them too.
TEST_F(MidiFileImport, AnImportedScoreExportsAndReimportsTheNotesOfTheFile) {
  for (const char* file : {"minuet.mid", "chorale.mid", "jig.mid", "triplets.mid", "drums.mid"}) {
    SCOPED_TRACE(file);
    ResetScore();
    ResetVoiceNotation(1);
    ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile(file)));
    const std::multiset<Sounding> original = NotesOfFile(FixtureBytes(file), 0);
    const std::string exported = MidiFileBytes();
    ExpectSameNotes(NotesOfFile(exported, 0), original);

    ResetScore();
    ResetVoiceNotation(1);
    ASSERT_TRUE(ReadMidiFile(Write("roundtrip.mid", exported)));
    ExpectSameNotes(NotesOfScore(), original);
  }
}

// The first bar of row 0 as a player reads it: its notes and rests, each
// a cell of slot 23, up to its bar line.
std::vector<const ScoreCell*> FirstBarOfRowZero() {
  std::vector<const ScoreCell*> cells;
  for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
    if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, 0).SymbolCode)) break;
    const ScoreCell& cell = ScoreGrid.Get(column, 23, 0);
    if (cell.SymbolCode == kCodeNumberedNote) cells.push_back(&cell);
  }
  return cells;
}

// A file that begins with a quarter pickup and no rest before it, in 4/4:
// the three beats that complete the pickup's bar, chosen in the options
// window or left at "缺省", put its bar lines where the music's fall, and
// the numbered row shows the pickup's bar as the staves do, the pickup's
// quarter alone, and plays the file's notes at their times.
TEST_F(MidiFileImport, APickupStandsAloneInItsShortFirstBar) {
  for (const int startBeats : {3, 0}) {
    SCOPED_TRACE(startBeats);
    ResetScore();
    ResetVoiceNotation(1);
    chosen_ = ImportOptions{};
    chosen_.StartBeats = startBeats;
    ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile("pickup.mid")));
    const std::vector<const ScoreCell*> pickup = FirstBarOfRowZero();
    ASSERT_EQ(pickup.size(), 1u);
    EXPECT_NE(pickup.front()->DegreeBit, 128);
    EXPECT_EQ(pickup.front()->ValueCode, 12);
    ExpectSameNotes(NotesOfScore(), NotesOfFile(FixtureBytes("pickup.mid"), 0));
  }
}

TEST_F(MidiFileImport, TripletsAndCompoundMetresAreWrittenAsSuch) {
  ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile("triplets.mid")));
  EXPECT_EQ(CountCells("357头"), 6);
  EXPECT_EQ(CountCells("357尾"), 6);

  ResetScore();
  ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile("jig.mid")));
  EXPECT_EQ(Settings.Int(si::MeterNumerator), 6);
  EXPECT_EQ(Settings.Int(si::MeterDenominator), 8);
  EXPECT_EQ(CountCells("357头"), 0);
  // GAG: three eighths under one group line.
  const std::vector<const ScoreCell*> first = FirstBarOfRowZero();
  ASSERT_GE(first.size(), 3u);
  EXPECT_EQ(first[0]->BeamRole, 1);
  EXPECT_EQ(first[2]->BeamRole, 3);
}

// The melody of the imported rows, bar by bar: "r" a rest, "n" a note,
// its value code and a dot, "-" when it is beamed to the next; "(" opens a
// triplet and ")" closes it.
std::string MelodyOfRows() {
  std::string out;
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
      if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode)) out += "| ";
      const ScoreCell& cell = ScoreGrid.Get(column, 23, row);
      if (cell.SymbolCode != kCodeNumberedNote) continue;
      if (cell.CellText == "357头") out += "(";
      out += (cell.DegreeBit == 128 ? "r" : "n") + std::to_string(cell.ValueCode) + std::string(cell.DotCount, '.');
      if (cell.BeamRole == 1 || cell.BeamRole == 2) out += "-";
      out += cell.CellText == "357尾" ? ") " : " ";
    }
  return out;
}

// Triplets that begin, go on or end with a rest: the rest is a part of
// the triplet, of its value, and every part starts where the file has it.
TEST_F(MidiFileImport, ATripletWithARestIsATripletOfItsValues) {
  ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile("rest_triplets.mid")));
  EXPECT_EQ(MelodyOfRows(),
            "(r12 n12 n12) (r24 n24- n24) n12 | "  // begun by a rest
            "(n12 r12 n12) (n24- r24 n24) n12 | "  // a rest in the middle
            "n12 (r12 n12 n12) (r24 n24- n24) | "  // after a note, after a triplet
            "(n24- n24 r24) (r12 n12 n12) n12 | "  // one rest ends a triplet and begins the next
            "n3 | ");
  const std::multiset<Sounding> original = NotesOfFile(FixtureBytes("rest_triplets.mid"), 0.0);
  ExpectSameNotes(NotesOfScore(), original);

  // Exported with notes sounding seven eighths of their length, as in a
  // new score, the rests start early: the file reads back the same.
  const std::string melody = MelodyOfRows();
  const float normalLength = Settings[si::NormalLengthEighths];
  Settings[si::NormalLengthEighths] = 7;
  const std::string exported = MidiFileBytes();
  Settings[si::NormalLengthEighths] = normalLength;
  ExpectSameNotes(NotesOfFile(exported, 0), original);
  ResetScore();
  ResetVoiceNotation(1);
  ASSERT_TRUE(ReadMidiFile(Write("roundtrip.mid", exported)));
  EXPECT_EQ(MelodyOfRows(), melody);
  ExpectSameNotes(NotesOfScore(), original);
}

// An import writes every voice in the notation of the open score's first
// voice, numbered rows or staves, whatever the other voices were: no
// digit stands on a staff's lines, no staff note on a numbered row.
TEST_F(MidiFileImport, EveryVoiceTakesTheFirstVoicesNotation) {
  const struct {
    std::uint8_t first, second;   // the open score's first two voices
    std::int16_t written, other;  // the code every note takes, and the one none takes
  } cases[] = {
      {1, 0, kCodeNumberedNote, kCodeStaffNote},
      {0, 1, kCodeStaffNote, kCodeNumberedNote},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("first voice " + std::to_string(c.first));
    ResetScore();
    ResetVoiceNotation(c.first);
    VoiceNotation[1] = c.second;
    ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile("chorale.mid")));
    ASSERT_EQ(Settings.Int(si::VoiceCount), 2);
    EXPECT_EQ(VoiceNotation[1], c.first);
    std::map<std::int16_t, int> codes;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
        for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot)
          ++codes[ScoreGrid.Get(column, slot, row).SymbolCode];
    EXPECT_GT(codes[c.written], 0);
    EXPECT_EQ(codes[c.other], 0);
  }
}

TEST_F(MidiFileImport, StaffRowsGetTheKeySignatureAndAClefByPitch) {
  ResetVoiceNotation(0);
  ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile("chorale.mid")));
  const ScoreCell& upper = ScoreGrid.Get(FirstColumn, kHeadCellSlot, 0);
  const ScoreCell& lower = ScoreGrid.Get(FirstColumn, kHeadCellSlot, 1);
  EXPECT_EQ(upper.AccidentalCode, -2) << "B flat major";
  EXPECT_EQ(upper.DegreeBit, 0) << "treble clef";
  EXPECT_EQ(lower.DegreeBit, 2) << "bass clef";
  // The first chord, B flat, D, F, a quarter on the treble staff.
  for (const int key : {70, 74, 77}) {
    int flat = 0;
    const int slot = PitchToSlot(0, -2, key, flat);
    EXPECT_EQ(ScoreGrid.Get(FirstNoteColumn + 2, slot, 0).SymbolCode, kCodeStaffNote) << key;
    EXPECT_EQ(ScoreGrid.Get(FirstNoteColumn + 2, slot, 0).ValueCode, 12) << key;
  }
}

// A score whose voices show on staves takes its room as the staff
// program does: a note written with an accidental three columns after the
// note or bar line before it, so that the sign stands clear of it; the
// first note two columns on, clear of the time signature; every system
// but the last ends with a bar line in the row's last note column. The
// columns are room only: the score plays the file, and so does its export
// read back.
TEST_F(MidiFileImport, StaffVoicesGiveHeadsAndAccidentalsTheirRoom) {
  for (const char* name : {"chromatic.mid", "compound_sixteenths.mid", "ledger_melody.mid"}) {
    SCOPED_TRACE(name);
    ResetScore();
    ResetVoiceNotation(0);
    const std::string path = (fs::path(LOR_SOURCE_DIR) / "tests/lorstaff/render/fixtures" / name).string();
    ASSERT_TRUE(ReadMidiFile(path));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    const std::multiset<Sounding> original = NotesOfFile(bytes, 0);
    ExpectSameNotes(NotesOfScore(), original);
    int signs = 0;
    std::vector<int> lastBars;  // per row the column of its last bar line
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) {
      int before = 0;  // the column of the note or bar line before; 0 at the row's start
      bool afterNote = false;
      lastBars.push_back(0);
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
        if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode)) {
          before = column;
          afterNote = false;
          lastBars.back() = column;
        }
        bool note = false, signed_ = false;
        for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
          const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
          if (cell.SymbolCode != kCodeStaffNote) continue;
          note = true;
          signed_ = signed_ || cell.AccidentalCode != 0;
        }
        if (!note) continue;
        SCOPED_TRACE(testing::Message() << "row " << row << ", column " << column);
        if (row == 0 && !afterNote && before == 0) {
          EXPECT_GE(column, FirstNoteColumn + 2);
        }
        if (signed_ && before != 0) {
          EXPECT_GE(column - before, 3);
          ++signs;
        }
        before = column;
        afterNote = true;
      }
    }
    // The ledger melody's F sharp and F natural (its C sharp opens a row);
    // more in the others.
    EXPECT_GE(signs, 1);
    const int voices = Settings.Int(si::VoiceCount);
    int lastSystem = 0;
    for (int row = 0; row < static_cast<int>(lastBars.size()); ++row)
      if (lastBars[static_cast<std::size_t>(row)] != 0) lastSystem = row / voices;
    for (int row = 0; row < lastSystem * voices; ++row) EXPECT_EQ(lastBars[static_cast<std::size_t>(row)], ColumnCount - 1) << row;

    const std::string exported = MidiFileBytes();
    ResetScore();
    ResetVoiceNotation(0);
    ASSERT_TRUE(ReadMidiFile(Write("staff_roundtrip.mid", exported)));
    ExpectSameNotes(NotesOfScore(), original);
  }
}

TEST_F(MidiFileImport, AFormat0FileWithDrumsImportsItsMelodicChannels) {
  ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile("drums_format0.mid")));
  EXPECT_EQ(Settings.Int(si::VoiceCount), 2);
  EXPECT_EQ(Settings.Int(si::VoiceProgram + 0), 0);
  EXPECT_EQ(Settings.Int(si::VoiceProgram + 1), 32);
  EXPECT_EQ(Settings.Int(si::VoiceIsDrum + 1), 0);
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, kHeadCellSlot, 0).DegreeBit, 2) << "A minor, written in C";
}

TEST_F(MidiFileImport, TempoAndMetreComeFromTheFirstEventsOrTheChoices) {
  auto file = [](TrackEvents conductor) {
    return Header(1, 2, 96) + conductor.End().Chunk() + TrackEvents().Note(0, 0, 60, 96).Note(0, 0, 62, 96).End().Chunk();
  };
  const struct {
    std::string bytes;
    int tempo, numerator, denominator;
  } cases[] = {
      {file(TrackEvents()), 120, 4, 4},
      {file(TrackEvents().Tempo(0, 0).Tempo(0, 750000)), 80, 4, 4},
      {file(TrackEvents().TimeSignature(0, 6, 3).TimeSignature(96, 2, 2)), 120, 6, 8},
      {file(TrackEvents().TimeSignature(0, 2, 1).Tempo(0, 250000).Tempo(96, 1000000)), 240, 2, 2},
  };
  for (const auto& c : cases) {
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(Write("t.mid", c.bytes)));
    EXPECT_EQ(Settings.Int(si::Tempo), c.tempo);
    EXPECT_EQ(Settings.Int(si::MeterNumerator), c.numerator);
    EXPECT_EQ(Settings.Int(si::MeterDenominator), c.denominator);
  }
  chosen_ = ImportOptions{0, false, 90, 3, 4, 0};
  chosen_.KeyIndex = 9;
  chosen_.KeyChosen = true;
  ASSERT_TRUE(ReadMidiFile(Write("t.mid", cases[0].bytes)));
  EXPECT_EQ(Settings.Int(si::Tempo), 90);
  EXPECT_EQ(Settings.Int(si::MeterNumerator), 3);
  EXPECT_EQ(ScoreGrid.Get(FirstColumn, kHeadCellSlot, 0).DegreeBit, 9);
}

// A bar crowded with 24, 48 or 96 notes a beat is imported in both
// notations: the notes it has no column for are not written, but it closes
// with its bar line, and the bars before and after it play at their time.
TEST_F(MidiFileImport, ABarCrowdedPastTheScoresColumnsIsImported) {
  for (const int perBeat : {24, 48, 96}) {
    TrackEvents track;
    track.TimeSignature(0, 4, 2);
    for (int k = 0; k < 8; ++k) track.Note(0, 0, 60 + k % 5, 96);
    for (int k = 0; k < 4 * perBeat; ++k) track.Note(0, 0, 60 + k % 12, 96 / perBeat);
    const std::string bytes = Header(0, 1, 96) + track.Note(0, 0, 67, 384).End().Chunk();
    for (const int notation : {kNumberedNotation, kStaffNotation}) {
      SCOPED_TRACE(std::to_string(perBeat) + " a beat" + (notation == kStaffNotation ? " on staves" : " in numbers"));
      ResetScore();
      ResetVoiceNotation(notation);
      ASSERT_TRUE(ReadMidiFile(Write("crowded.mid", bytes)));
      const std::vector<test::TimedNote> played = test::TimedNotesPlayed();
      const auto plays = [&](int key, double start, double length) {
        return std::any_of(played.begin(), played.end(), [&](const test::TimedNote& n) {
          return n.key == key && std::fabs(n.start - start) < 0.01 && std::fabs(n.length - length) < 0.05;
        });
      };
      for (int k = 0; k < 8; ++k) EXPECT_TRUE(plays(60 + k % 5, k, 1)) << "quarter " << k;
      EXPECT_TRUE(plays(67, 12, 4)) << "the whole note after it";
    }
  }
}

}  // namespace
}  // namespace lor::midi_file_import
