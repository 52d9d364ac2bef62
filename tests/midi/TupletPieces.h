// Seeded pieces of tuplets of five, six and seven: a piano of four bars of
// 4/4, its hands in one track or a track each, two octaves apart. In each
// bar one hand runs or trills in tuplets while the other holds a whole
// note or two halves under (or over) it; the running hand's beats are
// each a tuplet of n = 5, 6 or 7 notes over a beat or two beats, or two
// such tuplets of half a beat (a run up or down in steps, or a trill of two
// keys a step apart), or a plain quarter. Every hand closes on a whole note.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/midi/GeneratedPieces.h"

namespace lor::test {

namespace tuplet_pieces {

constexpr int kBars = 4;

// n notes evenly over `span` ticks from `from` (each starting on the tick
// a file rounds its place down to), a run or a trill; `what` says which.
inline void TupletRun(ShapeWriter& w, std::int64_t from, std::int64_t span, int n, std::string& what) {
  const bool trill = w.Pick(0, 1) == 0;
  const bool up = w.Pick(0, 1) == 0;
  int key = w.Key(7);
  const int other = ShapeWriter::White(key + 1);
  for (int k = 0; k < n; ++k) {
    const std::int64_t at = from + k * span / n, next = from + (k + 1) * span / n;
    w.Note(at, next - at, trill ? (k % 2 == 0 ? key : other) : key);
    if (!trill) key = up ? ShapeWriter::White(key + 1) : key - (key % 12 == 0 || key % 12 == 5 ? 1 : 2);
  }
  what += std::to_string(n) + (trill ? " trilled" : " run") + " over " + std::to_string(2 * span / w.Quarter()) +
          " eighths; ";
}

// A bar of the running hand: tuplets and quarters, beat by beat, one beat
// at most of two tuplets of half a beat (a bar of more such notes than a
// row of digits has columns for is another matter).
inline void RunningBar(ShapeWriter& w, std::string& what) {
  const int q = w.Quarter();
  bool halves = false;
  for (std::int64_t at = 0; at < 4 * q;) {
    int kind = w.Pick(0, 6);
    if (kind >= 1 && kind <= 2 && halves) kind += 2;
    halves = halves || (kind >= 1 && kind <= 2);
    if (kind == 0) {
      w.Note(at, q, w.Key(7));
      what += "quarter; ";
      at += q;
      continue;
    }
    // Half a beat (twice, to fill the beat), a beat, or two beats where
    // they fit before the bar line.
    const std::int64_t span = kind <= 2 ? q / 2 : kind <= 4 || at % (2 * q) != 0 ? q : 2 * q;
    for (std::int64_t end = at + (span < q ? q : span); at < end; at += span) TupletRun(w, at, span, w.Pick(5, 7), what);
  }
}

}  // namespace tuplet_pieces

inline GeneratedPiece GenerateTupletPiece(unsigned seed) {
  std::mt19937 rng(seed);
  GeneratedPiece piece;
  piece.ticksPerQuarter = seed % 2 == 0 ? 384 : 480;
  const int tpq = piece.ticksPerQuarter, bar = 4 * tpq;
  const bool oneTrack = seed % 3 == 0;
  const int bases[2] = {72, 48};
  const int tracks[2] = {0, oneTrack ? 0 : 1};
  std::string played[2];
  for (int b = 0; b < tuplet_pieces::kBars; ++b) {
    const int running = std::uniform_int_distribution<int>(0, 1)(rng);
    for (int h = 0; h < 2; ++h) {
      ShapeWriter w(rng, tpq, piece.notes, tracks[h], bases[h], static_cast<std::int64_t>(b) * bar);
      if (h == running) {
        tuplet_pieces::RunningBar(w, played[h]);
        continue;
      }
      // The held hand: a whole note or two halves, beyond the runs' keys.
      const int held = h == 0 ? bases[h] + 12 : bases[h] - 7;
      if (w.Pick(0, 1) == 0) {
        w.Note(0, bar, ShapeWriter::White(held));
        played[h] += "whole; ";
      } else {
        w.Note(0, bar / 2, ShapeWriter::White(held));
        w.Note(bar / 2, bar / 2, ShapeWriter::White(held + 2));
        played[h] += "halves; ";
      }
    }
  }
  for (int h = 0; h < 2; ++h)
    piece.notes.push_back({tracks[h], bases[h], static_cast<std::int64_t>(tuplet_pieces::kBars) * bar, bar, -1, false});
  piece.shapes = std::string(oneTrack ? "one track: " : "") + played[0] + " | " + played[1];
  piece.bytes = PieceFile(piece.notes, oneTrack ? 1 : 2, tpq, {{0, 4, 2}});
  return piece;
}

}  // namespace lor::test
