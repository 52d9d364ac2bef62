// Pieces in compound and simple metres of every note value (x/1 to x/16),
// bars of a sixteenth to two whole notes, generated from a seed: melodies over one or two lower parts, a hemiola in
// any bar of one part or of all, notes tied over the bar lines, a pickup
// of any length up to a beat short of a bar, or none. The file marks its
// metre where its music begins; a pickup is either written in a metre of
// its own or plainly one (the melody alone, in steps or in beats, on to a
// downbeat where the other parts come in and the bars begin; in bars
// longer than three whole notes the other parts may play through it in
// notes as long as their downbeat's). Imported on
// numbered rows and on staves, every note stands in the bar the file's
// metre puts it in, and the export plays every note of the file at its time
// and for its length.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/Helpers.h"
#include "core/Initialisation.h"
#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/ScoreTables.h"
#include "core/Settings.h"
#include "midi/MidiFileExport.h"
#include "midi/MidiFileReader.h"
#include "midi/MidiImportHooks.h"
#include "platform/AtomicFile.h"
#include "platform/Dialogs.h"
#include "tests/midi/FileNotes.h"
#include "tests/midi/FixtureFiles.h"
#include "tests/midi/GeneratedPieces.h"
#include "tests/midi/SyncopePieces.h"
#include "tests/playback/PerformanceCapture.h"
#include "tests/TempFolder.h"

#include <gtest/gtest.h>

namespace lor {
namespace {

constexpr int kTicksPerQuarter = 480;
constexpr int kFullBars = 8;

// A metre the pieces are written in: its time signature, the finest note
// the generator writes (a step), the steps of the time signature's note
// value and of a beat, and its hemiola: the notes (in steps) that group its
// beats in twos over one bar or two.
struct MetreShape {
  const char* name;
  int numerator, power;  // numerator / 2^power
  int step;              // ticks
  int stepsPerUnit, stepsPerBeat;
  int hemiolaBars;
  std::vector<int> hemiola;
};

const MetreShape kMetres[] = {
    {"12/8", 12, 3, 240, 1, 3, 1, {2, 2, 2, 2, 2, 2}},
    {"6/8", 6, 3, 240, 1, 3, 1, {2, 2, 2}},
    {"9/8", 9, 3, 240, 1, 3, 2, {6, 6, 6}},
    {"6/4", 6, 2, 480, 1, 3, 1, {2, 2, 2}},
    {"3/4", 3, 2, 240, 2, 2, 2, {4, 4, 4}},
    {"3/2", 3, 1, 480, 2, 2, 2, {4, 4, 4}},
    {"4/4", 4, 2, 240, 2, 2, 1, {3, 3, 2}},
    {"2/4", 2, 2, 240, 2, 2, 1, {1, 2, 1}},
    {"2/2", 2, 1, 240, 4, 4, 1, {3, 3, 2}},
    {"4/2", 4, 1, 480, 2, 2, 1, {3, 3, 2}},
    {"2/1", 2, 0, 480, 4, 4, 1, {3, 3, 2}},
    {"3/8", 3, 3, 240, 1, 3, 2, {2, 2, 2}},
    {"12/16", 12, 4, 120, 1, 3, 1, {2, 2, 2, 2, 2, 2}},
    {"5/4", 5, 2, 240, 2, 2, 1, {3, 3, 3, 1}},
    {"6/16", 6, 4, 120, 1, 3, 1, {2, 2, 2}},
    {"1/1", 1, 0, 480, 4, 4, 2, {3, 3, 2}},
    {"16/16", 16, 4, 120, 1, 4, 1, {3, 3, 2, 3, 3, 2}},
    {"2/16", 2, 4, 120, 1, 2, 2, {1, 2, 1}},
    {"3/16", 3, 4, 120, 1, 3, 2, {2, 2, 2}},
    {"1/8", 1, 3, 120, 2, 2, 2, {1, 2, 1}},
    {"1/16", 1, 4, 120, 1, 1, 2, {2}},
};

// Metres whose bars are longer than two whole notes.
const MetreShape kLongMetres[] = {
    {"3/1", 3, 0, 480, 4, 4, 1, {6, 6}},
    {"4/1", 4, 0, 480, 4, 4, 1, {6, 6, 4}},
    {"8/1", 8, 0, 480, 4, 4, 1, {6, 6, 4, 6, 6, 4}},
    {"16/2", 16, 1, 480, 2, 4, 1, {6, 6, 4, 6, 6, 4}},
    {"16/1", 16, 0, 480, 4, 4, 1, {6, 6, 4, 6, 6, 4, 6, 6, 4, 6, 6, 4}},
    {"6/2", 6, 1, 960, 1, 3, 1, {2, 2, 2}},
    {"9/2", 9, 1, 960, 1, 3, 2, {6, 6, 6}},
    {"12/2", 12, 1, 960, 1, 3, 1, {2, 2, 2, 2, 2, 2}},
    {"9/4", 9, 2, 480, 1, 3, 1, {2, 2, 2, 3}},
    {"13/4", 13, 2, 240, 2, 2, 1, {6, 6, 4, 6, 4}},
    {"10/4", 10, 2, 480, 1, 2, 1, {3, 3, 2, 2}},
    {"12/4", 12, 2, 480, 1, 3, 1, {2, 2, 2, 2, 2, 2}},
    {"16/4", 16, 2, 240, 2, 4, 1, {6, 6, 4, 6, 6, 4}},
};

// Long metres whose bars are longer than three whole notes.
const MetreShape kManyBeatMetres[] = {
    {"4/1", 4, 0, 480, 4, 4, 1, {6, 6, 4}},
    {"8/1", 8, 0, 480, 4, 4, 1, {6, 6, 4, 6, 6, 4}},
    {"16/2", 16, 1, 480, 2, 4, 1, {6, 6, 4, 6, 6, 4}},
    {"16/1", 16, 0, 480, 4, 4, 1, {6, 6, 4, 6, 6, 4, 6, 6, 4, 6, 6, 4}},
    {"9/2", 9, 1, 960, 1, 3, 2, {6, 6, 6}},
    {"12/2", 12, 1, 960, 1, 3, 1, {2, 2, 2, 2, 2, 2}},
    {"13/4", 13, 2, 240, 2, 2, 1, {6, 6, 4, 6, 4}},
    {"16/4", 16, 2, 240, 2, 4, 1, {6, 6, 4, 6, 6, 4}},
};

enum class Pickup { None, Plain, OwnMetre };

// What the lower parts do in a pickup: rest, or play through it in notes
// as long as the one they strike on its downbeat (always with a plain
// pickup then).
enum class LowerParts { RestInThePickup, PlayThroughThePickup };

// Who plays the pickup: any parts as above, or a melody alone whose
// pickup is a single note of any length up to half the bar, and whose last
// bar completes it.
enum class Upbeat { AnyParts, MelodyAlone };

struct Piece {
  std::string what;
  std::string bytes;
  std::vector<test::PieceNote> notes;  // a track a part
  std::int64_t bar = 0;            // ticks
  std::int64_t firstBarLine = 0;   // where the file's metre puts the first bar line
};

class PieceMaker {
 public:
  template <std::size_t N>
  PieceMaker(std::uint32_t seed, const MetreShape (&metres)[N], LowerParts lower = LowerParts::RestInThePickup,
             Upbeat upbeat = Upbeat::AnyParts)
      : rng_(seed), metres_(metres), metreCount_(N), through_(lower == LowerParts::PlayThroughThePickup),
        alone_(upbeat == Upbeat::MelodyAlone) {}

  Piece Make() {
    const MetreShape& metre = metres_[Pick(metreCount_)];
    const int parts = alone_ ? 1 : through_ ? 2 + static_cast<int>(Pick(2)) : 1 + static_cast<int>(Pick(3));
    const int steps = StepsPerBar(metre);
    // The hemiola's first bar: none, the second, the middle or the last ones.
    const int hemiolaPlaces[] = {-1, 1, kFullBars / 2 - 1, kFullBars - 1 - metre.hemiolaBars};
    const int hemiolaAt = hemiolaPlaces[Pick(std::size(hemiolaPlaces))];
    const bool hemiolaInAll = Pick(2) == 0;
    const Pickup pickup = through_ || alone_ ? Pickup::Plain : static_cast<Pickup>(Pick(3));
    // A pickup of any number of steps up to a beat short of the bar (a
    // note value short of a bar of one beat), played in steps or in beats;
    // a melody alone plainly begins with one only where shorter than half
    // the bar or, a single note up to half the bar, where its last bar
    // completes it; else the other parts come in on its downbeat.
    const int beatShort = steps > metre.stepsPerBeat ? steps - metre.stepsPerBeat : steps - metre.stepsPerUnit;
    const int longest = alone_ ? std::min(steps / 2, beatShort) : parts == 1 ? (steps - 1) / 2 : beatShort;
    int lead = pickup == Pickup::None || longest < 1 ? 0 : 1 + static_cast<int>(Pick(static_cast<std::size_t>(longest)));
    // A lone note of half the bar ends on one of the metre's note values
    // (two quarters in 5/4, not two and a half).
    if (alone_ && 2 * lead >= steps) lead -= lead % metre.stepsPerUnit;
    const bool leadInBeats = Pick(2) == 0;
    const bool oneNote = alone_ && lead > 0;
    // A pickup the file does not mark is plain only in music whose bars
    // begin on their downbeats.
    const bool ties = Pick(3) != 0 && pickup != Pickup::Plain;

    Piece piece;
    piece.bar = static_cast<std::int64_t>(steps) * metre.step;
    piece.firstBarLine = static_cast<std::int64_t>(lead) * metre.step;
    std::ostringstream what;
    what << metre.name << ", " << parts << " parts, hemiola "
         << (hemiolaAt < 0 ? std::string("none") : "from bar " + std::to_string(hemiolaAt + 1) + (hemiolaInAll ? " in all parts" : " in the melody"))
         << (ties ? ", ties over bar lines" : "") << ", pickup of "
         << lead << (oneNote ? " steps in one note" : leadInBeats ? " steps in beats" : " steps") << (pickup == Pickup::OwnMetre ? " in a metre of its own" : "")
         << (through_ ? ", the lower parts playing through it" : "");
    piece.what = what.str();

    for (int part = 0; part < parts; ++part) {
      // Each bar's notes, in ticks, the full bars after the pickup's.
      std::vector<std::vector<std::int64_t>> bars;
      const auto inSteps = [&](const std::vector<int>& lengths) {
        std::vector<std::int64_t> ticks;
        for (const int l : lengths) ticks.push_back(static_cast<std::int64_t>(l) * metre.step);
        return ticks;
      };
      for (int b = 0; b < kFullBars; ++b) {
        if (b == hemiolaAt && (part == 0 || hemiolaInAll)) {
          bars.push_back(inSteps(metre.hemiola));
          for (int more = 1; more < metre.hemiolaBars; ++more) bars.emplace_back();
          b += metre.hemiolaBars - 1;
        } else if (b == kFullBars - 1) {
          bars.push_back(inSteps({steps - lead}));  // the final note, completing the pickup's bar
        } else if (b == 0 && (lead == 0 || part == 0 || through_)) {
          bars.push_back(inSteps(Downbeat(metre, lead)));
        } else {
          bars.push_back(OrdinaryBar(metre));
        }
      }
      std::vector<std::pair<std::int64_t, std::int64_t>> rhythm;  // start and length in ticks
      const auto pickupSteps = part == 0 && oneNote ? std::vector<int>{lead}
                               : part == 0           ? PickupSteps(metre, lead, leadInBeats)
                               : through_ ? HeldThrough(lead, Downbeat(metre, lead).front())
                                          : std::vector<int>{};
      for (const int k : pickupSteps)
        rhythm.push_back({(rhythm.empty() ? 0 : rhythm.back().first + rhythm.back().second), static_cast<std::int64_t>(k) * metre.step});
      std::int64_t at = static_cast<std::int64_t>(lead) * metre.step;
      for (std::size_t b = 0; b < bars.size(); ++b) {
        // A hemiola's notes run over the bar lines it spans; the downbeat
        // after a pickup and the final note are struck.
        const bool tied = ties && b > 0 && b + 1 < bars.size() && !bars[b].empty() && Pick(5) < 2 &&
                          !(b == 1 && part == 0 && lead > 0);
        for (std::size_t k = 0; k < bars[b].size(); ++k) {
          if (k == 0 && tied) rhythm.back().second += bars[b][k];
          else rhythm.push_back({at, bars[b][k]});
          at += bars[b][k];
        }
      }
      int key = 76 - 12 * part;
      for (const auto& [start, length] : rhythm) {
        key = NextKey(key, 76 - 12 * part);
        piece.notes.push_back({part, key, start, length});
      }
    }
    piece.bytes = FileOf(metre, parts, pickup == Pickup::OwnMetre ? lead : 0, piece.notes);
    if (lead == 0) piece.firstBarLine = piece.bar;
    return piece;
  }

 private:
  std::size_t Pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

  static int StepsPerBar(const MetreShape& m) { return m.numerator * (kTicksPerQuarter * 4 >> m.power) / m.step; }

  // A bar of the metre's beats, in ticks: the first one note, of a beat or
  // now and then of two, the others one note or split into steps.
  std::vector<std::int64_t> OrdinaryBar(const MetreShape& m) {
    std::vector<std::int64_t> bar;
    const int beats = StepsPerBar(m) / m.stepsPerBeat;
    const std::int64_t beatTicks = static_cast<std::int64_t>(m.stepsPerBeat) * m.step;
    for (int beat = 0; beat < beats; ++beat) {
      if (beat == 0 && (beats == 1 || Pick(4) != 0)) {
        bar.push_back(beatTicks);
        continue;
      }
      if (beat + 1 < beats && Pick(5) == 0) {
        bar.push_back(2 * beatTicks);
        ++beat;
        continue;
      }
      static const std::vector<std::vector<int>> kFour = {{4}, {2, 2}, {2, 1, 1}, {1, 1, 2}, {3, 1}};
      static const std::vector<std::vector<int>> kThree = {{3}, {2, 1}, {1, 1, 1}, {1, 2}};
      static const std::vector<std::vector<int>> kTwo = {{2}, {1, 1}};
      const auto& fills = m.stepsPerBeat == 4 ? kFour : m.stepsPerBeat == 3 ? kThree : kTwo;
      for (const int steps : fills[Pick(fills.size())]) bar.push_back(static_cast<std::int64_t>(steps) * m.step);
    }
    return bar;
  }

  // The notes of a pickup of `lead` steps, in steps: each a step, or a
  // beat each up to the downbeat after what is left of a beat.
  static std::vector<int> PickupSteps(const MetreShape& m, int lead, bool inBeats) {
    if (!inBeats) return std::vector<int>(static_cast<std::size_t>(lead), 1);
    std::vector<int> notes;
    if (lead % m.stepsPerBeat != 0) notes.push_back(lead % m.stepsPerBeat);
    for (int k = lead % m.stepsPerBeat; k < lead; k += m.stepsPerBeat) notes.push_back(m.stepsPerBeat);
    return notes;
  }

  // A lower part's notes through a pickup of `lead` steps, in steps:
  // notes as long as its downbeat's, `held`, then what is left, leading
  // in to the downbeat.
  static std::vector<int> HeldThrough(int lead, int held) {
    std::vector<int> notes(static_cast<std::size_t>(lead / held), held);
    if (lead % held != 0) notes.push_back(lead % held);
    return notes;
  }

  // The first full bar, in steps: the melody's after a pickup of `lead`
  // steps a downbeat of a beat or two, at least as long as the pickup where
  // the bar lets it; every part's in a piece without one a note of two
  // beats where the bar holds them. Then beats.
  std::vector<int> Downbeat(const MetreShape& m, int lead) {
    const int steps = StepsPerBar(m);
    const int first = std::min(steps, lead == 0 || lead > m.stepsPerBeat ? 2 * m.stepsPerBeat : m.stepsPerBeat);
    std::vector<int> bar{first};
    for (int left = steps - first; left > 0; left -= m.stepsPerBeat) bar.push_back(m.stepsPerBeat);
    return bar;
  }

  // A step of the C major scale up or down, or a third, near the part's home.
  int NextKey(int key, int home) {
    static const int kMoves[] = {-4, -3, -2, -1, 1, 2, 3, 4};
    static const bool kWhite[12] = {true, false, true, false, true, true, false, true, false, true, false, true};
    int next = key;
    do {
      next = key + kMoves[Pick(std::size(kMoves))];
      if (next > home + 7) next -= 7;
      if (next < home - 7) next += 7;
    } while (!kWhite[next % 12] || next == key);
    return next;
  }

  // The file's metre from its start, or after a pickup of `ownMetreLead`
  // steps written in a metre of its own: its bar counted in steps (3/8 for
  // three eighths).
  static std::string FileOf(const MetreShape& m, int parts, int ownMetreLead, const std::vector<test::PieceNote>& notes) {
    std::vector<test::PieceMetre> metres;
    int stepPower = 0;
    while ((kTicksPerQuarter * 4 >> stepPower) > m.step) ++stepPower;
    if (ownMetreLead > 0) metres.push_back({0, ownMetreLead, stepPower});
    metres.push_back({static_cast<std::int64_t>(ownMetreLead) * m.step, m.numerator, m.power});
    return test::PieceFile(notes, parts, kTicksPerQuarter, metres);
  }

  std::mt19937 rng_;
  const MetreShape* metres_;
  std::size_t metreCount_;
  bool through_;
  bool alone_;
};

// A note written in a bar: the bar (0 the first, a pickup's) and the key
// it plays.
struct BarNote {
  int bar;
  int key;
  bool operator<(const BarNote& o) const { return bar != o.bar ? bar < o.bar : key < o.key; }
  bool operator==(const BarNote&) const = default;
};

// The notes of every voice that start in a bar, tied continuations aside,
// with the bar they are written in; the keys the performance compiled into
// the cells.
std::vector<BarNote> WrittenBarNotes() {
  test::CapturedPerformance performance;
  EXPECT_TRUE(test::CapturePerformance(performance));
  const int voices = Settings.Int(si::VoiceCount);
  std::vector<BarNote> written;
  for (int voice = 0; voice < voices; ++voice) {
    int bar = 0;
    std::map<int, bool> tied;  // by slot: the note before holds on into the next
    for (int row = voice; row <= Settings.Int(si::LastRow); row += voices)
      for (int column = FirstNoteColumn; column <= ColumnCount; ++column) {
        if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode)) ++bar;
        for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
          const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
          const bool note = (cell.SymbolCode == kCodeStaffNote && cell.NoteKind() == 1) ||
                            (cell.SymbolCode == kCodeNumberedNote && cell.DegreeBit > 0 && cell.DegreeBit < 128);
          if (!note) continue;
          if (!tied[slot]) written.push_back({bar, cell.MidiKey});
          // A tied note stays in its slot; a tie's middle parts carry its
          // end and a new head on staves, no text on numbered rows.
          if (cell.CellText.find("延音头") != std::string::npos) tied[slot] = true;
          else if (cell.CellText.find("延音尾") != std::string::npos) tied[slot] = false;
        }
      }
  }
  std::sort(written.begin(), written.end());
  return written;
}

// The bar each note of a file stands in by its metre: bars of `bar`
// quarters, the first bar line `firstBarLine` quarters after the start.
std::vector<BarNote> FileBarNotes(const std::string& bytes, double firstBarLine, double bar) {
  std::vector<BarNote> expected;
  for (const test::TimedNote& n : test::TimedNotesOfFile(bytes))
    expected.push_back({static_cast<int>(std::floor((n.start + bar - firstBarLine) / bar + 1e-6)), n.key});
  std::sort(expected.begin(), expected.end());
  return expected;
}

std::string BarReport(const std::vector<BarNote>& written, const std::vector<BarNote>& expected) {
  if (written == expected) return "";
  std::ostringstream out;
  out << written.size() << " notes written, " << expected.size() << " in the file";
  for (std::size_t k = 0; k < written.size() || k < expected.size(); ++k) {
    const bool w = k < written.size(), e = k < expected.size();
    if (w && e && written[k] == expected[k]) continue;
    out << "; note " << k << ": written in bar " << (w ? written[k].bar : -1) << " key " << (w ? written[k].key : -1)
        << ", by the file's metre bar " << (e ? expected[k].bar : -1) << " key " << (e ? expected[k].key : -1);
    break;
  }
  return out.str();
}

// The first digit of a numbered row (a note or a rest) whose value runs on
// past the row's end, "" where none does: a value never runs on into the
// next row, where its duration lines could not be drawn; a note is tied
// over there instead. Only a bar that runs on past its row's end can
// carry one: the values after the row's last bar line, whose columns are
// sixteenths.
std::string ValuePastItsRowsEnd() {
  for (int row = 0; row <= Settings.Int(si::LastRow); ++row) {
    int lastBar = FirstNoteColumn;
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
      if (EndsBar(ScoreGrid.Get(column, kSlotBarLine, row).SymbolCode)) lastBar = column;
    for (int column = lastBar; column < ColumnCount; ++column) {
      const ScoreCell& cell = ScoreGrid.Get(column, 23, row);
      if (cell.SymbolCode != kCodeNumberedNote || cell.ValueCode == 0) continue;
      const double sixteenths = 48.0 / cell.ValueCode * (cell.DotCount >= 2 ? 1.75 : cell.DotCount == 1 ? 1.5 : 1.0);
      if (column + sixteenths > ColumnCount + 1e-9)
        return "row " + std::to_string(row) + " column " + std::to_string(column) + ": " + std::to_string(sixteenths) +
               " sixteenths";
    }
  }
  return "";
}

// Same key, start and length within a sixty-fourth note.
bool SameTimeAndLength(const test::TimedNote& file, const test::TimedNote& exported) {
  constexpr double kSixtyFourth = 1.0 / 16;
  return file.key == exported.key && std::fabs(file.start - exported.start) <= kSixtyFourth + 1e-9 &&
         std::fabs(file.length - exported.length) <= kSixtyFourth + 1e-9;
}

// The imported score's bars against the file's metre, and its export
// against the file, note by note.
void ExpectBarsAndTimesOfTheFile(const std::string& bytes, double firstBarLine, double bar) {
  EXPECT_EQ(BarReport(WrittenBarNotes(), FileBarNotes(bytes, firstBarLine, bar)), "");
  Settings[si::NormalLengthEighths] = 8;  // every note sounds its whole written length
  const test::UnmatchedNotes unmatched =
      test::MatchNotes(test::TimedNotesOfFile(bytes), test::TimedNotesOfFile(MidiFileBytes()), SameTimeAndLength);
  EXPECT_EQ(test::UnmatchedReport(unmatched.missing, unmatched.extra), "");
}

// The player plays every note of the file at its time and for its length.
void ExpectPlayedAtTheirTime(const std::string& bytes) {
  const test::UnmatchedNotes played =
      test::MatchNotes(test::TimedNotesOfFile(bytes), test::TimedNotesPlayed(), SameTimeAndLength);
  EXPECT_EQ(test::UnmatchedReport(played.missing, played.extra), "") << "as the player plays them";
}

constexpr int kNumberedRows = 1, kStaves = 0;

// Pieces of tuplets of every size the import writes, generated from a
// seed, in simple metres of every note value (x/1 to x/16): a melody whose
// beats are one note, two, a triplet of the beat, two triplets of half the
// beat (six notes to the beat) or one and a note, such a triplet with a
// note held into it (over one part or two) or out of it, or a triplet of
// two beats; triplets of the beat, half of it or two beats whose parts a
// note holds two of (two parts and one, one and two), a rest holds the
// first two of (or the first), chords fill, or a note of the same track
// holds two of beside them; in compound metres eighths, triplets of
// sixteenths and such sixteenths two and one; over a bass of beats or
// none. A triplet's first part may be a chord of two tones.
struct TupletPiece {
  std::string what;
  std::string bytes;
  std::int64_t bar = 0;
};

TupletPiece MakeTupletPiece(std::mt19937& rng) {
  struct Metre {
    const char* name;
    int numerator, power, beat;  // beats a bar (of three eighths or sixteenths when compound), 2^power, a beat in ticks
    bool compound;
  };
  static const Metre kTupletMetres[] = {
      {"2/4", 2, 2, 480, false},  {"3/4", 3, 2, 480, false},  {"4/4", 4, 2, 480, false},  {"2/2", 2, 1, 960, false},
      {"3/2", 3, 1, 960, false},  {"4/2", 4, 1, 960, false},  {"6/8", 2, 3, 720, true},   {"9/8", 3, 3, 720, true},
      {"12/8", 4, 3, 720, true},  {"2/8", 2, 3, 240, false},  {"4/8", 4, 3, 240, false},  {"8/16", 8, 4, 120, false},
      {"4/16", 4, 4, 120, false}, {"2/1", 2, 0, 1920, false}, {"6/16", 2, 4, 360, true},  {"2/16", 2, 4, 120, false},
      {"3/16", 1, 4, 360, true},  {"1/8", 1, 3, 240, false},  {"1/16", 1, 4, 120, false}};
  const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  const Metre& m = kTupletMetres[pick(static_cast<int>(std::size(kTupletMetres)))];
  const bool bass = pick(2) == 0;
  TupletPiece piece;
  piece.bar = static_cast<std::int64_t>(m.numerator) * m.beat;
  std::vector<test::PieceNote> notes;
  int key = 76;
  const auto note = [&](int track, std::int64_t at, std::int64_t length) {
    static const int kSteps[] = {-2, -1, 1, 2};
    key = track == 1 ? 48 + pick(7) : test::ShapeWriter::White(std::clamp(key + kSteps[pick(4)], 67, 84));
    notes.push_back({track, track == 1 ? test::ShapeWriter::White(key) : key, at, length});
  };
  std::ostringstream what;
  // A triplet of `span` ticks from `at`, now and then its first part a
  // chord.
  const auto triplet = [&](std::int64_t at, std::int64_t span) {
    const bool chord = pick(4) == 0;
    if (chord) what << " (chord)";
    for (int k = 0; k < 3; ++k) {
      note(0, at + k * span / 3, span / 3);
      if (k == 0 && chord) notes.push_back({0, test::ShapeWriter::White(key - 4), at, span / 3});
    }
  };
  // A triplet of `span` ticks from `at` whose parts a node holds two of:
  // 'l' a note the first two and a note the third, 's' a note and a note
  // the last two, 'r' a rest the first two and a note, 'q' a rest and a
  // note the last two; 'c' three chords;
  // 'h' three notes under a note of the same track held over the first
  // two.
  const auto figure = [&](std::int64_t at, std::int64_t span, char kind) {
    const std::int64_t part = span / 3;
    // A lone note shorter than a sixteenth triplet's is a grace note of the
    // note after it: shorter triplets are plain ones.
    if (part < kTicksPerQuarter / 6) {
      triplet(at, span);
      return;
    }
    if (kind == 'l' || kind == 's') {
      note(0, at, kind == 'l' ? 2 * part : part);
      note(0, at + (kind == 'l' ? 2 * part : part), kind == 'l' ? part : 2 * part);
    } else if (kind == 'r' || kind == 'q') {
      note(0, at + (kind == 'r' ? 2 : 1) * part, (kind == 'r' ? 1 : 2) * part);
    } else {
      if (kind == 'h') notes.push_back({0, test::ShapeWriter::White(88 + pick(3)), at, 2 * part});
      for (int k = 0; k < 3; ++k) {
        note(0, at + k * part, part);
        if (kind == 'c') notes.push_back({0, test::ShapeWriter::White(key - 5), at + k * part, part});
      }
    }
  };
  what << m.name << (bass ? ", over a bass" : "") << ":";
  constexpr int kBars = 6;
  for (int b = 0; b < kBars; ++b) {
    const std::int64_t at = b * piece.bar;
    for (int beat = 0; beat < m.numerator; ++beat) {
      const std::int64_t from = at + beat * m.beat;
      if (bass) note(1, from, m.beat);
      if (m.compound) {
        // Each eighth (or sixteenth) a note, a triplet or two parts and one.
        for (int third = 0; third < 3; ++third) {
          const int shape = pick(4);
          what << " " << "etls"[shape];
          const std::int64_t start = from + third * m.beat / 3;
          if (shape == 1) triplet(start, m.beat / 3);
          else if (shape >= 2) figure(start, m.beat / 3, "ls"[shape - 2]);
          else note(0, start, m.beat / 3);
        }
        continue;
      }
      // No triplets of half a beat whose notes are shorter than the finest
      // value written (a sixty-fourth): none in x/16.
      const bool halves = m.beat / 6 >= kTicksPerQuarter / 16;
      int shape = pick(12);
      if (!halves && (shape == 2 || shape == 3 || shape == 6 || shape == 7)) shape = 4;
      // The first bar is plain beats, a note or two each, so that the bars
      // plainly begin where the file marks its metre (and short notes that
      // open a piece are grace notes before it).
      if (b == 0) shape = shape % 2;
      what << ' ' << shape;
      const std::int64_t half = m.beat / 2;
      // Triplets of two beats of a half note at most (none of whole notes).
      const bool twoBeats = beat + 1 < m.numerator && beat % 2 == 0 && m.beat <= 2 * kTicksPerQuarter;
      if (shape >= 8) {
        // A rest of two parts only where the piece has begun, so that it is
        // no pickup.
        const char kind = shape == 8 ? "ls"[pick(2)] : shape == 9 ? (b > 0 || beat > 0 || bass ? "rq"[pick(2)] : 'l') : "ch"[shape - 10];
        const int span = halves ? pick(3) : 2 * pick(2);  // the beat, its halves or two beats
        what << kind << "bhd"[span];
        if (span == 2 && twoBeats) {
          figure(from, 2 * m.beat, kind);
          if (bass) note(1, from + m.beat, m.beat);
          ++beat;
        } else if (span == 1) {
          figure(from, half, kind);
          figure(from + half, half, kind == 'r' || kind == 'q' ? 'l' : kind);
        } else {
          figure(from, m.beat, kind);
        }
      } else if (shape == 7) {
        // A note held into a triplet of the beat's second half, over one
        // of its parts or two (where its last note alone is no grace note).
        const int held = half / 3 >= kTicksPerQuarter / 6 ? 1 + pick(2) : 1;
        what << "-" << held;
        note(0, from, half + held * half / 3);
        for (int part = held; part < 3; ++part) note(0, from + half + part * half / 3, half / 3);
      } else if (shape == 6) {
        // A triplet of the beat's first half whose last note is held on.
        note(0, from, half / 3);
        note(0, from + half / 3, half / 3);
        note(0, from + 2 * half / 3, half / 3 + half);
      } else if (shape == 5 && twoBeats) {
        triplet(from, 2 * m.beat);  // of two beats
        if (bass) note(1, from + m.beat, m.beat);
        ++beat;
      } else if (shape == 4) {
        triplet(from, m.beat);
      } else if (shape == 3) {
        triplet(from, m.beat / 2);  // six notes to the beat
        triplet(from + m.beat / 2, m.beat / 2);
      } else if (shape == 2) {
        const bool first = pick(2) == 0;  // the triplet in the beat's first half or its second
        if (first) triplet(from, m.beat / 2);
        note(0, from + (first ? m.beat / 2 : 0), m.beat / 2);
        if (!first) triplet(from + m.beat / 2, m.beat / 2);
      } else if (shape == 1) {
        note(0, from, m.beat / 2);
        note(0, from + m.beat / 2, m.beat / 2);
      } else {
        note(0, from, m.beat);
      }
    }
  }
  note(0, kBars * piece.bar, piece.bar);
  if (bass) note(1, kBars * piece.bar, piece.bar);
  piece.what = what.str();
  const int numerator = m.compound ? 3 * m.numerator : m.numerator;
  piece.bytes = test::PieceFile(notes, bass ? 2 : 1, kTicksPerQuarter, {{0, numerator, m.power}});
  return piece;
}

// Same key, and start and length within a hundred-and-twenty-eighth note:
// a tuplet's note written at the nearest grid is further off.
bool AtItsTupletTime(const test::TimedNote& file, const test::TimedNote& exported) {
  constexpr double kHundredTwentyEighth = 1.0 / 32;
  return file.key == exported.key && std::fabs(file.start - exported.start) <= kHundredTwentyEighth + 1e-9 &&
         std::fabs(file.length - exported.length) <= kHundredTwentyEighth + 1e-9;
}

class MetrePieces : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { InitGlobals(); }
  void SetUp() override {
    dialogs::ClearQueue();
    ShowMidiImportOptions = nullptr;
  }

  const test::TempFolder scratch_{"lor_metre_pieces"};
  const std::filesystem::path folder_ = scratch_.path();

  // Makes `pieces` pieces with `maker`, writes each to the file `name` and
  // reads it into a voice of numbered rows and one of staves in turn (once
  // where the program writes staves only): every note stands in the bar the
  // file's metre puts it in and is exported at its time; `more` holds the
  // imported score to what else the test asks of it.
  void ExpectEachPieceInItsBars(PieceMaker& maker, int pieces, const std::string& name,
                                const std::function<void(const Piece&, int notation)>& more = {}) {
    const std::string path = (folder_ / name).string();
    for (int i = 0; i < pieces; ++i) {
      const Piece piece = maker.Make();
      ASSERT_TRUE(WriteFileAtomic(path, piece.bytes));
      for (const int notation : {kNumberedRows, kStaves}) {
        SCOPED_TRACE("piece " + std::to_string(i) + ": " + piece.what + (notation == kNumberedRows ? ", numbered" : ", staves"));
        ResetScore();
        ResetVoiceNotation(notation);
        dialogs::ClearAsked();
        ASSERT_TRUE(ReadMidiFile(path));
        // A program that writes staves only writes them once.
        if (notation == kNumberedRows && NotationOfVoice(0) != kNumberedRows) continue;
        ExpectBarsAndTimesOfTheFile(piece.bytes, static_cast<double>(piece.firstBarLine) / kTicksPerQuarter,
                                    static_cast<double>(piece.bar) / kTicksPerQuarter);
        if (more) more(piece, notation);
      }
    }
  }

  // Writes `bytes` to `path` and reads it into a voice of numbered rows and
  // one of staves in turn (once where the program writes staves only): every
  // note stands in its bar of `bar` quarters and is exported at its tuplet
  // time.
  void ExpectInBarsAndAtTheirTupletTime(const std::string& path, const std::string& bytes, const std::string& what,
                                        double bar) {
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    for (const int notation : {kNumberedRows, kStaves}) {
      SCOPED_TRACE(what + (notation == kNumberedRows ? ", numbered" : ", staves"));
      ResetScore();
      ResetVoiceNotation(notation);
      ASSERT_TRUE(ReadMidiFile(path));
      if (notation == kNumberedRows && NotationOfVoice(0) != kNumberedRows) continue;
      EXPECT_EQ(BarReport(WrittenBarNotes(), FileBarNotes(bytes, bar, bar)), "");
      Settings[si::NormalLengthEighths] = 8;
      const test::UnmatchedNotes unmatched =
          test::MatchNotes(test::TimedNotesOfFile(bytes), test::TimedNotesOfFile(MidiFileBytes()), AtItsTupletTime);
      EXPECT_EQ(test::UnmatchedReport(unmatched.missing, unmatched.extra), "");
    }
  }
};

TEST_F(MetrePieces, EveryNoteStandsInTheBarOfTheFilesMetreAndIsExportedAtItsTime) {
  PieceMaker maker(20240917, kMetres);
  ExpectEachPieceInItsBars(maker, 300, "piece.mid");
}

// A melody alone that opens on a single note of any length up to half the
// bar (a quarter in 2/4, a half in 4/4, a dotted quarter in 6/8) and closes
// on the note that completes its bar is barred from the note's downbeat.
TEST_F(MetrePieces, AMelodyAloneIsBarredFromItsPickupOfAnyLength) {
  PieceMaker maker(20261219, kMetres, LowerParts::RestInThePickup, Upbeat::MelodyAlone);
  ExpectEachPieceInItsBars(maker, 200, "melody_alone.mid");
}

// Bars longer than two whole notes, up to 16/1, pickups of many beats
// among them, keep their metre on staves and on numbered rows, where a bar
// longer than a row runs on into the next rows with no value past a row's
// end: every note stands in its bar, and is exported and played at its
// time.
TEST_F(MetrePieces, LongBarsStandAsTheFileBarsThemWhereTheScoreHoldsThem) {
  PieceMaker maker(20261217, kLongMetres);
  ExpectEachPieceInItsBars(maker, 200, "long_bars.mid", [](const Piece& piece, int notation) {
    const std::string metre = piece.what.substr(0, piece.what.find(','));
    std::string said;
    for (const dialogs::AskedDialog& d : dialogs::Asked()) said += d.text;
    EXPECT_EQ(said.find(metre + "拍号"), std::string::npos) << said;
    if (notation == kNumberedRows) {
      EXPECT_EQ(ValuePastItsRowsEnd(), "");
    }
    ExpectPlayedAtTheirTime(piece.bytes);
  });
}

// In bars longer than three whole notes a pickup has room for the lower
// parts to hold notes through it as long as the one they strike on its
// downbeat: the pickup is still found, short or longer than half the bar,
// and every note stands in its bar and is exported at its time.
TEST_F(MetrePieces, PickupsTheLowerPartsPlayThroughInLongBarsAreFound) {
  PieceMaker maker(20261218, kManyBeatMetres, LowerParts::PlayThroughThePickup);
  ExpectEachPieceInItsBars(maker, 120, "played_through.mid");
}

// Bars far longer than a system (16/1 and 8/1 in sixteenths, 16/4 in
// thirty-seconds), the melody over a part four times as slow and a bass
// sixteen times as slow, run on over the systems they need on staves, the
// first bar too: every note stands in its bar and is exported and played
// at its time.
TEST_F(MetrePieces, BarsLongerThanASystemRunOnOverItsSystems) {
  const struct {
    const char* name;
    int numerator, power;  // numerator / 2^power
    std::int64_t value;    // the melody's notes, in ticks
  } cases[] = {
      {"16/1 in sixteenths", 16, 0, kTicksPerQuarter / 4},
      {"8/1 in sixteenths", 8, 0, kTicksPerQuarter / 4},
      {"16/4 in thirty-seconds", 16, 2, kTicksPerQuarter / 8},
  };
  constexpr int kBars = 2;
  const std::string path = (folder_ / "bars_longer_than_a_system.mid").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::int64_t bar = static_cast<std::int64_t>(c.numerator) * (kTicksPerQuarter * 4 >> c.power);
    std::vector<test::PieceNote> notes;
    for (int part = 0; part < 3; ++part) {
      const std::int64_t length = c.value << (2 * part);
      int key = 79 - 12 * part;
      for (std::int64_t at = 0; at < kBars * bar; at += length) {
        key = key >= 84 - 12 * part ? 72 - 12 * part : test::ShapeWriter::White(key + 1);
        notes.push_back({part, key, at, length});
      }
    }
    const std::string bytes = test::PieceFile(notes, 3, kTicksPerQuarter, {{0, c.numerator, c.power}});
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    ResetScore();
    ResetVoiceNotation(kStaves);
    ASSERT_TRUE(ReadMidiFile(path));
    EXPECT_EQ(Settings.Int(si::MeterNumerator), c.numerator);
    EXPECT_EQ(Settings.Int(si::MeterDenominator), 1 << c.power);
    const double quarters = static_cast<double>(bar) / kTicksPerQuarter;
    ExpectBarsAndTimesOfTheFile(bytes, quarters, quarters);
    ExpectPlayedAtTheirTime(bytes);
  }
}

// A file whose time signature makes bars longer than 16/1, the longest the
// score holds, from its first note or after a pickup in a metre of its
// own, is written in 4/4 on numbered rows and on staves, and the message
// after the import names the metre left out; every note is exported and
// played at its time. Bars of 16/1 exactly keep their metre unnamed.
TEST_F(MetrePieces, MetresOfBarsLongerThanTheScoreHoldsAreWrittenInFourFourAndNamed) {
  const struct {
    const char* name;
    std::vector<test::PieceMetre> metres;
    bool kept;
  } cases[] = {
      {"17/1", {{0, 17, 0}}, false},
      {"33/2", {{0, 33, 1}}, false},
      {"65/4", {{0, 65, 2}}, false},
      {"255/8", {{0, 255, 3}}, false},
      {"17/1", {{0, 3, 2}, {3 * kTicksPerQuarter, 17, 0}}, false},
      {"16/1", {{0, 16, 0}}, true},
      {"32/2", {{0, 32, 1}}, true},
  };
  const std::string path = (folder_ / "longer_than_the_score_holds.mid").string();
  for (const auto& c : cases)
    for (const int notation : {kNumberedRows, kStaves}) {
      SCOPED_TRACE(std::string(c.name) + (c.metres.size() > 1 ? " after a pickup in 3/4" : "") +
                   (notation == kNumberedRows ? ", numbered" : ", staves"));
      // Quarters and halves, then a whole note.
      std::vector<test::PieceNote> notes;
      std::int64_t at = 0;
      int key = 72;
      for (int k = 0; k < 24; ++k) {
        const std::int64_t length = (k % 3 == 2 ? 2 : 1) * kTicksPerQuarter;
        key = key >= 79 ? 72 : test::ShapeWriter::White(key + 1);
        notes.push_back({0, key, at, length});
        at += length;
      }
      notes.push_back({0, 72, at, 4 * kTicksPerQuarter});
      const std::string bytes = test::PieceFile(notes, 1, kTicksPerQuarter, c.metres);
      ASSERT_TRUE(WriteFileAtomic(path, bytes));
      ResetScore();
      ResetVoiceNotation(notation);
      dialogs::ClearAsked();
      ASSERT_TRUE(ReadMidiFile(path));
      if (notation == kNumberedRows && NotationOfVoice(0) != kNumberedRows) continue;
      std::string said;
      for (const dialogs::AskedDialog& d : dialogs::Asked()) said += d.text;
      EXPECT_EQ(said.find(std::string(c.name) + "拍号（小节太长）") != std::string::npos, !c.kept) << said;
      const test::PieceMetre& metre = c.metres.back();
      EXPECT_EQ(Settings.Int(si::MeterNumerator), c.kept ? metre.numerator : 4);
      EXPECT_EQ(Settings.Int(si::MeterDenominator), c.kept ? 1 << metre.power : 4);
      Settings[si::NormalLengthEighths] = 8;
      const test::UnmatchedNotes unmatched =
          test::MatchNotes(test::TimedNotesOfFile(bytes), test::TimedNotesOfFile(MidiFileBytes()), SameTimeAndLength);
      EXPECT_EQ(test::UnmatchedReport(unmatched.missing, unmatched.extra), "");
      ExpectPlayedAtTheirTime(bytes);
    }
}

TEST_F(MetrePieces, TupletsOfEverySizeStandInTheirBarsAndAreExportedAtTheirTime) {
  constexpr int kPieces = 240;
  std::mt19937 rng(20251217);
  const std::string path = (folder_ / "tuplets.mid").string();
  for (int i = 0; i < kPieces; ++i) {
    const TupletPiece piece = MakeTupletPiece(rng);
    ExpectInBarsAndAtTheirTupletTime(path, piece.bytes, "piece " + std::to_string(i) + ": " + piece.what,
                                     static_cast<double>(piece.bar) / kTicksPerQuarter);
  }
}

// A melody alone in bars of whole-note beats (1/1, 2/1) whose file marks
// its metre at the first note: an opening bar of halves or quarters, then
// halves, wholes and quarter triplets. Nothing leads in, so the bars begin
// where the file's do, though a bar line an eighth later would still find
// every note near one of its lines; the triplets play at their time.
TEST_F(MetrePieces, ALoneMelodyInWholeNoteBeatsIsBarredFromItsFirstNote) {
  constexpr int kThird = kTicksPerQuarter / 3;
  const struct {
    const char* name;
    int numerator;
    std::vector<int> lengths;  // one note after another, in thirds of a quarter
  } cases[] = {
      {"2/1, halves, a whole", 2, {6, 6, 6, 6, 12, 6, 6, 2, 2, 2, 6, 12, 24}},
      {"2/1, quarters and halves, a whole", 2, {3, 3, 6, 6, 6, 12, 6, 6, 2, 2, 2, 6, 12, 24}},
      {"2/1, halves and quarters, a whole", 2, {6, 6, 6, 3, 3, 12, 6, 6, 2, 2, 2, 6, 12, 24}},
      {"2/1, halves, a whole and triplets", 2, {6, 6, 6, 6, 12, 2, 2, 2, 2, 2, 2, 2, 2, 2, 6, 12, 24}},
      {"2/1, a whole and halves", 2, {12, 6, 6, 12, 6, 6, 2, 2, 2, 6, 12, 24}},
      {"1/1, halves, a triplet", 1, {6, 6, 12, 2, 2, 2, 6, 12}},
      {"1/1, halves, halves and a triplet", 1, {6, 6, 12, 6, 6, 2, 2, 2, 6, 12}},
      {"1/1, halves, two triplets", 1, {6, 6, 12, 2, 2, 2, 2, 2, 2, 12, 12}},
  };
  const std::string path = (folder_ / "whole_note_beats.mid").string();
  for (const auto& c : cases) {
    std::vector<test::PieceNote> notes;
    int key = 72;
    std::int64_t at = 0;
    for (const int thirds : c.lengths) {
      key = key >= 79 ? 72 : test::ShapeWriter::White(key + 1);
      notes.push_back({0, key, at, thirds * kThird});
      at += thirds * kThird;
    }
    const std::string bytes = test::PieceFile(notes, 1, kTicksPerQuarter, {{0, c.numerator, 0}});
    ExpectInBarsAndAtTheirTupletTime(path, bytes, c.name, 4.0 * c.numerator);
  }
}

// Melodies in whole-note and half-note beats that lean across their beats
// (syncopes, dotted rhythms, eighths on a sixteenth grid, no tuplet),
// alone and over a bass: no straight figure is taken for a triplet, and
// every note stands in its bar and is exported and played at its time.
TEST_F(MetrePieces, SyncopesInWholeAndHalfNoteBeatsKeepTheirTimes) {
  constexpr int kPieces = 160;
  std::mt19937 rng(20261218);
  const std::string path = (folder_ / "syncopes.mid").string();
  for (int i = 0; i < kPieces; ++i) {
    const test::SyncopePiece piece = test::MakeSyncopePiece(rng, kTicksPerQuarter);
    ASSERT_TRUE(WriteFileAtomic(path, piece.bytes));
    for (const int notation : {kNumberedRows, kStaves}) {
      SCOPED_TRACE("piece " + std::to_string(i) + ": " + piece.what + (notation == kNumberedRows ? ", numbered" : ", staves"));
      ResetScore();
      ResetVoiceNotation(notation);
      ASSERT_TRUE(ReadMidiFile(path));
      if (notation == kNumberedRows && NotationOfVoice(0) != kNumberedRows) continue;
      const double bar = static_cast<double>(piece.bar) / kTicksPerQuarter;
      ExpectBarsAndTimesOfTheFile(piece.bytes, bar, bar);
      ExpectPlayedAtTheirTime(piece.bytes);
    }
  }
}

// Pieces in half-note beats whose parts all begin at the first note, the
// metre marked there, and whose melody plays sixteenths just after a beat
// past half the bar while the bass strikes that beat: notes a sixteenth
// apart are no chord coming in on a downbeat, so the bars stay the file's.
TEST_F(MetrePieces, SixteenthsAfterABeatAreNoPartsComingInOnADownbeat) {
  const struct {
    const char* name;
    int numerator;
    std::vector<int> melody;  // one note after another, in sixteenths
    int bass;                 // the bass's notes, in sixteenths
  } cases[] = {
      {"2/2, a dotted rhythm after the third quarter", 2, {2, 2, 2, 4, 2, 1, 3, 4, 2, 6, 20}, 4},
      {"2/2, two sixteenths after the third quarter", 2, {2, 2, 2, 4, 2, 1, 1, 2, 4, 2, 6, 20}, 4},
      {"2/2, over halves", 2, {2, 2, 2, 4, 2, 1, 3, 4, 2, 6, 20}, 8},
      {"3/2, a dotted rhythm after the fifth quarter", 3, {4, 4, 2, 2, 2, 4, 2, 1, 3, 4, 2, 6, 4, 4, 28}, 4},
      {"4/2, a dotted rhythm after the sixth quarter", 4, {4, 4, 4, 4, 2, 2, 2, 4, 2, 1, 3, 4, 2, 6, 4, 4, 4, 4, 36}, 4},
  };
  constexpr std::int64_t kSixteenth = kTicksPerQuarter / 4;
  const std::string path = (folder_ / "sixteenths_after_a_beat.mid").string();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<test::PieceNote> notes;
    int key = 72;
    std::int64_t at = 0;
    for (const int s : c.melody) {
      key = key >= 81 ? 72 : test::ShapeWriter::White(key + 1);
      notes.push_back({0, key, at * kSixteenth, s * kSixteenth});
      at += s;
    }
    for (std::int64_t b = 0, k = 0; b < at; b += c.bass, ++k)
      notes.push_back({1, 48 + static_cast<int>(k % 5), b * kSixteenth, c.bass * kSixteenth});
    const std::string bytes = test::PieceFile(notes, 2, kTicksPerQuarter, {{0, c.numerator, 1}});
    ASSERT_TRUE(WriteFileAtomic(path, bytes));
    for (const int notation : {kNumberedRows, kStaves}) {
      SCOPED_TRACE(notation == kNumberedRows ? "numbered" : "staves");
      ResetScore();
      ResetVoiceNotation(notation);
      ASSERT_TRUE(ReadMidiFile(path));
      if (notation == kNumberedRows && NotationOfVoice(0) != kNumberedRows) continue;
      const double bar = 2.0 * c.numerator;
      ExpectBarsAndTimesOfTheFile(bytes, bar, bar);
    }
  }
}

// Thirty-second triplets on the sixteenths of 6/16 and 12/16, alone and
// over a bass of beats: three notes, a chord and two notes, or a rest and
// two notes after a sixteenth, between plain sixteenths. Numbered rows
// write no value shorter than a thirty-second, staves a sixty-fourth; on
// both every note stands in its bar and is exported at its time.
TEST_F(MetrePieces, ThirtySecondTripletsStandInTheirBarsAndAreExportedAtTheirTime) {
  constexpr int kSixteenth = kTicksPerQuarter / 4, kPart = kSixteenth / 3, kBars = 4;
  const struct {
    const char* name;
    int beats;  // of three sixteenths
    bool bass;
  } cases[] = {{"6/16", 2, false}, {"6/16 over a bass", 2, true}, {"12/16", 4, false}, {"12/16 over a bass", 4, true}};
  const std::string path = (folder_ / "thirty_second_triplets.mid").string();
  for (const auto& c : cases) {
    std::vector<test::PieceNote> notes;
    const std::int64_t bar = 3 * c.beats * kSixteenth;
    int key = 72, figure = 0;
    const auto note = [&](std::int64_t at, std::int64_t length) {
      key = key >= 79 ? 72 : test::ShapeWriter::White(key + 1);
      notes.push_back({0, key, at, length});
    };
    for (int b = 0; b < kBars; ++b)
      for (int beat = 0; beat < c.beats; ++beat) {
        const std::int64_t from = b * bar + 3 * beat * kSixteenth;
        if (c.bass) notes.push_back({1, 48 + 2 * beat, from, 3 * kSixteenth});
        // A sixteenth, a triplet, a sixteenth: the triplet's first part a
        // note, a chord or a rest in turn; the last bar plain sixteenths.
        note(from, kSixteenth);
        const std::int64_t triplet = from + kSixteenth;
        if (b + 1 < kBars) {
          const int first = figure++ % 3;
          if (first != 2) note(triplet, kPart);
          if (first == 1) notes.push_back({0, key - 5, triplet, kPart});
          note(triplet + kPart, kPart);
          note(triplet + 2 * kPart, kPart);
        } else {
          note(triplet, kSixteenth);
        }
        note(from + 2 * kSixteenth, kSixteenth);
      }
    note(kBars * bar, bar);
    if (c.bass) notes.push_back({1, 48, kBars * bar, bar});
    const std::string bytes = test::PieceFile(notes, c.bass ? 2 : 1, kTicksPerQuarter, {{0, 3 * c.beats, 4}});
    ExpectInBarsAndAtTheirTupletTime(path, bytes, c.name, static_cast<double>(bar) / kTicksPerQuarter);
  }
}

// Pieces made by other programs that start on the downbeat of the metre
// their file marks at the first note and lean on later beats (hemiolas in
// 12/8, 6/8, 3/4 and 9/8, notes tied over the bar lines, a sarabande's
// second beat) keep the file's bars; pieces whose melody begins alone with
// a pickup, with hemiolas or without, keep their pickups, a lone upbeat of
// half the bar among them (a quarter in 2/4, a half in 4/4, a dotted
// quarter in 6/8), and so does a chorale whose parts enter together on a
// one-beat upbeat and move on in passing notes on the downbeat.
TEST_F(MetrePieces, FilesKeepTheirBarsAndTheirPickups) {
  const struct {
    const char* file;
    double firstBarLine, bar;  // quarters
  } cases[] = {
      {"pieces/hemiola_twelve_eight.mid", 6, 6},   {"pieces/hemiola_six_eight.mid", 3, 3},
      {"pieces/hemiola_three_four.mid", 3, 3},     {"pieces/hemiola_nine_eight.mid", 4.5, 4.5},
      {"pieces/pickup_hemiola_waltz.mid", 1, 3},   {"pieces/pickup_hemiola_six_eight.mid", 0.5, 3},
      {"pieces/waltz_pickup.mid", 1, 3},           {"pieces/pickup_six_eight.mid", 0.5, 3},
      {"pieces/six_eight.mid", 0.5, 3},            {"pickup.mid", 1, 4},
      {"pieces/air_four_one.mid", 16, 16},         {"pieces/procession_six_pickup.mid", 6, 16},
      {"pieces/song_thirteen_pickup.mid", 13, 16}, {"pieces/chorale_eight_one.mid", 32, 32},
      {"pieces/syncopes_three_one.mid", 12, 12},   {"pieces/syncopes_nine_two.mid", 18, 18},
      {"pieces/melody_sixteen_one.mid", 64, 64},   {"pieces/hymn_sixteen_four.mid", 5, 16},
      {"pieces/upbeat_two_four.mid", 1, 2},        {"pieces/upbeat_four_four.mid", 2, 4},
      {"pieces/upbeat_six_eight.mid", 1.5, 3},     {"pieces/upbeat_chorale.mid", 1, 4},
  };
  for (const auto& c : cases)
    for (const int notation : {kNumberedRows, kStaves}) {
      SCOPED_TRACE(std::string(c.file) + (notation == kNumberedRows ? ", numbered" : ", staves"));
      ResetScore();
      ResetVoiceNotation(notation);
      ASSERT_TRUE(ReadMidiFile(test::MidiFixtureFile(c.file)));
      if (notation == kNumberedRows && NotationOfVoice(0) != kNumberedRows) continue;
      std::string bytes;
      ASSERT_TRUE(ReadWholeFile(test::MidiFixtureFile(c.file), bytes));
      ExpectBarsAndTimesOfTheFile(bytes, c.firstBarLine, c.bar);
    }
}

}  // namespace
}  // namespace lor
