// Seeded pieces in metres of whole-note and half-note beats (1/1 to 8/1,
// 2/2 to 6/2) whose melodies lean across their beats: a quarter, a half or
// a dotted half across a beat, quarter-half-quarter, dotted rhythms, three
// notes near a triplet's places (3+3+2, 3+2+3) and eighths, every note on
// a sixteenth grid and no tuplet among them; in quarter beats (2/4 to 4/4)
// the same figures in thirty-seconds. Alone or over a bass of beats, two
// beats or half beats. The file marks its metre at the first note, where
// every part begins; the last bar is one note.
#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/midi/GeneratedPieces.h"

namespace lor::test {

struct SyncopePiece {
  std::string what;
  std::string bytes;
  std::int64_t bar = 0;  // ticks
};

inline SyncopePiece MakeSyncopePiece(std::mt19937& rng, int ticksPerQuarter) {
  // Metres of quarter beats take the figures in thirty-seconds.
  const struct {
    int numerator, power;  // numerator / 2^power
    int stepsPerQuarter;
  } metres[] = {{1, 0, 4}, {2, 0, 4}, {3, 0, 4}, {4, 0, 4}, {8, 0, 4}, {2, 1, 4},
                {3, 1, 4}, {4, 1, 4}, {6, 1, 4}, {2, 2, 8}, {3, 2, 8}, {4, 2, 8}};
  // Figures in steps, each filling four, so that any of them may start on
  // any quarter (or eighth) of a beat and lean across the next.
  static const std::vector<std::vector<int>> kFigures = {
      {4},          {8},           {12},         {16},          {4, 8, 4},  {4, 12},       {12, 4},
      {8, 12, 4},   {6, 2},        {3, 1},       {2, 2},        {2, 4, 2},  {2, 2, 2, 2},  {1, 1, 2},
      {6, 2, 8},    {2, 6},        {4, 4, 8},    {8, 4, 4},     {12, 2, 2}, {2, 4, 4, 4, 2}, {6, 6, 4},
      {4, 8, 8, 4}, {3, 1, 4, 8},  {1, 3, 4},
      // Straight figures near the places of a triplet: three notes of a
      // half or a whole, the middle one shortest or the last.
      {3, 2, 3}, {3, 3, 2}, {2, 3, 3}, {6, 4, 6}, {4, 6, 6}, {6, 6, 4, 6, 6, 4}};
  const auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng); };
  const auto& metre = metres[pick(std::size(metres))];
  const std::int64_t step = ticksPerQuarter / metre.stepsPerQuarter;
  const std::int64_t beat = static_cast<std::int64_t>(ticksPerQuarter) * 4 >> metre.power;
  const std::int64_t bar = metre.numerator * beat;
  const int bars = 2 + static_cast<int>(pick(metre.numerator >= 4 ? 2 : 5));
  const int bass = static_cast<int>(pick(4));  // none, in beats, in two beats, in half beats

  SyncopePiece piece;
  piece.bar = bar;
  std::vector<PieceNote> notes;
  // The melody: a note of a beat on the first downbeat or figures from
  // there, then each bar figures one after another from its downbeat, the
  // last cut short at the bar line (or now and then run on over it); a
  // closing note fills the last bar.
  int key = 72;
  const auto note = [&](std::int64_t at, std::int64_t length) {
    key = key >= 81 ? 72 - 2 * static_cast<int>(pick(2)) : ShapeWriter::White(key + 1 + static_cast<int>(pick(2)));
    notes.push_back({0, key, at, length});
  };
  const std::int64_t end = bars * bar;
  std::ostringstream figures;
  const bool plainOpening = pick(2) == 0;
  if (plainOpening) note(0, beat);
  const bool across = pick(2) == 0;  // figures run on over bar lines
  for (std::int64_t at = plainOpening ? beat : 0; at < end - bar;) {
    const std::vector<int>& figure = kFigures[pick(kFigures.size())];
    // No sixty-fourths: numbered rows write none.
    if (metre.stepsPerQuarter > 4 && std::find(figure.begin(), figure.end(), 1) != figure.end()) continue;
    figures << (figures.str().empty() ? "" : at % bar == 0 ? " | " : " ");
    for (std::size_t k = 0; k < figure.size(); ++k) figures << (k ? "," : "") << figure[k];
    for (const int s : figure) {
      const std::int64_t barEnd = across ? end - bar : (at / bar + 1) * bar;
      note(at, std::min<std::int64_t>(s * step, barEnd - at));
      at = std::min<std::int64_t>(at + s * step, barEnd);
      if (at == barEnd) break;
    }
  }
  note(end - bar, bar);
  const std::int64_t bassNote = bass == 1 ? beat : bass == 2 ? 2 * beat : beat / 2;
  if (bass != 0)
    for (std::int64_t b = 0, k = 0; b < end; b += bassNote, ++k)
      notes.push_back({1, 48 + static_cast<int>(k % 5), b, std::min(bassNote, end - b)});
  piece.bytes = PieceFile(notes, bass != 0 ? 2 : 1, ticksPerQuarter, {{0, metre.numerator, metre.power}});
  static const char* const kBass[] = {"alone", "over a bass of beats", "over a bass of two beats",
                                      "over a bass of half beats"};
  std::ostringstream what;
  what << metre.numerator << "/" << (1 << metre.power) << ", " << bars << " bars, " << kBass[bass] << (across ? ", over bar lines" : "")
       << ", figures in " << (metre.stepsPerQuarter > 4 ? "thirty-seconds" : "sixteenths") << ": " << figures.str();
  piece.what = what.str();
  return piece;
}

}  // namespace lor::test
