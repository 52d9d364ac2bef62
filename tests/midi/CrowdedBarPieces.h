// Seeded pieces of bars too crowded for one system: the right hand runs in
// thirty-seconds on any key, so that the signs alone ask for more room
// than a row has, while the left hand holds notes over parts of the beat,
// with moving notes under a held one at times, in a track of its own
// (tests/midi/GeneratedPieces.h). A bar that takes two systems must still
// play its notes at their time on both, and the bars after it too. In the
// second kind of piece the other hand rests or holds through the crowded
// bar, so that whatever it writes runs on over the system break.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/midi/GeneratedPieces.h"

namespace lor::test {

namespace piece_shapes {

// A bar of thirty-seconds, black keys among them.
inline void ThirtySecondsOnAnyKey(ShapeWriter& w) {
  const int step = w.Quarter() / 8;
  for (int k = 0; k < 32; ++k) w.Note(k * step, step, w.Base() + w.Pick(0, 11));
}

// A bar of beats, each held over a part of it in one of five ways: a
// dotted eighth and a sixteenth, a sixteenth and a dotted eighth, a
// quarter, a half over this beat and the next, or a dotted eighth held
// while sixteenths move under it. Returns the pattern of each beat.
inline std::string HeldOverPartsOfBeats(ShapeWriter& w) {
  const int q = w.Quarter(), s = q / 4;
  std::string drawn;
  for (int beat = 0; beat < 4; ++beat) {
    const std::int64_t at = beat * q;
    const int pattern = w.Pick(0, beat < 3 ? 4 : 3);
    drawn += static_cast<char>('a' + pattern);
    switch (pattern) {
      case 0:
        w.Note(at, 3 * s, w.Key(12));
        w.Note(at + 3 * s, s, w.Key(12));
        break;
      case 1:
        w.Note(at, s, w.Key(12));
        w.Note(at + s, 3 * s, w.Key(12));
        break;
      case 2: w.Note(at, q, w.Key(12)); break;
      case 3: {
        const int high = ShapeWriter::White(w.Base() + 14 + w.Pick(0, 5));
        w.Note(at, 3 * s, high);
        for (int k = 1; k < 4; ++k) w.Note(at + k * s, s, w.Key(10));
        break;
      }
      default:
        w.Note(at, 2 * q, w.Key(12));
        ++beat;
        drawn += '-';
        break;
    }
  }
  return drawn;
}

// A bar of thirty-seconds, each a second on any key, so that heads set
// beside the stem and signs ask for more room than a system has.
inline void ThirtySecondSeconds(ShapeWriter& w) {
  const int step = w.Quarter() / 8;
  for (int k = 0; k < 32; ++k) {
    const int key = w.Base() + w.Pick(0, 11);
    w.Note(k * step, step, key);
    w.Note(k * step, step, key + w.Pick(1, 2));
  }
}

// The other hand through a crowded bar: a whole-bar rest, a whole note, a
// whole-note chord, a half note and two quarters, or a dotted half and a
// quarter. Returns the letter of the way drawn.
inline char HeldThroughTheBar(ShapeWriter& w) {
  const int q = w.Quarter();
  const int pattern = w.Pick(0, 4);
  switch (pattern) {
    case 0: break;
    case 1: w.Note(0, 4 * q, w.Key(12)); break;
    case 2: {
      const int key = w.Key(7);
      w.Note(0, 4 * q, key);
      w.Note(0, 4 * q, ShapeWriter::White(key + 4));
      break;
    }
    case 3:
      w.Note(0, 2 * q, w.Key(12));
      w.Note(2 * q, q, w.Key(12));
      w.Note(3 * q, q, w.Key(12));
      break;
    default:
      w.Note(0, 3 * q, w.Key(12));
      w.Note(3 * q, q, w.Key(12));
      break;
  }
  return static_cast<char>('a' + pattern);
}

}  // namespace piece_shapes

// Three crowded bars and a whole note in each hand.
inline GeneratedPiece GenerateCrowdedBarPiece(unsigned seed) {
  std::mt19937 rng(seed);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  GeneratedPiece piece;
  piece.ticksPerQuarter = seed % 3 == 0 ? 384 : 480;
  const int tpq = piece.ticksPerQuarter, bar = 4 * tpq;
  constexpr int left = 1;
  const int high = pick(70, 76), low = pick(40, 46);
  constexpr int kBars = 3;
  piece.shapes = "left hand:";
  for (int b = 0; b < kBars; ++b) {
    ShapeWriter right(rng, tpq, piece.notes, 0, high, b * bar);
    piece_shapes::ThirtySecondsOnAnyKey(right);
    ShapeWriter under(rng, tpq, piece.notes, left, low, b * bar);
    piece.shapes += " " + piece_shapes::HeldOverPartsOfBeats(under);
  }
  piece.notes.push_back({0, high, kBars * bar, bar, -1, false});
  piece.notes.push_back({left, low, kBars * bar, bar, -1, false});
  piece.bytes = PieceFile(piece.notes, 2, tpq, {{0, 4, 2}});
  return piece;
}

// Three crowded bars, each in either hand over the other resting or
// holding through it, and a whole note in each hand.
inline GeneratedPiece GenerateCrowdedOverHeldBarPiece(unsigned seed) {
  std::mt19937 rng(seed);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  GeneratedPiece piece;
  piece.ticksPerQuarter = seed % 3 == 0 ? 384 : 480;
  const int tpq = piece.ticksPerQuarter, bar = 4 * tpq;
  const int bases[2] = {pick(70, 76), pick(40, 46)};
  constexpr int kBars = 3;
  piece.shapes = "crowded hand and the other's bar:";
  for (int b = 0; b < kBars; ++b) {
    const int crowded = pick(0, 1), other = 1 - crowded;
    ShapeWriter run(rng, tpq, piece.notes, crowded, bases[crowded], b * bar);
    piece_shapes::ThirtySecondSeconds(run);
    ShapeWriter held(rng, tpq, piece.notes, other, bases[other], b * bar);
    piece.shapes += " " + std::string(crowded == 0 ? "R" : "L") + piece_shapes::HeldThroughTheBar(held);
  }
  for (int hand = 0; hand < 2; ++hand) piece.notes.push_back({hand, bases[hand], kBars * bar, bar, -1, false});
  piece.bytes = PieceFile(piece.notes, 2, tpq, {{0, 4, 2}});
  return piece;
}

}  // namespace lor::test
