// The export compiler's values in the cells: lengths per mille of the
// written value, sounding eighths, velocities, ties and pitches.
#include <gtest/gtest.h>

#include <functional>

#include "core/ScoreTables.h"
#include "tests/midi/ExportFixture.h"
#include "tests/playback/StaffAccidentalTable.h"

namespace lor::test {
namespace {

// Writes small scores into the global grid, exports them and checks the values the export leaves
// in the cells: play length, sounding eighths, velocity and key. Most tests run a table of cases,
// and each case starts with MakeScore, lets its function write notes and settings, and calls
// ExportBytes before a cell is read. That order matters, because the cells hold the results only
// after the export. The staff accidental test reads the notes back from the exported file instead.
class ExportCompilerTest : public MidiExportFixture {
 public:
  static const ScoreCell& Cell(int column, int slot, int row) { return ScoreGrid.Get(column, slot, row); }
  // Beat accents 120, 100, 110, 90 on the four beats of 4/4.
  static void Accents() {
    const int accents[] = {120, 100, 110, 90};
    for (int k = 0; k < 4; ++k) SettingsSet[0].SetBeatAccent[static_cast<std::size_t>(k)] = accents[k];
  }
};

TEST_F(ExportCompilerTest, LengthSoundAndVelocityOfANote) {
  constexpr int c = kFirstNote;
  struct Case {
    const char* name;
    std::function<void(ExportCompilerTest&)> write;  // around the quarter 1 at column c
    int column;                                      // the note looked at
    // 1000 stands for a plain quarter, so 1500 is a dotted one.
    float playLength;
    // The sound length counts eighths of the note's length: 7 for an ordinary note, 3 for the
    // staccato case, 8 under a slur.
    int soundLength, velocity;
  };
  const std::vector<Case> cases = {
      {"plain quarter", [](ExportCompilerTest&) {}, c, 1000, 7, 120},
      {"triplet",
       [](ExportCompilerTest& t) {
         // Three notes in the time of two: 1000 * 2 / 3 is about 666.7. The middle note is the one
         // checked; it has no mark of its own and must get its length from the head before it.
         ScoreCell& head = t.Note(c, 0, 1);
         head.CellText = "357头";
         head.TupletNumber = 3;
         t.Note(c + 1, 0, 2);
         t.Note(c + 2, 0, 3).CellText = "357尾";
       },
       c + 1, 2000.0f / 3, 7, 120},
      {"tuplet number outside 2..7 keeps the written length",
       [](ExportCompilerTest& t) {
         // 9 lies outside the accepted range, so no ratio is applied and the quarter stays at
         // 1000.
         ScoreCell& head = t.Note(c, 0, 1);
         head.CellText = "357头";
         head.TupletNumber = 9;
       },
       c, 1000, 7, 120},
      {"fermata inside a tuplet", [](ExportCompilerTest& t) {
         ScoreCell& head = t.Note(c, 0, 1);
         head.CellText = "357头";
         head.TupletNumber = 3;
         // The expected 1500 is one and a half times the plain quarter; the triplet's two thirds
         // do not show in it.
         t.Put(c, 20, 0, 141);
       },
       c, 1500, 7, 120},
      {"slur", [](ExportCompilerTest& t) { t.Note(c, 0, 1).CellText = "圆滑头"; }, c, 1000, 8, 120},
      {"staccato", [](ExportCompilerTest& t) { t.Put(c, 20, 0, 103); }, c, 1000, 3, 120},
      {"full length", [](ExportCompilerTest& t) { t.Put(c, 20, 0, 105); }, c, 1000, 8, 120},
      {"dot", [](ExportCompilerTest& t) { t.Put(c + 1, 23, 0, kCodeDot); }, c, 1500, 7, 120},
      {"two dots",
       [](ExportCompilerTest& t) {
         // Each further dot adds half of what the one before added: 1000 + 500 + 250 = 1750.
         t.Put(c + 1, 23, 0, kCodeDot);
         t.Put(c + 2, 23, 0, kCodeDot);
       },
       c, 1750, 7, 120},
      {"dotted triplet note", [](ExportCompilerTest& t) {
         // Dot and triplet cancel out: 1000 * 3 / 2 * 2 / 3 = 1000.
         ScoreCell& head = t.Note(c, 0, 1);
         head.CellText = "357头";
         head.TupletNumber = 3;
         t.Put(c + 1, 23, 0, kCodeDot);
       },
       c, 1000, 7, 120},
      {"accent by a fixed 1.1",
       [](ExportCompilerTest&) {
         SettingsSet[0].SetVolume[0] = 100;
         // The note has no accent mark, so its velocity stays at the volume of 100 whatever this
         // strength is.
         Settings[si::AccentStrength] = 1.5f;
       },
       c, 1000, 7, 100},
      {"accent mark", [](ExportCompilerTest& t) {
         SettingsSet[0].SetVolume[0] = 100;
         // The mark raises the volume of 100 by the fixed factor: 100 * 1.1 = 110.
         t.Put(c, 20, 0, 100);
       },
       c, 1000, 7, 110},
      {"rest", [](ExportCompilerTest& t) { t.Note(c, 0, 0); }, c, 1000, 7, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The quarter is written before the case's function runs, so that the function can mark it,
    // replace it or add notes after it.
    MakeScore(1, 1);
    Note(c, 0, 1);
    k.write(*this);
    ExportBytes();
    const ScoreCell& note = Cell(k.column, 23, 0);
    // Compared with a tolerance, because two thirds of 1000 has no exact float.
    EXPECT_NEAR(note.PlayLength, k.playLength, 0.01);
    EXPECT_EQ(note.SoundLength, k.soundLength);
    EXPECT_EQ(note.Velocity, k.velocity);
  }
}

// The first note of a chain carries the length of the whole chain and the notes tied to it get 0,
// so that the pitch is struck once.
TEST_F(ExportCompilerTest, TiedNotesSoundOnceForTheWholeChain) {
  constexpr int c = kFirstNote;
  struct Case {
    const char* name;
    std::function<void(ExportCompilerTest&)> write;
    std::vector<std::pair<int, int>> notes;  // cells (column, slot) looked at
    std::vector<float> playLengths;
  };
  const std::vector<Case> cases = {
      {"quarter tied to an eighth",
       [](ExportCompilerTest& t) {
         t.Note(c, 0, 1).CellText = "延音头";
         // Value code 24 is an eighth, where 12 is a quarter and 6 a half: 1000 + 500 = 1500.
         t.Note(c + 1, 0, 1, 24).CellText = "延音尾";
       },
       {{c, 23}, {c + 1, 23}}, {1500, 0}},
      {"quarter tied over a bar line to a half",
       [](ExportCompilerTest& t) {
         t.Note(c, 0, 1).CellText = "延音头";
         // The bar line stands between head and tail and must not break the tie: 1000 + 2000 =
         // 3000.
         t.Put(c + 1, kSlotBarLine, 0, kCodeBarLine);
         t.Note(c + 2, 0, 1, 6).CellText = "延音尾";
       },
       {{c, 23}, {c + 2, 23}}, {3000, 0}},
      {"staff quarter tied to a dotted half",
       [](ExportCompilerTest& t) {
         t.MakeStaffVoice(0);
         t.StaffNote(c, 23, 0, 12, "~延音头~0001~U~-0.00~0.00~-0.00~0.00");
         // The dot on the tail counts too: the dotted half is 3000, and with the quarter before it
         // 4000.
         t.StaffNote(c + 1, 23, 0, 6, "~延音尾~0001~U~-0.00~0.00~-0.00~0.00").DotCount = 1;
       },
       {{c, 23}, {c + 1, 23}}, {4000, 0}},
      {"staff chain of three ties",
       [](ExportCompilerTest& t) {
         t.MakeStaffVoice(0);
         t.StaffNote(c, 23, 0, 12, "~延音头~0001~U~-0.00~0.00~-0.00~0.00");
         // The middle note ends tie 0001 and starts tie 0002, so its text holds both marks. All
         // three quarters add up on the first note, not on this one.
         t.StaffNote(c + 1, 23, 0, 12,
                     "~延音尾~0001~U~-0.00~0.00~-0.00~0.00~延音头~0002~U~-0.00~0.00~-0.00~0.00");
         t.StaffNote(c + 2, 23, 0, 12, "~延音尾~0002~U~-0.00~0.00~-0.00~0.00");
       },
       {{c, 23}, {c + 1, 23}, {c + 2, 23}}, {3000, 0, 0}},
      {"staff tie on slot 0",
       [](ExportCompilerTest& t) {
         t.MakeStaffVoice(0);
         // Slot 0 is the lowest index, so this case shows that the search for tied notes includes
         // it.
         t.StaffNote(c, 0, 0, 12, "~延音头~0001~U~-0.00~0.00~-0.00~0.00");
         t.StaffNote(c + 1, 0, 0, 12, "~延音尾~0001~U~-0.00~0.00~-0.00~0.00");
       },
       {{c, 0}, {c + 1, 0}}, {2000, 0}},
      {"a tie without its tail binds the next note only",
       [](ExportCompilerTest& t) {
         // With no tail to end it, the tie takes in the second note, of the same pitch, and stops:
         // 2000, 0, and the third note keeps its own 1000.
         t.Note(c, 0, 1).CellText = "延音头";
         t.Note(c + 1, 0, 1);
         t.Note(c + 2, 0, 1);
       },
       {{c, 23}, {c + 1, 23}, {c + 2, 23}}, {2000, 0, 1000}},
      {"a tie whose tail was taken away leaves a next note of another pitch alone",
       [](ExportCompilerTest& t) {
         t.Note(c, 0, 1).CellText = "延音头";
         // The next note has another pitch, so nothing is joined, although the note after it has
         // the head's pitch again.
         t.Note(c + 1, 0, 2);
         t.Note(c + 2, 0, 1);
       },
       {{c, 23}, {c + 1, 23}, {c + 2, 23}}, {1000, 1000, 1000}},
      {"a staff tie whose tail was taken away binds no note past one of another pitch",
       [](ExportCompilerTest& t) {
         t.MakeStaffVoice(0);
         t.StaffNote(c, 23, 0, 12, "~延音头~0001~U~-0.00~0.00~-0.00~0.00");
         // Slot 22 is a different pitch from slot 23. The tie must not look past this note to the
         // one in column c + 2.
         t.StaffNote(c + 1, 22, 0, 12, "");
         t.StaffNote(c + 2, 23, 0, 12, "");
       },
       {{c, 23}, {c + 1, 22}, {c + 2, 23}}, {1000, 1000, 1000}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    MakeScore(1, 1);
    // Unlike the length test, no note is written beforehand; each case writes all of its own.
    k.write(*this);
    ExportBytes();
    for (std::size_t i = 0; i < k.notes.size(); ++i)
      EXPECT_NEAR(Cell(k.notes[i].first, k.notes[i].second, 0).PlayLength, k.playLengths[i], 0.01) << "note " << i;
  }
}

TEST_F(ExportCompilerTest, TieTakesTheVelocityOfItsLoudestNote) {
  MakeScore(2, 1);
  Accents();
  Note(kFirstNote, 0, 1);
  Note(kFirstNote + 1, 0, 1).CellText = "延音头";  // beat 2: 100
  Note(kFirstNote + 2, 0, 1).CellText = "延音尾";  // beat 3: 110
  Note(kFirstNote, 1, 1);                           // the next voice's first note is its own
  ExportBytes();
  // The head takes the larger of the two accents, 100 and 110, not the one of its own beat.
  EXPECT_EQ(Cell(kFirstNote + 1, 23, 0).Velocity, 110);
  // The tail is not struck again, so its velocity is 0.
  EXPECT_EQ(Cell(kFirstNote + 2, 23, 0).Velocity, 0);
  EXPECT_EQ(Cell(kFirstNote, 23, 1).PlayLength, 1000);
}

TEST_F(ExportCompilerTest, PickupBarTakesTheAccentsOfTheEndOfABar) {
  MakeScore(1, 1);
  Accents();
  // The first bar holds one quarter of a 4/4 bar and is counted from the bar's end: its note falls
  // on beat 4 and takes 90. The full bar then starts afresh at 120.
  Line(0, "1 | 2 3 4 5 |");
  ExportBytes();
  std::vector<int> velocities;
  // Column 5 holds the bar line and is left out.
  for (int column : {4, 6, 7, 8, 9}) velocities.push_back(Cell(column, 23, 0).Velocity);
  EXPECT_EQ(velocities, (std::vector<int>{90, 120, 100, 110, 90}));
}

TEST_F(ExportCompilerTest, PitchesOfNumberedAndStaffNotes) {
  struct Case {
    const char* name;
    std::function<void(ExportCompilerTest&)> write;
    std::vector<std::pair<int, int>> cells;  // (column, row), slot 23
    std::vector<int> keys;
  };
  const std::vector<Case> cases = {
      {"each voice takes the key of its own rows",
       [](ExportCompilerTest& t) {
         t.MakeScore(2, 1);
         // This key applies to the first voice: its 1 moves from 60 up to 67, while the second
         // voice stays at 60.
         t.Put(FirstColumn, 5, 0, 19).DegreeBit = 9;  // 1 = G in voice 1 only
         t.Line(0, "1");
         t.Line(1, "1");
       },
       {{4, 0}, {4, 1}}, {67, 60}},
      {"a sharp binds to the pitch written after it, until the bar line",
       [](ExportCompilerTest& t) {
         t.Put(4, 23, 0, 8);
         // The sharp has taken column 4, so the notes of Line must begin one column later. Both
         // notes before the bar line become 61, the one after it is 60 again.
         t.nextColumn_[0] = 5;
         t.Line(0, "1 1 | 1");
       },
       {{5, 0}, {6, 0}, {8, 0}}, {61, 61, 60}},
      {"octave up and the one-note transposition",
       [](ExportCompilerTest& t) {
         // This mark stays in force, so the third note is still 72. The one above the second note
         // adds another octave to that note alone: 72 + 12 = 84.
         t.Put(4, 20, 0, 129);
         t.Put(5, 20, 0, 135);
         t.Line(0, "1 1 1");
       },
       {{4, 0}, {5, 0}, {6, 0}}, {72, 84, 72}},
      {"octave base 1 raises a staff note one octave",
       [](ExportCompilerTest& t) {
         // The note in slot 23 is a B, 71 without this setting; 71 + 12 = 83.
         SettingsSet[0].SetOctaveBase = 1;
         SettingsSet[0].SetProgram[20] = 1;
         t.MakeStaffVoice(0);
         t.StaffNote(4, 23, 0);
       },
       {{4, 0}}, {83}},
      {"staff key signature", [](ExportCompilerTest& t) {
         t.MakeStaffVoice(0, -1);  // F: B is flat
         t.StaffNote(4, 23, 0);
       },
       {{4, 0}}, {70}},
      {"staff note of a percussion voice", [](ExportCompilerTest& t) {
         SettingsSet[0].SetIsDrum[0] = 1;
         // A percussion voice takes its key from this table by slot, so the result is 38 and not
         // the staff pitch.
         SettingsSet[0].DrumKey(23, 0) = 38;
         t.MakeStaffVoice(0);
         t.StaffNote(4, 23, 0);
       },
       {{4, 0}}, {38}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // A case that needs two voices calls MakeScore again, which is why its function runs after
    // this.
    MakeScore(1, 1);
    k.write(*this);
    ExportBytes();
    for (std::size_t i = 0; i < k.cells.size(); ++i)
      EXPECT_EQ(Cell(k.cells[i].first, 23, k.cells[i].second).MidiKey, k.keys[i]) << "note " << i;
  }
}

TEST_F(ExportCompilerTest, StaffAccidentalsAreExportedAsWrittenInEveryKey) {
  for (const StaffAccidentalBar& bar : StaffAccidentalBars()) {
    SCOPED_TRACE(bar.what);
    MakeScore(1, 1);
    MakeStaffVoice(0, bar.keySharps);
    WriteStaffAccidentalBar(*this, bar);
    std::vector<int> keys;
    // Reads the notes from the file's second track and compares the whole list, so a missing or
    // extra note fails as well as a wrong key.
    for (const Sounded& note : Notes(Export().Tracks.at(1))) keys.push_back(note.key);
    EXPECT_EQ(keys, bar.keys);
  }
}

TEST_F(ExportCompilerTest, NotesThatDoNotSoundLoseOlderValues) {
  MakeScore(1, 1);
  MakeStaffVoice(0);
  // A lower melody's note sounds; a grace note beside it does not.
  StaffNote(4, 20, 0).VoiceMode = 1;
  // This cell starts with leftover values. The export has to overwrite them with 0, since merely
  // skipping a note that does not sound would leave 600 and 90 behind.
  ScoreCell& other = StaffNote(4, 23, 0);
  other.VoiceMode = 3;
  other.PlayLength = 600;  // from an earlier play
  other.Velocity = 90;
  ExportBytes();
  EXPECT_EQ(Cell(4, 20, 0).PlayLength, 1000);
  EXPECT_EQ(Cell(4, 23, 0).PlayLength, 0);
  EXPECT_EQ(Cell(4, 23, 0).Velocity, 0);
}

TEST_F(ExportCompilerTest, RepeatEndAndStartKeepsItsBarNumber) {
  MakeScore(1, 1);
  Line(0, "|: 1 :|: 2 :| 3 |");
  ExportBytes();
  // One cell ends a repeat and starts the next, so it has to keep both ordinals. Bar line cells
  // reuse the note fields for this: velocity holds the end's number, 1, and the tuplet number the
  // start's, 2.
  const ScoreCell& both = Cell(6, kSlotBarLine, 0);
  EXPECT_EQ(both.PlayLength, 2) << "the settings set of the bar";
  EXPECT_EQ(both.Velocity, 1) << "its repeat-end ordinal";
  EXPECT_EQ(both.TupletNumber, 2) << "its repeat-start ordinal";
  EXPECT_EQ(Cell(8, kSlotBarLine, 0).DegreeBit, 2) << "the last repeat end closes the second start";
}

}  // namespace
}  // namespace lor::test
