// Pieces that move to another key than the one the import keeps, or that
// go outside their key for a moment, imported on staves and on numbered
// rows: every note is written on the letter a musician writes it with,
// the same on both, and plays as the file does.
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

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
#include "tests/midi/SmfBytes.h"
#include "tests/playback/PerformanceCapture.h"
#include "tests/TempFolder.h"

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

// A piece in the major key of `sharps` that moves to its relative minor:
// four bars in the major key, then twice a passage in the minor key whose
// bass falls by semitones from the tonic to the fifth (the leading note
// and the raised sixth falling to their plain notes) under a melody that
// turns about the tonic by its leading note, then the major key again.
// Written in D major and moved to the key.
std::string RelativeMinorPiece(int sharps) {
  using Line = std::vector<std::pair<int, int>>;  // key, quarters
  const Line majorTune = {{62, 1}, {66, 1}, {69, 1}, {74, 1}, {71, 1}, {67, 1}, {69, 2},
                          {74, 1}, {73, 1}, {71, 1}, {69, 1}, {67, 1}, {66, 1}, {64, 1}, {62, 1}};
  const Line majorBass = {{50, 4}, {55, 4}, {57, 4}, {50, 4}};
  const Line minorTune = {{74, 2}, {73, 2}, {71, 2}, {70, 2}, {71, 4}, {78, 2}, {76, 2}, {74, 2}, {73, 2}, {71, 4}};
  const Line lament = {{59, 2}, {58, 2}, {57, 2}, {56, 2}, {55, 2}, {54, 2}, {59, 4}, {55, 2}, {54, 2}, {52, 2}, {54, 2}};
  const int shift = ((7 * sharps - 2) % 12 + 12 + 6) % 12 - 6;  // D's tonic to the key's, within a tritone
  constexpr int kQuarter = 480;
  test::TrackEvents conductor;
  conductor.Tempo(0, 500000).TimeSignature(0, 4, 2).KeySignature(0, sharps);
  std::string file = test::Header(1, 3, kQuarter) + conductor.End().Chunk();
  for (const auto& [major, minor] : {std::pair{majorTune, minorTune}, std::pair{majorBass, lament}}) {
    test::TrackEvents track;
    for (const Line* part : {&major, &minor, &minor, &major})
      for (const auto& [key, quarters] : *part)
        track.Note(0, 0, key + shift, static_cast<std::uint32_t>(quarters * kQuarter));
    file += track.End().Chunk();
  }
  return file;
}

// Where a piece in a major key moves to its relative minor, which shares
// its signature, the minor key's leading note and raised sixth are
// written raised, as its key writes them, also where they fall back to
// their plain notes (B A-sharp A G-sharp G F-sharp in B minor under D
// major's signature, not A-sharp written B-flat); on staves and on
// numbered rows alike, every note played as the file plays it.
TEST_F(SpellingPieces, ARelativeMinorKeepsItsLeadingNoteRaised) {
  const struct {
    int sharps;
    const char* keys;
    const char* seventh;  // the relative minor's leading note
    const char* sixth;    // and its raised sixth
  } cases[] = {
      {0, "C major, A minor", "G#", "F#"},       {2, "D major, B minor", "A#", "G#"},
      {3, "A major, F-sharp minor", "E#", "D#"}, {4, "E major, C-sharp minor", "B#", "A#"},
      {-1, "F major, D minor", "C#", "Bn"},      {-2, "B-flat major, G minor", "F#", "En"},
      {-3, "E-flat major, C minor", "Bn", "An"}, {-4, "A-flat major, F minor", "En", "Dn"},
  };
  const test::TempFolder folder("lor_relative_minor");
  const std::filesystem::path file = folder / "piece.mid";
  for (const auto& c : cases) {
    const std::string bytes = RelativeMinorPiece(c.sharps);
    ASSERT_TRUE(WriteFileAtomic(file, bytes));
    const std::string seventh = std::string(c.seventh) + " ", sixth = std::string(c.sixth) + " ";
    // The melody's two turns, then the bass's two falls.
    const std::string expected = seventh + seventh + seventh + sixth + seventh + sixth;
    for (const int notation : {kOnNumberedRows, kOnStaves}) {
      SCOPED_TRACE(std::string(c.keys) + (notation == kOnNumberedRows ? ", numbered" : ", staves"));
      ResetScore();
      ResetVoiceNotation(notation);
      ASSERT_TRUE(ReadMidiFile(file.string()));
      std::string spelled;
      for (int voice = 0; voice < Settings.Int(si::VoiceCount); ++voice) spelled += NotesOutsideTheKey(voice);
      spelled.erase(std::remove_if(spelled.begin(), spelled.end(), [](char ch) { return ch >= '0' && ch <= '9'; }),
                    spelled.end());
      EXPECT_EQ(spelled, expected);
      test::ExpectSameNotes(test::NotesOfScore(), test::NotesOfFile(bytes, 0));
    }
  }
}

// One track of two melodies, each note as {eighth it starts on, key,
// eighths}, in 4/4 under `sharps`.
struct LineNote {
  int start, key, eighths;
};
std::string TwoMelodyPiece(int sharps, const std::vector<LineNote>& upper, const std::vector<LineNote>& lower) {
  constexpr std::uint32_t kEighth = 240;
  std::multimap<std::uint32_t, std::pair<bool, int>> events;  // tick: note on, key
  for (const auto* line : {&upper, &lower})
    for (const LineNote& n : *line) {
      events.emplace(static_cast<std::uint32_t>(n.start) * kEighth, std::pair{true, n.key});
      events.emplace(static_cast<std::uint32_t>(n.start + n.eighths) * kEighth, std::pair{false, n.key});
    }
  test::TrackEvents conductor, track;
  conductor.Tempo(0, 500000).TimeSignature(0, 4, 2).KeySignature(0, sharps);
  std::uint32_t now = 0;
  for (auto it = events.begin(); it != events.end();) {
    const std::uint32_t tick = it->first;
    const auto end = events.upper_bound(tick);
    // At one tick the notes that end let go before the others strike.
    for (const bool on : {false, true})
      for (auto e = it; e != end; ++e)
        if (e->second.first == on) {
          track.At(tick - now, test::Bytes({(on ? 0x90 : 0x80), e->second.second, on ? 90 : 0}));
          now = tick;
        }
    it = end;
  }
  return test::Header(1, 2, 2 * static_cast<int>(kEighth)) + conductor.End().Chunk() + track.End().Chunk();
}

// A melody's note that sounds against the other melody's note of another
// key on the same letter (a held G-flat under a G, a held A over an
// A-flat) is written on its other letter, the whole of a note tied over
// alike: both stand on the staff at their keys, the held note's parts at
// one place joined by their tie, and every note plays as the file does,
// whichever melody holds, over a bar line or within a bar, in a sharp or
// a flat key.
TEST_F(SpellingPieces, TwoMelodiesOfAStaffNeverShareALetterAtTwoKeys) {
  const struct {
    const char* what;
    int sharps;
    std::vector<LineNote> upper, lower;
  } cases[] = {
      {"lower F-sharp held over the bar line, upper G on the downbeat", 0,
       {{0, 72, 2}, {2, 71, 2}, {4, 69, 2}, {6, 72, 2}, {8, 67, 2}, {10, 72, 2}, {12, 71, 4}},
       {{0, 60, 4}, {4, 66, 6}, {10, 65, 2}, {12, 64, 4}}},
      {"the same under one flat", -1,
       {{0, 72, 2}, {2, 70, 2}, {4, 69, 2}, {6, 72, 2}, {8, 67, 2}, {10, 72, 2}, {12, 70, 4}},
       {{0, 60, 4}, {4, 66, 6}, {10, 65, 2}, {12, 64, 4}}},
      {"upper A held over the bar line, lower A-flat on the downbeat", 0,
       {{0, 72, 4}, {4, 69, 6}, {10, 71, 2}, {12, 72, 4}},
       {{0, 60, 4}, {4, 64, 4}, {8, 68, 2}, {10, 67, 2}, {12, 60, 4}}},
      {"upper D-sharp held over the bar line, lower D on the downbeat", 2,
       {{0, 79, 4}, {4, 75, 6}, {10, 76, 2}, {12, 79, 4}},
       {{0, 67, 4}, {4, 69, 4}, {8, 74, 2}, {10, 72, 2}, {12, 67, 4}}},
      {"lower F-sharp held from off the beat, upper G on the beat", 0,
       {{0, 72, 2}, {2, 67, 2}, {4, 72, 4}, {8, 71, 8}},
       {{0, 60, 1}, {1, 66, 3}, {4, 65, 4}, {8, 62, 8}}},
  };
  const test::TempFolder folder("lor_melodies_apart");
  const std::filesystem::path file = folder / "piece.mid";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string bytes = TwoMelodyPiece(c.sharps, c.upper, c.lower);
    ASSERT_TRUE(WriteFileAtomic(file, bytes));
    ResetScore();
    ResetVoiceNotation(kOnStaves);
    ASSERT_TRUE(ReadMidiFile(file.string()));
    test::ExpectSameNotes(test::NotesOfScore(), test::NotesOfFile(bytes, 0));
  }
}

}  // namespace
}  // namespace lor
