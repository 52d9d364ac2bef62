// Seeded pieces of the shapes the import must write at their time and for
// their length, and the check that an import's export plays every note of
// such a piece as it is written. A piece is stretches of two bars of 4/4
// (480 or 384 ticks a quarter) in one to seven hands: single parts, and
// pianos whose two hands share a track or take one each; each hand plays
// in each stretch one shape of `kPieceShapes`, drawn by the seed (a shape
// of one bar draws one for each bar), or rests, and every hand closes on a
// whole note. A new shape is a row of the table: a function that writes
// one bar or one stretch. A run of thirty-seconds turns by the seed into a
// slide or a trill of thirty-seconds, plain beats into beats of sixteenth
// triplets, and a note held under eighths into two held around them.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/Settings.h"
#include "midi/MidiFileExport.h"
#include "platform/AtomicFile.h"
#include "tests/midi/FileNotes.h"
#include "tests/midi/SmfBytes.h"

namespace lor::test {

// A note of a generated piece, in ticks. A grace note is no note of the
// score: the note after it is struck where the grace note is. A rolled
// chord's tone is struck, as the score writes it, with the chord's first
// tone.
struct PieceNote {
  int track = 0;
  int key = 0;
  std::int64_t start = 0, length = 0;
  std::int64_t struck = -1;  // where the score strikes it, when not where it starts
  bool grace = false;
};

struct GeneratedPiece {
  std::string bytes;
  int ticksPerQuarter = 480;
  std::vector<PieceNote> notes;
  std::string shapes;  // per hand, what each stretch holds, for the failure message
};

// What a shape writes into: the notes of the hand's track from `at` (a
// bar's or a stretch's first tick), in the hand's register (the key `base`
// its music moves around), with the seed's draws.
class ShapeWriter {
 public:
  ShapeWriter(std::mt19937& rng, int tpq, std::vector<PieceNote>& notes, int track, int base, std::int64_t at)
      : rng_(rng), tpq_(tpq), notes_(notes), track_(track), base_(base), at_(at) {}

  int Quarter() const { return tpq_; }
  int Bar() const { return 4 * tpq_; }
  int Base() const { return base_; }
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  // A white key from the register up to `span` semitones above it: the
  // pieces are written in C major, so that what the check holds them to is
  // time, not spelling, wherever the key signature differs.
  static int White(int key) {
    const int pc = key % 12;
    return pc == 1 || pc == 3 || pc == 6 || pc == 8 || pc == 10 ? key + 1 : key;
  }
  int Key(int span = 12) { return White(base_ + Pick(0, span)); }

  // A note `start` ticks after `at`, struck `struck` ticks after it: a
  // key its track sounds then already is taken a step up, as a channel
  // sounds a key once.
  void Note(std::int64_t start, std::int64_t length, int key, std::int64_t struck = -1) {
    const std::int64_t from = at_ + start, to = from + length;
    const auto sounds = [&](int k) {
      return std::any_of(notes_.begin(), notes_.end(), [&](const PieceNote& n) {
        return n.track == track_ && n.key == k && n.start < to && n.start + n.length > from;
      });
    };
    while (sounds(key)) key = White(key + 1);
    notes_.push_back({track_, key, from, length, struck < 0 ? -1 : at_ + struck, false});
  }
  // A grace note played on the beat `start`, as a script writes one: 35
  // ticks of 480 a quarter, its note a tick after it and ending at `end`;
  // the grace note a step above or below its note unless given.
  void Grace(std::int64_t start, std::int64_t end, int key, int graceKey = -1) {
    const std::int64_t grace = tpq_ * 35 / 480, in = grace + 1;
    if (graceKey < 0) graceKey = Pick(0, 1) ? White(key + 1) : key - (key % 12 == 0 || key % 12 == 5 ? 1 : 2);
    notes_.push_back({track_, graceKey, at_ + start, grace, -1, true});
    Note(start + in, end - start - in, key, start);
  }
  // Quarters, or eighths where the time does not fall on a beat, from
  // `from` to `to` ticks after `at`, around the register.
  void Fill(std::int64_t from, std::int64_t to) {
    const std::int64_t step = (from % tpq_ == 0 && (to - from) % tpq_ == 0) ? tpq_ : tpq_ / 2;
    for (std::int64_t t = from; t < to; t += step) Note(t, step, Key(7));
  }

 private:
  std::mt19937& rng_;
  int tpq_;
  std::vector<PieceNote>& notes_;
  int track_, base_;
  std::int64_t at_;
};

namespace piece_shapes {

// Where a stretch's shape may start, in eighths, and how many beats it
// may be held: on beat 1, mid-bar, off the beat, on beat 4 over the bar
// line.
inline constexpr int kStartEighths[] = {0, 2, 3, 4, 6};
inline constexpr int kHoldBeats[] = {2, 2, 3};

// A quarter-note triplet from `from` whose first note is held for almost
// three beats (or two) while its second and third notes come in at 2/3
// and 4/3 of a beat, each for `second` and `third` ticks (0: held with the
// held note to its end).
inline void TripletOverHeld(ShapeWriter& w, std::int64_t from, std::int64_t held, std::int64_t second,
                            std::int64_t third) {
  const std::int64_t part = 2 * w.Quarter() / 3;
  const int bass = w.Key(5);
  w.Note(from, held, bass);
  w.Note(from + part, second > 0 ? second : held - part, ShapeWriter::White(bass + 5));
  w.Note(from + 2 * part, third > 0 ? third : held - 2 * part, ShapeWriter::White(bass + 7));
}

// Quarters and eighths, a beat each.
inline void PlainBeats(ShapeWriter& w) {
  const int q = w.Quarter();
  for (int beat = 0; beat < 4; ++beat) {
    if (w.Pick(0, 2) == 0) {
      w.Note(beat * q, q / 2, w.Key());
      w.Note(beat * q + q / 2, q / 2, w.Key());
    } else {
      w.Note(beat * q, q, w.Key());
    }
  }
}

// Beats of sixteenth triplets: six notes to the beat, a triplet and an
// eighth, an eighth and a triplet, a silence from the beat into the
// second half's triplet and its last two notes, or a quarter; the
// triplets within a fifth, the eighths and quarters anywhere in the
// register.
inline void SixteenthTriplets(ShapeWriter& w) {
  const int q = w.Quarter(), part = q / 6;
  for (int beat = 0; beat < 4; ++beat) {
    const int at = beat * q;
    switch (w.Pick(0, 4)) {
      case 3:
        for (int k = 1; k < 3; ++k) w.Note(at + q / 2 + k * part, part, w.Key(7));
        break;
      case 0:
        for (int k = 0; k < 6; ++k) w.Note(at + k * part, part, w.Key(7));
        break;
      case 1:
        for (int k = 0; k < 3; ++k) w.Note(at + k * part, part, w.Key(7));
        w.Note(at + q / 2, q / 2, w.Key());
        break;
      case 2:
        w.Note(at, q / 2, w.Key());
        for (int k = 0; k < 3; ++k) w.Note(at + q / 2 + k * part, part, w.Key(7));
        break;
      default:
        w.Note(at, q, w.Key());
    }
  }
}

// A grace note on a beat drawn, the rest of the bar in quarters: at the
// file's first tick when the bar opens the piece.
inline void GraceOnABeat(ShapeWriter& w) {
  const int q = w.Quarter();
  const int beat = w.Pick(0, 3);
  for (int b = 0; b < 4; ++b) {
    if (b == beat)
      w.Grace(b * q, (b + 1) * q, w.Key());
    else
      w.Note(b * q, q, w.Key());
  }
}

// Two eighths, then a grace note on the beat where the second ends, its
// note a quarter or a half; a rest or a quarter before.
inline void GraceAfterEighths(ShapeWriter& w) {
  const int q = w.Quarter();
  const int from = w.Pick(0, 1) * q;
  if (from > 0 && w.Pick(0, 1)) w.Note(0, from, w.Key());
  w.Note(from, q / 2, w.Key());
  w.Note(from + q / 2, q / 2, w.Key());
  const int grace = from + q;
  const int end = w.Pick(0, 1) ? grace + 2 * q : grace + q;
  w.Grace(grace, end, w.Key());
  for (int t = end; t < 4 * q; t += q) w.Note(t, q, w.Key());
}

// A quarter, an eighth and an eighth rest, then eight thirty-seconds from
// the fourth beat.
inline void RunOfThirtySeconds(ShapeWriter& w) {
  const int q = w.Quarter();
  w.Note(0, q, w.Key());
  w.Note(q, q, w.Key());
  w.Note(2 * q, q / 2, w.Key());
  for (int k = 0; k < 8; ++k) w.Note(3 * q + k * q / 8, q / 8, w.Key());
}

// A quarter triplet over a held note from the first or second beat, its
// last note a third long or held on with the held note; quarters after it.
inline void TripletOverAHeldNote(ShapeWriter& w) {
  const int q = w.Quarter();
  const int from = w.Pick(0, 1) * q;
  if (from > 0) w.Note(0, from, w.Key());
  TripletOverHeld(w, from, 3 * q - 20, 2 * q / 3, w.Pick(0, 1) ? 2 * q / 3 : 0);
  if (from == 0) w.Note(3 * q, q, w.Key());
}

// The same, its second note held on with the held note too, and its last
// one a third long or held on: three notes sounding at once that start
// apart.
inline void TripletHeldToTheEnd(ShapeWriter& w) {
  const int q = w.Quarter();
  const int from = w.Pick(0, 1) * q;
  if (from > 0) w.Note(0, from, w.Key());
  TripletOverHeld(w, from, 3 * q - 20, 0, w.Pick(0, 1) ? 2 * q / 3 : 0);
  if (from == 0) w.Note(3 * q, q, w.Key());
}

// A grace note a semitone from its note, with a sign of its own, on a beat
// drawn; later in the bar notes of the grace note's key and of the keys a
// semitone from it, which sound as written whatever the grace note's sign.
inline void GraceWithASign(ShapeWriter& w) {
  const int q = w.Quarter();
  const int beat = w.Pick(0, 1);
  for (int b = 0; b < beat; ++b) w.Note(b * q, q, w.Key());
  const int main = w.Key();
  const int grace = main + (ShapeWriter::White(main - 1) == main - 1 ? 1 : -1);
  w.Grace(beat * q, (beat + 1) * q, main, grace);
  for (int b = beat + 1; b < 4; ++b) w.Note(b * q, q, grace + w.Pick(-1, 1));
}

// Quarters on keys beyond the three octaves below the key's middle one
// that numbered notation's octave dots show: the piano's lowest keys, in a
// low part or hand.
inline void KeysBeyondTheDots(ShapeWriter& w) {
  const int q = w.Quarter();
  for (int b = 0; b < 4; ++b) w.Note(b * q, q, 21 + w.Pick(0, 9));
}

// Five or six tones struck together for a half note on beat 1 or 3, in
// thirds and fourths up from just below the register; quarters beside it.
inline void StruckChord(ShapeWriter& w) {
  const int q = w.Quarter();
  const int from = 2 * q * w.Pick(0, 1);
  for (int b = 0; b < 4; ++b)
    if (b * q < from || b * q >= from + 2 * q) w.Note(b * q, q, w.Key());
  int key = w.Base() - 5 + w.Pick(0, 2);
  for (int k = w.Pick(5, 6); k > 0; --k, key += w.Pick(3, 4)) w.Note(from, 2 * q, key);
}

// A quarter and an eighth, then thirty-seconds sliding from the second
// half of the second beat into a note on the third held a quarter and a
// sixteenth, two of them or four (as an organ's slide is written); a
// sixteenth and an eighth after it.
inline void SlideOfThirtySeconds(ShapeWriter& w) {
  const int q = w.Quarter();
  w.Note(0, q, w.Key());
  w.Note(q, q / 2, w.Key());
  const int slide = 2 * w.Pick(1, 2), main = w.Key(7);
  for (int k = 0; k < slide; ++k)
    w.Note(2 * q - (slide - k) * q / 8, q / 8, ShapeWriter::White(main - 2 * (slide - k)));
  w.Note(2 * q, q + q / 4, main);
  w.Note(3 * q + q / 4, q / 4, w.Key());
  w.Note(3 * q + q / 2, q / 2, w.Key());
}

// A trill written out in thirty-seconds on the second beat, two keys a
// step apart in turn, into its note on the third held a quarter and a
// sixteenth; a sixteenth and an eighth after it.
inline void TrillInThirtySeconds(ShapeWriter& w) {
  const int q = w.Quarter();
  w.Note(0, q, w.Key());
  const int low = w.Key(7), high = ShapeWriter::White(low + 1);
  for (int k = 0; k < 8; ++k) w.Note(q + k * q / 8, q / 8, k % 2 == 0 ? low : high);
  w.Note(2 * q, q + q / 4, low);
  w.Note(3 * q + q / 4, q / 4, w.Key());
  w.Note(3 * q + q / 2, q / 2, w.Key());
}

// A stretch's shape at a start and for a hold drawn (kStartEighths,
// kHoldBeats), quarters or eighths around it.
inline void AroundAShape(ShapeWriter& w, const std::function<void(std::int64_t at, std::int64_t hold)>& shape) {
  const int q = w.Quarter();
  const std::int64_t at = kStartEighths[w.Pick(0, 4)] * q / 2;
  const std::int64_t hold = kHoldBeats[w.Pick(0, 2)] * q;
  w.Fill(0, at);
  shape(at, hold);
  w.Fill(at + hold, 2 * w.Bar());
}

// A chord of three to five tones, 1/24 to a thirty-second of a quarter
// apart, in thirds and fourths up from the register, all held; rolled up
// or down.
inline void Rolled(ShapeWriter& w, bool down) {
  AroundAShape(w, [&](std::int64_t at, std::int64_t hold) {
    const int q = w.Quarter();
    const int tones = w.Pick(3, 5), spread = w.Pick(q / 24, q / 8 - 2);
    std::vector<int> keys{w.Base() + w.Pick(0, 2)};
    while (static_cast<int>(keys.size()) < tones) keys.push_back(keys.back() + w.Pick(3, 4));
    if (down) std::reverse(keys.begin(), keys.end());
    for (int k = 0; k < tones; ++k) w.Note(at + k * spread, hold - k * spread, keys[static_cast<std::size_t>(k)], at);
  });
}
inline void RolledUp(ShapeWriter& w) { Rolled(w, false); }
inline void RolledDown(ShapeWriter& w) { Rolled(w, true); }

// A note held under (or over) eighths of its own track.
inline void HeldWithEighths(ShapeWriter& w, bool over) {
  AroundAShape(w, [&](std::int64_t at, std::int64_t hold) {
    const int q = w.Quarter();
    w.Note(at, hold, over ? w.Base() + 16 + w.Pick(0, 5) : w.Base() - w.Pick(3, 9));
    for (std::int64_t t = at; t < at + hold; t += q / 2) w.Note(t, q / 2, w.Base() + 4 + w.Pick(0, 7));
  });
}
inline void HeldUnderEighths(ShapeWriter& w) { HeldWithEighths(w, false); }

// Three tones struck together, the outer two held while the inner one
// moves on in eighths between them (a violin's chord, a chord over a held
// bass and a melody note).
inline void HeldAroundEighths(ShapeWriter& w) {
  AroundAShape(w, [&](std::int64_t at, std::int64_t hold) {
    const int q = w.Quarter();
    const int low = ShapeWriter::White(w.Base() - w.Pick(3, 7)), high = ShapeWriter::White(w.Base() + 12 + w.Pick(0, 4));
    w.Note(at, hold, low);
    w.Note(at, hold, high);
    for (std::int64_t t = at; t < at + hold; t += q / 2) w.Note(t, q / 2, w.Base() + 2 + w.Pick(0, 7));
  });
}
inline void HeldOverEighths(ShapeWriter& w) { HeldWithEighths(w, true); }

// A bass held six beats and a half or seven from the stretch's start under
// eighths.
inline void LongBass(ShapeWriter& w) {
  const int q = w.Quarter();
  const std::int64_t hold = (13 + w.Pick(0, 1)) * q / 2;
  w.Note(0, hold, w.Base() - w.Pick(3, 9));
  for (std::int64_t t = 0; t < hold; t += q / 2) w.Note(t, q / 2, w.Base() + 4 + w.Pick(0, 7));
  w.Fill(hold, 2 * w.Bar());
}

// A quarter triplet over a held note from the third beat whose last note
// is held with the held note over the bar line, where the hand's next note
// comes in on it or a beat later.
inline void TripletHeldOverTheBarLine(ShapeWriter& w) {
  const int q = w.Quarter();
  w.Fill(0, 2 * q);
  TripletOverHeld(w, 2 * q, 3 * q - 20, 2 * q / 3, 0);
  w.Fill(4 * q + w.Pick(0, 1) * q, 8 * q);
}

// Eighth triplets on each beat whose parts a note or a rest holds two of:
// two parts and one, one and two, a rest of two before a note (none that
// opens a bar), drawn by the beat; within a fourth, so that a piano's
// notes stay in their hand.
inline void TripletsHeldOverParts(ShapeWriter& w) {
  const int q = w.Quarter(), part = q / 3;
  for (int beat = 0; beat < 4; ++beat) {
    const int at = beat * q;
    int figure = w.Pick(0, 2);
    if (figure == 2 && beat == 0) figure = 0;
    if (figure == 2) {
      w.Note(at + 2 * part, q - 2 * part, w.Key(5));
      continue;
    }
    const int first = figure == 0 ? 2 * part : part;
    w.Note(at, first, w.Key(5));
    w.Note(at + first, q - first, w.Key(5));
  }
}

// On each beat a note held over the first two parts of an eighth triplet
// whose notes move beside it: a hand's two melodies.
inline void HeldBesideATriplet(ShapeWriter& w) {
  const int q = w.Quarter(), part = q / 3;
  for (int beat = 0; beat < 4; ++beat) {
    const int at = beat * q;
    w.Note(at, 2 * part, ShapeWriter::White(w.Base() + 12 + w.Pick(0, 4)));
    for (int k = 0; k < 3; ++k) w.Note(at + k * part, k < 2 ? part : q - 2 * part, w.Key(7));
  }
}

}  // namespace piece_shapes

struct PieceShape {
  const char* name;
  void (*write)(ShapeWriter&);
  int bars;  // 1, written for each bar of a stretch; 2, for the stretch
  // Where the shape is played: by a part alone, by a hand of a piano
  // (whose other hand may share its track); only below middle C; by one
  // of five to seven parts, which play a line each.
  bool alone, piano, low = false, oneLine = false;
};

inline const std::vector<PieceShape> kPieceShapes = {
    {"plain beats", piece_shapes::PlainBeats, 1, true, true, false, true},
    {"grace note on a beat", piece_shapes::GraceOnABeat, 1, true, false, false, true},
    {"grace note after two eighths", piece_shapes::GraceAfterEighths, 1, true, false, false, true},
    {"run of thirty-seconds", piece_shapes::RunOfThirtySeconds, 1, true, false, false, true},
    {"quarter triplet over a held note", piece_shapes::TripletOverAHeldNote, 1, true, true},
    {"quarter triplet held to the held note's end", piece_shapes::TripletHeldToTheEnd, 1, true, true},
    {"grace note with a sign of its own", piece_shapes::GraceWithASign, 1, true, false, false, true},
    {"keys beyond the octave dots", piece_shapes::KeysBeyondTheDots, 1, true, true, true, true},
    {"chord of five or six tones struck together", piece_shapes::StruckChord, 1, true, true},
    {"rolled up", piece_shapes::RolledUp, 2, true, true},
    {"rolled down", piece_shapes::RolledDown, 2, true, true},
    {"held under eighths", piece_shapes::HeldUnderEighths, 2, true, true},
    {"held over eighths", piece_shapes::HeldOverEighths, 2, false, true},
    {"long bass", piece_shapes::LongBass, 2, true, true},
    {"quarter triplet held over the bar line", piece_shapes::TripletHeldOverTheBarLine, 2, true, true},
    {"eighth triplets held over parts", piece_shapes::TripletsHeldOverParts, 1, true, true},
    {"note held beside a triplet", piece_shapes::HeldBesideATriplet, 1, true, true},
};

// The shapes that stand, in turns the seed draws, for a run of
// thirty-seconds (kPieceShapes): written with draws of their own, so that
// the pieces of the other shapes stay as they were.
inline const PieceShape kThirtySecondsShapes[] = {
    {"run of thirty-seconds", piece_shapes::RunOfThirtySeconds, 1, true, false, false, true},
    {"thirty-seconds sliding into a note", piece_shapes::SlideOfThirtySeconds, 1, true, false, false, true},
    {"trill in thirty-seconds", piece_shapes::TrillInThirtySeconds, 1, true, false, false, true},
};

// The shapes that stand, in turns the seed draws, for a note held under
// eighths (kPieceShapes), with draws of their own as the thirty-seconds' do.
inline const PieceShape kHeldUnderEighthsShapes[] = {
    {"held under eighths", piece_shapes::HeldUnderEighths, 2, true, true},
    {"held around eighths", piece_shapes::HeldAroundEighths, 2, true, true},
};

// The shapes that stand, in turns the seed draws, for plain beats
// (kPieceShapes), with draws of their own as the thirty-seconds' do.
inline const PieceShape kPlainBeatsShapes[] = {
    {"plain beats", piece_shapes::PlainBeats, 1, true, true, false, true},
    {"sixteenth triplets", piece_shapes::SixteenthTriplets, 1, true, true, false, true},
};

// A time signature a piece's file marks from a tick on.
struct PieceMetre {
  std::int64_t at = 0;
  int numerator = 4, power = 2;  // numerator / 2^power
};

// The file of `notes`, a track each, a note's end before the starts of its
// tick; its conductor marks `metres` from their ticks, and the key
// signature where one is given.
inline std::string PieceFile(const std::vector<PieceNote>& notes, int tracks, int ticksPerQuarter,
                             const std::vector<PieceMetre>& metres, std::optional<int> keySharps = std::nullopt) {
  TrackEvents conductor;
  conductor.Tempo(0, 500000);
  std::int64_t marked = 0;
  for (const PieceMetre& m : metres) {
    conductor.TimeSignature(static_cast<std::uint32_t>(m.at - marked), m.numerator, m.power);
    marked = m.at;
  }
  if (keySharps) conductor.KeySignature(0, *keySharps);
  std::string file = Header(1, tracks + 1, ticksPerQuarter) + conductor.End().Chunk();
  for (int t = 0; t < tracks; ++t) {
    std::vector<std::tuple<std::int64_t, int, int>> events;  // tick, 0 end 1 start, key
    for (const PieceNote& n : notes) {
      if (n.track != t) continue;
      events.emplace_back(n.start + n.length, 0, n.key);
      events.emplace_back(n.start, 1, n.key);
    }
    std::sort(events.begin(), events.end());
    TrackEvents track;
    track.At(0, Bytes({0xC0 | t, 0}));
    std::int64_t now = 0;
    for (const auto& [tick, on, key] : events) {
      track.At(static_cast<std::uint32_t>(tick - now), Bytes({(on ? 0x90 : 0x80) | t, key, on ? 80 : 0}));
      now = tick;
    }
    file += track.End().Chunk();
  }
  return file;
}

// A piece of four stretches from `seed`: two to four single parts, an
// octave apart from the top down, or five to seven a fifth apart; or a piano, one hand alone or both in
// one track or a track each, their registers two octaves apart, playing a
// shape in one hand at a time, maybe with a part of its own above.
inline GeneratedPiece GeneratePiece(unsigned seed) {
  std::mt19937 rng(seed);
  GeneratedPiece piece;
  piece.ticksPerQuarter = seed % 3 == 0 ? 384 : 480;
  const int tpq = piece.ticksPerQuarter, bar = 4 * tpq, stretch = 2 * bar;
  const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); };
  struct Hand {
    int track, base;
    bool piano, oneLine = false;
  };
  std::vector<Hand> hands;
  int tracks = 0;
  if (pick(0, 1) == 0) {
    // Two to four parts an octave apart, or in one piece of four five to
    // seven parts a fifth apart, each a line of its own (an organ's or a
    // choir's).
    const bool many = seed % 4 == 0;
    const int parts = pick(2, 4) + (many ? 3 : 0);
    for (int part = 0; part < parts; ++part)
      hands.push_back({tracks++, many ? 79 - 7 * part : 72 - 12 * part, false, many});
  } else {
    const bool twoHands = pick(0, 2) != 0, oneTrack = twoHands && pick(0, 1) == 0, otherPart = pick(0, 1) == 0;
    if (otherPart) hands.push_back({tracks++, 76, false});
    hands.push_back({tracks++, 67, true});
    if (twoHands) hands.push_back({oneTrack ? tracks - 1 : tracks++, 45, true});
  }
  const int keySharps = std::vector<int>{0, 0, 1, 2, -1, -2}[static_cast<std::size_t>(pick(0, 5))];
  constexpr int kStretches = 4;
  std::vector<std::string> played(hands.size());  // what each hand plays, stretch by stretch
  for (int s = 0; s < kStretches; ++s) {
    // A piano plays a shape in one hand at a time, the other hand quarters.
    const int pianoHands =
        static_cast<int>(std::count_if(hands.begin(), hands.end(), [](const Hand& h) { return h.piano; }));
    const int shaping = pianoHands > 0 ? pick(0, pianoHands - 1) : 0;
    int pianoHand = 0;
    for (std::size_t h = 0; h < hands.size(); ++h) {
      const Hand& hand = hands[h];
      std::string& what = played[h];
      if (hand.piano && pianoHand++ != shaping) {
        ShapeWriter(rng, tpq, piece.notes, hand.track, hand.base, s * stretch).Fill(0, stretch);
        what += "quarters; ";
        continue;
      }
      if (s > 0 && pick(0, 5) == 0) {
        what += "rest; ";
        continue;
      }
      // A shape such a hand plays.
      const auto draw = [&] {
        for (;;) {
          const PieceShape& shape =
              kPieceShapes[static_cast<std::size_t>(pick(0, static_cast<int>(kPieceShapes.size()) - 1))];
          if ((hand.piano ? shape.piano : shape.alone) && (!shape.low || hand.base < 60) &&
              (!hand.oneLine || shape.oneLine))
            return shape;
        }
      };
      const PieceShape shape = draw();
      if (shape.bars == 2) {
        const unsigned turn = (seed + 3u * static_cast<unsigned>(s) + 5u * static_cast<unsigned>(h)) % 2u;
        if (shape.write == piece_shapes::HeldUnderEighths && turn == 1) {
          // The held note takes its draws as before, into no piece.
          std::vector<PieceNote> unused;
          ShapeWriter drawn(rng, tpq, unused, hand.track, hand.base, s * stretch);
          shape.write(drawn);
          std::mt19937 own(seed * 1019u + static_cast<unsigned>(s));
          ShapeWriter ownDraws(own, tpq, piece.notes, hand.track, hand.base, s * stretch);
          kHeldUnderEighthsShapes[turn].write(ownDraws);
          what += std::string(kHeldUnderEighthsShapes[turn].name) + "; ";
          continue;
        }
        ShapeWriter w(rng, tpq, piece.notes, hand.track, hand.base, s * stretch);
        shape.write(w);
        what += std::string(shape.name) + "; ";
        continue;
      }
      for (int b = 0; b < 2; ++b) {
        PieceShape barShape = b == 0 ? shape : draw();
        while (barShape.bars != 1) barShape = draw();
        ShapeWriter w(rng, tpq, piece.notes, hand.track, hand.base, s * stretch + b * bar);
        const unsigned turn = (seed + 3u * static_cast<unsigned>(s) + 5u * static_cast<unsigned>(h) + 7u * static_cast<unsigned>(b)) % 3u;
        if (barShape.write == piece_shapes::RunOfThirtySeconds && turn != 0) {
          // The run takes its draws as before, into no piece.
          std::vector<PieceNote> unused;
          ShapeWriter drawn(rng, tpq, unused, hand.track, hand.base, s * stretch + b * bar);
          barShape.write(drawn);
          barShape = kThirtySecondsShapes[turn];
          std::mt19937 own(seed * 1009u + turn);
          ShapeWriter ownDraws(own, tpq, piece.notes, hand.track, hand.base, s * stretch + b * bar);
          barShape.write(ownDraws);
        } else if (barShape.write == piece_shapes::PlainBeats && turn == 1) {
          std::vector<PieceNote> unused;
          ShapeWriter drawn(rng, tpq, unused, hand.track, hand.base, s * stretch + b * bar);
          barShape.write(drawn);
          barShape = kPlainBeatsShapes[turn];
          std::mt19937 own(seed * 1013u + static_cast<unsigned>(s * 2 + b));
          ShapeWriter ownDraws(own, tpq, piece.notes, hand.track, hand.base, s * stretch + b * bar);
          barShape.write(ownDraws);
        } else {
          barShape.write(w);
        }
        what += std::string(barShape.name) + "; ";
      }
    }
  }
  for (std::size_t h = 0; h < hands.size(); ++h) {
    piece.shapes += (h == 0 ? "" : " | ") + played[h];
    piece.notes.push_back({hands[h].track, hands[h].base, kStretches * stretch, bar, -1, false});
  }
  piece.bytes = PieceFile(piece.notes, tracks, tpq, {{0, 4, 2}}, keySharps);
  return piece;
}

// The notes the score must play for the piece, in quarters: each where it
// is struck, held to its end; a grace note none.
inline std::vector<TimedNote> PieceNotesAsWritten(const GeneratedPiece& piece) {
  std::vector<TimedNote> notes;
  const double tpq = piece.ticksPerQuarter;
  for (const PieceNote& n : piece.notes) {
    if (n.grace) continue;
    const std::int64_t struck = n.struck < 0 ? n.start : n.struck;
    notes.push_back(
        {n.track, n.key, static_cast<double>(struck) / tpq, static_cast<double>(n.start + n.length - struck) / tpq});
  }
  return notes;
}

// What the export of the score just imported misses or adds of
// `expected`, its notes sounding their whole written length.
inline std::string ExportFaults(const std::vector<TimedNote>& expected) {
  Settings[si::NormalLengthEighths] = 8;
  return ExportedNotesReport(expected, MidiFileBytes());
}

// The pieces of seeds `first` to `last` (made by `generate`), each written
// to `file` and imported by `import`: "" when the export of each plays its notes; else
// how many did not, and what the first missed or added.
inline std::string GeneratedPiecesFaults(unsigned first, unsigned last, const std::filesystem::path& file,
                                         const std::function<bool(const std::string&)>& import,
                                         GeneratedPiece (*generate)(unsigned) = GeneratePiece) {
  unsigned faulty = 0;
  std::string firstFault;
  for (unsigned seed = first; seed <= last; ++seed) {
    const GeneratedPiece piece = generate(seed);
    if (!WriteFileAtomic(file, piece.bytes)) return "cannot write " + file.string();
    const std::string faults = import(file.string()) ? ExportFaults(PieceNotesAsWritten(piece)) : "not imported";
    if (!faults.empty() && ++faulty == 1)
      firstFault = "seed " + std::to_string(seed) + ", " + piece.shapes + ":\n" + faults;
  }
  std::filesystem::remove(file);
  return faulty == 0
             ? ""
             : std::to_string(faulty) + " of " + std::to_string(last - first + 1) + " pieces; the first, " + firstFault;
}

// The fixtures of rolled chords and held notes, in tests/midi/fixtures/
// pieces (made by rolled_chords.py there), with chords of more tones
// struck together than a chord of digits holds, and triplets over held
// notes whose notes are held on with the held note or over the bar line
// (grace_timing.py).
inline constexpr const char* kHeldChordPieces[] = {
    "rolled_right_hand.mid",      "rolled_piano.mid",           "rolled_left_hand.mid",
    "held_under_eighths.mid",     "struck_chords.mid",          "struck_left_hand.mid",
    "held_triplets_sounding.mid", "triplets_tied_over_bar.mid", "triplets_tied_over_bar_piano.mid"};

// The notes of a file as they are written, in quarters: a grace note (a
// note shorter than a thirty-second) is no note of its own, and the note
// it leads to, 36 ticks into a beat, stands where the grace note does; a
// note during which another note of its part starts is held under others
// (`held`), so that only its start counts.
struct WrittenNote {
  TimedNote note;
  bool held = false;
};
inline std::vector<WrittenNote> NotesAsWritten(const std::vector<TimedNote>& file) {
  constexpr double kShortest = 1.0 / 8 - 1.0 / 64;
  std::vector<WrittenNote> written;
  for (const TimedNote& n : file) {
    if (n.length < kShortest) continue;
    WrittenNote w{n, false};
    for (const TimedNote& g : file)
      if (g.voice == n.voice && g.length < kShortest && g.start < n.start && n.start - g.start <= 1.0 / 8) {
        w.note.length += w.note.start - g.start;
        w.note.start = g.start;
      }
    for (const TimedNote& o : file)
      if (o.voice == n.voice && o.start > n.start + 1e-9 && o.start < n.start + n.length - 1.0 / 16 &&
          o.length >= kShortest)
        w.held = true;
    written.push_back(w);
  }
  return written;
}

// "" when the current score's export plays every note of the file
// (`bytes`) as written with its key within a sixty-fourth of its start,
// from where the file starts, for about its length (a note held under
// others aside), and nothing else; else what it misses and what it plays
// besides. The export sounds each note for its whole written length.
inline std::string ExportAgainstWritten(const std::string& bytes) {
  Settings[si::NormalLengthEighths] = 8;
  const std::vector<TimedNote> file = TimedNotesOfFile(bytes);
  std::vector<TimedNote> extra = TimedNotesOfFile(MidiFileBytes());
  std::vector<TimedNote> missing;
  for (const WrittenNote& w : NotesAsWritten(file)) {
    const auto match = std::find_if(extra.begin(), extra.end(), [&](const TimedNote& e) {
      const bool length = w.held || std::fabs(e.length - w.note.length) <= 1.0 / 16 + 1e-9;
      return e.key == w.note.key && std::fabs(e.start - w.note.start) <= 1.0 / 16 + 1e-9 && length;
    });
    if (match == extra.end()) missing.push_back(w.note);
    else extra.erase(match);
  }
  return UnmatchedReport(missing, extra);
}

}  // namespace lor::test
