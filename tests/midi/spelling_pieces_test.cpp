// Pieces that move to another key than the one the import keeps, or that
// go outside their key for a moment, imported on staves and on numbered
// rows: every note is written on the letter a musician writes it with,
// the same on both, and plays as the file does.
#include <bit>
#include <map>
#include <string>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "marks/PitchSpelling.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "playback/NotePitch.h"
#include "tests/midi/FileNotes.h"
#include "tests/midi/FixtureFiles.h"
#include "tests/playback/PerformanceCapture.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

constexpr int kOnNumberedRows = 1, kOnStaves = 0;

// A written note as letter, sign ("#", "b", or "n" for a natural) and
// octave: "A#4".
std::string NoteName(int letter, int alteration, int key) {
  return std::string(1, "CDEFGAB"[letter]) + (alteration > 0 ? "#" : alteration < 0 ? "b" : "n") +
         std::to_string((key - alteration) / 12 - 1);
}

// The letter (0 C .. 6 B) of a staff slot's plain pitch.
int LetterOfNatural(int natural) {
  static constexpr int kLetters[12] = {0, 0, 1, 1, 2, 3, 3, 4, 4, 5, 5, 6};
  return kLetters[natural % 12];
}

// The notes of a voice that its key signature does not spell without a
// sign, in the order written (a chord from the top on staves, from slot 23
// on numbered rows), each as the letter it is written on and the
// alteration it is read with: on a staff the sign written before it or
// earlier in the bar on its slot, on a numbered row the sign before it or
// earlier in the bar on its degree and octave, against the row's key. The
// keys the performance compiled into the cells give the octaves.
std::string NotesOutsideTheKey(int voice) {
  test::CapturedPerformance performance;
  EXPECT_TRUE(test::CapturePerformance(performance));
  constexpr int kScaleSteps[] = {0, 2, 4, 5, 7, 9, 11};
  std::string out;
  const int voices = Settings.Int(si::VoiceCount);
  // A numbered voice's key stands in the head cell of its first row.
  const int keyIndex = ScoreGrid.Get(FirstColumn, kHeadCellSlot, voice).DegreeBit;
  const int sharps = KeySharpsFromTonic(keyIndex).value_or(0);
  const int tonicLetter = SpellPitch(sharps, 60 + keyIndex - 2, SpellingLean::None).step % 7;
  for (int row = voice; row <= Settings.Int(si::LastRow); row += voices) {
    std::map<int, int> held;  // by slot or by the degree's key: the alteration in force in the bar
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
      if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode)) held.clear();
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
        if (cell.CellText.find("延音尾") != std::string::npos) continue;
        if (cell.SymbolCode == kCodeStaffNote && cell.NoteKind() == 1) {
          const StaffSlotSound sound = StaffSlotSoundOf(slot, row);
          if (cell.AccidentalCode != 0) held[slot] = AlterationOfAccidental(cell.AccidentalCode);
          const int alteration = held.count(slot) ? held[slot] : sound.keyAlteration;
          if (alteration != sound.keyAlteration) out += NoteName(LetterOfNatural(sound.natural), alteration, cell.MidiKey) + " ";
        } else if (cell.SymbolCode == kCodeNumberedNote && cell.DegreeBit > 0 && cell.DegreeBit < 128) {
          const int degree = std::countr_zero(static_cast<unsigned>(cell.DegreeBit));
          const int mark = ScoreGrid.Get(column, slot - 1, row).SymbolCode;
          const int octave = mark >= 58 && mark <= 60 ? 61 - mark : mark >= 61 && mark <= 63 ? 60 - mark : 0;
          const int degreeKey = 60 + keyIndex - 2 + 12 * octave + kScaleSteps[degree];
          if (cell.AccidentalCode != 0) held[degreeKey] = AlterationOfAccidental(cell.AccidentalCode);
          const int letter = (tonicLetter + degree) % 7;
          const int sign = held.count(degreeKey) ? held[degreeKey] : 0;
          if (sign != 0) out += NoteName(letter, KeyAlterationOfLetter(sharps, letter) + sign, cell.MidiKey) + " ";
        }
      }
    }
  }
  return out;
}

class SpellingPieces : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitGlobals(); }
  void SetUp() override {
    dialogs::ClearQueue();
    ShowMidiImportOptions = nullptr;
  }
};

// Where the music moves to a key the signature the import keeps does not
// spell (D minor to B minor, E major to C minor, F major to F-sharp
// minor), its notes are written on the new key's letters: the leading
// note stays sharp (A-sharp, E-sharp, B natural), the raised sixth too
// (G-sharp, D-sharp), a flat key's notes stay flat (E-flat, A-flat), and a
// pitch keeps one letter in its bar (B A-sharp B, A-flat twice). Where it
// only passes outside its key (chromatic notes up and down, a minor key's
// raised sixth and seventh), the signature's key spells it as before.
TEST_F(SpellingPieces, NotesAreWrittenOnTheLettersOfTheKeyTheMusicIsIn) {
  const struct {
    const char* piece;
    const char* spelled;  // the first voice's notes outside the key signature
  } cases[] = {
      {"pieces/spelling_d_minor_to_b_minor.mid",
       "Bn4 C#5 C#4 C#4 Bn4 A#4 Bn4 C#5 F#4 F#4 F#4 Bn4 A#4 Bn4 C#5 C#5 Bn4 A#4 Bn4 C#5 F#5 C#5 Bn4 G#4 A#4 Bn4 C#5 "
       "A#4 F#4 Bn4 "},
      {"pieces/spelling_e_major_to_c_minor.mid",
       "Gn5 Eb5 Dn5 Cn5 Gn4 Ab4 Gn4 Fn4 Eb4 Ab4 Gn4 Fn4 Eb4 Ab4 Gn4 Gn4 Cn5 Bb4 Ab4 Gn4 Fn4 Eb4 Dn4 Cn4 Cn4 Dn4 Eb4 "
       "Fn4 Gn4 Cn5 Cn5 "},
      {"pieces/spelling_f_major_to_f_sharp_minor.mid", "F#4 C#5 E#4 F#4 G#4 Bn4 C#5 D#5 E#5 F#5 C#5 Bn4 G#4 F#4 E#4 F#4 "},
      {"pieces/chromatic_air.mid", "E#5 Fn5 A#4 B#4 E#5 Gn5 D#5 D#5 Cn5 Bb4 D#4 Fn4 Gn5 Fn5 D#5 E#5 "},
      {"pieces/spelling_minor.mid", "F#5 F#5 En5 F#5 En5 F#4 "},
  };
  for (const auto& c : cases)
    for (const int notation : {kOnNumberedRows, kOnStaves}) {
      SCOPED_TRACE(std::string(c.piece) + (notation == kOnNumberedRows ? ", numbered" : ", staves"));
      ResetScore();
      ResetVoiceNotation(notation);
      ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile(c.piece)));
      if (notation == kOnNumberedRows && NotationOfVoice(0) != kOnNumberedRows) continue;
      EXPECT_EQ(NotesOutsideTheKey(0), c.spelled);
      std::string bytes;
      ASSERT_TRUE(ReadWholeFile(test::MidiFixtureFile(c.piece), bytes));
      test::ExpectSameNotes(test::NotesOfScore(), test::NotesOfFile(bytes, 0));
    }
}

}  // namespace
}  // namespace lor
