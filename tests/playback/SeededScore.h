// The scores of the seeded test (SeededScores.h) as a musician reads them:
// each bar's notes by voice, the bar lines between the bars, the endings,
// and the road a musician takes through the bars; what the road sounds.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/playback/WrittenOnsets.h"

namespace lor::test {

// A note, chord or rest of a voice: its written value in quarters (before
// a dot or a triplet), its tones as diatonic steps from middle C, low to
// high (none: a rest).
struct SeededNote {
  double value = 1;
  std::vector<int> steps;
  bool dotted = false;
  bool tiedToNext = false;
  int triplet = 0;     // 1, 2, 3: its place in a triplet
  int octaveLine = 0;  // 1 up, -1 down: an octave line from its column to its bar's end
  // Grace notes before it, as steps: drawn small, not played, taking no
  // time of the bar.
  std::vector<int> graces;
  double Sounds() const { return value * (dotted ? 1.5 : 1.0) * (triplet != 0 ? 2.0 / 3 : 1.0); }
};

// The bar lines between two bars, as written one after another.
struct Boundary {
  std::vector<int> keys;  // toolbar keys of the bar-line tools
};

struct Ending {
  const char* label;
  int firstBar, lastBar;
  bool endMarkOnBar;  // on the bar line after its last bar, else on its last note
};

struct SeededScore {
  std::string what;
  int denominator = 4;
  std::vector<int> numerators;  // a bar's
  int changeAt = -1;            // the bar a metre change starts, -1 none
  int voices = 1;
  unsigned staffVoices = 0;
  int keyIndex = 2;  // numbered voices: tonic + 2 (2: 1=C)
  int sharps = 0;    // staff voices
  // A new key from a bar on, which starts a system: a key mark before its
  // first note on numbered rows, a new signature at the head of the staves.
  int keyChangeAt = -1;
  int newKeyIndex = 2, newSharps = 0;
  // The first bar short in every voice, played as a pickup; the bar that
  // ends its repeat is short by the rest, the two making a bar.
  bool pickup = false;
  // A numbered tone held over several notes is tied from its first note to
  // its last at once, else note by note as on a staff.
  bool numberedTiesAtOnce = false;
  std::vector<std::vector<std::vector<SeededNote>>> bars;  // bar, voice, notes
  std::vector<Boundary> boundaries;                        // before bar i; the last after the last bar
  std::vector<Ending> endings;
  std::vector<int> road;  // the bars in the order they sound
  bool Staff(int voice) const { return (staffVoices >> voice & 1u) != 0; }
  int KeyIndexAt(int bar) const { return keyChangeAt >= 0 && bar >= keyChangeAt ? newKeyIndex : keyIndex; }
  int SharpsAt(int bar) const { return keyChangeAt >= 0 && bar >= keyChangeAt ? newSharps : sharps; }
};

inline constexpr int kBar = 13, kRepeatStart = 61, kRepeatEnd = 62, kDalSegno = 63, kFine = 64, kDaCapo = 65, kSegno = 66;
inline constexpr int kEndAndStart = 79;

// The degree, and the octave of the dots, of a diatonic step from middle C.
inline int DegreeOfStep(int step) { return ((step % 7) + 7) % 7 + 1; }
inline int OctaveOfStep(int step) { return step >= 0 ? step / 7 : -((6 - step) / 7); }

inline int NaturalKey(int step) {
  constexpr int kSemitones[] = {0, 2, 4, 5, 7, 9, 11};
  return 60 + 12 * OctaveOfStep(step) + kSemitones[DegreeOfStep(step) - 1];
}

// The key a step sounds under an octave shift: a numbered voice moves every
// degree by the key's tonic (keyIndex), a staff voice alters the letters
// its signature (sharps) names.
inline int KeyInKey(bool staff, int keyIndex, int sharps, int step, int shift) {
  int key = NaturalKey(step) + 12 * shift;
  if (!staff) return key + keyIndex - 2;
  // Sharps F C G D A E B, flats the other way round: letter degrees 4 1 5 2 6 3 7.
  constexpr int kSharpOrder[] = {4, 1, 5, 2, 6, 3, 7};
  const int degree = DegreeOfStep(step);
  for (int i = 0; i < std::abs(sharps); ++i)
    if (kSharpOrder[sharps > 0 ? i : 6 - i] == degree) key += sharps > 0 ? 1 : -1;
  return key;
}

// The key a step of a voice sounds in a bar.
inline int KeyOfStep(const SeededScore& s, int bar, int voice, int step, int shift) {
  return KeyInKey(s.Staff(voice), s.KeyIndexAt(bar), s.SharpsAt(bar), step, shift);
}

// Columns a note takes on a row: a numbered note its digit and the dashes
// of its value, and the dot cell; a staff note one, a dotted one two, and
// one before it for each grace note.
inline int NoteColumns(const SeededNote& n, bool staff) {
  if (staff) return (n.dotted ? 2 : 1) + static_cast<int>(n.graces.size());
  return (n.value >= 4 ? 4 : n.value >= 2 ? 2 : 1) + (n.dotted ? 1 : 0);
}

// The quarters a voice's notes of a bar take.
double MusicOf(const std::vector<SeededNote>& notes);

// The quarters a bar lasts on the road: its metre, or more where a voice
// holds more; a pickup, and the bar that ends its repeat, what its
// longest voice holds.
double BarQuarters(const SeededScore& s, int bar);

// A score of the metre numerator/denominator made from `seed`: numbered
// voices (the lower one now and then on a staff) where `numberedVoices`,
// else staves.
SeededScore MakeSeededScore(std::uint32_t seed, int numerator, int denominator, bool numberedVoices);

// The score in short, for a failure's message.
std::string Describe(const SeededScore& s);

struct RoadSound {
  std::vector<Onset> notes;
  double end = 0;  // of the last note or rest
};
// The notes the road sounds, a tie's notes as one, each bar lasting as
// BarQuarters says.
RoadSound RoadSounds(const SeededScore& s);

}  // namespace lor::test
