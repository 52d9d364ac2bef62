// MIDI files imported into a Lorstaff score: every track a staff with the
// clef of its range, the file's or the chosen key on every staff and never
// a guessed one, staff notes only, bars that line up, ties across bar
// lines, a score that plays like the file; a file without notes leaves the
// open score as it was.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/Occupancy.h"
#include "core/Startup.h"
#include "marks/ArcTag.h"
#include "marks/BarDurationCount.h"
#include "marks/KeyTables.h"
#include "marks/StaffPitchTables.h"
#include "midi/MidiFileExport.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "midi/MidiImportState.h"
#include "midi/MidiImportTexts.h"
#include "playback/NotePitch.h"
#include "render/staff/BeamGroup.h"
#include "render/staff/StaffChord.h"
#include "tests/lorstaff/core/staff_score_support.h"
#include "tests/midi/FileNotes.h"
#include "tests/midi/SmfBytes.h"
#include "tests/midi/SystemBars.h"

namespace lor {
namespace {

using test::Header;
using test::TrackEvents;

class StaffMidiImport : public StaffScoreTest {
 protected:
  void SetUp() override {
    StaffScoreTest::SetUp();
    chosen_ = ImportOptions{};
    ShowMidiImportOptions = [this](const MidiImportInfo&, ImportOptions& options) { options = chosen_; };
  }
  void TearDown() override {
    ShowMidiImportOptions = nullptr;
    StaffScoreTest::TearDown();
  }

  static std::string MidiFixture(const std::string& name) {
    return std::string(LOR_SOURCE_DIR) + "/tests/midi/fixtures/" + name;
  }
  // A melody with accidentals among eighths, a column a sixteenth.
  static std::string LedgerMelody() {
    return std::string(LOR_SOURCE_DIR) + "/tests/lorstaff/render/fixtures/ledger_melody.mid";
  }
  // Sixteenths with accidentals after them in 12/8 over a bass.
  static std::string CompoundSixteenths() {
    return std::string(LOR_SOURCE_DIR) + "/tests/lorstaff/render/fixtures/compound_sixteenths.mid";
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = Path(name);
    EXPECT_TRUE(WriteFileAtomic(path, bytes));
    return path;
  }

  // Calls `visit` with every music cell of the score's rows.
  template <typename Visit>
  static void ForEachMusicCell(Visit visit) {
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
        for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot)
          visit(ScoreGrid.Get(column, slot, row), column, slot, row);
  }

  ImportOptions chosen_;
};

TEST_F(StaffMidiImport, TracksBecomeStavesWithTheFilesKeyAndAClefByRange) {
  ResetVoiceNotation(NewScoreNotation);  // a new score as the shared windows make it
  ASSERT_TRUE(ReadMidiFile(MidiFixture("chorale.mid")));
  ASSERT_EQ(Settings.Int(si::VoiceCount), 2);
  EXPECT_EQ(MidiImport.CurrentKeyIndex, 2) << "the numbered key stays C";
  // Every row of the grid, not only those the music reaches.
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row) {
    const ScoreCell& head = ScoreGrid.Get(FirstColumn, kHeadCellSlot, row);
    EXPECT_EQ(head.SymbolCode, kCodeKeySignature) << row;
    EXPECT_EQ(head.AccidentalCode, -2) << "B flat major, row " << row;
    EXPECT_EQ(head.DegreeBit, row % 2 == 0 ? 0 : 2) << "treble above, bass below, row " << row;
  }
  // The first chord, B flat, D, F, a quarter on the treble staff.
  int first = FirstNoteColumn;
  while (first < ColumnCount && OccupancyOf(first, 0) == 0) ++first;
  for (const int key : {70, 74, 77}) {
    int flat = 0;
    const int slot = PitchToSlot(0, -2, key, flat);
    EXPECT_EQ(ScoreGrid.Get(first, slot, 0).SymbolCode, kCodeStaffNote) << key;
    EXPECT_EQ(ScoreGrid.Get(first, slot, 0).ValueCode, 12) << key;
  }
}

// Each staff takes the clef of its register, the one whose staff its notes
// need fewer ledger lines on: a second trombone or a tenor around the G
// below middle C goes to the bass staff, a melody around middle C stays on
// the treble staff; every row of the voice gets it.
TEST_F(StaffMidiImport, EachStaffTakesTheClefOfItsRegister) {
  const struct {
    const char* what;
    std::vector<int> keys;
    int clef;  // 0 treble, 2 bass
  } parts[] = {
      {"a melody around middle C", {60, 62, 64, 65, 67, 65, 64, 62}, 0},
      {"a second trombone from F3 to D4", {53, 55, 57, 58, 60, 62, 60, 57}, 2},
      {"a left hand below middle C", {46, 53, 50, 53, 46, 53, 50, 53}, 2},
      {"a violin", {74, 79, 81, 79, 78, 76, 74, 73}, 0},
  };
  std::string bytes = Header(1, 4, 96);
  for (const auto& part : parts) {
    TrackEvents track;
    for (int bar = 0; bar < 8; ++bar)
      for (const int key : part.keys) track.Note(0, 0, key, 48);
    bytes += track.End().Chunk();
  }
  ASSERT_TRUE(ReadMidiFile(Write("registers.mid", bytes)));
  ASSERT_EQ(Settings.Int(si::VoiceCount), 4);
  ASSERT_GT(Settings.Int(si::LastRow), 8) << "the voices reach several systems";
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row) {
    SCOPED_TRACE(parts[row % 4].what);
    EXPECT_EQ(ScoreGrid.Get(FirstColumn, kHeadCellSlot, row).DegreeBit, parts[row % 4].clef) << "row " << row;
  }
}

// Every file: staff notes and rests only, the voices of a system share
// their bar lines, quantising leaves no sixty-fourth, and the score plays
// the notes of the file at their times (the drums, never imported, aside).
TEST_F(StaffMidiImport, EveryFileIsWrittenInStaffNotesWithBarsThatLineUpAndPlaysLikeTheFile) {
  const struct {
    const char* file;
    int startBeats;  // chosen in the options window
  } cases[] = {{"minuet.mid", 0},    {"chorale.mid", 0},       {"jig.mid", 0}, {"triplets.mid", 0}, {"triplet_values.mid", 0}, {"rest_triplets.mid", 0}, {"siciliana.mid", 0}, {"fourflats.mid", 0}, {"piano.mid", 0},
               {"pickup.mid", 3},    {"drums_format0.mid", 0}, {"drums.mid", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ResetScore();
    chosen_ = ImportOptions{};
    chosen_.StartBeats = c.startBeats;
    ASSERT_TRUE(ReadMidiFile(MidiFixture(c.file)));
    int notes = 0;
    ForEachMusicCell([&](const ScoreCell& c, int column, int slot, int row) {
      EXPECT_NE(c.SymbolCode, kCodeNumberedNote) << column << "," << slot << "," << row;
      if (c.SymbolCode == kCodeStaffNote) {
        EXPECT_NE(c.ValueCode, 192) << column << "," << slot << "," << row;
        ++notes;
      }
    });
    EXPECT_GT(notes, 0);

    const int voices = Settings.Int(si::VoiceCount);
    std::map<int, std::vector<int>> bars;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
        if (ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode == kCodeBarLine) bars[row].push_back(column);
    ASSERT_FALSE(bars.empty());
    for (const auto& [row, columns] : bars) {
      for (int r = row - row % voices; r < row - row % voices + voices; ++r) {
        if (bars.count(r)) {
          EXPECT_EQ(bars.at(r), columns) << "rows " << row << " and " << r;
        }
      }
    }
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(MidiFixture(c.file), bytes));
    // A pickup bar holds only the pickup: the score plays the file's times.
    test::ExpectSameNotes(test::NotesOfScore(), test::NotesOfFile(bytes, 0));
  }
}

// Four staves played detached, every note a sixty-fourth short, the
// cello's with grace notes on the beat: every staff of a system carries
// the same bar lines, the final bar included.
TEST_F(StaffMidiImport, EveryStaffOfASystemCarriesTheSameBarLines) {
  ASSERT_TRUE(ReadMidiFile(MidiFixture("pieces/detached_quartet.mid")));
  ASSERT_EQ(Settings.Int(si::VoiceCount), 4);
  const auto systems = test::BarCellsOfSystems();
  ASSERT_GT(systems.size(), 1u);
  for (std::size_t k = 0; k < systems.size(); ++k)
    for (std::size_t v = 1; v < systems[k].size(); ++v)
      EXPECT_EQ(systems[k][v], systems[k][0]) << "system " << k << ", staff " << v;
}

// The minuet ties its a over a bar line: every tie end continues a tie
// head of the same pair on the same staff line in an earlier column.
TEST_F(StaffMidiImport, NotesAcrossBarLinesAreTied) {
  ASSERT_TRUE(ReadMidiFile(MidiFixture("minuet.mid")));
  struct Place {
    int column, slot, row;
  };
  std::map<int, Place> heads, tails;
  ForEachMusicCell([&](const ScoreCell& c, int column, int slot, int row) {
    if (c.CellText.find(kTieHead) != std::string::npos) heads[ArcPairNumberOfItems(c.CellText)] = {column, slot, row};
    if (c.CellText.find(kTieTail) != std::string::npos) tails[ArcPairNumberOfItems(c.CellText)] = {column, slot, row};
  });
  ASSERT_FALSE(tails.empty());
  EXPECT_EQ(heads.size(), tails.size());
  for (const auto& [pair, tail] : tails) {
    ASSERT_TRUE(heads.count(pair)) << pair;
    const Place& head = heads.at(pair);
    EXPECT_EQ(head.slot, tail.slot) << pair;
    EXPECT_LT(head.column + 1000 * head.row, tail.column + 1000 * tail.row) << pair;
    EXPECT_EQ(ScoreGrid.Get(tail.column, tail.slot, tail.row).SymbolCode, kCodeStaffNote) << pair;
  }
}

// A note held longer than one value shows comes in as tied notes, with no
// rest invented after it; the rest after the last note is kept.
TEST_F(StaffMidiImport, HeldNotesAreTiedAndTheFinalRestIsKept) {
  const struct {
    const char* file;
    int ties;             // tie heads, each with its end
    int quarterRests;     // and no other rest
  } cases[] = {{"held.mid", 2, 0}, {"ending.mid", 0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(MidiFixture(c.file)));
    int heads = 0, tails = 0, quarterRests = 0, otherRests = 0;
    ForEachMusicCell([&](const ScoreCell& cell, int, int, int) {
      if (cell.SymbolCode != kCodeStaffNote) return;
      heads += cell.CellText.find(kTieHead) != std::string::npos;
      tails += cell.CellText.find(kTieTail) != std::string::npos;
      if (cell.NoteKind() == 2) ++(cell.ValueCode == 12 && cell.DotCount == 0 ? quarterRests : otherRests);
    });
    EXPECT_EQ(heads, c.ties);
    EXPECT_EQ(tails, c.ties);
    EXPECT_EQ(quarterRests, c.quarterRests);
    EXPECT_EQ(otherRests, 0);
  }
}

// Imported stems turn as an engraver turns them: each chord by its note
// farthest from the middle line, each beam group as one by its farthest
// note, down when as far above as below (a note on the middle line); the
// files' melodies reach above and below the middle line.
TEST_F(StaffMidiImport, StemsTurnByTheNoteFarthestFromTheMiddleLine) {
  int down = 0, up = 0;
  // The heads turn one way, that of the farthest of them.
  auto expectTurned = [&](const std::vector<BeamMember>& heads, int row) {
    int highest = kSlotLastMusic, lowest = kSlotFirstMusic;
    for (const BeamMember& h : heads) {
      highest = std::min(highest, h.slot);
      lowest = std::max(lowest, h.slot);
    }
    const bool expected = 23 - highest >= lowest - 23;
    for (const BeamMember& h : heads)
      EXPECT_EQ(StemPointsDown(ScoreGrid.Get(h.column, h.slot, row)), expected) << h.column << "," << h.slot << "," << row;
    (expected ? down : up) += 1;
  };
  for (const char* file : {"siciliana.mid", "fourflats.mid", "piano.mid"}) {
    SCOPED_TRACE(file);
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(MidiFixture(file)));
    down = up = 0;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) {
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
        const StaffChord chord = FindStaffChord(column, row, voice_mode::kFree);
        if (chord.notes == 0) continue;
        if (!StaffNoteIsBeamed(column, chord.stemTop, row)) {
          std::vector<BeamMember> heads;
          for (int s = chord.stemTop; s <= chord.stemBottom; ++s)
            if (ScoreGrid.Get(column, s, row).SymbolCode == kCodeStaffNote) heads.push_back({column, s});
          expectTurned(heads, row);
        }
        if (ScoreGrid.Get(column, chord.stemTop, row).BeamRole != beam_role::kLast) continue;
        const std::vector<BeamMember> group = CollectBeamGroup(column, chord.stemTop, row);
        if (!group.empty()) expectTurned(group, row);
      }
    }
    EXPECT_GT(down, 0);
    EXPECT_GT(up, 0);
  }
}

// A melody of eighths with accidentals over a bass of quarters, four bars
// of four quarters over and over: the bars of eighths need more room than
// a line of three bars a column a sixteenth leaves.
std::string ChromaticEighthsOverQuarters() {
  TrackEvents conductor;
  conductor.TimeSignature(0, 4, 2).Tempo(0, 500000);
  TrackEvents melody, bass;
  for (int round = 0; round < 3; ++round) {
    for (const int key : {61, 62, 61, 62, 65, 66, 65, 64}) melody.Note(0, 0, key, 48);
    for (const int key : {62, 60, 62, 64}) melody.Note(0, 0, key, 96);
    for (const int key : {63, 64, 63, 64, 66, 65, 68, 67}) melody.Note(0, 0, key, 48);
    melody.Note(0, 0, 60, 384);
    for (int beat = 0; beat < 16; ++beat) bass.Note(0, 1, 48, 96);
  }
  return Header(1, 3, 96) + conductor.End().Chunk() + melody.End().Chunk() + bass.End().Chunk();
}

// Triplets that begin, go on or end with a rest, on the staff: the rest
// is a part of the triplet, of its value, under the triplet's "3", and
// the two notes of an eighth triplet are beamed when no rest parts them,
// as the bar check beams them. "r" a rest, "n" a note,
// its value code, "-" when it is beamed to the next; "(" opens a triplet
// and ")" closes it.
TEST_F(StaffMidiImport, ATripletWithARestIsATripletOfItsValues) {
  auto melodyOfRows = [] {
    std::string melody;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
        if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode)) melody += "| ";
        const StaffChord chord = FindStaffChord(column, row, voice_mode::kFree);
        if (chord.count == 0) continue;
        bool head = false, tail = false, beamed = false;
        for (int s = chord.top; s <= chord.bottom; ++s) {
          const ScoreCell& cell = ScoreGrid.Get(column, s, row);
          head = head || (cell.CellText.find(kTupletHead) != std::string::npos && cell.TupletNumber == 3);
          tail = tail || cell.CellText.find(kTupletTail) != std::string::npos;
          beamed = beamed || cell.BeamRole == 1 || cell.BeamRole == 2;
        }
        const ScoreCell& top = ScoreGrid.Get(column, chord.top, row);
        melody += std::string(head ? "(" : "") + (chord.notes == 0 ? "r" : "n") + std::to_string(top.ValueCode) +
                  std::string(top.DotCount, '.') + (beamed ? "-" : "") + (tail ? ") " : " ");
      }
    return melody;
  };
  ASSERT_TRUE(ReadMidiFile(MidiFixture("rest_triplets.mid")));
  EXPECT_EQ(melodyOfRows(),
            "(r12 n12 n12) (r24 n24- n24) n12 | "  // begun by a rest
            "(n12 r12 n12) (n24 r24 n24) n12 | "   // a rest in the middle
            "n12 (r12 n12 n12) (r24 n24- n24) | "  // after a note, after a triplet
            "(n24- n24 r24) (r12 n12 n12) n12 | "  // one rest ends a triplet and begins the next
            "n3 | ");

  // Its export, notes sounding seven eighths as in a new score, reads back
  // the same.
  const std::string melody = melodyOfRows();
  const float normalLength = Settings[si::NormalLengthEighths];
  Settings[si::NormalLengthEighths] = 7;
  const std::string exported = MidiFileBytes();
  Settings[si::NormalLengthEighths] = normalLength;
  ResetScore();
  ASSERT_TRUE(ReadMidiFile(Write("reimported.mid", exported)));
  EXPECT_EQ(melodyOfRows(), melody);
}

// What each voice writes, in order: staff slot, value, dots and kind of
// the top head of each chord or rest.
std::vector<std::vector<int>> WrittenVoices() {
  const int voices = Settings.Int(si::VoiceCount);
  std::vector<std::vector<int>> written(static_cast<std::size_t>(voices));
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
      const StaffChord chord = FindStaffChord(column, row, voice_mode::kFree);
      if (chord.count == 0) continue;
      const ScoreCell& cell = ScoreGrid.Get(column, chord.top, row);
      for (const int item : {chord.top, static_cast<int>(cell.ValueCode), static_cast<int>(cell.DotCount), static_cast<int>(cell.NoteKind())})
        written[static_cast<std::size_t>(row % voices)].push_back(item);
    }
  return written;
}

// A note written with an accidental stands three columns at least after the
// note, rest or bar line before it, so that the sign stands clear; the
// bars of a system's staves still line up, and the columns are room only:
// the score plays the file, and its export reads back into the same notes
// of the same values.
TEST_F(StaffMidiImport, AnAccidentalAfterAnEighthGetsRoomAndTheMusicStaysAsItIs) {
  const std::string lines = Write("chromatic_eighths.mid", ChromaticEighthsOverQuarters());
  // Notes sound seven eighths of their length, as in a new score.
  const float normalLength = Settings[si::NormalLengthEighths];
  Settings[si::NormalLengthEighths] = 7;
  for (const std::string& file : {LedgerMelody(), lines, CompoundSixteenths()}) {
    SCOPED_TRACE(file);
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(file));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(file, bytes));
    const std::multiset<test::Sounding> sounding = test::NotesOfFile(bytes, 0);
    const std::string exported = MidiFileBytes();
    test::ExpectSameNotes(test::NotesOfScore(), sounding);

    const int voices = Settings.Int(si::VoiceCount);
    int signs = 0;
    std::map<int, std::vector<int>> bars;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) {
      int before = 0;  // the column of the note, rest or bar line before; 0 at the row's start
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
        if (ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode == kCodeBarLine) {
          bars[row].push_back(column);
          before = column;
        }
        const StaffChord chord = FindStaffChord(column, row, voice_mode::kFree);
        if (chord.count == 0) continue;
        bool signed_ = false;
        for (int s = chord.top; s <= chord.bottom; ++s)
          signed_ = signed_ || (ScoreGrid.Get(column, s, row).SymbolCode == kCodeStaffNote &&
                                ScoreGrid.Get(column, s, row).AccidentalCode != 0);
        if (signed_ && before != 0) {
          EXPECT_GE(column - before, 3) << "row " << row << ", column " << column;
          ++signs;
        }
        before = column;
      }
    }
    // The ledger melody's F sharp and F natural (its C sharp opens a row);
    // more in the others.
    EXPECT_GE(signs, 1);
    ASSERT_FALSE(bars.empty());
    // A system that gave a bar up to the next is spread over the row: every
    // system but the last ends with a bar line in the same column.
    const int lastSystem = bars.rbegin()->first / voices;
    std::set<int> systemEnds;
    for (const auto& [row, columns] : bars) {
      if (row / voices < lastSystem) systemEnds.insert(columns.back());
      for (int r = row - row % voices; r < row - row % voices + voices; ++r)
        if (bars.count(r)) {
          EXPECT_EQ(bars.at(r), columns) << "rows " << row << " and " << r;
        }
    }
    EXPECT_EQ(systemEnds.size(), 1u);

    const std::vector<std::vector<int>> written = WrittenVoices();
    test::ExpectSameNotes(test::NotesOfFile(exported, 0), sounding);
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(Write("reimported.mid", exported)));
    test::ExpectSameNotes(test::NotesOfScore(), sounding);
    EXPECT_EQ(WrittenVoices(), written);
  }
  Settings[si::NormalLengthEighths] = normalLength;
}

// A bar of 12/8 climbing by semitones in sixteenths, every sharp with a
// sign: each sign gets its three columns after the note before it, and
// the bar still shares its row with no other.
TEST_F(StaffMidiImport, ABarOfSignedSixteenthsGivesEverySignItsRoom) {
  TrackEvents conductor;
  conductor.TimeSignature(0, 12, 3).Tempo(0, 500000);
  TrackEvents melody;
  for (int key = 60; key < 84; ++key) melody.Note(0, 0, key, 24);
  melody.Note(0, 0, 84, 576);
  ResetScore();
  ASSERT_TRUE(ReadMidiFile(Write("semitones.mid", Header(1, 2, 96) + conductor.End().Chunk() + melody.End().Chunk())));
  int roomy = 0, signs = 0;
  int before = 0;
  for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
    if (ScoreGrid.Get(column, kSlotBarLine, 0).SymbolCode == kCodeBarLine) break;
    const StaffChord chord = FindStaffChord(column, 0, voice_mode::kFree);
    if (chord.count == 0) continue;
    if (ScoreGrid.Get(column, chord.top, 0).AccidentalCode != 0 && before != 0) {
      ++signs;
      if (column - before >= 3) ++roomy;
    }
    before = column;
  }
  EXPECT_GE(signs, 10);
  EXPECT_EQ(roomy, signs);
}

// No key is guessed from the notes: a melody full of sharps without a key
// signature stays in C; a key signature or a chosen key is written.
// The written rhythm of one voice's rows, note by note, with its beams:
// "16(" opens a beam group, "16-" lies inside it, "8)" closes it, a bare
// value stands alone; "r" marks a rest, "." a dot, "|" a bar line, "||"
// the final bar.
std::string WrittenRhythm(int voice) {
  std::string out;
  const int voices = Settings.Int(si::VoiceCount);
  for (int row = voice; row <= Settings.Int(si::LastRow); row += voices)
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
      const std::int16_t bar = ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode;
      if (bar == kCodeBarLine) out += "| ";
      if (bar == kCodeFinalBar) out += "|| ";
      const StaffChord chord = FindStaffChord(column, row, voice_mode::kFree);
      if (chord.count == 0) continue;
      const ScoreCell& cell = ScoreGrid.Get(column, chord.top, row);
      if (cell.NoteKind() == 2) out += "r";
      out += std::to_string(cell.ValueCode / 3);
      out += std::string(cell.DotCount, '.');
      const char* roles[] = {"", "(", "-", ")"};
      if (cell.BeamRole <= 3) out += roles[cell.BeamRole];
      out += " ";
    }
  return out;
}

// In 12/8 the beat is a dotted quarter: the short notes of each beat share
// one beam, also those that open a beat a longer note leaves before its
// end; a silence of two beats from the bar's middle is one dotted half
// rest. The bar check's grouping beams them, with or without its hooks.
TEST_F(StaffMidiImport, ACompoundMetreBeamsEachDottedQuarterBeat) {
  ASSERT_TRUE(ReadMidiFile(CompoundSixteenths()));
  EXPECT_EQ(WrittenRhythm(0),
            "16( 16- 8- 8) 16( 16- 8- 8) 16( 16- 8- 8) 16( 16- 8- 8) | "
            "16( 16- 8- 8) 16( 16- 8) 4. 8 8( 8- 8) | "
            "16( 16- 16- 16- 16- 16) 4. 16( 16- 16- 16) 4. 8 | 2. r2. || ");
  EXPECT_EQ(WrittenRhythm(1), "4. 4. 4. 4. | 4. 4. 4. 4. | 4. 4. 4. 4. | 2. r2. || ");
}

// Short notes are beamed by the beats of the metre, as the bar check
// beams them: three eighths in 3/8 one group, six in 6/8 two, four in 2/2
// one; a rest or a longer note parts a beat's notes into runs beamed on
// their own (the sixteenths after an eighth rest).
TEST_F(StaffMidiImport, ShortNotesAreBeamedByTheBeatsOfTheMetre) {
  struct Note {
    int rest, length;  // ticks of silence before the note, its length (96 a quarter)
  };
  const struct {
    const char* what;
    int numerator, power;
    std::vector<Note> notes;
    const char* rhythm;
  } cases[] = {
      {"3/8", 3, 3, {{0, 48}, {0, 48}, {0, 48}, {0, 96}, {0, 48}}, "8( 8- 8) | 4 8 || "},
      {"6/8", 6, 3, {{0, 48}, {0, 48}, {0, 48}, {0, 48}, {0, 48}, {0, 48}}, "8( 8- 8) 8( 8- 8) || "},
      {"2/2", 2, 1, {{0, 48}, {0, 48}, {0, 48}, {0, 48}, {0, 192}}, "8( 8- 8- 8) 2 || "},
      {"4/4", 4, 2, {{48, 24}, {0, 24}, {0, 48}, {0, 24}, {0, 24}, {0, 192}}, "r8 16( 16) 8( 16- 16) 2 || "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TrackEvents track;
    track.TimeSignature(0, c.numerator, c.power);
    for (const Note& n : c.notes) track.Note(static_cast<std::uint32_t>(n.rest), 0, 72, static_cast<std::uint32_t>(n.length));
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(Write("beats.mid", Header(1, 1, 96) + track.End().Chunk())));
    EXPECT_EQ(WrittenRhythm(0), c.rhythm);
  }
}

TEST_F(StaffMidiImport, TheKeyIsTheChosenOrTheFilesNeverAGuess) {
  TrackEvents melody;
  for (const int key : {66, 68, 70, 71, 73, 75, 78, 66}) melody.Note(0, 0, key, 96);
  const std::string sharps = Header(1, 1, 96) + melody.End().Chunk();
  // Long enough to grow the score past its first rows.
  TrackEvents inD;
  inD.KeySignature(0, 2);
  for (int bar = 0; bar < 200; ++bar)
    for (const int key : {62, 66, 69, 74}) inD.Note(0, 0, key, 96);
  const std::string dMajor = Header(1, 1, 96) + inD.End().Chunk();
  const struct {
    const char* what;
    const std::string& bytes;
    bool chooseA;
    int sharps;
  } cases[] = {
      {"sharps, no key signature", sharps, false, 0},
      {"a key signature of D", dMajor, false, 2},
      {"A chosen over the file's D", dMajor, true, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScore();
    chosen_ = ImportOptions{};
    chosen_.KeyChosen = c.chooseA;
    chosen_.KeyIndex = 11;
    ASSERT_TRUE(ReadMidiFile(Write("key.mid", c.bytes)));
    EXPECT_EQ(MidiImport.CurrentKeyIndex, 2);
    if (&c.bytes == &dMajor) {
      EXPECT_GT(Settings.Int(si::LastRow), 17) << "the score grew";
    }
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      EXPECT_EQ(ScoreGrid.Get(FirstColumn, kHeadCellSlot, row).AccidentalCode, c.sharps) << row;
  }
}

// Notes outside the key are written so that they play as the file does: a
// natural on a letter the key alters, a flat on the letter above for the
// others; within a bar an accidental is not written again, and the key's
// own note after a natural gets its sign back.
TEST_F(StaffMidiImport, NotesOutsideTheKeyPlayAsTheFile) {
  const struct {
    const char* what;
    int sharps;
    std::vector<int> keys;                 // quarters, four a bar
    std::vector<int> slots, accidentals;  // as written, treble clef
  } cases[] = {
      {"G major", 1, {65, 65, 64, 66, 67, 66, 65, 64},
       {26, 26, 27, 26, 25, 26, 26, 27},
       {kNoteNatural, 0, 0, kNoteSharp, 0, 0, kNoteNatural, 0}},
      {"D flat major", -5, {62, 61, 62, 63, 66, 67, 68, 69},
       {28, 28, 28, 27, 25, 25, 24, 24},
       {kNoteNatural, kNoteFlat, kNoteNatural, 0, 0, kNoteNatural, 0, kNoteNatural}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScore();
    chosen_ = ImportOptions{};
    TrackEvents melody;
    melody.KeySignature(0, c.sharps);
    for (const int key : c.keys) melody.Note(0, 0, key, 96);
    const std::string bytes = Header(1, 1, 96) + melody.End().Chunk();
    ASSERT_TRUE(ReadMidiFile(Write("accidentals.mid", bytes)));
    std::vector<int> slots, accidentals;
    ForEachMusicCell([&](const ScoreCell& cell, int, int slot, int row) {
      if (row != 0 || cell.SymbolCode != kCodeStaffNote || cell.NoteKind() != 1) return;
      slots.push_back(slot);
      accidentals.push_back(cell.AccidentalCode);
    });
    EXPECT_EQ(slots, c.slots);
    EXPECT_EQ(accidentals, c.accidentals);
    test::ExpectSameNotes(test::NotesOfScore(), test::NotesOfFile(bytes, 0));
  }
}

// Notes outside the key are spelled as the key and the notes around them
// spell them, never as the step above with a flat: the leading note of a
// minor key is raised, a sharp key writes sharps, and in C a chromatic
// step up is a sharp, a step down a flat.
TEST_F(StaffMidiImport, NotesOutsideTheKeyAreSpelledByTheKey) {
  const struct {
    const char* what;
    int sharps, minor;
    std::vector<int> keys;  // quarters, four a bar
    int note;               // the note looked at
    int slot, accidental;   // as written, treble clef
  } cases[] = {
      {"D C sharp D in D minor", -1, 1, {74, 73, 74, 69}, 1, 22, kNoteSharp},
      {"C sharp in G major", 1, 0, {71, 73, 74, 71}, 1, 22, kNoteSharp},
      {"G sharp, A minor's leading note", 0, 1, {69, 71, 68, 69}, 2, 25, kNoteSharp},
      {"C C sharp D in C major", 0, 0, {72, 73, 74, 72}, 1, 22, kNoteSharp},
      {"D D flat C in C major", 0, 0, {74, 73, 72, 74}, 1, 21, kNoteFlat},
      {"E flat in B flat major", -2, 0, {70, 74, 75, 74}, 2, 20, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScore();
    chosen_ = ImportOptions{};
    TrackEvents melody;
    melody.KeySignature(0, c.sharps, c.minor);
    for (const int key : c.keys) melody.Note(0, 0, key, 96);
    const std::string bytes = Header(1, 1, 96) + melody.End().Chunk();
    ASSERT_TRUE(ReadMidiFile(Write("spelling.mid", bytes)));
    std::vector<std::pair<int, int>> notes;  // slot and accidental, in order
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        const ScoreCell& cell = ScoreGrid.Get(column, slot, 0);
        if (cell.SymbolCode == kCodeStaffNote && cell.NoteKind() == 1) notes.emplace_back(slot, cell.AccidentalCode);
      }
    ASSERT_EQ(notes.size(), c.keys.size());
    EXPECT_EQ(notes[static_cast<std::size_t>(c.note)], std::make_pair(c.slot, c.accidental));
    test::ExpectSameNotes(test::NotesOfScore(), test::NotesOfFile(bytes, 0));
  }
}

// The notes of a voice that its key does not spell without a sign, in the
// order written (chords from the top), as letter, "#", "b" or "n" for a
// natural, and octave: "G#4".
std::string NotesOutsideTheKey(int voice) {
  std::string out;
  const int voices = Settings.Int(si::VoiceCount);
  for (int row = voice; row <= Settings.Int(si::LastRow); row += voices) {
    std::map<int, int> held;  // slot -> alteration in force in the bar
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
      if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode)) held.clear();
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
        if (cell.SymbolCode != kCodeStaffNote || cell.NoteKind() != 1) continue;
        const StaffSlotSound sound = StaffSlotSoundOf(slot, row);
        if (cell.AccidentalCode != 0) held[slot] = AlterationOfAccidental(cell.AccidentalCode);
        const int alteration = held.count(slot) ? held[slot] : sound.keyAlteration;
        if (alteration == sound.keyAlteration || cell.CellText.find(kTieTail) != std::string::npos) continue;
        out += std::string(1, "CCDDEFFGGAAB"[sound.natural % 12]) + (alteration > 0 ? "#" : alteration < 0 ? "b" : "n") +
               std::to_string(sound.natural / 12 - 1) + " ";
      }
    }
  }
  return out;
}

// Pieces whose sources spell their notes outside the key as musicians do
// are spelled the same way: a pitch keeps one spelling in its bar unless
// its line turns (F major: G sharp up to A twice, left by a leap the
// second time; A flat down, then G sharp up, in one bar); a note approached
// from below and left upward by a leap is not raised for that alone (G A-flat
// C); a minor key's leading note and raised sixth stay F sharp and E
// natural also in a file that names only the signature's major key and
// where the next chord holds the note a semitone below; a note whose own
// line goes on by a semitone is spelled by it, not by another voice of
// its chord (G sharp in D major while the inner voice moves to G); D
// major's G sharp stays sharp on its way down to G; a pitch that a chord
// spelled first (A sharp, F sharp) keeps that spelling when the bar comes
// back to it on its way down; a note a whole step below the key's note it
// goes to takes the letter next to it (D flat E flat, not C sharp E flat)
// unless the line then turns to the note between (C sharp E flat D).
TEST_F(StaffMidiImport, NotesOutsideTheKeyAreSpelledAsTheirSourcesSpellThem) {
  const struct {
    const char* piece;
    int voice;
    const char* spelled;
  } cases[] = {
      {"pieces/spelling_f_major.mid", 0, "G#4 G#4 G#4 Ab4 Ab4 Ab4 G#4 "},
      {"pieces/spelling_minor.mid", 0, "F#5 F#5 En5 F#5 En5 F#4 "},
      {"pieces/spelling_d_major.mid", 0, "G#4 G#4 "},
      {"pieces/spelling_leading_notes.mid", 0, "G#4 A#4 A#4 A#4 A#4 A#4 "},
      {"pieces/spelling_flat_key.mid", 0, "Db5 Db5 F#5 F#5 C#5 C#5 "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piece);
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(MidiFixture(c.piece)));
    EXPECT_EQ(NotesOutsideTheKey(c.voice), c.spelled);
  }
}

// Grace notes, as LilyPond plays them (before the beat, taking their time
// from the note before) and as abc2midi does (on the beat, taking it from
// their note), are written as small grace notes in columns of their own
// before their note, never as tones of its chord or as part of its length;
// thirty-seconds after a dotted eighth are no grace notes. The notes play
// as the file's, the grace notes left out.
TEST_F(StaffMidiImport, GraceNotesComeInAsGraceNotesBeforeTheirNote) {
  // A grace note's key, the note it leads to and that note's value.
  struct Grace {
    int key, main, value;
  };
  TrackEvents lily;  // 384 ticks a quarter
  lily.Note(0, 0, 72, 340).Note(0, 0, 76, 43).Note(1, 0, 74, 384).Note(0, 0, 72, 384).Note(0, 0, 71, 768);
  TrackEvents abc;  // 480 ticks a quarter
  abc.Note(0, 0, 72, 479).Note(1, 0, 76, 59).Note(1, 0, 74, 419).Note(1, 0, 72, 959).Note(1, 0, 71, 480);
  TrackEvents dotted;  // a dotted eighth and two thirty-seconds a beat
  for (int beat = 0; beat < 4; ++beat) dotted.Note(0, 0, 72, 72).Note(0, 0, 74, 12).Note(0, 0, 76, 12);
  const struct {
    const char* what;
    std::string bytes;
    std::vector<Grace> graces;
  } cases[] = {
      {"before the beat", Header(1, 1, 384) + lily.End().Chunk(), {{76, 74, 12}}},
      {"on the beat", Header(1, 1, 480) + abc.End().Chunk(), {{76, 74, 12}}},
      {"a dotted rhythm", Header(1, 1, 96) + dotted.End().Chunk(), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(Write("graces.mid", c.bytes)));
    std::vector<Grace> graces;
    for (int column = FirstNoteColumn; column < ColumnCount; ++column) {
      EXPECT_LE(FindStaffChord(column, 0, voice_mode::kFree).notes, 1) << "no chord at column " << column;
      const StaffChord grace = FindStaffChord(column, 0, voice_mode::kGrace);
      if (grace.notes == 0) continue;
      int next = column + 1;
      while (next < ColumnCount && FindStaffChord(next, 0, voice_mode::kFree).notes == 0) ++next;
      const StaffChord main = FindStaffChord(next, 0, voice_mode::kFree);
      ASSERT_EQ(main.notes, 1);
      auto keyOf = [&](int c, int slot) { return StaffSlotToPitch(0, 0, slot, 0) + (ScoreGrid.Get(c, slot, 0).AccidentalCode == kNoteSharp ? 1 : 0); };
      graces.push_back({keyOf(column, grace.top), keyOf(next, main.top), ScoreGrid.Get(next, main.top, 0).ValueCode});
    }
    ASSERT_EQ(graces.size(), c.graces.size());
    for (std::size_t k = 0; k < graces.size(); ++k) {
      EXPECT_EQ(graces[k].key, c.graces[k].key);
      EXPECT_EQ(graces[k].main, c.graces[k].main);
      EXPECT_EQ(graces[k].value, c.graces[k].value);
    }
  }
  // The violin air: twenty-one grace notes, none of them in a chord.
  ResetScore();
  const std::string air = MidiFixture("pieces/violin_graces.mid");
  ASSERT_TRUE(ReadMidiFile(air));
  int written = 0;
  ForEachMusicCell([&](const ScoreCell& cell, int column, int, int row) {
    if (row % 2 == 0 && cell.SymbolCode == kCodeStaffNote && cell.VoiceMode == voice_mode::kGrace) ++written;
    if (row % 2 == 0) {
      EXPECT_LE(FindStaffChord(column, row, voice_mode::kFree).notes, 1) << "row " << row << " column " << column;
    }
  });
  EXPECT_EQ(written, 21);
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(air, bytes));
  const std::multiset<test::Sounding> file = test::NotesOfFile(bytes, 0), played = test::NotesOfScore();
  std::vector<test::Sounding> extra, missing;
  std::set_difference(played.begin(), played.end(), file.begin(), file.end(), std::back_inserter(extra));
  std::set_difference(file.begin(), file.end(), played.begin(), played.end(), std::back_inserter(missing));
  EXPECT_TRUE(extra.empty()) << testing::PrintToString(extra);
  EXPECT_EQ(missing.size(), 21u) << "only the grace notes stay silent";
}

// The bar codes and the notes of a staff row in order: "|" a bar line,
// "||" the final bar, "n" a note, "r" a rest.
std::string BarsAndNotes(int row) {
  std::string out;
  for (int column = FirstNoteColumn; column < ColumnCount; ++column) {
    const std::int16_t bar = ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode;
    if (bar == kCodeFinalBar) out += "||";
    else if (EndsBar(bar)) out += "|";
    const StaffChord chord = FindStaffChord(column, row, voice_mode::kFree);
    if (chord.count != 0) out += chord.notes != 0 ? "n" : "r";
  }
  return out;
}

// Whole bars fill the rows: two 4/4 bars of sixteenths a row, four of a
// melody of quarters and eighths, and every row but the last ends with its
// last bar line in the row's last note column, the staff's end.
TEST_F(StaffMidiImport, WholeBarsFillEachRow) {
  TrackEvents sixteenths, melody;
  const int scale[] = {60, 62, 64, 65, 67, 69, 71, 72};
  for (int n = 0; n < 16 * 8; ++n) sixteenths.Note(0, 0, scale[n % 8], 24);
  for (int bar = 0; bar < 12; ++bar)
    for (const auto& [key, length] : {std::pair<int, int>{67, 96}, {69, 96}, {71, 48}, {72, 48}, {74, 96}})
      melody.Note(0, 0, key, static_cast<std::uint32_t>(length));
  const struct {
    const char* what;
    std::string bytes;
    int barsARow;
  } cases[] = {
      {"sixteenths", Header(1, 1, 96) + sixteenths.End().Chunk(), 2},
      {"quarters and eighths", Header(1, 1, 96) + melody.End().Chunk(), 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(Write("bars.mid", c.bytes)));
    std::vector<std::pair<int, int>> rows;  // per row: bars, column of the last bar line
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) {
      int bars = 0, last = 0;
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
        if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode)) {
          ++bars;
          last = column;
        }
      if (bars > 0) rows.emplace_back(bars, last);
    }
    ASSERT_GT(rows.size(), 1u);
    for (std::size_t k = 0; k + 1 < rows.size(); ++k) {
      EXPECT_GE(rows[k].first, c.barsARow) << "row " << k;
      EXPECT_EQ(rows[k].second, ColumnCount - 1) << "row " << k;
    }
  }
}

// A waltz that LilyPond wrote with a quarter-note pickup (\partial 4):
// the pickup is found and stands alone in its bar, without rests before
// it, and its last bar keeps the two beats that complete the pickup's; a
// file that stops mid-bar has its last bar filled with rests; both end
// with the final bar.
TEST_F(StaffMidiImport, APickupStandsAloneInItsBarAndThePieceEndsWithTheFinalBar) {
  ASSERT_TRUE(ReadMidiFile(MidiFixture("pieces/waltz_pickup.mid")));
  std::string melody, bass;
  for (int row = 0; row <= Settings.Int(si::LastRow); row += 2) {
    melody += BarsAndNotes(row);
    bass += BarsAndNotes(row + 1);
  }
  EXPECT_EQ(melody.substr(0, 6), "n|nn|n") << "the pickup, then f'' a' | c''";
  EXPECT_EQ(melody.substr(melody.size() - 6), "n|nn||") << "the last bar's two notes";
  EXPECT_EQ(bass.substr(0, 2), "r|") << "the pickup bar's own quarter rest";
  EXPECT_EQ(bass.substr(bass.size() - 4), "nn||");

  TrackEvents stops;  // 4/4: two bars and a half
  for (int beat = 0; beat < 10; ++beat) stops.Note(0, 0, 72, 96);
  ResetScore();
  ASSERT_TRUE(ReadMidiFile(Write("stops.mid", Header(1, 1, 96) + stops.End().Chunk())));
  EXPECT_EQ(BarsAndNotes(0), "nnnn|nnnn|nnr||");
}

// A file that writes its first bar shorter than the rest in a metre of its
// own (a song in 4/4 after a bar of 3/8, a waltz in 3/4 after a bar of 1/4)
// is in the metre of the rest, and that bar is its pickup: the pickup's
// notes alone before the first bar line, beamed by the beats they fall on
// (the song's first eighth apart, the two on the last beat together), the
// pickup's rests in the bass, no note tied over a bar line, the score
// playing the file's times, and the two beats of silence the song's file
// keeps after its last note make no empty last bar.
TEST_F(StaffMidiImport, AFirstBarWrittenShortInItsOwnMetreIsAPickup) {
  const struct {
    const char* piece;
    int numerator;
    std::string melodyStart, bassStart;
    std::vector<std::uint8_t> pickupBeams;  // beam role of each pickup note
  } cases[] = {
      {"song_pickup", 4, "nnn|nnnnn|", "rr|nnnn|", {beam_role::kNone, beam_role::kFirst, beam_role::kLast}},
      {"waltz_one_beat", 3, "n|nn|nn|", "r|nnn|", {beam_role::kNone}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piece);
    ResetScore();
    const std::string file = MidiFixture(std::string("pieces/") + c.piece + ".mid");
    ASSERT_TRUE(ReadMidiFile(file));
    EXPECT_EQ(Settings.Int(si::MeterNumerator), c.numerator);
    EXPECT_EQ(Settings.Int(si::MeterDenominator), 4);
    std::string melody, bass;
    for (int row = 0; row <= Settings.Int(si::LastRow); row += 2) {
      melody += BarsAndNotes(row);
      bass += BarsAndNotes(row + 1);
    }
    EXPECT_EQ(melody.substr(0, c.melodyStart.size()), c.melodyStart);
    EXPECT_EQ(bass.substr(0, c.bassStart.size()), c.bassStart);
    EXPECT_EQ(melody.substr(melody.size() - 4), "|n||") << "the last bar holds the last note";
    std::vector<std::uint8_t> beams;
    for (int column = FirstNoteColumn; column < ColumnCount && beams.size() < c.pickupBeams.size(); ++column)
      if (const StaffChord chord = FindStaffChord(column, 0, voice_mode::kFree); chord.notes != 0)
        beams.push_back(ScoreGrid.Get(column, chord.top, 0).BeamRole);
    EXPECT_EQ(beams, c.pickupBeams);
    int ties = 0;
    ForEachMusicCell([&](const ScoreCell& cell, int, int, int) { ties += cell.CellText.find(kTieHead) != std::string::npos; });
    EXPECT_EQ(ties, 0);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(file, bytes));
    test::ExpectSameNotes(test::NotesOfScore(), test::NotesOfFile(bytes, 0));
  }
}

// Pieces whose files stop in the middle of the last bar (a brass fanfare
// two thirds of a beat into it, on a triplet's second note; a melody on a
// quarter and a sixteenth): every voice's last bar is filled with rests to
// the metre and closed by the final bar, as every other bar adds up.
TEST_F(StaffMidiImport, ALastBarTheFileLeavesShortIsFilledWithRests) {
  for (const char* piece : {"pieces/brass_ending.mid", "pieces/quarter_sixteenth_end.mid"}) {
    SCOPED_TRACE(piece);
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(MidiFixture(piece)));
    const int voices = Settings.Int(si::VoiceCount);
    std::vector<int> finalBars(static_cast<std::size_t>(voices), 0);
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
      for (int column = FirstNoteColumn + 1; column <= ColumnCount; ++column) {
        const std::int16_t bar = ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode;
        if (!EndsBar(bar)) continue;
        EXPECT_NEAR(CountStaffBar(column - 1, 23, row, [](int) {}).total[0], BarLength(), 1e-4)
            << "the bar ending in column " << column << " of row " << row;
        if (bar == kCodeFinalBar) ++finalBars[static_cast<std::size_t>(row % voices)];
      }
    for (int v = 0; v < voices; ++v) EXPECT_EQ(finalBars[static_cast<std::size_t>(v)], 1) << "voice " << v;
  }
}

// Rests, like notes, show the beats of the metre (a brass quartet in 4/4
// answering with rests off the beat, a march in 2/2, a melody in 3/8): a
// rest of a beat or more starts on a beat and fills whole beats, a shorter
// one stays within its beat; no quarter rest from three quarters of a
// beat, no half rest across the middle of a bar of 2/2, and in a compound
// beat no rest from between two eighths across the next.
TEST_F(StaffMidiImport, RestsStandBeatByBeat) {
  for (const char* piece : {"pieces/brass_rests.mid", "pieces/alla_breve.mid", "pieces/rests_three_eight.mid"}) {
    SCOPED_TRACE(piece);
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(MidiFixture(piece)));
    const double beat = BeatLength();
    int rests = 0;
    for (int row = 0; row <= Settings.Int(si::LastRow); ++row) {
      double at = 0;  // whole notes into the bar
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
        if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode)) at = 0;
        const StaffChord chord = FindStaffChord(column, row, voice_mode::kFree);
        if (chord.count == 0) continue;
        const double length = StaffNoteWholeNotes(column, chord.top, row);
        if (chord.notes == 0) {
          ++rests;
          const double beats = at / beat, end = (at + length) / beat;
          if (length >= beat - 1e-9) {
            EXPECT_NEAR(beats, std::round(beats), 1e-9) << "a long rest off the beat, row " << row << " column " << column;
            EXPECT_NEAR(end, std::round(end), 1e-9) << "a long rest ending off the beat, row " << row << " column " << column;
          } else {
            EXPECT_EQ(std::floor(beats + 1e-9), std::floor(end - 1e-9)) << "a rest across a beat, row " << row << " column " << column;
            const double eighths = at * 8;
            if (Settings[si::MeterDenominator] == 8 && Settings.Int(si::MeterNumerator) % 3 == 0 &&
                std::abs(eighths - std::round(eighths)) > 1e-9) {
              EXPECT_LE((at + length) * 8, std::ceil(eighths) + 1e-9)
                  << "a rest across an eighth, row " << row << " column " << column;
            }
          }
        }
        at += length;
      }
    }
    EXPECT_GT(rests, 10);
  }
}

// The import keeps one metre, key and tempo and leaves the drums out: after
// a file that changes them or has drums, one message says what was left
// out, from which bar of the file; other files import without a word, also
// those whose parts begin in keys of their own or that write their pickup
// in a metre of its own.
TEST_F(StaffMidiImport, WhatTheImportLeavesOutIsToldInOneMessage) {
  const struct {
    const char* file;
    std::string told;  // empty: nothing
  } cases[] = {
      // 3/4 at 120 to 2/4 at 96 from bar 5, G to D major in bar 7 (after
      // four bars of 3/4 and two of 2/4), and drums.
      {"pieces/changes_drums.mid", MsgMidiLeftOut(5, 7, 5, true)},
      // Its tempo event stands a tick before bar 3.
      {"bends.mid", MsgMidiLeftOut(0, 0, 3, false)},
      {"drums.mid", MsgMidiLeftOut(0, 0, 0, true)},
      {"chorale.mid", ""},
      // LilyPond writes the same time signature again after its grace notes.
      {"pieces/string_graces.mid", ""},
      // A trumpet in B flat and a horn in F beside parts in F major.
      {"pieces/brass_quartet.mid", ""},
      {"pieces/song_pickup.mid", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    ResetScore();
    dialogs::ClearAsked();
    ASSERT_TRUE(ReadMidiFile(MidiFixture(c.file)));
    if (c.told.empty()) {
      EXPECT_TRUE(dialogs::Asked().empty());
    } else {
      ASSERT_EQ(dialogs::Asked().size(), 1u);
      EXPECT_EQ(dialogs::Asked()[0].text, c.told);
    }
  }
}

// Sixteen parts longer than the score's rows can hold: every voice is
// written up to the same bar line, none is left empty, and the message
// names the voices, the bar of the file from which their notes were left
// out and how many notes they were.
TEST_F(StaffMidiImport, APieceLongerThanTheScoreStopsEveryVoiceAtOneBar) {
  ASSERT_TRUE(ReadMidiFile(MidiFixture("sixteen_parts.mid")));
  const int voices = Settings.Int(si::VoiceCount);
  ASSERT_EQ(voices, 16);
  std::vector<int> bars(16), notes(16);
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
      bars[static_cast<std::size_t>(row % voices)] += EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode);
      notes[static_cast<std::size_t>(row % voices)] += FindStaffChord(column, row, voice_mode::kFree).notes != 0;
    }
  for (int v = 0; v < voices; ++v) {
    EXPECT_EQ(bars[static_cast<std::size_t>(v)], bars[0]) << "voice " << v;
    EXPECT_GT(notes[static_cast<std::size_t>(v)], 10) << "voice " << v;
  }
  std::ifstream in(MidiFixture("sixteen_parts.mid"), std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The file's notes from that bar on, four quarters a bar.
  const std::vector<test::TimedNote> file = test::TimedNotesOfFile(bytes);
  const auto missing = std::count_if(file.begin(), file.end(), [&](const test::TimedNote& n) { return n.start >= 4.0 * bars[0]; });
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, "乐谱已经达到最大行数，声部1至16从第" + std::to_string(bars[0] + 1) + "小节起的" +
                                          std::to_string(missing) + "个音符没有调入。");
}

// The bars each system of the piece holds, its first staff read.
std::vector<int> BarsASystem() {
  const int voices = Settings.Int(si::VoiceCount);
  std::vector<int> systems;
  for (int row = 0; row <= Settings.Int(si::LastRow); row += voices) {
    int bars = 0;
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
      bars += EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode) ? 1 : 0;
    if (bars > 0) systems.push_back(bars);
  }
  return systems;
}

// Each system holds, within one, the bars LilyPond's engraving of the same
// source gives its systems (its page's row is longer in staff spaces than
// ours, so ours may hold one fewer): dense four-part music with sixteenths
// as sparse songs do. The last system may hold fewer.
TEST_F(StaffMidiImport, SystemsHoldTheBarsLilyPondGivesWithinOne) {
  const struct {
    const char* piece;
    int fewest, most;  // bars of LilyPond's systems, the last aside
  } cases[] = {
      {"fugue", 3, 3},         {"folk_two_four", 5, 5}, {"chromatic_air", 5, 5},
      {"violin_graces", 6, 6}, {"piano_bflat", 5, 7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piece);
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(MidiFixture(std::string("pieces/") + c.piece + ".mid")));
    const std::vector<int> systems = BarsASystem();
    ASSERT_GT(systems.size(), 1u);
    for (std::size_t k = 0; k + 1 < systems.size(); ++k) {
      EXPECT_GE(systems[k], c.fewest - 1) << "system " << k;
      EXPECT_LE(systems[k], c.most + 1) << "system " << k;
    }
  }
}

// A system holds the bars that fit its width, its notes pressed a little
// where that saves a system: a string quartet of 19 bars whose violin
// opens most bars with sixteenths takes five systems (it took six;
// LilyPond's longer row holds it in four), a 6/8 song two, as LilyPond's
// (it took three), a hymn over chords two (it took three; LilyPond sets
// it on one long row).
TEST_F(StaffMidiImport, SystemsHoldTheBarsThatFitTheirWidth) {
  const struct {
    const char* piece;
    std::size_t systems;
  } cases[] = {
      {"string_quartet_19", 5},
      {"six_eight", 2},
      {"dotted_halves", 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.piece);
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(MidiFixture(std::string("pieces/") + c.piece + ".mid")));
    EXPECT_LE(BarsASystem().size(), c.systems);
  }
}

// A passage far above or below its staff is written an octave nearer
// under one octave line, as an engraver writes it: no written note needs
// more than four ledger lines, the notes under marks follow each other
// from the passage's start to its end (the right hand's last three bars
// of the piano piece, which LilyPond printed under "8va"; a bass that
// sinks to its lowest octave under "8vb"), and the score plays like the
// file.
TEST_F(StaffMidiImport, PassagesFarBeyondTheStaffAreWrittenAnOctaveNearer) {
  TrackEvents low;  // a bass line that sinks into the piano's lowest octave and comes back
  for (const int key : {48, 43, 40, 36, 31, 28, 24, 23, 21, 24, 28, 31, 36, 40, 43, 48}) low.Note(0, 0, key, 96);
  const struct {
    const char* what;
    std::string file;
    int voice;
    std::int16_t mark;
    int marked;  // notes under the mark
  } cases[] = {
      {"a right hand climbing to the top", MidiFixture("pieces/piano_octave.mid"), 0, kCodeOctaveDownMark, 17},
      {"a bass sinking to the bottom", Write("low.mid", Header(1, 1, 96) + low.End().Chunk()), 0, kCodeOctaveUpMark, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ResetScore();
    ASSERT_TRUE(ReadMidiFile(c.file));
    const int voices = Settings.Int(si::VoiceCount);
    int marked = 0;
    std::string passage;  // per note column of the voice: m marked, n not
    for (int row = c.voice; row <= Settings.Int(si::LastRow); row += voices)
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
        int notes = 0, marks = 0;
        for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
          const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
          if (cell.SymbolCode == c.mark) ++marks;
          if (cell.SymbolCode != kCodeStaffNote || cell.NoteKind() != 1) continue;
          ++notes;
          EXPECT_GE(slot, 19 - 2 * 4) << "more than four ledger lines above, column " << column << ", row " << row;
          EXPECT_LE(slot, 27 + 2 * 4) << "more than four ledger lines below, column " << column << ", row " << row;
        }
        if (notes == 0) continue;
        EXPECT_TRUE(marks == 0 || marks == notes) << "a mark for each note of the chord, column " << column;
        passage += marks > 0 ? 'm' : 'n';
        marked += marks;
      }
    EXPECT_EQ(marked, c.marked);
    const std::size_t first = passage.find('m');
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(passage.substr(first, passage.rfind('m') - first + 1).find('n'), std::string::npos)
        << "one passage: " << passage;
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(c.file, bytes));
    test::ExpectSameNotes(test::NotesOfScore(), test::NotesOfFile(bytes, 0));
  }
}

// A left hand that crosses over and climbs two octaves above middle C
// (to G6, ten ledger lines over the bass staff): no octave line brings
// that near the bass staff, so the system of the climb writes the left hand
// in the treble clef, as LilyPond does; every written note of the piece,
// under an octave mark or not, stands within four ledger lines of its
// staff (a note may hang below the fourth), the other systems keep the
// bass clef, and the score plays like the file.
TEST_F(StaffMidiImport, ALineNoOctaveMarkBringsNearTheStaffTakesTheOtherClef) {
  const std::string file = MidiFixture("pieces/crossing_hands.mid");
  ASSERT_TRUE(ReadMidiFile(file));
  const int voices = Settings.Int(si::VoiceCount);
  ASSERT_EQ(voices, 2);
  std::vector<int> clefs;  // of the left hand's rows with notes
  ForEachMusicCell([&](const ScoreCell& cell, int column, int slot, int row) {
    if (cell.SymbolCode != kCodeStaffNote || cell.NoteKind() != 1) return;
    EXPECT_GE(slot, 19 - 9) << "more than four ledger lines above, column " << column << ", row " << row;
    EXPECT_LE(slot, 27 + 9) << "more than four ledger lines below, column " << column << ", row " << row;
    const int clef = ScoreGrid.Get(FirstColumn, kHeadCellSlot, row).DegreeBit;
    if (row % voices == 1 && (clefs.size() <= static_cast<std::size_t>(row / voices)))
      clefs.resize(static_cast<std::size_t>(row / voices) + 1, -1);
    if (row % voices == 1) clefs[static_cast<std::size_t>(row / voices)] = clef;
  });
  EXPECT_EQ(std::count(clefs.begin(), clefs.end(), 0), 1) << "one system of the left hand in the treble clef";
  EXPECT_EQ(clefs.front(), 2) << "the first system's left hand in the bass clef";
  std::string bytes;
  ASSERT_TRUE(ReadWholeFile(file, bytes));
  test::ExpectSameNotes(test::NotesOfScore(), test::NotesOfFile(bytes, 0));
}

// An import starts from staves, whatever the open score's voices were:
// a voice drawn in numbered notation there is a staff like every other.
TEST_F(StaffMidiImport, AnImportWritesEveryVoiceOnAStaff) {
  VoiceNotation[0] = static_cast<std::uint8_t>(kNumberedNotation);
  VoiceNotation[1] = static_cast<std::uint8_t>(kNumberedNotation);
  ASSERT_TRUE(ReadMidiFile(MidiFixture("chorale.mid")));
  ASSERT_EQ(Settings.Int(si::VoiceCount), 2);
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row) EXPECT_NE(IsStaffLine(row), 0) << "row " << row;
  int numbered = 0;
  ForEachMusicCell([&](const ScoreCell& cell, int, int, int) { numbered += cell.SymbolCode == kCodeNumberedNote; });
  EXPECT_EQ(numbered, 0);
}

TEST_F(StaffMidiImport, AFileWithoutNotesLeavesTheOpenScore) {
  ScoreGrid.At(5, 20, 0).SymbolCode = kCodeStaffNote;
  Settings[si::VoiceCount] = 3;
  ScoreTitle = "原来的曲";
  const std::string conductorOnly = Header(1, 1, 96) + TrackEvents().Tempo(0, 500000).End(96).Chunk();
  EXPECT_FALSE(ReadMidiFile(Write("empty.mid", conductorOnly)));
  ASSERT_EQ(dialogs::Asked().size(), 1u);
  EXPECT_EQ(dialogs::Asked()[0].text, MsgMidiUnsupported);
  EXPECT_EQ(ScoreGrid.Get(5, 20, 0).SymbolCode, kCodeStaffNote);
  EXPECT_EQ(Settings.Int(si::VoiceCount), 3);
  EXPECT_EQ(ScoreTitle, "原来的曲");
}

}  // namespace
}  // namespace lor
