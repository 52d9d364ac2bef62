// Runs of short notes in long metres, imported onto staves, and the check
// that the drawer beams each note with the notes of its beat on its row.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/PageGeometry.h"
#include "core/ScoreCell.h"
#include "core/ScoreGrid.h"
#include "core/Settings.h"
#include "platform/AtomicFile.h"
#include "render/staff/BeamGroup.h"
#include "render/staff/StaffChord.h"
#include "tests/midi/SmfBytes.h"

#include <gtest/gtest.h>

namespace lor::test {

constexpr int kRunTicksPerQuarter = 480;

struct ShortRun {
  const char* what;
  int numerator, denominator;
  int noteTicks;    // every note of the run
  int beatTicks;    // the beat its notes are beamed by
  int pickupTicks;  // a short first bar in a metre of its own; 0 for none
  int bars;         // full bars after it, then a whole note
  bool runsOn;      // a bar takes more than a system
};

inline int MetrePower(int denominator) {
  int power = 0;
  while ((1 << power) < denominator) ++power;
  return power;
}

inline int BarTicks(const ShortRun& run) { return run.numerator * 4 * kRunTicksPerQuarter / run.denominator; }

// One track of a scale's notes: the pickup in its metre, the bars, a whole note.
inline std::string RunFile(const ShortRun& run) {
  test::TrackEvents events;
  events.Tempo(0, 500000);
  if (run.pickupTicks > 0) events.TimeSignature(0, run.pickupTicks / kRunTicksPerQuarter, 2);
  const int keys[] = {60, 62, 64, 65, 67, 69, 71, 72};
  const int notes = (run.pickupTicks + run.bars * BarTicks(run)) / run.noteTicks;
  for (int k = 0; k < notes; ++k) {
    if (k * run.noteTicks == run.pickupTicks) events.TimeSignature(0, run.numerator, MetrePower(run.denominator));
    events.Note(0, 0, keys[k % 8], static_cast<std::uint32_t>(run.noteTicks));
  }
  events.Note(0, 0, 60, 4 * kRunTicksPerQuarter).End();
  return test::Header(0, 1, kRunTicksPerQuarter) + events.Chunk();
}

struct RunNote {
  int row, column, slot;
  int role;
};

// The eighths and shorter notes of the first voice's rows, in the order
// they play, and the count of rows they stand on.
inline std::vector<RunNote> ShortNotes(int& rows) {
  std::vector<RunNote> notes;
  rows = 0;
  const int voices = Settings.Int(si::VoiceCount);
  for (int row = 0; row <= Settings.Int(si::LastRow); row += voices) {
    bool any = false;
    for (int column = FirstNoteColumn; column <= ColumnCount; ++column)
      for (int slot = kSlotFirstMusic; slot <= kSlotLastMusic; ++slot) {
        const ScoreCell& cell = ScoreGrid.Get(column, slot, row);
        if (cell.SymbolCode != kCodeStaffNote || cell.NoteKind() == kStaffRestKind) continue;
        any = true;
        if (cell.ValueCode >= 24) notes.push_back({row, column, slot, cell.BeamRole});
      }
    if (any) ++rows;
  }
  return notes;
}

// Imports (`import`, through `file`) runs of sixteenths and eighths in metres whose bar fills two systems or
// more (4/1, 8/1, 16/4, 16/1), after pickups of whole beats and of
// part of one, and the same runs in 4/4, whose bars each fit a system:
// the drawer beams every note of a row with notes of its beat on that row,
// in the first part of a bar that runs on as well as in its last, and
// never across a beat, also where a beat's notes spread wider than one
// beam reaches.
inline void ExpectLongBarsBeamedByBeats(const std::string& file, const std::function<bool(const std::string&)>& import) {
  constexpr int q = kRunTicksPerQuarter;
  const ShortRun runs[] = {
      {"4/1 in sixteenths", 4, 1, q / 4, 4 * q, 0, 4, true},
      {"4/1 in eighths", 4, 1, q / 2, 4 * q, 0, 3, false},
      {"4/1 in sixteenths after a pickup of a beat and a half", 4, 1, q / 4, 4 * q, 6 * q, 2, true},
      {"8/1 in eighths", 8, 1, q / 2, 4 * q, 0, 2, true},
      {"8/1 in sixteenths after a pickup of a beat", 8, 1, q / 4, 4 * q, 4 * q, 1, true},
      {"16/4 in sixteenths", 16, 4, q / 4, q, 0, 3, true},
      {"16/4 in sixteenths after a pickup of three beats", 16, 4, q / 4, q, 3 * q, 2, true},
      {"3/1 in thirty-seconds", 3, 1, q / 8, 4 * q, 0, 2, true},
      {"2/1 in thirty-seconds after a pickup of a beat and a quarter", 2, 1, q / 8, 4 * q, 5 * q, 2, true},
      {"3/1 in eighths after a pickup of two beats", 3, 1, q / 2, 4 * q, 8 * q, 2, false},
      {"16/1 in sixteenths", 16, 1, q / 4, 4 * q, 0, 1, true},
      {"16/1 in eighths", 16, 1, q / 2, 4 * q, 0, 2, true},
      {"4/4 in sixteenths", 4, 4, q / 4, q, 0, 12, false},
      {"4/4 in eighths after a pickup of three beats", 4, 4, q / 2, q, 3 * q, 8, false},
  };
  for (const ShortRun& run : runs) {
    SCOPED_TRACE(run.what);
    ASSERT_TRUE(WriteFileAtomic(file, RunFile(run)));
    ASSERT_TRUE(import(file));
    int rows = 0;
    const std::vector<RunNote> notes = ShortNotes(rows);
    ASSERT_EQ(static_cast<int>(notes.size()), (run.pickupTicks + run.bars * BarTicks(run)) / run.noteTicks);
    if (run.runsOn) {
      EXPECT_GT(rows, run.bars + 1) << "no bar runs on";
    }
    // Each note's bar and beat: the pickup stands at its bar's end.
    const int lead = run.pickupTicks > 0 ? BarTicks(run) - run.pickupTicks : 0;
    using Group = std::tuple<int, int, int>;  // row, bar, beat
    std::vector<Group> groupOf;
    std::map<Group, int> size;
    for (std::size_t k = 0; k < notes.size(); ++k) {
      const int at = lead + static_cast<int>(k) * run.noteTicks;
      groupOf.emplace_back(notes[k].row, at / BarTicks(run), at % BarTicks(run) / run.beatTicks);
      ++size[groupOf.back()];
    }
    // The groups the drawer finds, from their last notes: all of a group's
    // notes lie in one beat of one row.
    std::vector<bool> beamed(notes.size(), false);
    const auto indexOf = [&](int row, const BeamMember& m) {
      for (std::size_t k = 0; k < notes.size(); ++k)
        if (notes[k].row == row && notes[k].column == m.column && notes[k].slot == m.slot) return k;
      return notes.size();
    };
    for (std::size_t k = 0; k < notes.size(); ++k) {
      if (notes[k].role != beam_role::kLast) continue;
      for (const BeamMember& m : CollectBeamGroup(notes[k].column, notes[k].slot, notes[k].row)) {
        const std::size_t j = indexOf(notes[k].row, m);
        ASSERT_LT(j, notes.size()) << "a group of note " << k << " holds a note of another value";
        EXPECT_EQ(groupOf[j], groupOf[k]) << "notes " << j << " and " << k << " beamed across a beat";
        beamed[j] = true;
      }
    }
    int faults = 0;
    for (std::size_t k = 0; k < notes.size() && faults < 3; ++k) {
      if (beamed[k] == (size[groupOf[k]] > 1)) continue;
      ++faults;
      ADD_FAILURE() << "note " << k << " (row " << notes[k].row << ", column " << notes[k].column << ", bar "
                    << std::get<1>(groupOf[k]) << ", beat " << std::get<2>(groupOf[k]) << ") is "
                    << (beamed[k] ? "beamed alone" : "drawn with a flag");
    }
  }
}

}  // namespace lor::test
