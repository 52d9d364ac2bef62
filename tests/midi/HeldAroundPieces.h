// Seeded pieces of two tones held while the one between them moves on in
// eighths, black keys among them, so far above or below the staff that
// the staff writes them under an octave line: in a track alone, beside
// the other hand's quarters in the same track, or beside a track of its
// own (tests/midi/GeneratedPieces.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/midi/GeneratedPieces.h"

namespace lor::test {

namespace piece_shapes {

// Two tones struck together on an eighth of the bar's second half and
// held two or three beats, mostly over the bar line, the inner one moving
// on in eighths between them, on any key.
inline void HeldAroundEighthsOnAnyKey(ShapeWriter& w) {
  const int q = w.Quarter();
  const std::int64_t at = w.Pick(3, 7) * q / 2, hold = w.Pick(2, 3) * q;
  w.Fill(0, at);
  w.Note(at, hold, w.Base() - w.Pick(3, 7));
  w.Note(at, hold, w.Base() + 12 + w.Pick(0, 4));
  for (std::int64_t t = at; t < at + hold; t += q / 2) w.Note(t, q / 2, w.Base() + 2 + w.Pick(0, 7));
  w.Fill(at + hold, 2 * w.Bar());
}

}  // namespace piece_shapes

// A piece of two stretches of the shape from `seed`, in a register above
// the treble staff or below the bass staff, in a key of up to two sharps
// or flats.
inline GeneratedPiece GenerateHeldAroundBeyondTheStaff(unsigned seed) {
  std::mt19937 rng(seed);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  GeneratedPiece piece;
  piece.ticksPerQuarter = seed % 3 == 0 ? 384 : 480;
  const int tpq = piece.ticksPerQuarter, bar = 4 * tpq, stretch = 2 * bar;
  const bool above = pick(0, 1) == 0;
  const int base = above ? pick(84, 94) : pick(26, 34), otherBase = above ? 45 : 67;
  const int other = pick(0, 2);  // the other hand: none, in the same track, in a track of its own
  const int keySharps = std::vector<int>{0, 0, 1, 2, -1, -2}[static_cast<std::size_t>(pick(0, 5))];
  constexpr int kStretches = 2;
  for (int s = 0; s < kStretches; ++s) {
    ShapeWriter w(rng, tpq, piece.notes, 0, base, s * stretch);
    piece_shapes::HeldAroundEighthsOnAnyKey(w);
    if (other > 0) ShapeWriter(rng, tpq, piece.notes, other == 1 ? 0 : 1, otherBase, s * stretch).Fill(0, stretch);
  }
  piece.notes.push_back({0, base, kStretches * stretch, bar, -1, false});
  if (other > 0) piece.notes.push_back({other == 1 ? 0 : 1, otherBase, kStretches * stretch, bar, -1, false});
  piece.shapes = std::string(above ? "above" : "below") + " the staff, register " + std::to_string(base) +
                 (other == 0 ? ", alone" : other == 1 ? ", the other hand in its track" : ", the other hand's track") +
                 ", key " + std::to_string(keySharps);
  piece.bytes = PieceFile(piece.notes, other == 2 ? 2 : 1, tpq, {{0, 4, 2}}, keySharps);
  return piece;
}

}  // namespace lor::test
