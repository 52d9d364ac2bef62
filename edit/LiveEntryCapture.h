// Chord capture shared by both live-entry variants.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "marks/PitchSpelling.h"

namespace lor {

struct ChordCapture {
  std::uint32_t startMs = 0;        // time of the open chord's first key; 0 none
  std::array<int, 11> keys{};       // 1..10: keys in order of arrival
  int toneCount = 0;
  int heldCount = 0;
  bool stepOpen = false;            // the open chord's undo step
  std::vector<int> previousKeys;    // the chord entered before, for the spelling of this one

  void Clear() {
    startMs = 0;
    keys.fill(0);
    toneCount = 0;
    heldCount = 0;
    previousKeys.clear();
  }
};

// What a variant does with captured tones: first..last, provisional (a
// quarter, the cursor stays) or final with the held time.
struct ChordWriter {
  void (*provisional)(int first, int last);
  void (*final)(int first, int last, double heldMs);
  void (*afterRelease)();
};

void CaptureKey(ChordCapture& capture, const ChordWriter& writer, std::uint32_t timeMs, int key, int direction);
// Which way the chord entered before leads a key of this chord: a key a
// semitone from one of its tones is spelled going on in that direction.
SpellingLean LeanAfterPreviousChord(const ChordCapture& capture, int key);
// Opens the chord's undo step on its first write.
void OpenChordStep(ChordCapture& capture);
// Row of the entry cursor, after the bar-line skip, the growth of the score
// and the scroll; nothing when the cursor row cannot be reached.
bool EntryCursorCell(int barSkip, int& column, int& row);

}  // namespace lor
