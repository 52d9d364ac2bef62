// Seeded pieces for the rows of numbered systems: organ works of five to
// seven parts, each part a line of held notes and moving ones, in one
// track (a manual and pedal played as one) or in two (the manuals, and the
// pedal with the lowest parts), parts held under moving ones; and
// ensembles of two to four parts each of which rests for whole phrases,
// so that its row would hold nothing but rests in a system or more.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/midi/GeneratedPieces.h"

namespace lor::test {

namespace numbered_systems {

constexpr int kTicksPerQuarter = 480;

// One part's notes from `from` to `to`: eighths in pairs, quarters,
// halves, dotted halves and whole notes drawn by the seed, each around
// `base` (a part keeps its register, a fifth from the next).
inline void PartLine(std::mt19937& rng, std::vector<PieceNote>& notes, int track, int base, std::int64_t from,
                     std::int64_t to) {
  const auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  const int q = kTicksPerQuarter;
  const int lengths[] = {q / 2, q / 2, q, 2 * q, 3 * q, 4 * q};
  const int steps[] = {0, 2, -1, -2, 1};
  for (std::int64_t at = from; at < to;) {
    const int drawn = lengths[pick(0, 5)];
    const int count = drawn == q / 2 ? 2 : 1;
    for (int k = 0; k < count && at < to; ++k) {
      const std::int64_t length = std::min<std::int64_t>(drawn, to - at);
      notes.push_back({track, base + steps[pick(0, 4)], at, length});
      at += length;
    }
  }
}

}  // namespace numbered_systems

// Five to seven parts a fifth apart over eight bars of 4/4, in one track
// or two (the upper parts, then the lowest two with the pedal's).
inline GeneratedPiece GenerateOrganPiece(unsigned seed) {
  std::mt19937 rng(seed);
  GeneratedPiece piece;
  piece.ticksPerQuarter = numbered_systems::kTicksPerQuarter;
  const std::int64_t bar = 4 * piece.ticksPerQuarter;
  const int parts = std::uniform_int_distribution<int>(5, 7)(rng);
  const int tracks = seed % 2 == 0 ? 1 : 2;
  for (int part = 0; part < parts; ++part) {
    const int track = tracks == 1 || part < parts - 2 ? 0 : 1;
    numbered_systems::PartLine(rng, piece.notes, track, 84 - 7 * part, 0, 8 * bar);
  }
  piece.shapes = std::to_string(parts) + " parts in " + std::to_string(tracks) + (tracks == 1 ? " track" : " tracks");
  piece.bytes = PieceFile(piece.notes, tracks, piece.ticksPerQuarter, {{0, 4, 2}});
  return piece;
}

// Two to four parts, a track each, over four phrases of eight bars of
// 4/4: in each phrase some of the parts play and the others rest, one part
// at least playing.
inline GeneratedPiece GeneratePhrasesApartPiece(unsigned seed) {
  std::mt19937 rng(seed);
  GeneratedPiece piece;
  piece.ticksPerQuarter = numbered_systems::kTicksPerQuarter;
  const std::int64_t phrase = 8 * 4 * piece.ticksPerQuarter;
  const auto pick = [&rng](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  const int parts = pick(2, 4);
  for (int p = 0; p < 4; ++p) {
    const int leading = pick(0, parts - 1);
    piece.shapes += (p == 0 ? "" : "; ") + std::string("phrase ") + std::to_string(p + 1) + ":";
    for (int part = 0; part < parts; ++part) {
      if (part != leading && pick(0, 1) == 0) continue;
      piece.shapes += " " + std::to_string(part + 1);
      numbered_systems::PartLine(rng, piece.notes, part, 79 - 7 * part, p * phrase, (p + 1) * phrase);
    }
  }
  piece.bytes = PieceFile(piece.notes, parts, piece.ticksPerQuarter, {{0, 4, 2}});
  return piece;
}

}  // namespace lor::test
