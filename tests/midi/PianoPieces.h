// Seeded pieces of a piano in one track, both hands moving at once and
// each striking a little off the beat, as a player records them: the
// right hand a melody over sixths it holds, the left hand a bass and
// chords reaching up to middle C under them, a bass held under seven
// eighths, or broken chords. The file holds the notes as played; the
// score must write them as written (GeneratedPiece::notes).
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/midi/GeneratedPieces.h"

namespace lor::test {

namespace piano_hands {

constexpr int kRightLow = 64, kLeftHigh = 62;  // the hands' keys never meet

// The right hand's bar: a sixth held a dotted quarter under an eighth and
// two quarters; quarters; or a half and two quarters over a held third.
inline void RightHand(ShapeWriter& w) {
  const int q = w.Quarter();
  const int top = ShapeWriter::White(72 + w.Pick(0, 7));
  switch (w.Pick(0, 2)) {
    case 0:
      w.Note(0, 3 * q / 2, top);
      w.Note(0, 3 * q / 2, std::max(kRightLow, ShapeWriter::White(top - 9)));
      w.Note(3 * q / 2, q / 2, ShapeWriter::White(top - 4));
      w.Note(2 * q, q, ShapeWriter::White(top - 2));
      w.Note(3 * q, q, top);
      break;
    case 1:
      for (int b = 0; b < 4; ++b) w.Note(b * q, q, ShapeWriter::White(67 + w.Pick(0, 12)));
      break;
    default:
      w.Note(0, 2 * q, top);
      w.Note(0, 2 * q, ShapeWriter::White(top - 4));
      w.Note(2 * q, q, ShapeWriter::White(top - 2));
      w.Note(3 * q, q, ShapeWriter::White(top - 5));
      break;
  }
}

// The left hand's bar: a bass, then three chords whose top reaches up to
// middle C or past it; a bass held under seven eighths; or broken chords.
inline void LeftHand(ShapeWriter& w) {
  const int q = w.Quarter();
  const int bass = ShapeWriter::White(36 + w.Pick(0, 7));
  switch (w.Pick(0, 2)) {
    case 0: {
      w.Note(0, q, bass);
      const int low = ShapeWriter::White(kLeftHigh - 7 - w.Pick(0, 5));
      for (int b = 1; b < 4; ++b)
        for (const int step : {0, 4, 7}) w.Note(b * q, q, std::min(kLeftHigh, ShapeWriter::White(low + step)));
      break;
    }
    case 1:
      w.Note(0, 4 * q, bass);
      for (int e = 1; e < 8; ++e) w.Note(e * q / 2, q / 2, ShapeWriter::White(bass + 7 + w.Pick(0, 9)));
      break;
    default: {
      const int low = ShapeWriter::White(43 + w.Pick(0, 5));
      for (int e = 0; e < 8; ++e) w.Note(e * q / 2, q / 2, ShapeWriter::White(low + (e % 2 == 0 ? (e % 4 == 0 ? 0 : 4) : 7)));
      break;
    }
  }
}

}  // namespace piano_hands

// A piano piece of eight bars of 4/4 and a closing chord from `seed`, in
// one track: each note's start, and separately its end, played up to a
// sixty-fourth of a quarter off its written time, the notes struck
// together in a hand off alike.
inline GeneratedPiece GenerateOneTrackPiano(unsigned seed) {
  std::mt19937 rng(seed);
  GeneratedPiece piece;
  piece.ticksPerQuarter = seed % 2 == 0 ? 384 : 480;
  const int tpq = piece.ticksPerQuarter, bar = 4 * tpq;
  constexpr int kBars = 8;
  std::vector<PieceNote> right, left;
  for (int b = 0; b < kBars; ++b) {
    ShapeWriter r(rng, tpq, right, 0, 67, b * bar);
    piano_hands::RightHand(r);
    ShapeWriter l(rng, tpq, left, 0, 40, b * bar);
    piano_hands::LeftHand(l);
  }
  right.push_back({0, 72, kBars * bar, bar, -1, false});
  left.push_back({0, 36, kBars * bar, bar, -1, false});
  const std::int64_t off = tpq / 64;
  std::uniform_int_distribution<std::int64_t> jitter(-off, off);
  std::vector<PieceNote> played;
  for (const std::vector<PieceNote>* hand : {&right, &left}) {
    std::int64_t lastStart = -1, shift = 0;
    for (const PieceNote& n : *hand) {
      if (n.start != lastStart) shift = n.start == 0 ? std::max<std::int64_t>(0, jitter(rng)) : jitter(rng);
      lastStart = n.start;
      PieceNote p = n;
      p.start += shift;
      p.length = n.start + n.length + jitter(rng) - p.start;
      played.push_back(p);
    }
    piece.notes.insert(piece.notes.end(), hand->begin(), hand->end());
  }
  // A key is let go before it is struck again.
  for (PieceNote& n : played)
    for (const PieceNote& next : played)
      if (next.key == n.key && next.start > n.start && next.start < n.start + n.length) n.length = next.start - n.start;
  piece.bytes = PieceFile(played, 1, tpq, {{0, 4, 2}});
  return piece;
}

}  // namespace lor::test
