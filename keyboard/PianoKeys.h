// The 51 keys of the electronic keyboard window: 29 white keys G2..G6
// (keys 0..28, left to right), then 22 black keys F#2..G#6 (29..50).
#pragma once

#include <array>

namespace lor {

inline constexpr int kPianoKeyCount = 51;
inline constexpr int kWhiteKeyCount = 29;

// Each key's offset: key i plays 2i - offset + 43.
inline constexpr std::array<int, kPianoKeyCount> kPianoKeyOffsets = {
    0,  0,  0,  1,  1,  1,  2,  2,  2,  2,  3,  3,  3,  4,  4,  4,  4,  5,  5,  5,  6,  6,  6,  6,  7,  7,
    7,  8,  8,  59, 59, 59, 58, 58, 57, 57, 57, 56, 56, 55, 55, 55, 54, 54, 53, 53, 53, 52, 52, 51, 51};

// MIDI note of key i, before octave and transposition.
constexpr int NoteOfPianoKey(int i) { return 2 * i - kPianoKeyOffsets[static_cast<std::size_t>(i)] + 43; }

constexpr bool IsWhitePianoKey(int i) { return i < kWhiteKeyCount; }

}  // namespace lor
