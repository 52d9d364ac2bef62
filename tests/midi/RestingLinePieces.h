// Seeded pieces of a piano in one track whose hands take turns to need a
// second line: a hand plays one line throughout, but in a bar or two,
// while the other hand rests, it holds a note under (or over) its moving
// notes, or strikes a chord of five or six tones, so that for those beats
// it sounds what one row of digits cannot hold. Such a second line holds
// almost only rests; its notes fit in the resting hand's row.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/midi/GeneratedPieces.h"

namespace lor::test {

namespace resting_lines {

constexpr int kBars = 8;
constexpr int kUpperBase = 72, kLowerBase = 40;  // two octaves and more apart: two hands

// What a hand plays in a bar where it needs a second line, from a beat or
// an eighth drawn, for two to four beats: a note held under its eighths
// (or over them), or a chord of five or six tones struck together; around
// it, the hand's one line of quarters and eighths.
inline void SecondLineBar(ShapeWriter& w, std::string& what) {
  const int q = w.Quarter();
  const std::int64_t at = std::vector<int>{0, 2, 3, 4}[static_cast<std::size_t>(w.Pick(0, 3))] * q / 2;
  const std::int64_t hold = std::min<std::int64_t>(w.Pick(2, 4) * q, 4 * q - at);
  w.Fill(0, at);
  switch (w.Pick(0, 2)) {
    case 0:
    case 1: {
      const bool over = w.Pick(0, 1) == 1;
      what += over ? "held over eighths; " : "held under eighths; ";
      w.Note(at, hold, over ? w.Base() + 14 + w.Pick(0, 4) : w.Base() - w.Pick(3, 7));
      for (std::int64_t t = at; t < at + hold; t += q / 2) w.Note(t, q / 2, w.Key(7));
      break;
    }
    default: {
      const int tones = w.Pick(5, 6);
      what += std::to_string(tones) + "-tone chord; ";
      int key = w.Base() - w.Pick(0, 4);
      for (int k = 0; k < tones; ++k, key += w.Pick(3, 4)) w.Note(at, hold, ShapeWriter::White(key));
      break;
    }
  }
  w.Fill(at + hold, 4 * q);
}

}  // namespace resting_lines

// A piano piece of eight bars of 4/4 and a closing whole note in each
// hand, in one track, from `seed`: each hand plays quarters and eighths;
// in one or two bars drawn (the first seven), one hand, the same in all,
// needs a second line (resting_lines::SecondLineBar) while the other
// rests the whole bar.
inline GeneratedPiece GenerateRestingLinePiece(unsigned seed) {
  using resting_lines::kBars;
  std::mt19937 rng(seed);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  GeneratedPiece piece;
  piece.ticksPerQuarter = seed % 2 == 0 ? 384 : 480;
  const int tpq = piece.ticksPerQuarter, bar = 4 * tpq;
  const bool upperNeedsTwo = pick(0, 1) == 1;
  std::vector<int> spots{pick(0, kBars - 2)};
  if (pick(0, 1) == 1) spots.push_back((spots[0] + pick(2, kBars - 3)) % (kBars - 1));
  const int bases[2] = {resting_lines::kUpperBase, resting_lines::kLowerBase};
  std::string played[2];
  for (int b = 0; b < kBars; ++b) {
    const bool spot = std::find(spots.begin(), spots.end(), b) != spots.end();
    for (int hand = 0; hand < 2; ++hand) {
      const bool needsTwo = (hand == 0) == upperNeedsTwo;
      ShapeWriter w(rng, tpq, piece.notes, 0, bases[hand], static_cast<std::int64_t>(b) * bar);
      if (!spot) {
        const int step = pick(0, 1) == 0 ? tpq : tpq / 2;
        for (int t = 0; t < bar; t += step) w.Note(t, step, w.Key(7));
        played[hand] += step == tpq ? "quarters; " : "eighths; ";
      } else if (needsTwo) {
        resting_lines::SecondLineBar(w, played[hand]);
      } else {
        played[hand] += "rest; ";
      }
    }
  }
  for (int hand = 0; hand < 2; ++hand)
    piece.notes.push_back({0, bases[hand], static_cast<std::int64_t>(kBars) * bar, bar, -1, false});
  piece.shapes = played[0] + "| " + played[1];
  piece.bytes = PieceFile(piece.notes, 1, tpq, {{0, 4, 2}});
  return piece;
}

}  // namespace lor::test
