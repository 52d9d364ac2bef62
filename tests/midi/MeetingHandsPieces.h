// Seeded pianos in one track whose hands' keys meet and cross, as a
// player records them, each hand striking its longer notes a little off
// the beat: the left hand's chord reaching up under the key the right
// hand holds, up to that key, struck again (the file lets the held key go
// as it is struck, as file writers do), or past it; a trill of
// thirty-seconds over the left hand's eighth triplets; the left hand's
// broken chords in eighth triplets under the right hand's quarters. The
// score must write every note at its time for its length.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "tests/midi/GeneratedPieces.h"

namespace lor::test {

namespace meeting_hands {

// One bar of both hands, written into `right` and `left` from `at`.
class BarWriter {
 public:
  BarWriter(std::mt19937& rng, int tpq, std::int64_t at, std::vector<PieceNote>& right, std::vector<PieceNote>& left)
      : rng_(rng), q_(tpq), at_(at), right_(right), left_(left) {}

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  void Right(std::int64_t start, std::int64_t length, int key) { right_.push_back(Note(start, length, key)); }
  void Left(std::int64_t start, std::int64_t length, int key) { left_.push_back(Note(start, length, key)); }

  // The right hand holds a sixth a half note, its lower key at `held`;
  // quarters above it after. The left hand strikes a bass, then on the
  // second beat a chord whose top is the held key itself (`past` 0) or a
  // step or two above it (crossing it), then a quarter chord of its own.
  void ChordReachingTheHeldKey(int past) {
    const int held = ShapeWriter::White(64 + Pick(0, 5));
    const int top = ShapeWriter::White(held + 8 + Pick(0, 1));
    Right(0, 2 * q_, top);
    Right(0, 2 * q_, held);
    Right(2 * q_, q_, ShapeWriter::White(top - 2));
    Right(3 * q_, q_, top);
    Left(0, q_, ShapeWriter::White(36 + Pick(0, 7)));
    const int reach = ShapeWriter::White(held + past);
    for (const int step : {7, 4, 0}) Left(q_, q_, ShapeWriter::White(reach - step));
    const int low = ShapeWriter::White(48 + Pick(0, 4));
    for (const int step : {0, 4, 7}) Left(2 * q_, 2 * q_, ShapeWriter::White(low + step));
  }

  // Two beats of a trill in thirty-seconds, two keys a step apart in
  // turn, into a half note; the left hand's broken chords in eighth
  // triplets under it, a bass and a half-note chord after.
  void TrillOverTriplets() {
    const int low = ShapeWriter::White(65 + Pick(0, 7)), high = ShapeWriter::White(low + 1);
    for (int k = 0; k < 16; ++k) Right(k * q_ / 8, q_ / 8, k % 2 == 0 ? low : high);
    Right(2 * q_, 2 * q_, low);
    BrokenTriplets(2);
    Left(2 * q_, 2 * q_, ShapeWriter::White(40 + Pick(0, 5)));
  }

  // The left hand's broken chords in eighth triplets through the bar
  // under the right hand's quarters, or a half and two quarters.
  void QuartersOverTriplets() {
    if (Pick(0, 1) == 0) {
      for (int b = 0; b < 4; ++b) Right(b * q_, q_, ShapeWriter::White(67 + Pick(0, 10)));
    } else {
      Right(0, 2 * q_, ShapeWriter::White(69 + Pick(0, 7)));
      Right(2 * q_, q_, ShapeWriter::White(67 + Pick(0, 10)));
      Right(3 * q_, q_, ShapeWriter::White(67 + Pick(0, 10)));
    }
    BrokenTriplets(4);
  }

 private:
  // `beats` beats of eighth triplets up and down a chord from a bass.
  void BrokenTriplets(int beats) {
    const int bass = ShapeWriter::White(40 + Pick(0, 7));
    const int chord[] = {bass, ShapeWriter::White(bass + 4), ShapeWriter::White(bass + 7)};
    const int turn[] = {0, 1, 2, 2, 1, 0};
    for (int k = 0; k < 3 * beats; ++k) {
      const std::int64_t start = k * q_ / 3, end = (k + 1) * q_ / 3;
      Left(start, end - start, chord[turn[k % 6]]);
    }
  }

  PieceNote Note(std::int64_t start, std::int64_t length, int key) const {
    return {0, key, at_ + start, length, -1, false};
  }

  std::mt19937& rng_;
  int q_;
  std::int64_t at_;
  std::vector<PieceNote>& right_;
  std::vector<PieceNote>& left_;
};

}  // namespace meeting_hands

// Eight bars of 4/4 and a closing chord from `seed`, a shape of both hands
// a bar, one way of meeting through the piece between bars of triplets, in
// one track: each note of an eighth or longer played with its start, and
// separately its end, up to a sixty-fourth of a quarter off its written
// time, the notes struck together in a hand off alike. Where one hand
// strikes a key the other holds, the held note ends there, in the file
// and in the score.
inline GeneratedPiece GenerateMeetingHands(unsigned seed) {
  std::mt19937 rng(seed);
  GeneratedPiece piece;
  piece.ticksPerQuarter = seed % 2 == 0 ? 384 : 480;
  const int tpq = piece.ticksPerQuarter, bar = 4 * tpq;
  constexpr int kBars = 8;
  std::vector<PieceNote> right, left;
  const int meeting = std::uniform_int_distribution<int>(0, 3)(rng);
  for (int b = 0; b < kBars; ++b) {
    meeting_hands::BarWriter w(rng, tpq, b * bar, right, left);
    switch (w.Pick(0, 2) == 0 ? 4 : meeting) {
      case 0: w.ChordReachingTheHeldKey(-2); piece.shapes += "chord reaching up under the held key; "; break;
      case 1: w.ChordReachingTheHeldKey(0); piece.shapes += "chord reaching the held key; "; break;
      case 2: w.ChordReachingTheHeldKey(2); piece.shapes += "chord crossing the held key; "; break;
      case 3: w.TrillOverTriplets(); piece.shapes += "trill over triplets; "; break;
      default: w.QuartersOverTriplets(); piece.shapes += "quarters over triplets; "; break;
    }
  }
  right.push_back({0, 72, kBars * bar, bar, -1, false});
  left.push_back({0, 36, kBars * bar, bar, -1, false});
  // A held key struck again by the other hand is let go where it is struck.
  for (std::vector<PieceNote>* hand : {&right, &left})
    for (PieceNote& n : *hand)
      for (const std::vector<PieceNote>* other : {&right, &left})
        for (const PieceNote& s : *other)
          if (&s != &n && s.key == n.key && s.start > n.start && s.start < n.start + n.length) n.length = s.start - n.start;
  const std::int64_t off = tpq / 64;
  std::uniform_int_distribution<std::int64_t> jitter(-off, off);
  std::vector<PieceNote> played;
  for (const std::vector<PieceNote>* hand : {&right, &left}) {
    std::int64_t lastStart = -1, shift = 0;
    for (const PieceNote& n : *hand) {
      if (n.start != lastStart) shift = n.start == 0 ? std::max<std::int64_t>(0, jitter(rng)) : jitter(rng);
      lastStart = n.start;
      PieceNote p = n;
      // A trill's thirty-seconds a sixty-fourth off would be struck
      // together: they are played as written.
      if (n.length >= tpq / 2) {
        p.start += shift;
        p.length = n.start + n.length + jitter(rng) - p.start;
      }
      played.push_back(p);
      piece.notes.push_back(n);
    }
  }
  // As played, too, a key is let go before it is struck again.
  for (PieceNote& n : played)
    for (const PieceNote& next : played)
      if (next.key == n.key && next.start > n.start && next.start < n.start + n.length) n.length = next.start - n.start;
  piece.bytes = PieceFile(played, 1, tpq, {{0, 4, 2}});
  return piece;
}

}  // namespace lor::test
