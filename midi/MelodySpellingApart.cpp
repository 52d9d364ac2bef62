#include "midi/MelodySpellingApart.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "core/ScanSteps.h"
#include "marks/PitchSpelling.h"

namespace lor {

namespace {

// A key held in a melody from its stroke to its end, a note tied over as
// one: the nodes that write it, and the letter and octave it is spelled on.
struct HeldKey {
  std::int64_t start = 0, end = 0;
  int key = 0;
  int step = 0;
  std::size_t track = 0;
  std::vector<MidiEventNode*> nodes;
};

class Speller {
 public:
  Speller(int keySharps, bool minor) : sharps_(keySharps), minor_(minor) {}
  int Step(int key, SpellingLean lean) const { return SpellPitch(sharps_, key, lean, minor_).step; }

 private:
  int sharps_;
  bool minor_;
};

// The keys of a track's chords, each chord's keys held together to the end
// of the last part of a note tied over that it begins.
void CollectHeldKeys(MidiEventRing& ring, std::size_t track, const Speller& speller, std::vector<HeldKey>& held) {
  std::int64_t tick = ring.Head().Ticks;
  std::vector<MidiEventNode*> chord;
  std::vector<std::size_t> open;  // the keys of the tied note being held, in `held`
  for (MidiEventNode* node = ring.Head().Next; !node->IsHead(); node = node->Next) {
    ++ScanSteps;
    if (node->Kind != kMidiNote) {
      chord.clear();
      open.clear();
      tick += node->Ticks;
      continue;
    }
    chord.push_back(node);
    if (node->Ticks == 0) continue;
    const std::int64_t end = tick + node->Ticks;
    const bool goesOn = node->TiePart == kTieMiddle || node->TiePart == kTieLast;
    if (goesOn && !open.empty()) {
      for (const std::size_t h : open) {
        held[h].end = end;
        for (MidiEventNode* n : chord)
          if ((n->Key & 0x7F) == held[h].key) held[h].nodes.push_back(n);
      }
    } else {
      open.clear();
      for (MidiEventNode* n : chord) {
        const auto same =
            std::find_if(open.begin(), open.end(), [&](std::size_t h) { return held[h].key == (n->Key & 0x7F); });
        if (same != open.end()) {
          held[*same].nodes.push_back(n);
          continue;
        }
        open.push_back(held.size());
        const int key = n->Key & 0x7F;
        held.push_back({tick, end, key, speller.Step(key, n->Lean), track, {n}});
      }
    }
    if (node->TiePart != kTieFirst && node->TiePart != kTieMiddle) open.clear();
    chord.clear();
    tick = end;
  }
}

class MelodiesOfAStaff {
 public:
  MelodiesOfAStaff(std::vector<HeldKey> held, const Speller& speller) : held_(std::move(held)), speller_(speller) {
    std::sort(held_.begin(), held_.end(), [](const HeldKey& a, const HeldKey& b) { return a.start < b.start; });
    for (const HeldKey& h : held_) longest_ = std::max(longest_, h.end - h.start);
  }

  void SpellApart() {
    for (std::size_t i = 0; i < held_.size(); ++i)
      for (std::size_t j = First(held_[i].start); j < i; ++j)
        if (Against(held_[i], held_[j]) && held_[i].step == held_[j].step && !Respell(held_[i])) Respell(held_[j]);
  }

 private:
  // The first held key that may still sound at `tick`.
  std::size_t First(std::int64_t tick) const {
    return static_cast<std::size_t>(std::lower_bound(held_.begin(), held_.end(), tick - longest_,
                                                     [](const HeldKey& h, std::int64_t t) { return h.start < t; }) -
                                    held_.begin());
  }

  // Two keys of other keys that sound together: of the two melodies, or
  // struck together in one chord.
  static bool Against(const HeldKey& a, const HeldKey& b) {
    return (a.track != b.track || a.start == b.start) && a.key != b.key && a.start < b.end && b.start < a.end;
  }

  bool Clashes(const HeldKey& h, int step) const {
    for (std::size_t j = First(h.start); j < held_.size() && held_[j].start < h.end; ++j)
      if (Against(h, held_[j]) && held_[j].step == step) return true;
    return false;
  }

  // Spells the key on its other letter where that stands clear of the
  // other melody; false where it does not.
  bool Respell(HeldKey& h) const {
    for (const SpellingLean lean : {SpellingLean::Raised, SpellingLean::Lowered}) {
      const int step = speller_.Step(h.key, lean);
      if (step == h.step || Clashes(h, step)) continue;
      h.step = step;
      for (MidiEventNode* n : h.nodes) n->Lean = lean;
      return true;
    }
    return false;
  }

  std::vector<HeldKey> held_;
  const Speller& speller_;
  std::int64_t longest_ = 0;
};

}  // namespace

void SpellMelodiesApart(std::vector<ImportTrack>& tracks, int keySharps, bool minor, bool chordsToo) {
  const Speller speller(keySharps, minor);
  std::map<int, std::vector<HeldKey>> staves;
  for (std::size_t t = 0; t < tracks.size(); ++t)
    if ((tracks[t].Melody != 0 || chordsToo) && !tracks[t].Percussion)
      CollectHeldKeys(tracks[t].Events, t, speller, staves[tracks[t].Voice]);
  for (auto& [voice, held] : staves) MelodiesOfAStaff(std::move(held), speller).SpellApart();
}

}  // namespace lor
