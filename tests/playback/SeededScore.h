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
  int triplet = 0;  // 1, 2, 3: its place in a triplet
  int octaveLine = 0;  // 1: an octave line up from its column to its bar's end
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
  std::vector<std::vector<std::vector<SeededNote>>> bars;  // bar, voice, notes
  std::vector<Boundary> boundaries;                        // before bar i; the last after the last bar
  std::vector<Ending> endings;
  std::vector<int> road;  // the bars in the order they sound
  bool Staff(int voice) const { return (staffVoices >> voice & 1u) != 0; }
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

// The key a step sounds in a voice: a numbered voice moves every degree by
// the key's tonic, a staff voice alters the letters its signature names.
inline int KeyOfStep(const SeededScore& s, int voice, int step, int octaveLine) {
  int key = NaturalKey(step) + 12 * octaveLine;
  if (!s.Staff(voice)) return key + s.keyIndex - 2;
  // Sharps F C G D A E B, flats the other way round: letter degrees 4 1 5 2 6 3 7.
  constexpr int kSharpOrder[] = {4, 1, 5, 2, 6, 3, 7};
  const int degree = DegreeOfStep(step);
  for (int i = 0; i < std::abs(s.sharps); ++i)
    if (kSharpOrder[s.sharps > 0 ? i : 6 - i] == degree) key += s.sharps > 0 ? 1 : -1;
  return key;
}

// Columns a note takes on a row: a numbered note its digit and the dashes
// of its value, and the dot cell; a staff note one, a dotted one two.
inline int NoteColumns(const SeededNote& n, bool staff) {
  if (staff) return n.dotted ? 2 : 1;
  return (n.value >= 4 ? 4 : n.value >= 2 ? 2 : 1) + (n.dotted ? 1 : 0);
}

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
// The notes the road sounds, a tie's notes as one, each bar lasting its
// metre.
RoadSound RoadSounds(const SeededScore& s);

}  // namespace lor::test
