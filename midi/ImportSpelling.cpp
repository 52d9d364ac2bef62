#include "midi/ImportSpelling.h"

#include <array>
#include <bit>
#include <cstdint>

#include "core/ScanSteps.h"

namespace lor {

namespace {

// How many chords of the same key the search passes over before it gives up.
constexpr int kChordsLookedAt = 16;

// The keys of a chord, a bit a key.
class KeySet {
 public:
  void Set(int key) { words_[key >> 6] |= std::uint64_t{1} << (key & 63); }
  bool Test(int key) const { return key >= 0 && key < 128 && (words_[key >> 6] >> (key & 63) & 1) != 0; }
  void Clear() { words_ = {}; }
  template <typename Visit>
  void ForEach(Visit visit) const {
    for (int w = 0; w < 2; ++w)
      for (std::uint64_t bits = words_[static_cast<std::size_t>(w)]; bits != 0; bits &= bits - 1)
        visit(64 * w + std::countr_zero(bits));
  }

 private:
  std::array<std::uint64_t, 2> words_{};
};

// The chords of a track in order: the keys of each, and its first node (its
// earliest chord tone) and its note with a length.
struct TrackChords {
  std::vector<KeySet> keys;
  std::vector<MidiEventNode*> first, main;
};

bool IsChordTone(const MidiEventNode* node) { return node->Kind == kMidiNote && node->Ticks == 0; }

TrackChords ChordsOf(MidiEventRing& track) {
  TrackChords chords;
  KeySet keys;
  MidiEventNode* first = nullptr;
  for (MidiEventNode* node = track.Head().Next; !node->IsHead(); node = node->Next) {
    ++ScanSteps;
    if (node->Kind != kMidiNote) {
      // Chord tones with no note after them belong to no chord.
      keys.Clear();
      first = nullptr;
      continue;
    }
    if (first == nullptr) first = node;
    keys.Set(node->Key & 0x7F);
    if (IsChordTone(node)) continue;
    chords.keys.push_back(keys);
    chords.first.push_back(first);
    chords.main.push_back(node);
    keys.Clear();
    first = nullptr;
  }
  return chords;
}

// +1 when the chord holds the semitone above the key and not the one below,
// -1 the other way round, else 0.
int SideOf(const KeySet& chord, int key) {
  const bool above = chord.Test(key + 1), below = chord.Test(key - 1);
  return above == below ? 0 : above ? 1 : -1;
}

// The side of the key in the nearest chord from `chord` on, `step` at a
// time, that does not hold the key itself; 0 when there is none within
// reach.
int NeighbourSide(const TrackChords& chords, std::ptrdiff_t chord, std::ptrdiff_t step, int key) {
  const std::ptrdiff_t count = static_cast<std::ptrdiff_t>(chords.keys.size());
  for (int looked = 0; looked < kChordsLookedAt; ++looked) {
    chord += step;
    if (chord < 0 || chord >= count) return 0;
    ++ScanSteps;
    const KeySet& keys = chords.keys[static_cast<std::size_t>(chord)];
    if (!keys.Test(key)) return SideOf(keys, key);
  }
  return 0;
}

void LeanTrack(MidiEventRing& track) {
  const TrackChords chords = ChordsOf(track);
  std::array<SpellingLean, 128> lean{};
  for (std::size_t c = 0; c < chords.keys.size(); ++c) {
    const std::ptrdiff_t at = static_cast<std::ptrdiff_t>(c);
    chords.keys[c].ForEach([&](int key) {
      lean[static_cast<std::size_t>(key)] = LeanOfSides(NeighbourSide(chords, at, -1, key), NeighbourSide(chords, at, 1, key));
    });
    for (MidiEventNode* node = chords.first[c];; node = node->Next) {
      ++ScanSteps;
      node->Lean = lean[node->Key & 0x7Fu];
      if (node == chords.main[c]) break;
    }
  }
}

}  // namespace

void LeanImportedNotes(std::vector<ImportTrack>& tracks) {
  for (ImportTrack& t : tracks) LeanTrack(t.Events);
}

}  // namespace lor
