// Seeded MIDI files of rolled chords and of notes held under their own
// track's moving notes, with the notes the score must play for them: a
// hand plays two-bar stretches, each of quarters around one shape from
// the table below, placed on the beat, off it or across the bar line; a
// piece has one or two hands, in one track or a track each, and maybe a
// part of its own above them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/Settings.h"
#include "midi/MidiFileExport.h"
#include "platform/AtomicFile.h"
#include "tests/midi/FileNotes.h"
#include "tests/midi/SmfBytes.h"

namespace lor::test {

// A note of a shaped piece, in ticks. A rolled chord's tone starts at
// `start` but is struck, as the score writes it, at `struck`.
struct ShapedNote {
  int track = 0;
  int key = 0;
  std::int64_t start = 0, length = 0, struck = 0;
};

struct ShapedPiece {
  std::string bytes;
  int ticksPerQuarter = 480;
  std::vector<ShapedNote> notes;
  std::string shapes;  // what each stretch holds, for the failure message
};

// The shapes a hand plays at a time `at`, held `hold` ticks.
enum class HeldShape { RolledUp, RolledDown, HeldUnderEighths, HeldOverEighths, LongBass };
struct HeldShapeRow {
  HeldShape shape;
  const char* name;
};
inline constexpr HeldShapeRow kHeldShapes[] = {
    {HeldShape::RolledUp, "rolled up"},                    // 3-5 tones, 20-58 ticks apart at 480 a quarter, all held
    {HeldShape::RolledDown, "rolled down"},                // the same from the top
    {HeldShape::HeldUnderEighths, "held under eighths"},   // a note under eighths of its own track
    {HeldShape::HeldOverEighths, "held over eighths"},     // a note over them
    {HeldShape::LongBass, "long bass"},                    // six beats and a half or seven under eighths
};

namespace held_shapes {

// Where a shape may start in its stretch of two bars, in eighths, and how
// many beats it may be held: on beat 1, mid-bar, off the beat, on beat 4
// over the bar line.
inline constexpr int kStartEighths[] = {0, 2, 3, 4, 6};
inline constexpr int kHoldBeats[] = {2, 2, 3};

class Writer {
 public:
  Writer(std::mt19937& rng, int tpq, ShapedPiece& piece) : rng_(rng), tpq_(tpq), piece_(piece) {}

  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }

  void Note(int track, int key, std::int64_t start, std::int64_t length, std::int64_t struck = -1) {
    piece_.notes.push_back({track, key, start, length, struck < 0 ? start : struck});
  }
  // Quarters, or eighths where the time does not fall on a beat, from
  // `from` to `to` ticks, around `base`.
  void Fill(int track, int base, std::int64_t from, std::int64_t to) {
    const std::int64_t step = (from % tpq_ == 0 && (to - from) % tpq_ == 0) ? tpq_ : tpq_ / 2;
    for (std::int64_t t = from; t < to; t += step) Note(track, base + Pick(0, 7), t, step);
  }
  // The shape at `at`, held `hold` ticks, in the register of `base`.
  void Shape(int track, HeldShape shape, int base, std::int64_t at, std::int64_t hold) {
    if (shape == HeldShape::RolledUp || shape == HeldShape::RolledDown) {
      const int tones = Pick(3, 5), spread = Pick(tpq_ / 24, tpq_ / 8 - 2);
      // Thirds and fourths up from the hand's register, below the other hand's.
      std::vector<int> keys{base + Pick(0, 2)};
      while (static_cast<int>(keys.size()) < tones) keys.push_back(keys.back() + Pick(3, 4));
      if (shape == HeldShape::RolledDown) std::reverse(keys.begin(), keys.end());
      for (int k = 0; k < tones; ++k) Note(track, keys[static_cast<std::size_t>(k)], at + k * spread, hold - k * spread, at);
      return;
    }
    const int held = shape == HeldShape::HeldOverEighths ? base + 16 + Pick(0, 5) : base - Pick(3, 9);
    Note(track, held, at, hold);
    for (std::int64_t t = at; t < at + hold; t += tpq_ / 2) Note(track, base + 4 + Pick(0, 7), t, tpq_ / 2);
  }

 private:
  std::mt19937& rng_;
  int tpq_;
  ShapedPiece& piece_;
};

inline std::string SmfOf(const ShapedPiece& piece, int tracks) {
  TrackEvents conductor;
  conductor.Tempo(0, 500000).TimeSignature(0, 4, 2).KeySignature(0, 0);
  std::string file = Header(1, tracks + 1, piece.ticksPerQuarter) + conductor.End().Chunk();
  for (int t = 0; t < tracks; ++t) {
    std::vector<std::pair<std::int64_t, std::string>> events;  // ends before starts at one tick
    for (const ShapedNote& n : piece.notes) {
      if (n.track != t) continue;
      events.push_back({2 * (n.start + n.length), Bytes({0x80 | t, n.key, 0})});
      events.push_back({2 * n.start + 1, Bytes({0x90 | t, n.key, 80})});
    }
    std::stable_sort(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    TrackEvents track;
    track.At(0, Bytes({0xC0 | t, 0}));
    std::int64_t now = 0;
    for (const auto& [when, bytes] : events) {
      track.At(static_cast<std::uint32_t>(when / 2 - now), bytes);
      now = when / 2;
    }
    file += track.End().Chunk();
  }
  return file;
}

}  // namespace held_shapes

// A piece of four stretches of two bars from `seed`.
inline ShapedPiece HeldShapesPiece(unsigned seed) {
  std::mt19937 rng(seed);
  ShapedPiece piece;
  piece.ticksPerQuarter = seed % 3 == 0 ? 384 : 480;
  const int tpq = piece.ticksPerQuarter;
  held_shapes::Writer w(rng, tpq, piece);
  const bool twoHands = w.Pick(0, 2) != 0, oneTrack = twoHands && w.Pick(0, 1) == 0, otherPart = w.Pick(0, 1) == 0;
  const int hands = twoHands ? 2 : 1;
  const std::int64_t stretch = 8 * tpq;
  for (int s = 0; s < 4; ++s) {
    const std::int64_t from = s * stretch;
    const int shaped = w.Pick(0, hands - 1);  // the hand that plays the shape
    for (int hand = 0; hand < hands; ++hand) {
      const int track = oneTrack ? 0 : hand;
      const int base = hand == 0 ? 67 : 45;
      if (hand != shaped) {
        w.Fill(track, base, from, from + stretch);
        continue;
      }
      const HeldShapeRow& row = kHeldShapes[w.Pick(0, static_cast<int>(std::size(kHeldShapes)) - 1)];
      const HeldShape shape = row.shape;
      piece.shapes += std::string(row.name) + (hand == 0 ? " (upper) " : " (lower) ");
      // A long bass from the stretch's start, six beats and a half or seven.
      const bool longBass = shape == HeldShape::LongBass;
      const std::int64_t at = longBass ? from : from + held_shapes::kStartEighths[w.Pick(0, 4)] * tpq / 2;
      const std::int64_t hold = longBass ? (13 + w.Pick(0, 1)) * tpq / 2 : held_shapes::kHoldBeats[w.Pick(0, 2)] * tpq;
      w.Fill(track, base, from, at);
      w.Shape(track, shape, base, at, hold);
      w.Fill(track, base, at + hold, from + stretch);
    }
    if (otherPart) w.Fill(hands - (oneTrack ? 1 : 0), 74, from, from + stretch);
  }
  piece.bytes = held_shapes::SmfOf(piece, hands - (oneTrack ? 1 : 0) + (otherPart ? 1 : 0));
  return piece;
}

// The notes the score must play for the piece, in quarters: each where
// it is struck, held to its end.
inline std::vector<TimedNote> ShapedNotes(const ShapedPiece& piece) {
  std::vector<TimedNote> notes;
  const double tpq = piece.ticksPerQuarter;
  for (const ShapedNote& n : piece.notes)
    notes.push_back({n.track, n.key, static_cast<double>(n.struck) / tpq, static_cast<double>(n.start + n.length - n.struck) / tpq});
  return notes;
}

// The fixtures of these shapes, in tests/midi/fixtures/pieces (made by
// rolled_chords.py there), with chords of more tones struck together than
// a chord of digits holds, and triplets over held notes whose notes are
// held on with the held note or over the bar line (grace_timing.py), and
// how many seeded pieces each edition tries.
inline constexpr const char* kHeldChordPieces[] = {
    "rolled_right_hand.mid",      "rolled_piano.mid",           "rolled_left_hand.mid",
    "held_under_eighths.mid",     "struck_chords.mid",          "struck_left_hand.mid",
    "held_triplets_sounding.mid", "triplets_tied_over_bar.mid", "triplets_tied_over_bar_piano.mid"};
inline constexpr unsigned kHeldShapesPieces = 120;

// What the export of the score just imported misses or adds of
// `expected`, its notes sounding their whole written length.
inline std::string ExportFaults(const std::vector<TimedNote>& expected) {
  Settings[si::NormalLengthEighths] = 8;
  return ExportedNotesReport(expected, MidiFileBytes());
}

// The first `pieces` seeded pieces, each written to `file` and imported by
// `import`: "" when the export of each plays its notes; else how many did
// not, and what the first missed or added.
inline std::string HeldShapesFaults(unsigned pieces, const std::filesystem::path& file,
                                    const std::function<bool(const std::string&)>& import) {
  unsigned faulty = 0;
  std::string first;
  for (unsigned seed = 1; seed <= pieces; ++seed) {
    const ShapedPiece piece = HeldShapesPiece(seed);
    if (!WriteFileAtomic(file, piece.bytes)) return "cannot write " + file.string();
    const std::string faults = import(file.string()) ? ExportFaults(ShapedNotes(piece)) : "not imported";
    if (!faults.empty() && ++faulty == 1) first = "seed " + std::to_string(seed) + ", " + piece.shapes + ":\n" + faults;
  }
  std::filesystem::remove(file);
  return faulty == 0 ? "" : std::to_string(faulty) + " of " + std::to_string(pieces) + " pieces; the first, " + first;
}

}  // namespace lor::test
