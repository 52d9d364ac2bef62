// Seeded pieces of the shapes the import must write at their time, and
// the check that an import's export plays every note of the file as it is
// written. A piece is bars of 4/4 (480 ticks a quarter) in two to four
// parts; each bar of each part is one shape of `kPieceShapes`, drawn by
// the seed, the first bar of a part among the shapes a piece may open
// with. A new shape is a row of the table: a function that writes one bar.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "core/Settings.h"
#include "midi/MidiFileExport.h"
#include "tests/midi/FileNotes.h"
#include "tests/midi/SmfBytes.h"

namespace lor::test {

inline constexpr int kPieceQuarter = 480;
inline constexpr int kPieceBar = 4 * kPieceQuarter;

// A note of a generated piece: its part, key, start and length in ticks.
struct PieceNote {
  int part = 0;
  int key = 0;
  int start = 0;
  int length = 0;
};

// What a shape writes into: the part's notes, its register (the key its
// melody moves around) and the seed's draws.
struct BarWriter {
  std::vector<PieceNote>& notes;
  int part;
  int at;  // the bar's first tick
  int low;
  std::mt19937& rng;

  // A white key from `low` up to `span` semitones above it: the pieces
  // are in C major, so that what the check holds them to is time, not
  // spelling.
  int Key(int span = 12) { return White(low + std::uniform_int_distribution<int>(0, span)(rng)); }
  static int White(int key) { return key % 12 == 1 || key % 12 == 3 || key % 12 == 6 || key % 12 == 8 || key % 12 == 10 ? key + 1 : key; }
  int Draw(int from, int to) { return std::uniform_int_distribution<int>(from, to)(rng); }
  void Note(int start, int length, int key) { notes.push_back({part, key, at + start, length}); }
  // A grace note played on the beat `start`, as a script writes one: 35
  // ticks, its note 36 ticks in and ending at `end`.
  void Grace(int start, int end, int key) {
    const int grace = Draw(0, 1) ? White(key + 1) : key - (key % 12 == 0 || key % 12 == 5 ? 1 : 2);
    Note(start, 35, grace);
    Note(start + 36, end - start - 36, key);
  }
};

// Quarters and eighths, a beat each.
inline void PlainBeats(BarWriter& w) {
  for (int beat = 0; beat < 4; ++beat) {
    if (w.Draw(0, 2) == 0) {
      w.Note(beat * kPieceQuarter, kPieceQuarter / 2, w.Key());
      w.Note(beat * kPieceQuarter + kPieceQuarter / 2, kPieceQuarter / 2, w.Key());
    } else {
      w.Note(beat * kPieceQuarter, kPieceQuarter, w.Key());
    }
  }
}

// A grace note on a beat drawn, the rest of the bar in quarters: at the
// file's first tick when the bar opens the part.
inline void GraceOnABeat(BarWriter& w) {
  const int beat = w.Draw(0, 3);
  for (int b = 0; b < 4; ++b) {
    if (b == beat) w.Grace(b * kPieceQuarter, (b + 1) * kPieceQuarter, w.Key());
    else w.Note(b * kPieceQuarter, kPieceQuarter, w.Key());
  }
}

// Two eighths, then a grace note on the beat where the second ends, its
// note a quarter or a half; a rest or a quarter before.
inline void GraceAfterEighths(BarWriter& w) {
  const int from = w.Draw(0, 1) * kPieceQuarter;
  if (from > 0 && w.Draw(0, 1)) w.Note(0, from, w.Key());
  w.Note(from, kPieceQuarter / 2, w.Key());
  w.Note(from + kPieceQuarter / 2, kPieceQuarter / 2, w.Key());
  const int grace = from + kPieceQuarter;
  const int end = w.Draw(0, 1) ? grace + 2 * kPieceQuarter : grace + kPieceQuarter;
  w.Grace(grace, end, w.Key());
  for (int t = end; t < kPieceBar; t += kPieceQuarter) w.Note(t, kPieceQuarter, w.Key());
}

// A quarter, an eighth and an eighth rest, then eight thirty-seconds from
// the fourth beat.
inline void RunOfThirtySeconds(BarWriter& w) {
  w.Note(0, kPieceQuarter, w.Key());
  w.Note(kPieceQuarter, kPieceQuarter, w.Key());
  w.Note(2 * kPieceQuarter, kPieceQuarter / 2, w.Key());
  for (int k = 0; k < 8; ++k) w.Note(3 * kPieceQuarter + k * kPieceQuarter / 8, kPieceQuarter / 8, w.Key());
}

// A quarter-note triplet over a held note, from the first or second beat:
// its first note held for almost three beats while its second and third
// come in at 2/3 and 4/3 of a beat, each for its third or the last held
// on with the held note; quarters after it.
inline void TripletOverAHeldNote(BarWriter& w) {
  const int from = w.Draw(0, 1) * kPieceQuarter;
  if (from > 0) w.Note(0, from, w.Key());
  const int third = 2 * kPieceQuarter / 3;
  const int held = 3 * kPieceQuarter - 20;
  const int bass = w.Key(5);
  w.Note(from, held, bass);
  w.Note(from + third, third, BarWriter::White(bass + 5));
  w.Note(from + 2 * third, w.Draw(0, 1) ? third : held - 2 * third, BarWriter::White(bass + 7));
  if (from == 0) w.Note(3 * kPieceQuarter, kPieceQuarter, w.Key());
}

struct PieceShape {
  const char* name;
  void (*write)(BarWriter&);
  bool opens;  // may open a part
};

inline const std::vector<PieceShape> kPieceShapes = {
    {"plain beats", PlainBeats, true},
    {"grace note on a beat", GraceOnABeat, true},
    {"grace note after two eighths", GraceAfterEighths, true},
    {"run of thirty-seconds", RunOfThirtySeconds, true},
    {"quarter triplet over a held note", TripletOverAHeldNote, true},
};

struct GeneratedPiece {
  std::string bytes;
  std::vector<PieceNote> notes;
  std::string shapes;  // per part, the shape of each bar
};

// A piece of `bars` bars in two to four parts, a track each, some of
// them resting through some bars, and a last bar of whole notes.
inline GeneratedPiece GeneratePiece(unsigned seed, int bars = 4) {
  std::mt19937 rng(seed);
  GeneratedPiece piece;
  const int parts = std::uniform_int_distribution<int>(2, 4)(rng);
  TrackEvents conductor;
  conductor.Tempo(0, 500000).TimeSignature(0, 4, 2);
  std::string tracks;
  for (int part = 0; part < parts; ++part) {
    const int low = 72 - 12 * part;
    piece.shapes += (part == 0 ? "" : " | ");
    for (int bar = 0; bar < bars; ++bar) {
      BarWriter w{piece.notes, part, bar * kPieceBar, low, rng};
      if (bar > 0 && w.Draw(0, 4) == 0) {
        piece.shapes += "rest ";
        continue;
      }
      const PieceShape& shape = kPieceShapes[static_cast<std::size_t>(w.Draw(0, static_cast<int>(kPieceShapes.size()) - 1))];
      if (bar == 0 && !shape.opens) {
        PlainBeats(w);
        continue;
      }
      shape.write(w);
      piece.shapes += std::string(shape.name) + "; ";
    }
    piece.notes.push_back({part, low, bars * kPieceBar, kPieceBar});
  }
  for (int part = 0; part < parts; ++part) {
    std::vector<std::tuple<int, int, int>> events;  // tick, note-off first, key
    for (const PieceNote& n : piece.notes) {
      if (n.part != part) continue;
      events.emplace_back(n.start, 1, n.key);
      events.emplace_back(n.start + n.length, 0, n.key);
    }
    std::sort(events.begin(), events.end());
    TrackEvents track;
    int now = 0;
    for (const auto& [tick, on, key] : events) {
      track.At(static_cast<std::uint32_t>(tick - now), Bytes({(on ? 0x90 : 0x80) | part, key, on ? 90 : 0}));
      now = tick;
    }
    tracks += track.End().Chunk();
  }
  piece.bytes = Header(1, parts + 1, kPieceQuarter) + conductor.End().Chunk() + tracks;
  return piece;
}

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
