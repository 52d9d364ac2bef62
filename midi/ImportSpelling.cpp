#include "midi/ImportSpelling.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <utility>

#include "core/ScanSteps.h"
#include "midi/ImportVoices.h"
#include "midi/MidiImportState.h"
#include "midi/MelodySpellingApart.h"
#include "midi/MusicKeys.h"

namespace lor {

namespace {

// How many chords of the same key the search passes over before it gives up.
constexpr int kChordsLookedAt = 16;
// A step of more than this many semitones is a leap.
constexpr int kLargestStep = 2;

// The chords of a track in order: the keys of each, lowest first and each
// once; its first node (its earliest chord tone) and its note with a
// length; the bar it stands in.
struct TrackChords {
  std::vector<std::uint8_t> keys;
  std::vector<std::size_t> from;  // chord c's keys are keys[from[c]] .. keys[from[c + 1] - 1]
  std::vector<MidiEventNode*> first, main;
  std::vector<int> bar;

  std::size_t Count() const { return main.size(); }
  const std::uint8_t* Begin(std::size_t c) const { return keys.data() + from[c]; }
  const std::uint8_t* End(std::size_t c) const { return keys.data() + from[c + 1]; }
};

bool IsChordTone(const MidiEventNode* node) { return node->Kind == kMidiNote && node->Ticks == 0; }

TrackChords ChordsOf(MidiEventRing& track) {
  TrackChords chords;
  MidiEventNode* first = nullptr;
  int bar = 0;
  chords.from.push_back(0);
  for (MidiEventNode* node = track.Head().Next; !node->IsHead(); node = node->Next) {
    ++ScanSteps;
    if (node->Kind != kMidiNote) {
      // Chord tones with no note after them belong to no chord.
      if (first != nullptr) chords.keys.resize(chords.from.back());
      first = nullptr;
      bar += node->BarAfter;
      continue;
    }
    if (first == nullptr) first = node;
    chords.keys.push_back(static_cast<std::uint8_t>(node->Key & 0x7Fu));
    if (IsChordTone(node)) continue;
    const auto begin = chords.keys.begin() + static_cast<std::ptrdiff_t>(chords.from.back());
    if (chords.keys.end() - begin > 1) {
      std::sort(begin, chords.keys.end());
      chords.keys.erase(std::unique(begin, chords.keys.end()), chords.keys.end());
    }
    chords.from.push_back(chords.keys.size());
    chords.first.push_back(first);
    chords.main.push_back(node);
    chords.bar.push_back(bar);
    first = nullptr;
    bar += node->BarAfter;
  }
  return chords;
}

// The key the note `key` of chord `c` moves to in chord `other`: for a
// single note the nearest key (none when two are equally near), for a
// note of a chord the one of the same place from the top or the bottom.
std::optional<int> LineNeighbour(const TrackChords& chords, std::size_t c, int key, std::size_t other) {
  const std::uint8_t* begin = chords.Begin(c);
  const std::ptrdiff_t n = chords.End(c) - begin;
  const std::uint8_t* to = chords.Begin(other);
  const std::ptrdiff_t m = chords.End(other) - to;
  if (n == 1 && m == 1) return *to;
  if (n == 1) {
    const std::uint8_t* above = std::lower_bound(to, to + m, key);
    const int up = above != to + m ? *above - key : 1000;
    const int down = above != to ? key - *(above - 1) : 1000;
    if (up == down) return std::nullopt;
    return up < down ? *above : *(above - 1);
  }
  const std::ptrdiff_t i = std::lower_bound(begin, begin + n, key) - begin;
  const std::ptrdiff_t j = i == n - 1 ? m - 1 : i == 0 ? 0 : (i * (m - 1) + (n - 1) / 2) / (n - 1);
  return to[j];
}

// The key the line of the note `key` of chord `c` reaches in chord `at`.
struct LineNote {
  int key;
  std::size_t at;
};

// Where the note `key` of chord `c` goes (step +1) or came from (-1): the
// key in the nearest chord that way that does not hold it again (a
// repeated or tied note is passed over); none within reach.
std::optional<LineNote> LineStep(const TrackChords& chords, std::size_t c, int key, std::ptrdiff_t step) {
  const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(chords.Count());
  std::ptrdiff_t other = static_cast<std::ptrdiff_t>(c);
  for (int looked = 0; looked < kChordsLookedAt; ++looked) {
    other += step;
    if (other < 0 || other >= count) return std::nullopt;
    ++ScanSteps;
    const std::optional<int> to = LineNeighbour(chords, c, key, static_cast<std::size_t>(other));
    if (!to) return std::nullopt;
    if (*to != key) return LineNote{*to, static_cast<std::size_t>(other)};
  }
  return std::nullopt;
}

// +1 when the line goes to (or comes from) the semitone above, -1 below.
int Side(std::optional<LineNote> neighbour, int key) {
  if (!neighbour) return 0;
  const int d = neighbour->key - key;
  return d == 1 ? 1 : d == -1 ? -1 : 0;
}

SpellingLean LeanOfNote(const TrackChords& chords, std::size_t c, int key, const std::array<bool, 12>& inScale) {
  const std::optional<LineNote> before = LineStep(chords, c, key, -1), after = LineStep(chords, c, key, 1);
  int from = Side(before, key);
  // A note approached by a semitone and left by a leap the same way is
  // not spelled for its approach alone.
  if (after && ((from < 0 && after->key - key > kLargestStep) || (from > 0 && key - after->key > kLargestStep))) from = 0;
  const int to = Side(after, key);
  if (to != 0 || !after) return LeanOfSides(from, to);
  // A line that goes on by a whole step to a note of the key takes the
  // letter next to it, unless it then turns to the note between the two:
  // C-sharp E-flat D circles the D.
  const int whole = after->key - key;
  if ((whole == 2 || whole == -2) && inScale[static_cast<std::size_t>(after->key % 12)]) {
    const std::optional<LineNote> then = LineStep(chords, after->at, after->key, 1);
    if (then && then->key == key + whole / 2) return whole > 0 ? SpellingLean::Up : SpellingLean::Down;
    return whole > 0 ? SpellingLean::StepUp : SpellingLean::StepDown;
  }
  return LeanOfSides(from, to);
}

// The pitch classes of the key's scale: those spelled one way only.
std::array<bool, 12> ScaleOf(int keySharps, bool minor) {
  std::array<bool, 12> inScale{};
  for (int pitchClass = 0; pitchClass < 12; ++pitchClass)
    inScale[static_cast<std::size_t>(pitchClass)] =
        SpellPitch(keySharps, pitchClass + 60, SpellingLean::Up, minor).step ==
        SpellPitch(keySharps, pitchClass + 60, SpellingLean::Down, minor).step;
  return inScale;
}

// Whether the note's own line decides its spelling: where it goes next.
bool LedByItsLine(SpellingLean lean) {
  return lean == SpellingLean::Up || lean == SpellingLean::Down || lean == SpellingLean::StepUp ||
         lean == SpellingLean::StepDown;
}

// Keeps one spelling of a pitch within its bar: a note takes the spelling
// the same pitch had earlier in the bar, unless both are led by their own
// lines and the line turned (A-flat G, then G-sharp A); a note whose line
// does not lead it never brings a second spelling into the bar.
class BarSpellings {
 public:
  BarSpellings(MusicKey key, const std::array<bool, 12>& inScale)
      : sharps_(key.sharps), minor_(key.minor), inScale_(inScale) {}

  SpellingLean Keep(int bar, int key, SpellingLean lean) {
    // A note of the scale has one spelling only.
    if (inScale_[static_cast<std::size_t>(key % 12)]) return lean;
    if (bar != bar_) {
      bar_ = bar;
      earlier_.fill(Earlier{});
    }
    Earlier& earlier = earlier_[static_cast<std::size_t>(key)];
    const int step = StepOf(key, lean);
    const bool led = LedByItsLine(lean);
    if (earlier.step == kNone || earlier.step == step || (led && earlier.led)) {
      earlier.led = led || (earlier.step == step && earlier.led);
      earlier.step = step;
      return lean;
    }
    return earlier.step == StepOf(key, SpellingLean::Raised) ? SpellingLean::Raised : SpellingLean::Lowered;
  }

 private:
  static constexpr int kNone = -1000;

  // The spelling a pitch has in the bar, and whether a note led by its own
  // line gave it.
  struct Earlier {
    int step = kNone;
    bool led = false;
  };

  // The step SpellPitch gives, worked out once for each key and lean.
  int StepOf(int key, SpellingLean lean) {
    int& step = steps_[static_cast<std::size_t>(lean)][static_cast<std::size_t>(key)];
    if (step == kNone) step = SpellPitch(sharps_, key, lean, minor_).step;
    return step;
  }

  int sharps_;
  bool minor_;
  std::array<bool, 12> inScale_;
  int bar_ = -1;
  std::array<Earlier, 128> earlier_{};
  std::array<std::array<int, 128>, kSpellingLeans> steps_ = [] {
    std::array<std::array<int, 128>, kSpellingLeans> steps{};
    for (auto& row : steps) row.fill(kNone);
    return steps;
  }();
};

// How long each pitch class sounds in each bar of the tracks.
std::vector<BarPitchClasses> PitchClassesOfBars(const std::vector<TrackChords>& tracks) {
  std::vector<BarPitchClasses> bars;
  for (const TrackChords& chords : tracks)
    for (std::size_t c = 0; c < chords.Count(); ++c) {
      const auto bar = static_cast<std::size_t>(chords.bar[c]);
      if (bar >= bars.size()) bars.resize(bar + 1, BarPitchClasses{});
      for (const std::uint8_t* k = chords.Begin(c); k != chords.End(c); ++k)
        bars[bar][*k % 12u] += static_cast<double>(chords.main[c]->Ticks);
    }
  return bars;
}

// The lean that writes `key` in the signature's key `kept` on the letter
// of the music's key `local`.
SpellingLean LeanInTheSignaturesKey(MusicKey kept, MusicKey local, int key) {
  const int step = SpellPitch(local.sharps, key, SpellingLean::None, local.minor).step;
  for (const SpellingLean way : {SpellingLean::None, SpellingLean::Raised, SpellingLean::Lowered})
    if (SpellPitch(kept.sharps, key, way, kept.minor).step == step) return way;
  return SpellingLean::None;
}

// A note that the music's key, where it is not the signature's, spells
// one way only is written on that key's letter (A-sharp in a passage in
// B minor under one flat); the others as the signature's key and the
// notes around them spell them.
void LeanTrack(const TrackChords& chords, MusicKey kept, const std::vector<MusicKey>& keysOfBars) {
  const std::array<bool, 12> keptScale = ScaleOf(kept.sharps, kept.minor);
  BarSpellings spellings(kept, keptScale);
  std::map<std::pair<int, bool>, std::array<bool, 12>> scales;
  std::array<SpellingLean, 128> lean{};
  for (std::size_t c = 0; c < chords.Count(); ++c) {
    const MusicKey key = keysOfBars[static_cast<std::size_t>(chords.bar[c])];
    const std::array<bool, 12>* music = nullptr;
    if (!(key == kept)) {
      const auto [at, made] = scales.try_emplace({key.sharps, key.minor});
      if (made) at->second = ScaleOf(key.sharps, key.minor);
      music = &at->second;
    }
    for (const std::uint8_t* k = chords.Begin(c); k != chords.End(c); ++k)
      lean[*k] = music != nullptr && (*music)[*k % 12u] ? LeanInTheSignaturesKey(kept, key, *k)
                                                        : spellings.Keep(chords.bar[c], *k, LeanOfNote(chords, c, *k, keptScale));
    for (MidiEventNode* node = chords.first[c];; node = node->Next) {
      ++ScanSteps;
      node->Lean = lean[node->Key & 0x7Fu];
      if (node == chords.main[c]) break;
    }
  }
}

}  // namespace

void LeanImportedNotes(std::vector<ImportTrack>& tracks, int keySharps) {
  std::vector<TrackChords> chords;
  for (ImportTrack& t : tracks) chords.push_back(ChordsOf(t.Events));
  const MusicKey kept{keySharps, ImportedKeyIsMinor(keySharps)};
  const std::vector<MusicKey> keysOfBars = KeysOfBars(PitchClassesOfBars(chords), kept);
  for (const TrackChords& c : chords) LeanTrack(c, kept, keysOfBars);
  SpellMelodiesApart(tracks, kept.sharps, kept.minor, !MidiImport.Timing.NumberedRows);
}

}  // namespace lor
