/*
 * Presses tool keys with Key, writes at a column, slot and row with EnterNote, then checks the
 * result in three places: the ScoreGrid cells, the MIDI messages recorded by the sink, and the
 * pending note-off in AuditionNoteOff. Keys set the state that the next EnterNote uses, so their
 * order matters. Settings and the grid are global, and some tests put a changed setting back at
 * the end.
 */
#include <cmath>

#include "edit/UndoCommands.h"
#include "platform/Clock.h"
#include "tests/edit/EditFixture.h"

namespace lor {
namespace {

constexpr int kColumn = 10;

using NoteEntryTest = EditTest;

TEST_F(NoteEntryTest, QuarterDoIsWrittenSoundedAndEndedByTheTimer) {
  Key(31);
  ASSERT_TRUE(EnterNote(kColumn, 23, 0));

  const ScoreCell& note = ScoreGrid.Get(kColumn, 23, 0);
  EXPECT_EQ(note.SymbolCode, -1);
  EXPECT_EQ(note.DegreeBit, 1);
  EXPECT_EQ(note.ValueCode, 12);
  EXPECT_EQ(Settings.Int(si::ScoreModified), 1);

  const std::vector<MidiMessage> sent = sink.Messages();
  ASSERT_FALSE(sent.empty());
  const MidiMessage& last = sent.back();
  ASSERT_EQ(last.bytes.size(), 3u);
  // The mask drops the channel nibble, so only the message kind, note-on, is compared.
  EXPECT_EQ(last.bytes[0] & 0xF0, 0x90);
  EXPECT_EQ(last.bytes[1], 60);
  EXPECT_EQ(last.bytes[2], 119);
  std::size_t programChanges = 0;
  // Stops one short because the last message is the note-on checked above.
  for (std::size_t i = 0; i + 1 < sent.size(); ++i)
    if ((sent[i].bytes[0] & 0xF0) == 0xC0) ++programChanges;
  EXPECT_EQ(programChanges, 16u);

  // Tempo 100: a quarter sounds 600 ms.
  const std::uint32_t start = AuditionNoteOff.StartMs;
  // The due time is inclusive: 590 ms is too early, exactly 600 ms sends the note-off.
  EXPECT_FALSE(SendAuditionNoteOffWhenDue(start + 590));
  EXPECT_TRUE(SendAuditionNoteOffWhenDue(start + 600));
  EXPECT_FALSE(SendAuditionNoteOffWhenDue(start + 5000)) << "sent once only";
  const auto notes = NoteMessages();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_EQ(notes[1][0] & 0xF0, 0x80);
  EXPECT_EQ(notes[1][1], 60);
}

TEST_F(NoteEntryTest, OctaveModeAndUnderlinesShapeTheNextNotes) {
  Key(7);
  Key(35);
  ASSERT_TRUE(EnterNote(kColumn, 23, 0));
  EXPECT_EQ(ScoreGrid.Get(kColumn, 22, 0).SymbolCode, 60);
  // With do at 60, sol is 67, and the octave adds 12.
  EXPECT_EQ(NoteMessages().back()[1], 79);

  // Two underlined notes fill one beat.
  Key(7);
  // The second press of key 7 lets octave mode go, so slot 22 stays empty below. One underline
  // halves the quarter: value code 12 becomes 24, and 600 ms becomes 300.
  Key(21);
  Key(31);
  ASSERT_TRUE(EnterNote(kColumn + 2, 23, 0));
  ASSERT_TRUE(EnterNote(kColumn + 3, 23, 0));
  EXPECT_EQ(ScoreGrid.Get(kColumn + 2, 23, 0).ValueCode, 24);
  EXPECT_EQ(ScoreGrid.Get(kColumn + 3, 23, 0).ValueCode, 24);
  EXPECT_EQ(ScoreGrid.Get(kColumn + 3, 22, 0).SymbolCode, 0);
  // The second note-on is preceded by the first note's note-off.
  const auto notes = NoteMessages();
  ASSERT_GE(notes.size(), 3u);
  EXPECT_EQ(notes[notes.size() - 2][0] & 0xF0, 0x80);
  EXPECT_EQ(notes.back()[0] & 0xF0, 0x90);
  EXPECT_NEAR(AuditionNoteOff.LengthMs, 300.0, 1e-6);
}

TEST_F(NoteEntryTest, EnteringWithoutOctaveModeClearsAnOldMark) {
  // Planted straight in the grid, so the mark is there although octave mode was not used.
  ScoreGrid.At(kColumn, 22, 0).SymbolCode = 61;
  Key(33);
  ASSERT_TRUE(EnterNote(kColumn, 23, 0));
  EXPECT_EQ(ScoreGrid.Get(kColumn, 22, 0).SymbolCode, 0);
  EXPECT_EQ(NoteMessages().back()[1], 64);
}

TEST_F(NoteEntryTest, RefusedPlacesChangeNothing) {
  Key(31);
  EXPECT_FALSE(EnterNote(kColumn, 22, 0));  // not a chord slot
  Key(87);                                  // percussion note on a pitched voice
  EXPECT_FALSE(EnterNote(kColumn, 23, 0));
  EXPECT_EQ(ScoreGrid.Get(kColumn, 22, 0), ScoreCell{});
  EXPECT_EQ(ScoreGrid.Get(kColumn, 23, 0), ScoreCell{});
  EXPECT_TRUE(NoteMessages().empty());
  EXPECT_EQ(Settings.Int(si::ScoreModified), 0);
}

TEST_F(NoteEntryTest, RestIsWrittenButNotHeard) {
  Key(7);
  Key(37);  // the rest key lets the octave button go
  // False does not mean refused here: the rest is in the grid all the same.
  EXPECT_FALSE(EnterNote(kColumn, 23, 0));
  EXPECT_EQ(ScoreGrid.Get(kColumn, 23, 0).DegreeBit, 128);
  EXPECT_EQ(ScoreGrid.Get(kColumn, 22, 0).SymbolCode, 0);
  // Checks the whole sink, not just the notes, so program changes are ruled out too.
  EXPECT_TRUE(sink.Messages().empty());
}

TEST_F(NoteEntryTest, KeysBeyondTheMidiRangeAreNotSent) {
  Settings[si::OctaveTransposition] = 5;
  Key(55);  // +3 octaves: 60 + 36 + 60
  Key(31);
  // The sum is 156, above 127, the highest MIDI key. Entry still succeeds and writes the octave
  // mark; only the sound is dropped.
  EXPECT_TRUE(EnterNote(kColumn, 23, 0));
  EXPECT_EQ(ScoreGrid.Get(kColumn, 22, 0).SymbolCode, 58);
  EXPECT_TRUE(NoteMessages().empty());
  Settings[si::OctaveTransposition] = 0;
}

TEST_F(NoteEntryTest, PercussionVoiceSoundsItsFixedKeyWithoutNoteOff) {
  Settings[si::VoiceIsDrum] = 1;
  // With no drum key set, the sounded key is the 38 given as the voice's program.
  Settings[si::VoiceDrumKey] = 0;
  Settings[si::VoiceProgram] = 38;
  Key(87);
  ASSERT_TRUE(EnterNote(kColumn, 23, 0));
  const auto notes = NoteMessages();
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_EQ(notes[0][1], 38);
  EXPECT_EQ(Settings.Int(si::AuditionPitch), 38);
  // Even 100 seconds later nothing falls due, because a percussion note leaves no note-off
  // pending.
  EXPECT_FALSE(SendAuditionNoteOffWhenDue(AuditionNoteOff.StartMs + 100000));
  Settings[si::VoiceIsDrum] = 0;
}

TEST_F(NoteEntryTest, DuplicateChordToneIsRefusedBeforeItIsWritten) {
  Key(31);
  ASSERT_TRUE(EnterNote(kColumn, 23, 0));
  EXPECT_FALSE(EnterNote(kColumn, 17, 0));
  EXPECT_EQ(ScoreGrid.Get(kColumn, 17, 0).SymbolCode, 0);
  // Writing the tone and then undoing it would leave a redo step, so this shows that the check
  // comes first.
  EXPECT_FALSE(CanRedo()) << "a refused tone leaves nothing to redo";
  // The same degree an octave higher is a new tone and sorts above.
  Key(7);
  ASSERT_TRUE(EnterNote(kColumn, 17, 0));
  // Slot 16 holds the octave mark of the note at slot 17, as slot 22 does for slot 23.
  EXPECT_EQ(ScoreGrid.Get(kColumn, 16, 0).SymbolCode, 60);
}

TEST_F(NoteEntryTest, ChordIsKeptInPitchOrderAndUndoneAsOneStep) {
  Key(35);  // sol at the bottom
  ASSERT_TRUE(EnterNote(kColumn, 23, 0));
  Key(33);  // a plain mi stacked above sorts below it
  ASSERT_TRUE(EnterNote(kColumn, 17, 0));
  // Degree bits double with each step: mi is 4 and sol is 16. The mi entered at slot 17 therefore
  // ends at 23, and the sol moves up.
  EXPECT_EQ(ScoreGrid.Get(kColumn, 23, 0).DegreeBit, 4);
  EXPECT_EQ(ScoreGrid.Get(kColumn, 17, 0).DegreeBit, 16);

  // One undo has to reverse both the new note and the reordering it caused.
  Undo();
  EXPECT_EQ(ScoreGrid.Get(kColumn, 23, 0).DegreeBit, 16);
  EXPECT_EQ(ScoreGrid.Get(kColumn, 17, 0).SymbolCode, 0);
  Redo();
  EXPECT_EQ(ScoreGrid.Get(kColumn, 23, 0).DegreeBit, 4);
  EXPECT_EQ(ScoreGrid.Get(kColumn, 17, 0).DegreeBit, 16);

  // A mi an octave up stacked above a sol stays above it.
  Key(35);
  ASSERT_TRUE(EnterNote(kColumn + 2, 23, 0));
  Key(7);
  Key(33);
  ASSERT_TRUE(EnterNote(kColumn + 2, 17, 0));
  EXPECT_EQ(ScoreGrid.Get(kColumn + 2, 17, 0).DegreeBit, 4);
  EXPECT_EQ(ScoreGrid.Get(kColumn + 2, 16, 0).SymbolCode, 60);
  EXPECT_EQ(ScoreGrid.Get(kColumn + 2, 23, 0).DegreeBit, 16);
}

TEST_F(NoteEntryTest, AuditionLengthFollowsTheLineMode) {
  struct Case {
    int lineKey;
    double ms;
  };
  // At tempo 100 a quarter lasts 600 ms, so 2400 is four quarters, 300 is half of one, and the
  // last case is about 1977 ms.
  for (const Case& c : {Case{68, 2400.0}, Case{21, 300.0}, Case{67, 60000.0 / 100 * std::pow(2.0, 1.72)}}) {
    Settings[si::DurationLineMode] = 0;
    Key(c.lineKey);
    Key(32);
    // Later passes enter the same degree in the same cell, which replaces the note and is not
    // refused as a duplicate tone.
    ASSERT_TRUE(EnterNote(kColumn, 23, 0));
    EXPECT_NEAR(AuditionNoteOff.LengthMs, c.ms, 1e-6) << "a" << c.lineKey;
    Key(c.lineKey);
  }
}

}  // namespace
}  // namespace lor
