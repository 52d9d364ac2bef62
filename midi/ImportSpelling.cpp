#include "midi/ImportSpelling.h"

#include <algorithm>
#include <vector>

namespace lor {

namespace {

// How many chords of the same key the search passes over before it gives up.
constexpr int kChordsLookedAt = 16;

bool IsChordTone(const MidiEventNode* node) { return !node->IsHead() && node->Kind == kMidiNote && node->Ticks == 0; }

// The first node of the chord that ends with `main`: its earliest chord tone.
const MidiEventNode* ChordStart(const MidiEventNode* main) {
  while (IsChordTone(main->Prev)) main = main->Prev;
  return main;
}

void KeysOfChord(const MidiEventNode* main, std::vector<int>& keys) {
  keys.clear();
  for (const MidiEventNode* node = ChordStart(main); node != main; node = node->Next) keys.push_back(node->Key);
  keys.push_back(main->Key);
}

bool Holds(const std::vector<int>& keys, int key) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

bool IsChordEnd(const MidiEventNode* node) { return node->Kind == kMidiNote && node->Ticks != 0; }

}  // namespace

SpellingLean ImportedLean(const MidiEventNode& main, int key) {
  std::vector<int> before, after;
  int looked = 0;
  for (const MidiEventNode* node = main.Next; !node->IsHead() && looked < kChordsLookedAt; node = node->Next) {
    if (!IsChordEnd(node)) continue;
    ++looked;
    KeysOfChord(node, after);
    if (!Holds(after, key)) break;
    after.clear();
  }
  looked = 0;
  for (const MidiEventNode* node = ChordStart(&main)->Prev; !node->IsHead() && looked < kChordsLookedAt;
       node = node->Prev) {
    if (!IsChordEnd(node)) continue;
    ++looked;
    KeysOfChord(node, before);
    if (!Holds(before, key)) break;
    before.clear();
    node = ChordStart(node);
  }
  return LeanOfNeighbourChords(key, before, after);
}

}  // namespace lor
