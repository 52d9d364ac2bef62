// Every note at its time: pieces made by other programs whose runs of
// thirty-seconds each start before the end of the note they follow, whose
// first bar is a pickup, or that play quarter-note triplets, imported on
// numbered rows and on staves and exported again. Every note of the file
// is exported with its key within a sixty-fourth of its start, from where
// the file starts, and nothing else; the page writes a pickup's bar with
// its own music only and a triplet as a triplet.
#include <cmath>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <unistd.h>
#include <vector>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "marks/ArcTag.h"
#include "midi/MidiFileExport.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "midi/MidiImportState.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/midi/FileNotes.h"
#include "tests/midi/FixtureFiles.h"
#include "tests/midi/GeneratedPieces.h"
#include "tests/midi/SmfBytes.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

using test::TimedNote;

constexpr int kNumbered = 1, kStaves = 0;

// The bytes of a piece of the fixtures' folder.
std::string FileOf(const std::string& piece) {
  std::string bytes;
  EXPECT_TRUE(ReadWholeFile(test::MidiFixtureFile("pieces/" + piece), bytes));
  return bytes;
}

class ImportTiming : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitGlobals(); }
  void SetUp() override {
    dialogs::ClearQueue();
    ShowMidiImportOptions = nullptr;
  }
  static void Import(const std::string& piece, int notation) {
    ResetScore();
    ResetVoiceNotation(notation);
    ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile("pieces/" + piece)));
  }
  static std::string Describe(int notation) { return notation == kNumbered ? "numbered" : "staves"; }
  // Each piece imported on numbered rows and on staves exports every note
  // the file writes, at its time and for its length, and nothing else.
  static void ExpectEachExportedAsWritten(std::initializer_list<const char*> pieces) {
    for (const char* piece : pieces)
      for (const int notation : {kNumbered, kStaves}) {
        SCOPED_TRACE(std::string(piece) + " " + Describe(notation));
        Import(piece, notation);
        EXPECT_EQ(test::ExportAgainstWritten(FileOf(piece)), "");
      }
  }
};

// The same key, starting within a sixty-fourth note: what the import
// survey holds each exported note to.
bool StartsTogether(const TimedNote& file, const TimedNote& exported) {
  return file.key == exported.key && std::fabs(file.start - exported.start) <= 1.0 / 16 + 1e-9;
}

// The notes the file plays that the export does not, and those it plays
// besides.
std::string ExportAgainstFile(const std::string& piece) {
  const test::UnmatchedNotes unmatched =
      test::MatchNotes(test::TimedNotesOfFile(FileOf(piece)), test::TimedNotesOfFile(MidiFileBytes()), StartsTogether);
  return test::UnmatchedReport(unmatched.missing, unmatched.extra);
}

// The kinds and keys of a track's nodes in the order read.
std::string NodesOfTrack(const MidiEventRing& ring) {
  std::string out;
  for (const MidiEventNode* c = ring.Head().Next; !c->IsHead(); c = c->Next) {
    if (c->Kind == kMidiOther) continue;
    out += (c->Kind == kMidiNote ? "+" : "-") + std::to_string(c->Key) + "@" + std::to_string(c->Ticks) + " ";
  }
  return out;
}

// A note ends at the tick the next begins, the file writing the next
// note's start first (quarter = 96): the end is read first, so no pass
// takes the note for one still sounding under the next. Also for a note
// struck again, and with a chord begun at that tick; a note that begins
// and ends at one tick keeps its order.
TEST_F(ImportTiming, ANoteEndingAsTheNextBeginsIsReadAsEndedFirst) {
  const auto on = [](int key) { return test::Bytes({0x90, key, 80}); };
  const auto off = [](int key) { return test::Bytes({0x80, key, 0}); };
  test::TrackEvents events;
  events.At(0, on(69)).At(12, on(71)).At(0, off(69)).At(12, on(71)).At(0, off(71));
  events.At(12, on(60)).At(0, on(64)).At(0, off(71)).At(12, on(62)).At(0, off(62)).At(0, off(60)).At(0, off(64));
  const std::string bytes = test::Header(0, 1, 96) + events.End().Chunk();
  std::string why;
  ASSERT_TRUE(ReadMidiTracks(bytes, why)) << why;
  ASSERT_EQ(MidiImport.Tracks.size(), 2u);
  EXPECT_EQ(NodesOfTrack(MidiImport.Tracks[1].Events),
            "+69@12 -69@0 +71@12 -71@0 +71@12 -71@0 +60@0 +64@12 -60@0 -64@0 +62@0 -62@0 ");
}

// Runs of thirty-seconds after a staccato eighth and its rest, sixteenth
// figures and plain sixteenths, each note started before the one it
// follows ends; pickups of one eighth in 6/8 (with rests in its beats), of
// a quarter in 3/4 (a partial bar, or a bar of 1/4 in the file) and of
// three eighths in 4/4; quarter-note triplets, two of them led into by a
// tied note.
TEST_F(ImportTiming, EveryNoteOfTheFileIsExportedAtItsTime) {
  for (const char* piece : {"staccato_runs.mid", "pickup_six_eight.mid", "six_eight.mid", "song_pickup.mid",
                            "waltz_pickup.mid", "waltz_one_beat.mid", "quarter_triplets.mid"})
    for (const int notation : {kNumbered, kStaves}) {
      SCOPED_TRACE(std::string(piece) + " " + Describe(notation));
      Import(piece, notation);
      EXPECT_EQ(ExportAgainstFile(piece), "");
    }
}

// The first bar of row 0 as a player reads it: its notes and rests (the
// cells of slot 23 on numbered rows, each column's notes and rests on a
// staff), up to its bar line.
int EventsInFirstBar() {
  int events = 0;
  for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
    if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, 0).SymbolCode)) break;
    bool any = false;
    for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
      const std::int16_t code = ScoreGrid.Get(column, slot, 0).SymbolCode;
      any = any || code == kCodeNumberedNote || code == kCodeStaffNote;
    }
    events += any;
  }
  return events;
}

// A pickup's bar holds the pickup alone, in both notations: no rest for
// the beats before it.
TEST_F(ImportTiming, APickupsBarHoldsItsOwnNotesOnly) {
  const struct {
    const char* piece;
    int events;  // in the first voice's pickup
  } cases[] = {{"pickup_six_eight.mid", 1}, {"six_eight.mid", 1}, {"waltz_pickup.mid", 1}, {"song_pickup.mid", 3}};
  for (const auto& c : cases)
    for (const int notation : {kNumbered, kStaves}) {
      SCOPED_TRACE(std::string(c.piece) + " " + Describe(notation));
      Import(c.piece, notation);
      EXPECT_EQ(EventsInFirstBar(), c.events);
    }
}

// How many triplets the score opens: numbered rows' "357头" texts and
// tuplet start cells, staves' tuplet heads.
int TripletsOpened() {
  int opened = 0;
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row)
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
        opened += cell.CellText == "357头" || cell.SymbolCode == kCodeTupletStart ||
                  (cell.SymbolCode == kCodeStaffNote && HasArcTag(cell.CellText, kTupletHead));
      }
  return opened;
}

// Every quarter-note triplet of the file, those a tied note leads into
// too, is written as a triplet.
TEST_F(ImportTiming, QuarterNoteTripletsAreWrittenAsTriplets) {
  for (const int notation : {kNumbered, kStaves}) {
    SCOPED_TRACE(Describe(notation));
    Import("quarter_triplets.mid", notation);
    EXPECT_EQ(TripletsOpened(), 7);
  }
}

// Grace notes played on the beat, 35 ticks long with their notes 36 ticks
// in: at the file's first tick of a melody with runs of thirty-seconds, of
// a quartet's cello while the violins come in later, of a trio's viola
// while the others rest; right after a note that ends on their tick, also
// in parts that hold notes under their melody, and in a hand that shares
// its track with a hand striking with the grace note. Quarter-note triplets over
// a note the hand holds, their last note held on or with the middle one,
// also where both hands share the track and the other hand's note sounds
// on into the triplet's second. Every note on the file's grid is exported
// at its time with its length, each note a grace note leads to where its
// grace note stands, and nothing else: no grace note struck with its note.
TEST_F(ImportTiming, GraceNotesAndTripletsOverHeldNotesLeaveEveryNoteAtItsTime) {
  ExpectEachExportedAsWritten({"grace_first_tick.mid", "grace_first_tick_quartet.mid", "grace_inner_first_tick.mid",
                               "grace_after_eighths.mid", "grace_over_held.mid", "grace_one_track_piano.mid",
                               "held_triplets.mid", "held_triplets_one_track.mid"});
}

// The triplets over held notes are written as triplets, in both hands, a
// track each or both in one, also those whose notes are held on with the
// note under them or over the bar line; on numbered rows a triplet whose
// notes sound over each other is written in each of the rows its notes
// take.
TEST_F(ImportTiming, TripletsOverHeldNotesAreWrittenAsTriplets) {
  const struct {
    const char* piece;
    int numbered, staves;  // triplets opened
  } cases[] = {{"held_triplets.mid", 6, 6},
               {"held_triplets_one_track.mid", 4, 4},
               {"held_triplets_sounding.mid", 10, 5},
               {"triplets_tied_over_bar.mid", 3, 3},
               {"triplets_tied_over_bar_piano.mid", 1, 1}};
  for (const auto& c : cases)
    for (const int notation : {kNumbered, kStaves}) {
      SCOPED_TRACE(std::string(c.piece) + " " + Describe(notation));
      Import(c.piece, notation);
      EXPECT_EQ(TripletsOpened(), notation == kNumbered ? c.numbered : c.staves);
    }
}

// Keys beyond the three octaves above and below the key's middle one that
// numbered notation's dots show, down to the piano's lowest and up to its
// top C: each digit an octave mark plays an octave away keeps its pitch,
// in a chord, tied over the bar line and beside the same digit without the
// mark; staves write them with octave marks of their own.
TEST_F(ImportTiming, KeysBeyondTheOctaveDotsKeepTheirPitch) {
  for (const char* piece : {"far_octaves_g.mid", "far_octaves_c.mid"})
    for (const int notation : {kNumbered, kStaves}) {
      SCOPED_TRACE(std::string(piece) + " " + Describe(notation));
      Import(piece, notation);
      Settings[si::NormalLengthEighths] = 8;
      EXPECT_EQ(test::ExportedNotesReport(test::TimedNotesOfFile(FileOf(piece)), MidiFileBytes()), "");
    }
}

// The player holds no sign of a grace note: a note after a grace note of
// its letter and octave in the bar sounds as the file has it, written with
// its own sign where the grace note's would mislead a reader. In G major a
// grace C sharp before C sharp and C, a grace F before the key's F sharp,
// two grace notes, a grace G sharp after a G sharp; in C major a grace F
// sharp before F sharp in its octave and an octave up, a grace B flat on
// the last beat, grace notes before a chord; in an upper and a lower part.
TEST_F(ImportTiming, NotesAfterAGraceNotesSignSoundAsTheFileHasThem) {
  ExpectEachExportedAsWritten({"grace_accidentals.mid", "grace_accidentals_c.mid"});
}

// Seeded pieces of one to four hands, single parts and pianos in one track
// or two, whose stretches hold grace notes anywhere (at the file's first
// tick, after a note ending on their tick, with signs of their own), runs
// of thirty-seconds, sixteenth triplets, quarter triplets over held notes
// (their notes held on with the held note, over the bar line), rolled and
// struck chords, held notes and keys beyond the octave dots
// (tests/midi/GeneratedPieces.h),
// each imported on numbered rows and on staves: the export plays every
// note at its time and for its length.
TEST_F(ImportTiming, GeneratedPiecesLeaveEveryNoteAtItsTime) {
  const test::TempFolder folder("lor_generated_piece");
  const std::filesystem::path file = folder / "piece.mid";
  for (const int notation : {kNumbered, kStaves}) {
    SCOPED_TRACE(Describe(notation));
    const auto import = [notation](const std::string& path) {
      ResetScore();
      ResetVoiceNotation(notation);
      return ReadMidiFile(path);
    };
    EXPECT_EQ(test::GeneratedPiecesFaults(1, 60, file, import), "");
  }
}

}  // namespace
}  // namespace lor
