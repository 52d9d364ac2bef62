// MIDI import: the key the music is in, bar by bar. The import writes one
// key signature for the whole piece; a passage that plainly moves to
// another key (B minor in a piece whose signature is D minor's) is spelled
// in that key's letters, so that its leading note stays sharp (A-sharp,
// not B-flat) and a pitch keeps one letter in its bar.
#pragma once

#include <array>
#include <vector>

namespace lor {

// A key: its signature's sharps (flats negative, -7..7), and whether the
// music is in the minor key of that signature.
struct MusicKey {
  int sharps = 0;
  bool minor = false;
  bool operator==(const MusicKey&) const = default;
};

// How long each pitch class (0 C .. 11 B) sounds in one bar, in any unit.
using BarPitchClasses = std::array<double, 12>;

// The key of each bar. A bar's notes outside a key's scale (a minor key's
// raised sixth and seventh belong to it) cost their share of the bar, and
// in a key other than `kept`, the signature's, notes that stand out where
// the key's tonic, fifth and third would not cost more; changing key
// costs more than a few bars of such notes, moving to a key's relative
// (the other mode of its signature) less than one. So the music stays in `kept`
// wherever its notes fit that key's scale, and through chromatic notes and
// short turns, and moves only for a passage that plainly lies in another
// key; among keys that fit alike, the one nearest `kept`.
std::vector<MusicKey> KeysOfBars(const std::vector<BarPitchClasses>& bars, MusicKey kept);

}  // namespace lor
