/*
 * Works out which keys belong to the imported key's major scale and how a MIDI key becomes a
 * degree, a sign and an octave mark. BuildScaleTable fills the shared ScaleTable, which
 * OffScaleMark and DegreeBitForKey read, so it must run again whenever the key changes. Spelling
 * and octave marks do not use the table: they work from the key index and the key's number.
 */
#include "lornum/midi/ImportScale.h"

#include <array>
#include <cmath>
#include <optional>

#include "core/Helpers.h"
#include "core/ScoreCell.h"
#include "midi/ImportVoices.h"
#include "midi/MidiImportState.h"

namespace lor::lornum {

namespace {

// Has to differ from the seven degree bits, 1 to 64, that share the table with it.
constexpr std::uint8_t kNoDegree = 128;
constexpr int kKeyOfC = 2;

}  // namespace

void BuildScaleTable(int keyIndex) {
  static constexpr int kSteps[] = {0, 2, 4, 5, 7, 9, 11};
  ScaleTable.fill(kNoDegree);
  // Every octave of the scale that lies on the keyboard, from the do below key 12.
  for (int doKey = keyIndex - 2 - 12; doKey < 128; doKey += 12) {
    for (int degree = 0; degree < 7; ++degree) {
      const int key = doKey + kSteps[degree];
      // The outer octaves overhang the keyboard. For key index 11 the first do is -3, which is
      // dropped, but its octave still supplies keys 1, 2, 4, 6 and 8.
      if (key >= 0 && key < 128) ScaleTable[static_cast<std::size_t>(key)] = static_cast<std::uint8_t>(1 << degree);
    }
  }
}

int OffScaleMark(int key) {
  if (key <= 0 || key > 127) return 0;
  return ScaleTable[static_cast<std::size_t>(key)] == kNoDegree ? 2 : 0;
}

// Each trial overwrites ScaleTable and the last one leaves the scale of index 0 in it, so the
// caller must build the chosen key's scale afterwards.
int GuessKeyFromNotes() {
  if (MidiImport.Tracks.empty()) return 0;
  const MidiEventRing& track = MidiImport.Tracks.front().Events;
  int best = 0;
  long bestScore = -1;
  long scoreOfC = -1;
  for (int candidate = 11; candidate >= 0; --candidate) {
    BuildScaleTable(candidate);
    long score = 0;
    for (const MidiEventNode* c = track.Head().Next; !c->IsHead(); c = c->Next) score += OffScaleMark(c->Key);
    // Lower is better: each off-scale key adds 2. The strict comparison lets the first candidate
    // tried, the highest index, keep a tie.
    if (bestScore < 0 || score < bestScore) {
      bestScore = score;
      best = candidate;
    }
    if (candidate == kKeyOfC) scoreOfC = score;
  }
  if (MidiImport.Info.KeyOfCStated && scoreOfC == bestScore) return kKeyOfC;
  return best;
}

NumberedSpelling SpellImportedTone(int key, SpellingLean lean) {
  const int sharps = KeySharpsFromTonic(MidiImport.CurrentKeyIndex).value_or(0);
  const bool minor = ImportedKeyIsMinor(sharps);
  // Keys outside the table's 128 places are spelled directly, since they cannot index it.
  if (key < 0 || key > 127) return SpellNumbered(sharps, key, lean, minor);
  // A piece spells the same few keys over and over in one key and mode:
  // each key and lean is spelled once while they stay.
  struct Spellings {
    int sharps = 0;
    bool minor = false;
    std::array<std::array<std::optional<NumberedSpelling>, 128>, kSpellingLeans> byLean;
  };
  static Spellings known;
  // Spellings hold for one key signature and mode only; without this reset a second import could
  // show the first one's signs.
  if (known.sharps != sharps || known.minor != minor) {
    known.sharps = sharps;
    known.minor = minor;
    for (auto& keys : known.byLean) keys.fill(std::nullopt);
  }
  std::optional<NumberedSpelling>& spelled = known.byLean[static_cast<std::size_t>(lean)][static_cast<std::size_t>(key)];
  if (!spelled) spelled = SpellNumbered(sharps, key, lean, minor);
  return *spelled;
}

std::uint8_t DegreeBitForKey(int key) {
  if (key < 0 || key > 127) return kNoDegree;
  const std::uint8_t own = ScaleTable[static_cast<std::size_t>(key)];
  // In a major scale the key above an off-scale key is always a degree: in C, 61 takes the bit of
  // 62, re. Keys 0 and 127 keep their own entry, even when it is no degree.
  if (own != kNoDegree || key == 0 || key == 127) return own;
  return ScaleTable[static_cast<std::size_t>(key + 1)];
}

namespace {

// The octave of a key from that of the do at 60 + KeyIndex - 2.
int OctaveOfKey(int key, int keyIndex) { return static_cast<int>(std::floor((key - 60 - (keyIndex - 2)) / 12.0)); }

constexpr int kOctavesTheDotsShow = 3;

}  // namespace

std::int16_t OctaveMarkForKey(int key, int keyIndex) {
  // The octave is rounded down, not toward zero: in C, key 59 is octave -1 and gets 61, while 60
  // to 71 get no mark.
  switch (OctaveOfKey(key, keyIndex)) {
    case 1: return 60;
    case 2: return 59;
    case 3: return 58;
    case -1: return 61;
    case -2: return 62;
    case -3: return 63;
    default: return 0;
  }
}

}  // namespace lor::lornum

namespace lor::lornum {

NumberedOctave NumberedOctaveOfKey(int key, int keyIndex) {
  const int octave = OctaveOfKey(key, keyIndex);
  // In C, key 23 is four octaves down, so it borrows the mark of key 35, 63, and the second code
  // makes up the octave.
  if (octave < -kOctavesTheDotsShow) return {OctaveMarkForKey(key + 12, keyIndex), kCodeOctaveUpMark};
  if (octave > kOctavesTheDotsShow) return {OctaveMarkForKey(key - 12, keyIndex), kCodeOctaveDownMark};
  return {OctaveMarkForKey(key, keyIndex), 0};
}

}  // namespace lor::lornum
