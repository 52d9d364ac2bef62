// Seeded pieces of one hand whose passages lie now high above the treble
// staff, now low under the bass staff, holding a chord over every bar
// line: whichever staff the hand takes, the systems of the passages on its
// other side take the other clef, and whichever bar line ends a system, a
// chord is tied over it, so that ties go from one clef into the other
// (tests/midi/GeneratedPieces.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/midi/GeneratedPieces.h"

namespace lor::test {

// A piece from `seed`: passages of two to five bars, high or low by turns,
// every bar a note or two after the tail of the chord held into it, and a
// chord of three notes struck on the third beat or after it and held into
// the next bar. A chord stands around middle C, where both staves read it,
// in its bar's register, or an octave and more beyond the staff of the
// other register, which writes it under an octave line.
inline GeneratedPiece GenerateChordsTiedIntoAnotherClef(unsigned seed) {
  std::mt19937 rng(seed);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  GeneratedPiece piece;
  piece.ticksPerQuarter = seed % 3 == 0 ? 384 : 480;
  const int q = piece.ticksPerQuarter, bar = 4 * q;
  bool high = pick(0, 1) == 0;
  const int keySharps = std::vector<int>{0, 0, 1, 2, -1, -3}[static_cast<std::size_t>(pick(0, 5))];
  constexpr int kBars = 24;
  std::int64_t chordEnd = q;
  piece.notes.push_back({0, high ? 84 : 33, 0, q, -1, false});
  for (int b = 0, left = pick(2, 5); b < kBars; ++b, --left) {
    if (left == 0) {
      high = !high;
      left = pick(2, 5);
    }
    ShapeWriter w(rng, q, piece.notes, 0, high ? 84 : 29, static_cast<std::int64_t>(b) * bar);
    const std::int64_t from = static_cast<std::int64_t>(b) * bar;
    const int kind = pick(0, 2);
    const int root = kind == 0   ? ShapeWriter::White(57 + pick(0, 5))
                     : kind == 1 ? ShapeWriter::White((high ? 45 : 72) + pick(0, 4))
                                 : w.Key(3);
    // The bar's notes around its chord: one melody, the chords' notes
    // its own.
    w.Note(chordEnd - from, q, ShapeWriter::White(root + pick(0, 7)));
    const std::int64_t struck = pick(0, 2) == 0 ? 5 * q / 2 : 2 * q;
    const std::int64_t held = bar - struck + pick(1, 2) * q / 2 * (b + 1 < kBars ? 1 : 0);
    // A chord and its inversions: their outer notes a fifth or a sixth
    // apart, a sixth being the slots an octave line and the clefs' twelve
    // slots move a note by together.
    static const std::vector<std::vector<int>> kChords = {{0, 4, 7}, {0, 3, 8}, {0, 5, 9}};
    for (const int step : kChords[static_cast<std::size_t>(pick(0, 2))])
      w.Note(struck, held, ShapeWriter::White(root + step));
    if (chordEnd - from + q < struck)
      w.Note(chordEnd - from + q, struck - (chordEnd - from + q), ShapeWriter::White(root + pick(0, 7)));
    chordEnd = from + struck + held;
  }
  piece.shapes = "key " + std::to_string(keySharps);
  piece.bytes = PieceFile(piece.notes, 1, q, {{0, 4, 2}}, keySharps);
  return piece;
}

}  // namespace lor::test
