#include "marks/PitchSpelling.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace lor {

namespace {

// Semitones of the plain letters above C.
constexpr std::array<int, 7> kPlainSemitones{0, 2, 4, 5, 7, 9, 11};
// Letters in the order a key signature takes them.
constexpr std::array<int, 7> kSharpLetters{3, 0, 4, 1, 5, 2, 6};  // F C G D A E B
constexpr std::array<int, 7> kFlatLetters{6, 2, 5, 1, 4, 0, 3};   // B E A D G C F
// Semitones of the major tonic above C per sharps, -7..+7.
constexpr std::array<int, 15> kTonicOfSharps{11, 6, 1, 8, 3, 10, 5, 0, 7, 2, 9, 4, 11, 6, 1};

int Modulo(int value, int divisor) { return ((value % divisor) + divisor) % divisor; }

// The MIDI octave of a key, key 60 in octave 5.
int OctaveOf(int key) { return key >= 0 ? key / 12 : -((11 - key) / 12); }

bool OnKeyboard(int key) { return key > 0 && key < 128; }

int ClampSharps(int keySharps) { return std::clamp(keySharps, -7, 7); }

// The pitch class a letter sounds in the key.
int KeyPitchClass(int keySharps, int letter) {
  return Modulo(kPlainSemitones[static_cast<std::size_t>(letter)] + KeyAlterationOfLetter(keySharps, letter), 12);
}

// The letter of the key's scale on a pitch class, or -1.
int ScaleLetterOf(int keySharps, int pitchClass) {
  for (int letter = 0; letter < 7; ++letter)
    if (KeyPitchClass(keySharps, letter) == pitchClass) return letter;
  return -1;
}

SpelledPitch OnLetter(int pitch, int letter, int alteration) {
  const int plain = pitch - alteration;
  return {7 * OctaveOf(plain) + letter, alteration};
}

}  // namespace

int KeyAlterationOfLetter(int keySharps, int letter) {
  const int sharps = ClampSharps(keySharps);
  const auto& letters = sharps >= 0 ? kSharpLetters : kFlatLetters;
  const int count = std::abs(sharps);
  for (int i = 0; i < count; ++i)
    if (letters[static_cast<std::size_t>(i)] == letter) return sharps > 0 ? 1 : -1;
  return 0;
}

int PlainPitchOfStep(int step) {
  const int octave = step >= 0 ? step / 7 : -((6 - step) / 7);
  return 12 * octave + kPlainSemitones[static_cast<std::size_t>(step - 7 * octave)];
}

SpellingLean LeanOfNeighbours(int pitch, int before, int after) {
  const std::vector<int> none;
  return LeanOfNeighbourChords(pitch, OnKeyboard(before) ? std::vector<int>{before} : none,
                               OnKeyboard(after) ? std::vector<int>{after} : none);
}

SpellingLean LeanOfNeighbourChords(int pitch, const std::vector<int>& before, const std::vector<int>& after) {
  // +1 when the chord holds the semitone above and not the one below, -1
  // the other way round, else 0.
  auto side = [pitch](const std::vector<int>& chord) {
    const bool above = std::find(chord.begin(), chord.end(), pitch + 1) != chord.end();
    const bool below = std::find(chord.begin(), chord.end(), pitch - 1) != chord.end();
    return above == below ? 0 : above ? 1 : -1;
  };
  return LeanOfSides(side(before), side(after));
}

SpellingLean LeanOfSides(int before, int after) {
  if (after != 0) return after > 0 ? SpellingLean::Up : SpellingLean::Down;
  if (before != 0) return before > 0 ? SpellingLean::FromAbove : SpellingLean::FromBelow;
  return SpellingLean::None;
}

SpelledPitch SpellPitch(int keySharps, int pitch, SpellingLean lean, bool minor) {
  const int sharps = ClampSharps(keySharps);
  const int pitchClass = Modulo(pitch, 12);
  if (const int letter = ScaleLetterOf(sharps, pitchClass); letter >= 0) {
    // A note of the scale keeps its letter, unless its spelling in the
    // music's key is on the letter below or above, with one sign.
    if (lean == SpellingLean::Raised || lean == SpellingLean::Lowered) {
      const int other = Modulo(letter + (lean == SpellingLean::Raised ? -1 : 1), 7);
      const int alteration = Modulo(pitchClass - kPlainSemitones[static_cast<std::size_t>(other)] + 6, 12) - 6;
      if (alteration == 1 || alteration == -1) return OnLetter(pitch, other, alteration);
    }
    return OnLetter(pitch, letter, KeyAlterationOfLetter(sharps, letter));
  }
  // Outside the scale of a major key a pitch lies a semitone above one
  // scale note and below the next.
  const int below = ScaleLetterOf(sharps, Modulo(pitchClass - 1, 12));
  const int above = ScaleLetterOf(sharps, Modulo(pitchClass + 1, 12));
  const SpelledPitch raised = OnLetter(pitch, below, KeyAlterationOfLetter(sharps, below) + 1);
  const SpelledPitch lowered = OnLetter(pitch, above, KeyAlterationOfLetter(sharps, above) - 1);
  if (raised.alteration > 1) return lowered;
  if (lowered.alteration < -1) return raised;
  if (lean == SpellingLean::Raised) return raised;
  if (lean == SpellingLean::Lowered) return lowered;
  // Degrees above the major tonic: 6 and 8 are the relative minor's raised
  // sixth and seventh.
  const int tonic = kTonicOfSharps[static_cast<std::size_t>(sharps + 7)];
  const int degree = Modulo(pitchClass - tonic, 12);
  constexpr int kRaisedFourth = 6;
  const bool raisedOfMinor = degree == kRaisedFourth || degree == 8;
  if (minor && raisedOfMinor) return raised;
  if (degree == kRaisedFourth) return raised;
  if (raised.alteration == 0) return raised;
  // A note that goes up a semitone to the key's note of the letter above
  // is written on the letter below (E-sharp F-sharp in A major): on the
  // letter above it would take a natural, and the note after it a sign
  // again on the same step.
  if (lean == SpellingLean::Up) return raised;
  if (lowered.alteration == 0) return lowered;
  if (lean == SpellingLean::Down) return lowered;
  // A note a whole step from the key's note it goes to stands on the
  // letter next to that note's (D-flat E-flat, C-sharp B).
  if (lean == SpellingLean::StepUp) return lowered;
  if (lean == SpellingLean::StepDown) return raised;
  // A minor key raises its third and fourth too (the major tonic chord,
  // the dominant's leading note); it lowers only its second.
  if (minor) return Modulo(pitchClass - tonic - 9, 12) == 1 ? lowered : raised;
  if (raisedOfMinor) return raised;
  if (lean == SpellingLean::FromBelow) return raised;
  if (lean == SpellingLean::FromAbove) return lowered;
  if (sharps > 0) return raised;
  if (sharps < 0) return lowered;
  // C major: C-sharp, E-flat and B-flat besides F-sharp and G-sharp.
  return degree == 1 ? raised : lowered;
}

NumberedSpelling SpellNumbered(int keySharps, int pitch, SpellingLean lean, bool minor) {
  const int sharps = ClampSharps(keySharps);
  const int tonicLetter = ScaleLetterOf(sharps, kTonicOfSharps[static_cast<std::size_t>(sharps + 7)]);
  SpelledPitch spelled = SpellPitch(sharps, pitch, lean, minor);
  int letter = Modulo(spelled.step, 7);
  int sign = spelled.alteration - KeyAlterationOfLetter(sharps, letter);
  // A degree takes one sign at most: a note of the scale spelled on a
  // letter the key alters the other way keeps its own degree.
  if (sign > 1 || sign < -1) {
    spelled = SpellPitch(sharps, pitch, SpellingLean::None, minor);
    letter = Modulo(spelled.step, 7);
    sign = spelled.alteration - KeyAlterationOfLetter(sharps, letter);
  }
  return {Modulo(letter - tonicLetter, 7), sign, pitch - sign};
}

}  // namespace lor
