// Seeded pieces that open with grace notes, as LilyPond plays them: the
// grace notes take their time before the first beat, and every part starts
// that much later, so that the whole piece stands off the beats by a time
// no note value makes. One part or two open with a run of one to six
// grace notes of an eighth's, a sixteenth's or a thirty-second's grace
// time (LilyPond's 43, 22 and 11 ticks of 384 a quarter); the music after
// them is a melody of quarters, eighths and dotted eighths over a bass of
// halves and quarters, in 4/4, 3/4 or 6/8. The score must write every note
// at its time from the music's first beat, and the grace notes as graces.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "tests/midi/GeneratedPieces.h"

namespace lor::test {

inline GeneratedPiece GenerateOpeningGraces(unsigned seed) {
  std::mt19937 rng(seed);
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  GeneratedPiece piece;
  piece.ticksPerQuarter = seed % 2 == 0 ? 384 : 480;
  const int q = piece.ticksPerQuarter;
  struct Metre {
    int numerator, power, eighths;
  };
  constexpr Metre kMetres[] = {{4, 2, 8}, {3, 2, 6}, {6, 3, 6}};
  const Metre metre = kMetres[pick(0, 2)];
  const std::int64_t bar = metre.eighths * q / 2;
  constexpr int kBars = 4;
  // The grace notes of each part that opens with them, their time in all.
  const int graceTicks[] = {q * 43 / 384, q * 22 / 384, q * 11 / 384};
  const int graceLength = graceTicks[pick(0, 2)];
  const int runs[2] = {pick(1, 6), pick(0, 1) == 0 ? 0 : pick(1, 3)};
  const std::int64_t shift = static_cast<std::int64_t>(std::max(runs[0], runs[1])) * graceLength;
  std::vector<PieceNote> written;
  for (int part = 0; part < 2; ++part) {
    const int base = part == 0 ? 72 : 48;
    // The grace notes end where the part's first note begins.
    const std::int64_t from = shift - static_cast<std::int64_t>(runs[part]) * graceLength;
    for (int k = 0; k < runs[part]; ++k)
      written.push_back({part, ShapeWriter::White(base + 2 + pick(0, 5)), from + k * graceLength, graceLength, -1, true});
    std::int64_t at = 0;
    while (at < kBars * bar) {
      std::int64_t length = q;
      if (part == 0) {
        const int figure = pick(0, 3);
        if (figure == 1) length = q / 2;
        if (figure == 2 && at % q == 0 && at + q <= kBars * bar) {
          written.push_back({part, ShapeWriter::White(base + pick(0, 9)), shift + at, 3 * q / 4, -1, false});
          at += 3 * q / 4;
          length = q / 4;
        }
      } else if (at % (2 * q) == 0 && at + 2 * q <= kBars * bar && (at + 2 * q) % bar != q / 2) {
        length = pick(0, 1) == 0 ? 2 * q : q;
      }
      length = std::min(length, kBars * bar - at);
      written.push_back({part, ShapeWriter::White(base + pick(0, 9)), shift + at, length, -1, false});
      at += length;
    }
    written.push_back({part, base, shift + kBars * bar, bar, -1, false});
  }
  // The score writes the music from its first beat.
  for (PieceNote& n : written) {
    PieceNote heard = n;
    heard.start -= shift;
    if (!n.grace) piece.notes.push_back(heard);
  }
  piece.bytes = PieceFile(written, 2, q, {{0, metre.numerator, metre.power}});
  piece.shapes = std::to_string(runs[0]) + " and " + std::to_string(runs[1]) + " grace notes of " +
                 std::to_string(graceLength) + " ticks in " + std::to_string(metre.numerator) + "/" +
                 std::to_string(1 << metre.power);
  return piece;
}

}  // namespace lor::test
