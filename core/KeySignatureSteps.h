#pragma once
// Where a key signature's sharps and flats stand on the staff: what the
// page drawing and the key tables both read.
#include <array>

namespace lor {

// The staff steps of the sharps and of the flats of a key signature, in
// the order they are written.
inline constexpr std::array<int, 7> kKeySharpSteps{6, 3, 7, 4, 1, 5, 2};  // F C G D A E B
inline constexpr std::array<int, 7> kKeyFlatSteps{2, 5, 1, 4, 0, 3, -1};  // B E A D G C F

// How many slots the key signature of a clef stands below the treble
// clef's: 0 treble and percussion, 1 and 4 and 6 the C clefs, 2 bass.
inline int ClefKeyOffset(int clef) {
  switch (clef) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 4;
    case 5: return 6;
    default: return 0;
  }
}

}  // namespace lor
